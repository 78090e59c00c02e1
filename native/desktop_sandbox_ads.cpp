/*
 * Plays the part of the ad networks on desktop, with scripted answers instead of real ads. The
 * constructor registers each network's tags on the message bridge; their handlers look up or
 * create an ad with Find and pass it to StartLoad or StartShow. Results travel back through the
 * scheduler, which waits on the engine's timers and then sends the callback tag from a worker
 * thread. One full-screen ad can be up at a time across the networks, held in _showing and
 * _showingAd until the countdown or Close ends it through EndShow.
 */
#include "native/desktop_sandbox_ads.h"

#include <limits>
#include <thread>

#include <nlohmann/json.hpp>

#include "native/desktop_message_bridge.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/log.h"
#include "services/ads/ad_id_text.h"
#include "services/bounded_json.h"
#include "services/call_async_request.h"

namespace Karvo::Native {
namespace {

/// A load's usual time to fill, and how soon other answers come.
constexpr double kFillSeconds = 0.3;
constexpr double kAnswerSeconds = 0.05;

// Failure message for the wires other than Unity, for example {"code":3,"message":"No fill."} for
// a load that finds nothing.
std::string Failure(int code, std::string_view message) {
    return nlohmann::json{{"code", code}, {"message", message}}.dump();
}

} // namespace

DesktopSandboxAds::DesktopSandboxAds(DesktopMessageBridge& bridge, SandboxAdScript script,
                                     std::function<float()> density)
    : _bridge(bridge), _script(std::move(script)), _density(std::move(density)) {
    // On the engine's unscaled clock (virtual in headless runs, so they stay deterministic), then
    // from a worker thread, as a phone's SDK answers.
    _scheduler = [stopped = _stopped](double seconds, std::function<void()> action) {
        // The lambda holds its own reference to the stop flag, so it can still read it when the
        // timer fires, and an answer queued before Shutdown is dropped then. The join makes the
        // timer callback wait for the worker: whatever the action changes, such as an ad's loaded
        // field, is settled before the loop goes on.
        Runtime::GameLoop::Current().timers().After(seconds, Runtime::TimeKind::Unscaled,
                                                    [stopped, action = std::move(action)] {
                                                        if (!*stopped) {
                                                            std::thread(action).join();
                                                        }
                                                    });
    };
    // With Probe the bridge keeps the handler it already has. Otherwise that handler must be
    // replaced, since registering a taken tag throws. Under Never, or when the request can't be
    // parsed, no answer is queued and the caller is left waiting.
    if (_script.connectivity() != SandboxAdScript::Connectivity::Probe) {
        _bridge.ReplaceTagHandler("Platform_testConnection", [this](std::string_view message) {
            std::string error;
            const auto request = Quill::Internal::CallAsyncRequest::Parse(message, error);
            if (request && _script.connectivity() != SandboxAdScript::Connectivity::Never) {
                Answer(request->callback_tag,
                       _script.connectivity() == SandboxAdScript::Connectivity::Online ? "true" : "false",
                       kAnswerSeconds);
            }
            return std::string();
        });
    }
    using Kinds = std::vector<std::pair<std::string, std::string>>;
    // Each size table maps the number the game sends to a width and height before density is
    // applied. The last value is the number that stands for the rectangle format: here 3, which is
    // 300 by 250.
    RegisterNetwork("ad_mob", "AdMobBridge", "AdMob",
                    Kinds{{"AppOpen", "app_open"},
                          {"Interstitial", "interstitial"},
                          {"RewardedInterstitial", "rewarded_interstitial"},
                          {"Rewarded", "rewarded"}},
                    {"AdMobBannerAd", SizeTable{{0, {320, 50}}, {1, {320, 100}}, {2, {320, 50}}, {3, {300, 250}}}, 3});
    RegisterNetwork("facebook_ads", "FacebookAdsBridge", "Facebook",
                    Kinds{{"Interstitial", "interstitial"}, {"Rewarded", "rewarded"}},
                    {"FacebookBannerAd", SizeTable{{0, {320, 50}}, {1, {320, 90}}, {2, {320, 480}}, {3, {300, 250}}}, 3});
    RegisterIronSource();
    RegisterUnityAds();
}

DesktopSandboxAds::~DesktopSandboxAds() { Shutdown(); }

// Only sets the flag, so it can be called more than once; the scheduler reads the flag when a
// timer fires, not when an answer is queued.
void DesktopSandboxAds::Shutdown() { *_stopped = true; }

void DesktopSandboxAds::RegisterNetwork(const std::string& network, const std::string& bridgePrefix,
                                        const std::string& adPrefix,
                                        const std::vector<std::pair<std::string, std::string>>& fullScreenKinds,
                                        BannerKind banner) {
    // These two networks check their keys and register their own Initialize handler afterwards.
    // Registering one here as well would make that second registration throw.
    if (network != "iron_source" && network != "unity_ads") {
        _bridge.RegisterTagHandler(bridgePrefix + "Initialize",
                                   [this](std::string_view message) { return AnswerInitialize(message, nullptr); });
    }
    for (const auto& entry : fullScreenKinds) {
        const std::string& kind = entry.first;
        const std::string& format = entry.second;
        // For AdMob and the kind AppOpen this gives the tag "AdMobBridgeCreateAppOpenAd", and the
        // ads made through it carry the prefix "AdMobAppOpenAd" in their own tags.
        _bridge.RegisterTagHandler(bridgePrefix + "Create" + kind + "Ad",
                                   [this, network, prefix = adPrefix + kind + "Ad", format = format](std::string_view id) {
                                       return CreateFullScreen(network, prefix, format, id);
                                   });
    }
    _bridge.RegisterTagHandler(bridgePrefix + "CreateBannerAd",
                               [this, network, prefix = banner.prefix, rectangle = banner.rectangleSize](std::string_view m) {
                                   return CreateBanner(network, prefix, rectangle, m);
                               });
    // The table is moved out of the by-value banner parameter, which works because the prefix and
    // rectangle number were copied into the handler above.
    _bridge.RegisterTagHandler(bridgePrefix + "GetBannerAdSize", [this, sizes = std::move(banner.sizes)](std::string_view m) {
        return BannerSize(sizes, m);
    });
    // The ad stays in _ads and its tags stay registered, so creating it again with the same id
    // finds the same ad in its present state.
    _bridge.RegisterTagHandler(bridgePrefix + "DestroyAd", [](std::string_view) { return std::string("false"); });
}

void DesktopSandboxAds::RegisterIronSource() {
    RegisterNetwork("iron_source", "IronSourceBridge", "IronSource", {},
                    {"IronSourceBannerAd", SizeTable{{0, {320, 50}}, {1, {320, 90}}, {2, {300, 250}}}, 2});
    // One interstitial and one rewarded video for the whole network; the rewarded one loads by itself.
    const auto interstitial = Find("IronSource/interstitial", Wire::IronSource, "iron_source", "IronSourceInterstitial",
                                   "interstitial", "");
    // Must be set before the Initialize handler can run, since that handler starts this ad's load.
    // EndShow compares against the same pointer to know which ad to load again after it closes.
    _selfLoading = Find("IronSource/rewarded", Wire::IronSource, "iron_source", "IronSourceRewarded", "rewarded", "");
    _bridge.RegisterTagHandler("IronSourceBridgeInitialize", [this](std::string_view message) {
        const std::string answer = AnswerInitialize(message, [](const std::string& appKey) { return !appKey.empty(); });
        StartLoad(_selfLoading);
        return answer;
    });
    for (const auto& ad : {interstitial, _selfLoading}) {
        const std::string kind = ad->rewarded ? "RewardedAd" : "InterstitialAd";
        _bridge.RegisterTagHandler("IronSourceBridgeHas" + kind,
                                   [ad](std::string_view) { return std::string(ad->loaded ? "true" : "false"); });
        _bridge.RegisterTagHandler("IronSourceBridgeShow" + kind, [this, ad](std::string_view adId) {
            // The ad is shared by the whole network and was created without an id, so the id comes
            // with the show call. It is used for the Showing record and the log; this wire's
            // callback tags carry none.
            ad->adId = std::string(adId);
            StartShow(ad);
            return std::string();
        });
    }
    _bridge.RegisterTagHandler("IronSourceBridgeLoadInterstitialAd", [this, interstitial](std::string_view) {
        StartLoad(interstitial);
        return std::string();
    });
}

void DesktopSandboxAds::RegisterUnityAds() {
    // The rectangle number -1 is not in the size table, so the one listed size, 0, gives a plain
    // banner.
    RegisterNetwork("unity_ads", "UnityAdsBridge", "Unity", {}, {"UnityBannerAd", SizeTable{{0, {320, 50}}}, -1});
    _bridge.RegisterTagHandler("UnityAdsBridgeInitialize", [this](std::string_view message) {
        // Accepts a JSON object with a non-empty string gameId and a boolean testModeEnabled. The
        // contains tests must come first, because operator[] on a const json value requires the
        // key to exist.
        return AnswerInitialize(message, [](const std::string& request) {
            std::string error;
            const auto document = Quill::BoundedJson::Parse(request, error);
            return document && document->is_object() && document->contains("gameId") &&
                   (*document)["gameId"].is_string() && !(*document)["gameId"].get<std::string>().empty() &&
                   document->contains("testModeEnabled") && (*document)["testModeEnabled"].is_boolean();
        });
    });
    // Placements are told apart by name: Unity's interstitial placements carry "nterstitial".
    const auto placement = [this](std::string_view adId) {
        // Leaving out the first letter matches both "Interstitial" and "interstitial". An id such
        // as "Level_Interstitial" becomes an interstitial, and a name without that text counts as
        // rewarded. The ad is created the first time its id is mentioned, even by a mere
        // HasRewardedAd query.
        const std::string id(adId);
        const bool interstitial = id.find("nterstitial") != std::string::npos;
        return Find("Unity/" + id, Wire::Unity, "unity_ads", "Unity", interstitial ? "interstitial" : "rewarded", id);
    };
    _bridge.RegisterTagHandler("UnityAdsBridgeHasRewardedAd", [placement](std::string_view adId) {
        return std::string(placement(adId)->loaded ? "true" : "false");
    });
    _bridge.RegisterTagHandler("UnityAdsBridgeShowRewardedAd", [this, placement](std::string_view adId) {
        StartShow(placement(adId));
        return std::string();
    });
    _bridge.RegisterTagHandler("UnityAdsBridgeLoadRewardedAd", [this, placement](std::string_view message) {
        std::string error;
        const auto request = Quill::Internal::CallAsyncRequest::Parse(message, error);
        if (!request) {
            Runtime::Log::Error("DesktopSandboxAds: a Unity Ads load is unreadable: " + error);
            return std::string();
        }
        const auto ad = placement(request->message);
        // This "true" only acknowledges the load call. The fill itself is reported later under
        // UnityAdsBridgeOnLoaded, and a load without fill sends nothing more on this wire.
        Answer(request->callback_tag, "true", kAnswerSeconds);
        StartLoad(ad);
        return std::string();
    });
}

std::shared_ptr<DesktopSandboxAds::Ad> DesktopSandboxAds::Find(const std::string& key, Wire wire,
                                                               const std::string& network, const std::string& prefix,
                                                               const std::string& format, std::string_view adId) {
    // An ad that exists is returned as it is and the other arguments are ignored, so a banner id
    // created again with another size keeps its first format. Returning here also keeps AddAdTags
    // to one run per ad; a second run would throw on the taken tags.
    if (const auto it = _ads.find(key); it != _ads.end()) {
        return it->second;
    }
    auto ad = std::make_shared<Ad>();
    ad->wire = wire;
    ad->network = network;
    ad->prefix = prefix;
    ad->adId = std::string(adId);
    ad->format = format;
    // The prefix test also covers "rewarded_interstitial", so that format reports a reward on
    // closing too.
    ad->rewarded = format.starts_with("rewarded");
    ad->banner.network = network;
    ad->banner.format = format;
    _ads.emplace(key, ad);
    // The other wires use tags shared by the whole network, which are registered with the network
    // itself.
    if (wire == Wire::PerAd) {
        AddAdTags(ad);
    }
    return ad;
}

// The returned string is empty in every case; the result goes to the request's callback tag as
// "true" or "false". An unreadable request yields no tag to answer, so it is only logged. A null
// valid accepts any request that parses.
std::string DesktopSandboxAds::AnswerInitialize(std::string_view message,
                                                const std::function<bool(const std::string&)>& valid) {
    std::string error;
    const auto request = Quill::Internal::CallAsyncRequest::Parse(message, error);
    if (!request) {
        Runtime::Log::Error("DesktopSandboxAds: an initialise call is unreadable: " + error);
        return {};
    }
    const bool accepted = !valid || valid(request->message);
    if (!accepted) {
        Runtime::Log::Error("DesktopSandboxAds: an initialise call has no usable key; answering false.");
    }
    Answer(request->callback_tag, accepted ? "true" : "false", kAnswerSeconds);
    return {};
}

std::string DesktopSandboxAds::CreateFullScreen(const std::string& network, const std::string& prefix,
                                                const std::string& format, std::string_view adId) {
    Find(prefix + std::string(adId), Wire::PerAd, network, prefix, format, adId);
    return "true";
}

std::string DesktopSandboxAds::CreateBanner(const std::string& network, const std::string& prefix, int rectangleSize,
                                            std::string_view message) {
    std::string error;
    const std::optional<nlohmann::json> request = Quill::BoundedJson::Parse(message, error);
    if (!request || !request->is_object() || !request->contains("adId") || !(*request)["adId"].is_string() ||
        !request->contains("adSize") || !(*request)["adSize"].is_number_integer()) {
        Runtime::Log::Error("DesktopSandboxAds: a banner request is unreadable.");
        return "false";
    }
    const std::string adId = (*request)["adId"].get<std::string>();
    // The number decides the format, and so which script entry applies: for AdMob 3 makes a
    // "rectangle", while 0, 1 and 2 make a "banner".
    const bool rectangle = (*request)["adSize"].get<std::int64_t>() == rectangleSize;
    Find(prefix + adId, Wire::PerAd, network, prefix, rectangle ? "rectangle" : "banner", adId);
    return "true";
}

std::string DesktopSandboxAds::BannerSize(const SizeTable& sizes, std::string_view message) const {
    // Stays -1 when stoi throws on text that is no number or is out of range. No table has that
    // entry, so bad input ends in the same error and empty answer as an unknown size.
    int number = -1;
    try {
        number = std::stoi(std::string(message));
    } catch (const std::exception&) {
    }
    const auto it = sizes.find(number);
    if (it == sizes.end()) {
        Runtime::Log::Error("DesktopSandboxAds: no banner size numbered \"" + std::string(message.substr(0, 16)) + "\".");
        return {};
    }
    // Without a density function sizes are returned unscaled. The products are cut to whole
    // pixels, not rounded: 320 by 50 at density 0.75 gives 240 by 37.
    const float density = _density ? _density() : 1.0F;
    return nlohmann::json{{"width", static_cast<int>(it->second.first * density)},
                          {"height", static_cast<int>(it->second.second * density)}}
        .dump();
}

void DesktopSandboxAds::AddAdTags(const std::shared_ptr<Ad>& ad) {
    // Builds names such as "AdMobRewardedAd_load_" followed by the ad id. It captures ad by
    // reference, so it may be used only inside this method; the handlers below capture the shared
    // pointer by value and keep the ad alive.
    const auto tag = [&ad](std::string_view suffix) { return ad->prefix + std::string(suffix) + ad->adId; };
    _bridge.RegisterTagHandler(tag("_isLoaded_"),
                               [ad](std::string_view) { return std::string(ad->loaded ? "true" : "false"); });
    _bridge.RegisterTagHandler(tag("_load_"), [this, ad](std::string_view) {
        StartLoad(ad);
        return std::string();
    });
    // Banners get tags for visibility and placement and return before "_show_" is registered, so
    // they never enter the full-screen path.
    if (ad->format == "banner" || ad->format == "rectangle") {
        _bridge.RegisterTagHandler(tag("_setVisible_"), [ad](std::string_view m) {
            ad->banner.visible = m == "true";
            return std::string();
        });
        // Both values are checked before either is written, so an unreadable message leaves the
        // banner's earlier position or size whole.
        const auto readPair = [](std::string_view m, const char* a, const char* b, float& outA, float& outB) {
            std::string error;
            const auto document = Quill::BoundedJson::Parse(m, error);
            if (!document || !document->is_object() || !document->contains(a) || !document->contains(b) ||
                !(*document)[a].is_number() || !(*document)[b].is_number()) {
                Runtime::Log::Error("DesktopSandboxAds: a banner placement is unreadable.");
                return;
            }
            outA = (*document)[a].get<float>();
            outB = (*document)[b].get<float>();
        };
        _bridge.RegisterTagHandler(tag("_setPosition_"), [ad, readPair](std::string_view m) {
            readPair(m, "x", "y", ad->banner.x, ad->banner.y);
            return std::string();
        });
        _bridge.RegisterTagHandler(tag("_setSize_"), [ad, readPair](std::string_view m) {
            readPair(m, "width", "height", ad->banner.width, ad->banner.height);
            return std::string();
        });
        return;
    }
    _bridge.RegisterTagHandler(tag("_show_"), [this, ad](std::string_view) {
        StartShow(ad);
        return std::string();
    });
}

void DesktopSandboxAds::Answer(const std::string& tag, const std::string& message, double delay) {
    // Tag and message are captured by value because the action runs after the caller has returned.
    _scheduler(delay, [bridge = &_bridge, tag, message] { bridge->Send(tag, message); });
}

// Turns an event into the tag and message the ad's network would send, or nullopt when that
// network has no such report. The first switch picks the tag by wire, the second fills in the
// message by event.
std::optional<std::pair<std::string, std::string>> DesktopSandboxAds::CallbackOf(const Ad& ad, Event event,
                                                                               bool earned) {
    std::string tag;
    std::string message;
    const auto failure = [&](int code, std::string_view text) {
        message = ad.wire == Wire::Unity ? nlohmann::json{{"ad_id", ad.adId}, {"message", text}}.dump() : Failure(code, text);
    };
    switch (ad.wire) {
    case Wire::PerAd: {
        // Indexed by the event's numeric value, so the order here must match the order of the
        // Event enumerators; kEvents below depends on it in the same way.
        static constexpr const char* kSuffixes[] = {"_onLoaded_", "_onFailedToLoad_", "_onFailedToShow_", "_onClicked_",
                                                    "_onClosed_"};
        tag = ad.prefix + kSuffixes[static_cast<int>(event)] + ad.adId;
        break;
    }
    case Wire::IronSource: {
        static constexpr const char* kEvents[] = {"Loaded", "FailedToLoad", "FailedToShow", "Clicked", "Closed"};
        if (ad.rewarded && event == Event::FailedToLoad) {
            return std::nullopt; // a rewarded video that finds none just stays unavailable
        }
        tag = std::string("IronSourceBridgeOn") + (ad.rewarded ? "RewardedAd" : "InterstitialAd") +
              kEvents[static_cast<int>(event)];
        break;
    }
    case Wire::Unity:
        if (event == Event::FailedToLoad || event == Event::Clicked) {
            return std::nullopt; // Unity Ads reports neither
        }
        tag = event == Event::Loaded ? "UnityAdsBridgeOnLoaded"
              : event == Event::Closed ? "UnityAdsBridgeOnClosed"
                                       : "UnityAdsBridgeOnFailedToShow";
        // The tag is the same for every placement, so the placement id travels as the message. The
        // failure and closed messages carry it as "ad_id" instead.
        message = event == Event::Loaded ? ad.adId : message;
        break;
    }
    switch (event) {
    case Event::FailedToLoad:
        failure(3, "No fill.");
        break;
    case Event::FailedToShow:
        failure(ad.loaded ? 1 : 2, ad.loaded ? "The ad failed to show." : "The ad is not loaded or another is up.");
        break;
    case Event::Closed:
        // Unity gets the id and the reward together as JSON. On the other wires a rewarded ad
        // sends just "true" or "false", and an ad without reward closes with an empty message.
        if (ad.wire == Wire::Unity) {
            message = nlohmann::json{{"ad_id", ad.adId}, {"rewarded", earned}}.dump();
        } else if (ad.rewarded) {
            message = earned ? "true" : "false";
        }
        break;
    case Event::Loaded:
    case Event::Clicked:
        break;
    }
    return std::pair{tag, message};
}

// The message is built now and only sent after the delay, so it reflects the ad's state at the
// time of this call. Events the network doesn't report are dropped here.
void DesktopSandboxAds::Tell(const Ad& ad, Event event, double delay, bool earned) {
    if (auto callback = CallbackOf(ad, event, earned)) {
        Answer(callback->first, callback->second, delay);
    }
}

void DesktopSandboxAds::StartLoad(const std::shared_ptr<Ad>& ad) {
    const SandboxAdAnswer answer = _script.For(ad->network, ad->format);
    const int times = answer.twice ? 2 : 1;
    // A scripted lateness is added to the usual fill time: 2 seconds late means an answer after
    // 2.3 seconds.
    const double delay = kFillSeconds + answer.lateSeconds;
    for (int i = 0; i < times; ++i) {
        switch (answer.load) {
        // Dereferencing the result directly relies on CallbackOf returning a value for Loaded on
        // every wire. The flag is set before the message is sent, so a game that asks about the ad
        // on hearing of it gets "true".
        case SandboxAdAnswer::Load::Fill:
            // Loaded only when the answer goes out, as a phone's SDK reports it.
            _scheduler(delay, [bridge = &_bridge, ad, callback = *CallbackOf(*ad, Event::Loaded, false)] {
                ad->loaded = true;
                bridge->Send(callback.first, callback.second);
            });
            break;
        case SandboxAdAnswer::Load::NoFill:
            Tell(*ad, Event::FailedToLoad, delay);
            break;
        case SandboxAdAnswer::Load::Never:
            break;
        }
    }
}

void DesktopSandboxAds::StartShow(const std::shared_ptr<Ad>& ad) {
    const SandboxAdAnswer answer = _script.For(ad->network, ad->format);
    // A refused show leaves the ad's loaded flag and any show in progress untouched. The scripted
    // lateness applies only when no other ad is up.
    if (_showing || !ad->loaded || answer.show == SandboxAdAnswer::Show::FailToShow) {
        Tell(*ad, Event::FailedToShow, kAnswerSeconds + (_showing ? 0.0 : answer.lateSeconds));
        return;
    }
    // A fill is good for one show; the game has to load again before the next, except for the ad
    // that EndShow reloads.
    ad->loaded = false;
    ++_showsStarted;
    // An infinite length never counts down to zero, so such an ad stays up until Close is called,
    // and then it earns no reward.
    const double length = answer.show == SandboxAdAnswer::Show::Never ? std::numeric_limits<double>::infinity()
                                                                         : kTestAdSeconds;
    _showing = Showing{ad->network, ad->format, ad->prefix, ad->adId, ad->rewarded, length};
    _showingAd = ad;
    Runtime::Log::Info("DesktopSandboxAds: a test ad of " + ad->network + " is on screen (id " +
                       Quill::Internal::AdIdText::Masked(ad->adId) + ").");
    // Has to follow the assignment of _showingAd, which Click reads to find the ad it reports on.
    if (answer.click) {
        Click();
    }
    if (answer.show == SandboxAdAnswer::Show::CloseEarly) {
        // The shortened show still ends through Tick, which reports it as played to the end.
        // Clearing rewarded is what keeps the reward from being granted.
        _showing->secondsLeft = kTestAdSeconds / 2;
        _showing->rewarded = false;
    }
    CountDown(_showsStarted);
}

// Runs one step and then queues the next for as long as the show lasts.
void DesktopSandboxAds::CountDown(int show) {
    // The countdown runs on the engine's unscaled clock: the game is paused behind the ad.
    Runtime::GameLoop::Current().timers().After(kCountDownStep, Runtime::TimeKind::Unscaled,
                                                [this, alive = std::weak_ptr<std::atomic<bool>>(_stopped), show] {
                                                    // The show number ends a countdown left over from an
                                                    // earlier ad. If show 1 is closed and show 2 starts
                                                    // before the pending step fires, 1 no longer equals
                                                    // 2 and the old chain stops; otherwise both would
                                                    // take time off the new ad.
                                                    if (alive.expired() || !_showing || _showsStarted != show) {
                                                        return;
                                                    }
                                                    Tick(kCountDownStep);
                                                    // Tick may just have ended the show, in which case
                                                    // no further step is queued.
                                                    if (_showing) {
                                                        CountDown(show);
                                                    }
                                                });
}

void DesktopSandboxAds::Tick(double seconds) {
    if (!_showing) {
        return;
    }
    _showing->secondsLeft -= seconds;
    // Steps need not divide the length evenly, so the last one may take the time below zero.
    if (_showing->secondsLeft <= 0) {
        EndShow(true);
    }
}

void DesktopSandboxAds::Close() {
    if (_showing) {
        // Tick ends a show as soon as its time is used up, so closing one that is still up
        // normally finds time left and gives no reward.
        EndShow(_showing->secondsLeft <= 0);
    }
}

void DesktopSandboxAds::Click() {
    if (_showingAd) {
        Tell(*_showingAd, Event::Clicked, 0.0);
    }
}

// Requires a show in progress, which both callers check. The reward is worked out and the ad moved
// to a local before the two fields are reset, since the Closed report and the reload still need
// them. With both cleared, the next StartShow is no longer refused.
void DesktopSandboxAds::EndShow(bool toTheEnd) {
    const bool earned = _showing->rewarded && toTheEnd;
    const std::shared_ptr<Ad> ad = std::move(_showingAd);
    _showing.reset();
    _showingAd.reset();
    const SandboxAdAnswer answer = _script.For(ad->network, ad->format);
    for (int i = 0; i < (answer.twice ? 2 : 1); ++i) {
        Tell(*ad, Event::Closed, kAnswerSeconds + answer.lateSeconds, earned);
    }
    // The Closed report is due after 0.05 seconds and this fill after 0.3, so with equal lateness
    // the game hears of the close first.
    if (ad == _selfLoading) {
        StartLoad(ad);
    }
}

std::vector<DesktopSandboxAds::Banner> DesktopSandboxAds::banners() const {
    std::vector<Banner> out;
    for (const auto& [key, ad] : _ads) {
        if (ad->format == "banner" || ad->format == "rectangle") {
            Banner banner = ad->banner;
            // Loads update the flag on the ad, not the one in its banner record, so it is copied
            // over here. The result is a snapshot that includes hidden and unfilled banners, and
            // changing it does not affect the ads.
            banner.loaded = ad->loaded;
            out.push_back(banner);
        }
    }
    return out;
}

} // namespace Karvo::Native
