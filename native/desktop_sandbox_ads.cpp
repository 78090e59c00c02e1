#include "native/desktop_sandbox_ads.h"

#include <chrono>
#include <condition_variable>
#include <limits>
#include <utility>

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

std::string Failure(int code, std::string_view message) {
    return nlohmann::json{{"code", code}, {"message", message}}.dump();
}

} // namespace

struct DesktopSandboxAds::Workers {
    std::mutex mutex;
    std::condition_variable wake;
    bool stopped = false;
    std::vector<std::thread> threads;
};

DesktopSandboxAds::DesktopSandboxAds(DesktopMessageBridge& bridge, SandboxAdScript script,
                                     std::function<float()> density)
    : _bridge(bridge), _script(std::move(script)), _density(std::move(density)),
      _workers(std::make_shared<Workers>()) {
    _scheduler = [workers = _workers](double seconds, std::function<void()> action) {
        std::lock_guard lock(workers->mutex);
        if (workers->stopped) {
            return;
        }
        workers->threads.emplace_back([workers, seconds, action = std::move(action)] {
            std::unique_lock wait(workers->mutex);
            if (workers->wake.wait_for(wait, std::chrono::duration<double>(seconds),
                                       [&] { return workers->stopped; })) {
                return;
            }
            wait.unlock();
            action();
        });
    };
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
    RegisterNetwork("ad_mob", "AdMobBridge", "AdMob",
                    Kinds{{"AppOpen", "app_open"},
                          {"Interstitial", "interstitial"},
                          {"RewardedInterstitial", "rewarded_interstitial"},
                          {"Rewarded", "rewarded"}},
                    "AdMobBannerAd", SizeTable{{0, {320, 50}}, {1, {320, 100}}, {2, {320, 50}}, {3, {300, 250}}});
    RegisterNetwork("facebook_ads", "FacebookAdsBridge", "Facebook",
                    Kinds{{"Interstitial", "interstitial"}, {"Rewarded", "rewarded"}}, "FacebookBannerAd",
                    SizeTable{{0, {320, 50}}, {1, {320, 90}}, {2, {320, 480}}, {3, {300, 250}}});
}

DesktopSandboxAds::~DesktopSandboxAds() { Shutdown(); }

void DesktopSandboxAds::Shutdown() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(_workers->mutex);
        _workers->stopped = true;
        threads.swap(_workers->threads);
    }
    _workers->wake.notify_all();
    for (std::thread& thread : threads) {
        thread.join();
    }
}

void DesktopSandboxAds::RegisterNetwork(const std::string& network, const std::string& bridgePrefix,
                                        const std::string& adPrefix,
                                        const std::vector<std::pair<std::string, std::string>>& fullScreenKinds,
                                        const std::string& bannerPrefix, SizeTable sizes) {
    _bridge.RegisterTagHandler(bridgePrefix + "Initialize",
                               [this](std::string_view message) { return AnswerInitialize(message); });
    for (const auto& entry : fullScreenKinds) {
        const std::string& kind = entry.first;
        const std::string& format = entry.second;
        _bridge.RegisterTagHandler(bridgePrefix + "Create" + kind + "Ad",
                                   [this, network, prefix = adPrefix + kind + "Ad", format = format](std::string_view id) {
                                       return CreateFullScreen(network, prefix, format, id);
                                   });
    }
    _bridge.RegisterTagHandler(bridgePrefix + "CreateBannerAd", [this, network, bannerPrefix](std::string_view m) {
        return CreateBanner(network, bannerPrefix, m);
    });
    _bridge.RegisterTagHandler(bridgePrefix + "GetBannerAdSize",
                               [this, sizes = std::move(sizes)](std::string_view m) { return BannerSize(sizes, m); });
    _bridge.RegisterTagHandler(bridgePrefix + "DestroyAd", [](std::string_view) { return std::string("false"); });
}

