#pragma once
#include <memory>

#include "game/manager/i_game_ads.h"

namespace Karvo::UI {

/// The advertising of a build without an ads facade: no ad is ever available. Interstitials end
/// at once (their `closed` runs, so the caller's flow goes on); a rewarded video tells the
/// player "There is no ad available, please try again later." in the confirmation popup, whose
/// OK runs the caller's error action. The ads facade replaces it by registering itself as
/// Manager::IGameAds. Main thread only.
class NoAds : public Manager::IGameAds {
public:
    /// The text of the confirmation shown for a rewarded request.
    static constexpr const char* kNoAdMessage = "There is no ad available, please try again later.";

    /// The registered ads facade, or the shared NoAds when none is registered.
    static std::shared_ptr<Manager::IGameAds> OrRegistered();

    void ShowRectangleAd(const std::string&) override {}
    void HideRectangleAd() override {}
    bool RectangleAdLoaded() const override { return false; }
    void ShowInterstitial(const std::string& category, std::function<void()> closed, std::function<void()> completed,
                          std::int32_t level) override;
    void ShowVideoReward(const std::string& category, std::function<void()> reward, std::function<void()> error,
                         std::int32_t level) override;
    bool AdShowing() const override { return false; }
};

} // namespace Karvo::UI
