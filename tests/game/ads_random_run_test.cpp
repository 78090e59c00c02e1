/*
 * Sends ten thousand ad requests to the facade while a simulated native side answers at random:
 * properly, late, twice, wrongly or not at all. RandomNative receives the facade's calls,
 * schedules its answers on the engine's unscaled timers and records each show; NativeThread
 * carries part of the answers so that they arrive off the main thread. The test issues one request
 * at a time, runs frames until it ends and finally compares its callback counts with the native
 * records. Both generators have fixed seeds, so adding, removing or reordering a random draw
 * changes the rest of the run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "game/manager/ads_manager.h"
#include "runtime/core/time.h"
#include "services/ads/bridge_ad_display.h"
#include "services/call_async_request.h"
#include "services/i_remote_config_manager.h"
#include "services/native/native_bindings.h"
#include "services/plugin_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scoped_native_install.h"

namespace {

using Karvo::Manager::AdsManager;

// Two waterfalls over three networks; failed loads are retried.
constexpr const char* kConfig = R"({"networks": [{"network": "ad_mob"}, {"network": "facebook_ads"},
                                               {"network": "iron_source", "app_id": "key-0001"}],
  "ads": [{"format": "interstitial", "reload_params": [1, 2, 8],
           "instance": [{"network": "ad_mob", "id": "inter-0001"}, {"network": "facebook_ads", "id": "inter-0002"}]},
          {"format": "rewarded", "reload_params": [1, 2, 8],
           "instance": [{"network": "ad_mob", "id": "reward-0001"}, {"network": "iron_source", "id": "reward-0002"}]}]})";
/// The full-screen ads the document configures: no more may ever exist on the native side.
constexpr std::size_t kConfiguredSlots = 4;

class ConfigText : public Quill::IRemoteConfigManager {
public:
    Quill::Task<bool> Initialize() override { return Quill::FromResult(true); }
    void Destroy() override {}
    std::string GetString(const std::string&) override { return kConfig; }
};

/// How the native side answers one load or show.
enum class Answer { Normal, None, Late, Twice, WrongPlugin, Malformed, Count };
// The names must stay in the order of the enumerators, because the value is used as an index.
// Count has no name and must not be passed.
const char* AnswerName(Answer a) {
    static constexpr const char* kNames[] = {"normal", "none", "late", "twice", "wrong plugin", "malformed"};
    return kNames[static_cast<int>(a)];
}

/// A native thread that runs one job at a time while the main thread waits, so an answer from it
/// reaches the game at a known frame (the next one), as from any native thread.
class NativeThread {
public:
    NativeThread() : _thread([this] { Loop(); }) {}
    ~NativeThread() {
        {
            // The flag is set under the lock so that the worker cannot miss it between testing its
            // condition and going to sleep. The block ends before the join, since the worker needs
            // the mutex to wake and return.
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        _thread.join();
    }
    // Hands over the job and blocks until the worker has cleared it. Waiting releases the mutex,
    // which is what lets the worker start. Because the call returns only after the job is done,
    // the job may refer to the caller's local variables.
    void Run(std::function<void()> job) {
        std::unique_lock lock(_mutex);
        _job = std::move(job);
        _wake.notify_all();
        _done.wait(lock, [this] { return !_job; });
    }

private:
    void Loop() {
        std::unique_lock lock(_mutex);
        while (true) {
            // The condition is tested before sleeping, so a job or stop request set before the
            // thread got here is not lost.
            _wake.wait(lock, [this] { return _stop || _job; });
            if (_stop) {
                return;
            }
            // The job runs with the mutex held, so it must not call Run on the same object: that
            // would wait for a lock its own thread already owns.
            _job();
            // The empty job is the signal that Run waits for, so it must be cleared before the
            // notification.
            _job = nullptr;
            _done.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    std::function<void()> _job;
    bool _stop = false;
    // Declared last on purpose: members are built in order, and the thread starts using the mutex,
    // conditions and flag as soon as it exists.
    std::thread _thread;
};

/// One native ad, as the native side knows it.
struct NativeAd {
    std::string key;            // its per-ad prefix + id, or IronSource's network-level name
    bool rewarded = false;
    bool loaded = false;
    std::string loadedTag;      // what it sends when a load fills
    std::string failedLoadTag;  // empty: the network reports no failed load
    std::string closedTag;
    std::string failedShowTag;
    std::string otherClosedTag; // another network's (or kind's) close: the wrong plugin
};

/// A show the game asked for, and the first answer of its own that reached the game.
struct ShowRecord {
    // Two limits apply to a show, one counted from its own start and one from the start of the
    // request that led to it, so both times are kept.
    double start = 0;
    double requestStart = 0;
    bool rewarded = false;
    // Stays empty while no closing or failing answer has been delivered, and is not changed by
    // later ones.
    std::optional<double> terminalAt;
    bool earned = false;
};

/// A native side that answers every ad call at random, at random virtual times, from the main
/// thread or from worker threads, and keeps the figures the invariants are checked against.
class RandomNative : public Quill::Internal::IMessageBridgeNative {
public:
    // Three ads use tags built from a prefix and an id. The IronSource video has one fixed set of
    // tags for the whole network and no tag for a failed load. Each ad also gets the close tag of
    // a different one, used for wrong answers.
    RandomNative(Runtime::GameLoop& engine, std::uint32_t seed) : _engine(engine), _random(seed) {
        Add({"AdMobInterstitialAd", "inter-0001"}, false, "AdMobRewardedAd_onClosed_reward-0001");
        Add({"FacebookInterstitialAd", "inter-0002"}, false, "AdMobInterstitialAd_onClosed_inter-0001");
        Add({"AdMobRewardedAd", "reward-0001"}, true, "FacebookInterstitialAd_onClosed_inter-0002");
        NativeAd iron;
        iron.key = "IronSourceRewarded";
        iron.rewarded = true;
        iron.loadedTag = "IronSourceBridgeOnRewardedAdLoaded";
        iron.closedTag = "IronSourceBridgeOnRewardedAdClosed";
        iron.failedShowTag = "IronSourceBridgeOnRewardedAdFailedToShow";
        iron.otherClosedTag = "IronSourceBridgeOnInterstitialAdClosed";
        _ads[iron.key] = iron;
    }

    void Initialize(std::shared_ptr<Quill::Internal::IMessageBridgeCallback> callback) override {
        _callback = std::move(callback);
    }

    // Plays the native side of the bridge. Platform queries are answered at once, initialisations
    // by a later callback, and loads and shows by scheduled random answers. Per-ad tags are split
    // at the action: AdMobRewardedAd_load_reward-0001 leads to the ad stored as
    // AdMobRewardedAd/reward-0001.
    std::string Call(std::string_view tagView, std::string_view message) override {
        const std::string tag(tagView);
        if (tag == "Platform_getDensity") {
            return "1";
        }
        if (tag == "Platform_getViewSize") {
            return R"({"width":1920,"height":1080})";
        }
        if (tag == "Platform_testConnection" || tag.ends_with("BridgeInitialize")) {
            std::string error;
            // The callback tag travels inside the message; a message that cannot be parsed has
            // nowhere to be answered and is passed over.
            if (const auto request = Quill::Internal::CallAsyncRequest::Parse(message, error)) {
                Deliver(Uniform(0.05, 0.3), request->callback_tag, "true");
            }
            if (tag == "IronSourceBridgeInitialize") {
                // This network is never asked to load here, so its first video has to arrive by
                // itself after initialisation.
                Fill(_ads["IronSourceRewarded"], Uniform(0.1, 3.0));
            }
            return {};
        }
        if (tag.starts_with("AdMobBridgeCreate") || tag.starts_with("FacebookAdsBridgeCreate")) {
            // A set keeps one entry for each distinct ad, so creating the same one again does not
            // raise the figure that is checked against the configured slots.
            _created.insert(tag + ":" + std::string(message));
            return "true";
        }
        if (tag == "IronSourceBridgeHasRewardedAd") {
            // This network has no create call, so its slot is counted when the game first asks
            // whether a video is there.
            _created.insert("IronSourceRewarded");
            return _ads["IronSourceRewarded"].loaded ? "true" : "false";
        }
        if (tag == "IronSourceBridgeShowRewardedAd") {
            Show(_ads["IronSourceRewarded"]);
            return {};
        }
        for (const char* suffix : {"_isLoaded_", "_load_", "_show_"}) {
            if (const auto at = tag.find(suffix); at != std::string::npos) {
                const auto ad = _ads.find(tag.substr(0, at) + "/" + tag.substr(at + std::string_view(suffix).size()));
                if (ad == _ads.end()) {
                    // An unknown id fails the test at once, as the facade may only use ads from
                    // the configuration.
                    ADD_FAILURE() << "a call for an ad never configured: " << tag;
                    return {};
                }
                if (std::string_view(suffix) == "_isLoaded_") {
                    return ad->second.loaded ? "true" : "false";
                }
                if (std::string_view(suffix) == "_load_") {
                    Load(ad->second);
                } else {
                    Show(ad->second);
                }
                return {};
            }
        }
        return {};
    }

    /// The time the request under way started (shows inherit it).
    double requestStart = 0;
    std::map<std::string, int> loadAnswers;
    std::map<std::string, int> showAnswers;
    int fromWorkers = 0;
    int onMain = 0;
    int twoAtOnce = 0;
    std::vector<ShowRecord> shows;
    std::set<std::string> _created;

    /// Rewarded shows whose first answer of their own, within both watchdogs, earned the reward.
    int EarnedShows() const {
        int n = 0;
        for (const ShowRecord& show : shows) {
            n += show.rewarded && Accepted(show) && show.earned ? 1 : 0;
        }
        return n;
    }

private:
    static constexpr double kTolerance = 0.5;

    // An answer counts only when it came more than half a second before both limits. The margin is
    // wider than a frame of 0.2 s, so frame rounding cannot decide whether an answer was in time.
    static bool Accepted(const ShowRecord& show) {
        return show.terminalAt &&
               *show.terminalAt < show.start + Quill::Internal::BridgeAdDisplay::kShowWatchdogSeconds - kTolerance &&
               *show.terminalAt < show.requestStart + AdsManager::kWatchdogSeconds - kTolerance;
    }
    /// When the game let go of `show`: its own accepted answer, or its watchdog.
    static double Ended(const ShowRecord& show) {
        return Accepted(show) ? *show.terminalAt : show.start + Quill::Internal::BridgeAdDisplay::kShowWatchdogSeconds;
    }

    // Derives the tags from prefix and id: AdMobRewardedAd with reward-0001 gives
    // AdMobRewardedAd_onClosed_reward-0001 for a close.
    void Add(std::pair<std::string, std::string> ad, bool rewarded, std::string other) {
        NativeAd n;
        n.key = ad.first + "/" + ad.second;
        n.rewarded = rewarded;
        n.loadedTag = ad.first + "_onLoaded_" + ad.second;
        n.failedLoadTag = ad.first + "_onFailedToLoad_" + ad.second;
        n.closedTag = ad.first + "_onClosed_" + ad.second;
        n.failedShowTag = ad.first + "_onFailedToShow_" + ad.second;
        n.otherClosedTag = std::move(other);
        _ads[n.key] = n;
    }

    // Unscaled time goes on while the game is paused behind an ad; scaled time would stand still
    // during the very shows that are measured.
    double Now() const { return _engine.clock().unscaledTime; }
    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(_random); }
    // The weights add up to 100 and follow the order of the enumerators: 60 percent normal, 8
    // none, 7 late, 10 twice, 8 wrong plugin and 7 malformed.
    Answer Draw() {
        // Mostly ordinary answers, every odd one often enough to meet every other.
        static const std::discrete_distribution<int> weights{60, 8, 7, 10, 8, 7};
        // Drawing changes a distribution object, which the shared constant does not allow, so each
        // call draws from a copy.
        auto copy = weights;
        return static_cast<Answer>(copy(_random));
    }

    /// Delivers `message` under `tag` after `delay` of virtual time, from a worker thread or not;
    /// `onDelivered` runs first (on the main thread), as the native side changes its state.
    void Deliver(double delay, std::string tag, std::string message, std::function<void()> onDelivered = {}) {
        // The thread is chosen when the answer is scheduled and not when it is delivered, so the
        // sequence of draws follows the order of the calls.
        const bool worker = std::bernoulli_distribution(0.5)(_random);
        // A scaled timer would never fire while the time scale is zero, and the ad that paused the
        // game could not be answered.
        _engine.timers().After(delay, Runtime::TimeKind::Unscaled,
                               [this, worker, tag = std::move(tag), message = std::move(message),
                                onDelivered = std::move(onDelivered)] {
                                   if (onDelivered) {
                                       onDelivered();
                                   }
                                   if (!_callback) {
                                       return;
                                   }
                                   if (worker) {
                                       ++fromWorkers;
                                       // The job captures by reference, which works because Run
                                       // does not return before the callback has finished on the
                                       // worker.
                                       _worker.Run([&] { _callback->callCpp(tag, message); });
                                   } else {
                                       ++onMain;
                                       _callback->callCpp(tag, message);
                                   }
                               });
    }

    void Fill(NativeAd& ad, double delay) {
        // The reference stays valid while the answer is pending, because a std::map does not move
        // its elements when others are added.
        Deliver(delay, ad.loadedTag, "", [&ad] { ad.loaded = true; });
    }

    // Draws one kind of answer for a load and schedules it. Only a fill changes the ad's loaded
    // state, and only at delivery, so questions asked in the meantime still get "false" for an ad
    // that was not loaded.
    void Load(NativeAd& ad) {
        const Answer answer = Draw();
        ++loadAnswers[AnswerName(answer)];
        const double delay = Uniform(0.05, 3.0);
        switch (answer) {
        case Answer::Normal:
            // Three in four normal answers fill; the rest report no fill and so exercise the
            // retries set in the configuration.
            if (std::bernoulli_distribution(0.75)(_random)) {
                Fill(ad, delay);
            } else {
                Deliver(delay, ad.failedLoadTag, R"({"code":3,"message":"No fill."})");
            }
            break;
        case Answer::None:
            break;
        case Answer::Late:
            Fill(ad, Uniform(31.0, 60.0)); // after the load's time-out
            break;
        case Answer::Twice:
            Fill(ad, delay);
            Fill(ad, delay + Uniform(0.0, 1.0));
            break;
        // Takes the tag of the first ad in the map, or of the second when the first is the one
        // being loaded. So inter-0001 of AdMob gets the tag of reward-0001, and the others get
        // that of inter-0001.
        case Answer::WrongPlugin:
            // Another ad's "loaded": this one stays unloaded on the native side.
            Deliver(delay, _ads.begin()->second.loadedTag == ad.loadedTag ? std::next(_ads.begin())->second.loadedTag
                                                                          : _ads.begin()->second.loadedTag,
                    "");
            break;
        case Answer::Malformed:
            // The code is a word where the ordinary failure sends a number, so the reader of the
            // message meets a value of the wrong type.
            Deliver(delay, ad.failedLoadTag, R"({"code":"three"})");
            break;
        case Answer::Count:
            break;
        }
    }

    // Records the show, uses up the loaded ad and schedules the answer. The record is made before
    // anything is delivered, so even a show that is never answered takes part in the overlap
    // check.
    void Show(NativeAd& ad) {
        const double now = Now();
        for (const ShowRecord& earlier : shows) {
            // An earlier show is still up when its end lies more than the tolerance ahead; a show
            // begun in the frame in which the last one ended is not counted.
            if (Ended(earlier) > now + kTolerance) {
                ++twoAtOnce; // the game asked for a show while another was still up
            }
        }
        shows.push_back(ShowRecord{now, requestStart, ad.rewarded, std::nullopt, false});
        // Kept as an index because the vector may move its records when it grows before the answer
        // arrives.
        const std::size_t index = shows.size() - 1;
        const bool wasLoaded = ad.loaded;
        // A show uses the ad up at once, even if it fails later; another load has to fill it
        // before it can be shown again.
        ad.loaded = false;
        // Drawn and counted even when the ad was not loaded and the answer is then fixed to a
        // failure, so the printed show figures include those cases.
        const Answer answer = Draw();
        ++showAnswers[AnswerName(answer)];
        // The show's own answers: the first to reach the game decides.
        const auto own = [this, index](double delay, std::string tag, std::string text, bool earned, bool terminal) {
            // The record is updated before the game hears the callback, and only by the first
            // answer that ends the show. A second close therefore cannot earn a second reward in
            // the records.
            Deliver(delay, std::move(tag), std::move(text), [this, index, earned, terminal] {
                ShowRecord& show = shows[index];
                if (terminal && !show.terminalAt) {
                    show.terminalAt = Now();
                    show.earned = earned;
                }
            });
        };
        // A rewarded close says in its text whether the video was watched to the end; an
        // interstitial close has an empty text.
        const auto close = [&](double delay, bool earned) {
            own(delay, ad.closedTag, ad.rewarded ? (earned ? "true" : "false") : "", earned, true);
        };
        const double delay = Uniform(0.5, 8.0);
        if (!wasLoaded) {
            own(delay, ad.failedShowTag, R"({"code":1,"message":"Not loaded."})", false, true);
        } else {
            switch (answer) {
            case Answer::Normal: {
                // One roll splits the normal answers: 60 percent are watched to the end, 25
                // percent closed early and 15 percent fail to show.
                const double roll = Uniform(0.0, 1.0);
                if (roll < 0.6) {
                    close(delay, true);
                } else if (roll < 0.85) {
                    close(delay, false);
                } else {
                    own(delay, ad.failedShowTag, R"({"code":2,"message":"Failed."})", false, true);
                }
                break;
            }
            case Answer::None:
                break;
            case Answer::Late:
                close(Uniform(95.0, 150.0), true); // after the show's watchdog
                break;
            case Answer::Twice:
                // A repeated callback comes straight after the first, as an SDK repeats one.
                close(delay, true);
                // The game gets this close as well, but it must pay only once; the record ignores
                // it because the first has already set the end.
                close(delay + Uniform(0.0, 0.1), true);
                break;
            case Answer::WrongPlugin:
                // Sent without touching this show's record, since a close for another ad must not
                // end it. In half of the cases the proper close follows; in the others only a
                // watchdog can end the show.
                Deliver(delay, ad.otherClosedTag, "true");
                if (std::bernoulli_distribution(0.5)(_random)) {
                    close(delay + Uniform(0.1, 2.0), true);
                }
                break;
            case Answer::Malformed:
                // Interstitials always take the second branch, as their close carries no text that
                // could be malformed.
                if (ad.rewarded && std::bernoulli_distribution(0.5)(_random)) {
                    own(delay, ad.closedTag, "maybe", false, true); // not "true": no reward
                } else {
                    own(delay, ad.failedShowTag, R"({"code":"x"})", false, true);
                }
                break;
            case Answer::Count:
                break;
            }
        }
        if (ad.key == "IronSourceRewarded") {
            // Counted from the drawn delay and not from the actual close, so the next video also
            // arrives after a show that gets no answer.
            Fill(ad, delay + Uniform(0.5, 3.0)); // the next video arrives by itself
        }
    }

    Runtime::GameLoop& _engine;
    NativeThread _worker;
    std::mt19937 _random;
    std::shared_ptr<Quill::Internal::IMessageBridgeCallback> _callback;
    std::map<std::string, NativeAd> _ads;
};

class AdsRandomRunTest : public KarvoTest::EngineTest {
protected:
    AdsRandomRunTest() {
        engine->SetTargetFrameRate(5); // 0.2 s steps: a long run in virtual time stays quick
        // Members are built before the constructor body runs, so the random native side is already
        // installed when the plugins start to call it.
        Quill::PluginManager::InitializePlugins();
    }
    ~AdsRandomRunTest() override {
        Quill::PluginManager::Reset();
        // A failed assertion can leave the test in the middle of a request with the game paused,
        // so the global time scale is restored here.
        Runtime::Time::SetTimeScale(1.0F);
    }

    RandomNative native{*engine, 20261225};
    // Declared after the native side it points to, so it is removed before that object is
    // destroyed.
    KarvoTest::ScopedBridgeInstall install{&native};
};

TEST_F(AdsRandomRunTest, TenThousandRequestsAgainstRandomNativeAnswersKeepEveryInvariant) {
    constexpr int kRequests = 10000;
    AdsManager ads{std::make_shared<ConfigText>()};
    ASSERT_TRUE(ads.Initialize().IsCompleted());
    RunSeconds(5.0);
    const std::thread::id mainThread = std::this_thread::get_id();
    // A plain counter is enough: while a worker delivers an answer, the main thread is blocked
    // waiting for it.
    int offMain = 0;
    const auto onMainThread = [&] { offMain += std::this_thread::get_id() == mainThread ? 0 : 1; };
    Quill::AdObserver observer;
    observer.OnLoaded = onMainThread;
    observer.OnLoadResult = [&](const Quill::AdLoadResult&) { onMainThread(); };
    // The observer also covers load callbacks, which arrive outside any request and would escape
    // the checks inside the show callbacks.
    ads.adsManager()->RewardedAd()->AddObserver(observer);
    ads.adsManager()->InterstitialAd()->AddObserver(observer);

    // Separate from the native side's generator, so the choice of requests and the choice of
    // answers do not draw from one sequence.
    std::mt19937 random(7);
    int rewards = 0;
    int errors = 0;
    int closed = 0;
    int refused = 0;
    int stackAttempts = 0;
    int rewardedRequests = 0;
    int longestRequestFrames = 0;
    double longestPause = 0;
    double pausedTotal = 0;
    std::map<std::string, int> results;
    const auto wallStart = std::chrono::steady_clock::now();
    for (int i = 0; i < kRequests; ++i) {
        const bool rewarded = std::bernoulli_distribution(0.5)(random);
        rewardedRequests += rewarded ? 1 : 0;
        const double start = engine->clock().unscaledTime;
        // Set before the request, because the facade may start the show within the call and the
        // record copies this value.
        native.requestStart = start;
        // Stays empty when neither callback runs, which for a rewarded video means that it was
        // canceled.
        std::optional<std::string> outcome;
        if (rewarded) {
            ads.ShowVideoReward(
                "dialog_revive", [&] { onMainThread(); ++rewards; outcome = "reward"; },
                [&] { onMainThread(); ++errors; outcome = "error"; }, 1);
        } else {
            ads.ShowInterstitial("scene_campaign", [&] { onMainThread(); ++closed; }, {}, 1);
        }
        int frames = 0; // a request refused at once (capped) ends in the call
        bool triedToStack = false;
        while (ads.AdShowing()) {
            engine->RunFrame();
            ++frames;
            // Tried at most once per request, with a chance of 2 percent per frame. The facade is
            // asked again because the frame just run may have ended the ad, and a request would
            // then be legitimate.
            if (!triedToStack && ads.AdShowing() && std::bernoulli_distribution(0.02)(random)) {
                // A second request while one runs: refused, never stacked.
                triedToStack = true;
                ++stackAttempts;
                ads.ShowInterstitial("scene_campaign", [&] { ++refused; }, {}, 1);
            }
            if (ads.AdShowing()) {
                ASSERT_EQ(Runtime::Time::timeScale(), 0.0F) << "paused while request " << i << " runs";
            }
            // The extra half second allows for frames of 0.2 s, which can carry the clock a little
            // past the limit before the watchdog is noticed.
            ASSERT_LT(engine->clock().unscaledTime - start, AdsManager::kWatchdogSeconds + 0.5)
                << "request " << i << " kept the game paused past the watchdog";
        }
        const double paused = engine->clock().unscaledTime - start;
        longestPause = std::max(longestPause, paused);
        longestRequestFrames = std::max(longestRequestFrames, frames);
        pausedTotal += paused;
        ASSERT_EQ(Runtime::Time::timeScale(), 1.0F) << "resumed after request " << i;
        // Interstitials never set an outcome, so they are filed as closed; a rewarded request
        // without one is filed as canceled.
        ++results[outcome.value_or(rewarded ? "canceled" : "closed")];
        // The random pause changes how far loading has come and lets leftover answers fall between
        // requests as well as into later ones.
        RunSeconds(std::uniform_real_distribution<double>(0.0, 2.0)(random));
    }
    // The longest late answer comes 150 s after its show, so 200 s outlasts whatever is still
    // pending before the totals are compared.
    RunSeconds(200.0); // every late answer arrives, and is ignored
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    // Two independent counts meet here: a reward paid twice, lost or given for a late answer makes
    // them differ, in either direction.
    EXPECT_EQ(rewards, native.EarnedShows()) << "rewards equal the rewarded shows watched to the end, exactly";
    EXPECT_EQ(closed, kRequests - rewardedRequests) << "every interstitial request ran its closed action once";
    EXPECT_EQ(offMain, 0) << "every callback ran on the main thread";
    EXPECT_EQ(native.twoAtOnce, 0) << "never two full-screen ads at once";
    EXPECT_EQ(refused, 0) << "a refused request runs nothing";
    int refusals = 0;
    for (const std::string& line : log.Lines(Runtime::LogLevel::Warning)) {
        // Refusals have no callback, so the log is the only place to count them.
        refusals += line.find("request came while an ad is showing; refused") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(refusals, stackAttempts) << "each one refused, and logged";
    EXPECT_LE(native._created.size(), kConfiguredSlots) << "native ad handles stay within the configured slots";
    // Without any delivery from a worker the main thread check above would pass without having
    // tested anything.
    EXPECT_GT(native.fromWorkers, 0);

    // The figures are only printed, to show how widely a run has ranged; none of them decides
    // whether the test passes.
    std::cout << "[ figures  ] " << kRequests << " requests (" << rewardedRequests << " rewarded), "
              << native.shows.size() << " shows, in " << engine->clock().unscaledTime << " s of virtual time ("
              << wallSeconds << " s wall)\n"
              << "[ figures  ] rewards " << rewards << " = earned shows " << native.EarnedShows() << ", errors " << errors
              << ", interstitials closed " << closed << "\n"
              << "[ figures  ] longest pause " << longestPause << " s (watchdog " << AdsManager::kWatchdogSeconds
              << " s), mean pause " << pausedTotal / kRequests << " s, longest request " << longestRequestFrames
              << " frames\n"
              << "[ figures  ] answers delivered from worker threads " << native.fromWorkers << ", on the main thread "
              << native.onMain << ", native ad handles " << native._created.size() << " of " << kConfiguredSlots
              << ", requests tried while one ran " << stackAttempts << " (all refused)\n";
    for (const auto& [kind, count] : native.loadAnswers) {
        std::cout << "[ figures  ] load answer " << kind << ": " << count << "\n";
    }
    for (const auto& [kind, count] : native.showAnswers) {
        std::cout << "[ figures  ] show answer " << kind << ": " << count << "\n";
    }
    for (const auto& [kind, count] : results) {
        std::cout << "[ figures  ] request outcome " << kind << ": " << count << "\n";
    }
}

} // namespace