std::string DesktopSandboxAds::AnswerInitialize(std::string_view message) {
    std::string error;
    const auto request = Quill::Internal::CallAsyncRequest::Parse(message, error);
    if (!request) {
        Runtime::Log::Error("DesktopSandboxAds: an initialise call is unreadable: " + error);
        return {};
    }
    Answer(request->callback_tag, "true", kAnswerSeconds);
    return {};
}

std::string DesktopSandboxAds::CreateFullScreen(const std::string& network, const std::string& prefix,
                                                const std::string& format, std::string_view adId) {
    const std::string key = prefix + std::string(adId);
    if (!_ads.contains(key)) {
        auto ad = std::make_shared<Ad>();
        ad->network = network;
        ad->prefix = prefix;
        ad->adId = std::string(adId);
        ad->format = format;
        ad->rewarded = format.starts_with("rewarded");
        _ads.emplace(key, ad);
        AddAdTags(ad);
    }
    return "true";
}

std::string DesktopSandboxAds::CreateBanner(const std::string& network, const std::string& prefix,
                                            std::string_view message) {
    std::string error;
    const std::optional<nlohmann::json> request = Quill::BoundedJson::Parse(message, error);
    if (!request || !request->is_object() || !request->contains("adId") || !(*request)["adId"].is_string() ||
        !request->contains("adSize") || !(*request)["adSize"].is_number_integer()) {
        Runtime::Log::Error("DesktopSandboxAds: a banner request is unreadable.");
        return "false";
    }
    const std::string adId = (*request)["adId"].get<std::string>();
    const std::string key = prefix + adId;
    if (!_ads.contains(key)) {
        auto ad = std::make_shared<Ad>();
        ad->network = network;
        ad->prefix = prefix;
        ad->adId = adId;
        ad->format = (*request)["adSize"].get<std::int64_t>() == 3 ? "rectangle" : "banner";
        ad->banner.network = network;
        ad->banner.format = ad->format;
        _ads.emplace(key, ad);
        AddAdTags(ad);
    }
    return "true";
}

std::string DesktopSandboxAds::BannerSize(const SizeTable& sizes, std::string_view message) const {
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
    const float density = _density ? _density() : 1.0F;
    return nlohmann::json{{"width", static_cast<int>(it->second.first * density)},
                          {"height", static_cast<int>(it->second.second * density)}}
        .dump();
}

