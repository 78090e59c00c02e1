#pragma once
#include <atomic>
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "native/sandbox_ad_script.h"

namespace Karvo::Native {
class DesktopMessageBridge;

/// Desktop half of the ad networks: sandbox networks that answer the game's ad vocabulary as a
/// phone's SDKs would. Answers come after a short delay on the engine's unscaled clock, each from
/// a worker thread; loads fill after 0.3 s; a show stays up for the test ad's length on the
/// unscaled clock, then closes (watched to the end) unless the script says otherwise. Banners
/// remember their place, size and visibility for drawing. Main thread, except the answers' worker
/// threads, which only mark a load filled and deliver callbacks.
class DesktopSandboxAds {
public:
    /// Runs `action` after `seconds`; the default waits on the engine's unscaled clock and runs it
    /// on a worker thread.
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

    /// Where loads and late answers are run.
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
    /// No answer is delivered after it. Idempotent.
    void Shutdown();

private:
    /// How a network reports on an ad: per-ad tags (AdMob, Facebook, banners), IronSource's
    /// network-level tags, or Unity Ads' tags that name the ad in their payload.
    enum class Wire { PerAd, IronSource, Unity };
    /// What the sandbox tells the game about an ad.
    enum class Event { Loaded, FailedToLoad, FailedToShow, Clicked, Closed };
    struct Ad {
        Wire wire = Wire::PerAd;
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
    struct BannerKind {
        std::string prefix;
        SizeTable sizes;
        /// The size number of the rectangle (300×250).
        int rectangleSize;
    };
    void RegisterNetwork(const std::string& network, const std::string& bridgePrefix, const std::string& adPrefix,
                         const std::vector<std::pair<std::string, std::string>>& fullScreenKinds, BannerKind banner);
    void RegisterIronSource();
    void RegisterUnityAds();
    /// The ad `key` names, made on first mention.
    std::shared_ptr<Ad> Find(const std::string& key, Wire wire, const std::string& network, const std::string& prefix,
                             const std::string& format, std::string_view adId);
    std::string CreateFullScreen(const std::string& network, const std::string& prefix, const std::string& format,
                                 std::string_view adId);
    std::string CreateBanner(const std::string& network, const std::string& prefix, int rectangleSize,
                             std::string_view message);
    /// The tag and message of `event` of `ad` in the ad's wire; empty when it has no such callback.
    static std::optional<std::pair<std::string, std::string>> CallbackOf(const Ad& ad, Event event, bool earned);
    /// Sends `event` of `ad` after `delay` in the ad's wire; `earned` is a close's reward. Nothing
    /// when the wire has no such callback.
    void Tell(const Ad& ad, Event event, double delay, bool earned = false);
    std::string BannerSize(const SizeTable& sizes, std::string_view message) const;
    void AddAdTags(const std::shared_ptr<Ad>& ad);
    void StartLoad(const std::shared_ptr<Ad>& ad);
    void StartShow(const std::shared_ptr<Ad>& ad);
    void Answer(const std::string& tag, const std::string& message, double delay);
    void EndShow(bool toTheEnd);
    void CountDown(int show);
    /// Answers an initialise "true", or "false" when `valid` refuses its message.
    std::string AnswerInitialize(std::string_view message, const std::function<bool(const std::string&)>& valid);
    /// The ad that loads by itself again after each show (IronSource's rewarded video).
    std::shared_ptr<Ad> _selfLoading;

    DesktopMessageBridge& _bridge;
    SandboxAdScript _script;
    std::function<float()> _density;
    Scheduler _scheduler;
    std::map<std::string, std::shared_ptr<Ad>> _ads;
    std::optional<Showing> _showing;
    std::shared_ptr<Ad> _showingAd;
    int _showsStarted = 0;
    /// Set by Shutdown; answers due later are dropped. Its lifetime is the sandbox's, for timers.
    std::shared_ptr<std::atomic<bool>> _stopped = std::make_shared<std::atomic<bool>>(false);
};

} // namespace Karvo::Native
