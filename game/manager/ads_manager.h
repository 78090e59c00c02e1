#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/manager/firebase_manager.h"
#include "game/manager/i_game_ads.h"
#include "services/ads/ad_result.h"
#include "services/ads/i_ads_manager.h"
#include "services/ads/i_banner_ad.h"
#include "services/i_remote_config_manager.h"
#include "services/i_service.h"

namespace Karvo::Manager {

/// The game's ads facade: builds the library's ads service from the remote configuration and
/// gives popups and menus the rectangle, interstitials and rewarded videos. While a full-screen
/// request runs the game is paused behind the waiting popup; every request ends (closed action,
/// resume) within a watchdog bound on the unscaled clock, however the ad answers or throws.
/// A request while another is under way is refused. Main thread only.
class AdsManager : public Quill::IService, public IGameAds {
public:
    /// A request the ad never answers ends `Failed` after this long: 60 s past the end of the
    /// longest ad the networks show (30 s), plus the connectivity check and the network's own
    /// 90 s show watchdog, so the network's answer, when it comes, always comes first.
    static constexpr double kWatchdogSeconds = 120.0;
    static constexpr const char* kNoAdText = "There is no ad available, please try again later.";

    explicit AdsManager(std::shared_ptr<Quill::IRemoteConfigManager> remoteConfigManager);

    Quill::Task<bool> Initialize() override;
    void Destroy() override {}

    void ShowRectangleAd(const std::string& category) override;
    void HideRectangleAd() override;
    bool RectangleAdLoaded() const override;
    void ShowInterstitial(const std::string& category, std::function<void()> closed, std::function<void()> completed,
                          std::int32_t level) override;
    void ShowVideoReward(const std::string& category, std::function<void()> reward, std::function<void()> error,
                         std::int32_t level) override;
    bool AdShowing() const override { return _adShowing; }

    /// Places the rectangle: centred a quarter of the view's width from the left, at half height,
    /// density × 300×250.
    void ConfigRectangleAdAd();
    void ReShowRectangleAd();
    Quill::AdVector GetRectBannerSize() const;
    static FirebaseManager::ad_result ConvertAdResult(Quill::AdResult adResult);
    /// Game time runs again unless a popup is still open.
    static void SafeResume();
    /// The library's ads service, once initialised.
    std::shared_ptr<Quill::IAdsManager> adsManager() const { return _adsManager; }

private:
    /// Shared start of a full-screen request; false when it is refused.
    bool BeginRequest(const std::string& what);
    Quill::Task<void> RunInterstitial(std::string category, std::function<void()> closed,
                                      std::function<void()> completed, std::int32_t level);
    Quill::Task<void> RunVideoReward(std::string category, std::function<void()> reward, std::function<void()> error,
                                     std::int32_t level);
    /// The show of `ad` (none: NotInitialized), ended by the watchdog if it never answers.
    Quill::Task<Quill::AdResult> Show(std::shared_ptr<Quill::IFullScreenAd> ad);
    /// Hides the waiting popup and resumes (unless a popup is open).
    void EndPause();
    void Track(const std::string& category, FirebaseManager::ad_result result, FirebaseManager::ad_format format,
               std::int32_t level);

    std::shared_ptr<Quill::IRemoteConfigManager> _remoteConfigManager;
    std::shared_ptr<Quill::IAdsManager> _adsManager;
    bool _adShowing = false;
    std::optional<Quill::Task<bool>> _initializationTask;
};

} // namespace Karvo::Manager
