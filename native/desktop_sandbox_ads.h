#pragma once
#include <atomic>
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "native/sandbox_ad_script.h"

namespace Karvo::Native {
class DesktopMessageBridge;

/// Desktop half of the ad networks: sandbox networks that answer the game's ad vocabulary as a
/// phone's SDKs would. Loads fill after a short delay on a worker thread; a show stays up for the
/// test ad's length on the unscaled clock, then closes (watched to the end) unless the script says
/// otherwise. Banners remember their place, size and visibility for drawing. Main thread, except
/// the load workers, which only deliver callbacks.
class DesktopSandboxAds {
public:
    /// Runs `action` after `seconds`; the default waits on a worker thread.
    using Scheduler = std::function<void(double seconds, std::function<void()> action)>;
    /// How long an unscripted test ad stays on screen, in seconds.
    static constexpr double kTestAdSeconds = 5.0;

    struct Banner {
        std::string network;
        std::string format;
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
        bool visible = false;
        bool loaded = false;
    };
    struct Showing {
        std::string network;
        std::string format;
        std::string prefix;
        std::string adId;
        bool rewarded = false;
        double secondsLeft = 0;
    };

    /// Registers its tags on `bridge`, which must outlive it. `density` gives the view's density.
    DesktopSandboxAds(DesktopMessageBridge& bridge, SandboxAdScript script, std::function<float()> density);
    ~DesktopSandboxAds();
    DesktopSandboxAds(const DesktopSandboxAds&) = delete;
    DesktopSandboxAds& operator=(const DesktopSandboxAds&) = delete;

    /// Where loads and late answers are run (tests put them on the virtual clock).
    void SetScheduler(Scheduler scheduler) { _scheduler = std::move(scheduler); }
    /// Steps of the test ad's countdown on the unscaled clock, in seconds.
    static constexpr double kCountDownStep = 0.1;

    /// Advances the test ad on screen by `seconds`; it closes at the end. The ad's own countdown
    /// calls it on the engine's unscaled clock.
    void Tick(double seconds);
    /// The player closes the test ad now: before the end this earns nothing.
    void Close();
    /// The player clicks the test ad.
    void Click();
    const std::optional<Showing>& showing() const { return _showing; }
    /// The banners created so far, in tag order (prefix + ad id).
    std::vector<Banner> banners() const;
    /// Full-screen shows started so far.
    int showsStarted() const { return _showsStarted; }
    /// Overrides the script once, for every network and format (a person trying an ad path by
    /// hand): the next load answers `load`, the next show answers `show`.
    void ForceNextLoad(SandboxAdAnswer::Load load) { _forcedLoad = load; }
    void ForceNextShow(SandboxAdAnswer::Show show) { _forcedShow = show; }
    /// The overrides not used yet.
    std::optional<SandboxAdAnswer::Load> forcedLoad() const { return _forcedLoad; }
    std::optional<SandboxAdAnswer::Show> forcedShow() const { return _forcedShow; }
    /// Stops the workers: no answer is delivered after it. Idempotent.
    void Shutdown();

private:
    struct Ad {
        std::string network;
        std::string prefix;
        std::string adId;
        std::string format;
        bool rewarded = false;
        std::atomic<bool> loaded{false};
        /// Banners only: where and how big (top-left origin), and whether shown.
        Banner banner;
    };
    /// Pixel sizes at density 1 by the banner-size number of one network.
    using SizeTable = std::map<int, std::pair<float, float>>;
    void RegisterNetwork(const std::string& network, const std::string& bridgePrefix, const std::string& adPrefix,
                         const std::vector<std::pair<std::string, std::string>>& fullScreenKinds,
                         const std::string& bannerPrefix, SizeTable sizes);
    std::string CreateFullScreen(const std::string& network, const std::string& prefix, const std::string& format,
                                 std::string_view adId);
    std::string CreateBanner(const std::string& network, const std::string& prefix, std::string_view message);
    std::string BannerSize(const SizeTable& sizes, std::string_view message) const;
    void AddAdTags(const std::shared_ptr<Ad>& ad);
    /// The script's answer for `ad`, with a forced load or show answer used up.
    SandboxAdAnswer NextAnswer(const Ad& ad, bool forShow);
    void StartLoad(const std::shared_ptr<Ad>& ad);
    void StartShow(const std::shared_ptr<Ad>& ad);
    void Answer(const std::string& tag, const std::string& message, double delay);
    void EndShow(bool toTheEnd);
    void CountDown(int show);
    std::string AnswerInitialize(std::string_view message);

    DesktopMessageBridge& _bridge;
    SandboxAdScript _script;
    std::function<float()> _density;
    Scheduler _scheduler;
    std::map<std::string, std::shared_ptr<Ad>> _ads;
    std::optional<Showing> _showing;
    int _showsStarted = 0;
    std::optional<SandboxAdAnswer::Load> _forcedLoad;
    std::optional<SandboxAdAnswer::Show> _forcedShow;
    struct Workers;
    std::shared_ptr<Workers> _workers;
};

} // namespace Karvo::Native