void DesktopSandboxAds::AddAdTags(const std::shared_ptr<Ad>& ad) {
    const auto tag = [&ad](std::string_view suffix) { return ad->prefix + std::string(suffix) + ad->adId; };
    _bridge.RegisterTagHandler(tag("_isLoaded_"),
                               [ad](std::string_view) { return std::string(ad->loaded ? "true" : "false"); });
    _bridge.RegisterTagHandler(tag("_load_"), [this, ad](std::string_view) {
        StartLoad(ad);
        return std::string();
    });
    if (ad->format == "banner" || ad->format == "rectangle") {
        _bridge.RegisterTagHandler(tag("_setVisible_"), [ad](std::string_view m) {
            ad->banner.visible = m == "true";
            return std::string();
        });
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
    _scheduler(delay, [bridge = &_bridge, tag, message] { bridge->Send(tag, message); });
}

SandboxAdAnswer DesktopSandboxAds::NextAnswer(const Ad& ad, bool forShow) {
    SandboxAdAnswer answer = _script.For(ad.network, ad.format);
    if (forShow && _forcedShow) {
        answer.show = *std::exchange(_forcedShow, std::nullopt);
    } else if (!forShow && _forcedLoad) {
        answer.load = *std::exchange(_forcedLoad, std::nullopt);
    }
    return answer;
}

void DesktopSandboxAds::StartLoad(const std::shared_ptr<Ad>& ad) {
    const SandboxAdAnswer answer = NextAnswer(*ad, false);
    const int times = answer.twice ? 2 : 1;
    const double delay = kFillSeconds + answer.lateSeconds;
    for (int i = 0; i < times; ++i) {
        switch (answer.load) {
        case SandboxAdAnswer::Load::Fill:
            _scheduler(delay, [bridge = &_bridge, ad] {
                ad->loaded = true;
                bridge->Send(ad->prefix + "_onLoaded_" + ad->adId, "");
            });
            break;
        case SandboxAdAnswer::Load::NoFill:
            Answer(ad->prefix + "_onFailedToLoad_" + ad->adId, Failure(3, "No fill."), delay);
            break;
        case SandboxAdAnswer::Load::Never:
            break;
        }
    }
}

void DesktopSandboxAds::StartShow(const std::shared_ptr<Ad>& ad) {
    const SandboxAdAnswer answer = NextAnswer(*ad, true);
    const std::string failedTag = ad->prefix + "_onFailedToShow_" + ad->adId;
    if (_showing) {
        Answer(failedTag, Failure(2, "Another ad is on screen."), kAnswerSeconds);
        return;
    }
    if (!ad->loaded || answer.show == SandboxAdAnswer::Show::FailToShow) {
        Answer(failedTag, Failure(1, ad->loaded ? "The ad failed to show." : "The ad is not loaded."),
               kAnswerSeconds + answer.lateSeconds);
        return;
    }
    ad->loaded = false;
    ++_showsStarted;
    const double length = answer.show == SandboxAdAnswer::Show::Never ? std::numeric_limits<double>::infinity()
                                                                         : kTestAdSeconds;
    _showing = Showing{ad->network, ad->format, ad->prefix, ad->adId, ad->rewarded, length};
    Runtime::Log::Info("DesktopSandboxAds: a test ad of " + ad->network + " is on screen (id " +
                       Quill::Internal::AdIdText::Masked(ad->adId) + ").");
    if (answer.click) {
        Click();
    }
    if (answer.show == SandboxAdAnswer::Show::CloseEarly) {
        _showing->secondsLeft = kTestAdSeconds / 2;
        _showing->rewarded = false;
    }
    CountDown(_showsStarted);
}

void DesktopSandboxAds::CountDown(int show) {
    // The countdown runs on the engine's unscaled clock: the game is paused behind the ad.
    Runtime::GameLoop::Current().timers().After(kCountDownStep, Runtime::TimeKind::Unscaled,
                                                [this, alive = std::weak_ptr<Workers>(_workers), show] {
                                                    if (alive.expired() || !_showing || _showsStarted != show) {
                                                        return;
                                                    }
                                                    Tick(kCountDownStep);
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
    if (_showing->secondsLeft <= 0) {
        EndShow(true);
    }
}

void DesktopSandboxAds::Close() {
    if (_showing) {
        EndShow(_showing->secondsLeft <= 0);
    }
}

void DesktopSandboxAds::Click() {
    if (_showing) {
        Answer(_showing->prefix + "_onClicked_" + _showing->adId, "", 0.0);
    }
}

void DesktopSandboxAds::EndShow(bool toTheEnd) {
    const Showing ended = *_showing;
    _showing.reset();
    const SandboxAdAnswer answer = _script.For(ended.network, ended.format);
    const std::string text = ended.rewarded ? (toTheEnd ? "true" : "false") : "";
    for (int i = 0; i < (answer.twice ? 2 : 1); ++i) {
        Answer(ended.prefix + "_onClosed_" + ended.adId, text, kAnswerSeconds + answer.lateSeconds);
    }
}

std::vector<DesktopSandboxAds::Banner> DesktopSandboxAds::banners() const {
    std::vector<Banner> out;
    for (const auto& [key, ad] : _ads) {
        if (ad->format == "banner" || ad->format == "rectangle") {
            Banner banner = ad->banner;
            banner.loaded = ad->loaded;
            out.push_back(banner);
        }
    }
    return out;
}

} // namespace Karvo::Native
