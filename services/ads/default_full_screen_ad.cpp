#include "services/ads/default_full_screen_ad.h"

#include <algorithm>

#include "runtime/core/game_loop.h"
#include "runtime/core/log.h"
#include "services/ads/ad_failure_payload.h"
#include "services/ads/ad_id_text.h"
#include "services/ads/analytics_utils.h"

namespace Quill::Internal {

std::shared_ptr<DefaultFullScreenAd> DefaultFullScreenAd::Create(std::string prefix,
                                                                 std::shared_ptr<IMessageBridge> bridge,
                                                                 std::shared_ptr<ILogger> logger,
                                                                 IAsyncHelper<AdResult>& displayer,
                                                                 ResultParser resultParser, std::string network,
                                                                 std::string adId) {
    std::shared_ptr<DefaultFullScreenAd> ad(new DefaultFullScreenAd(std::move(prefix), std::move(bridge),
                                                                    std::move(logger), displayer,
                                                                    std::move(resultParser), std::move(network),
                                                                    std::move(adId)));
    ad->RegisterHandlers();
    return ad;
}

DefaultFullScreenAd::DefaultFullScreenAd(std::string prefix, std::shared_ptr<IMessageBridge> bridge,
                                         std::shared_ptr<ILogger> logger, IAsyncHelper<AdResult>& displayer,
                                         ResultParser resultParser, std::string network, std::string adId)
    : _prefix(std::move(prefix)), _bridge(std::move(bridge)), _logger(std::move(logger)), _displayer(displayer),
      _resultParser(std::move(resultParser)), _network(std::move(network)), _adId(std::move(adId)),
      _messageHelper(_prefix, _adId), _loader("DefaultFullScreenAd " + _prefix, _network, _observers) {
    _logger->Debug("DefaultFullScreenAd: constructor: prefix = " + _prefix + " id = " + AdIdText::Masked(_adId));
}

void DefaultFullScreenAd::RegisterHandlers() {
    using Action = void (*)(DefaultFullScreenAd&, const std::string&);
    const std::weak_ptr<DefaultFullScreenAd> weak = weak_from_this();
    const auto bind = [&](std::string_view suffix, Action action) {
        _bridge->RegisterHandler(
            [weak, action](const std::string& message) {
                if (const auto self = weak.lock()) {
                    action(*self, message);
                }
            },
            _messageHelper.Tag(suffix));
    };
    bind("_onLoaded_", [](DefaultFullScreenAd& self, const std::string&) {
        self.Log("OnLoaded");
        self._loader.OnLoaded();
    });
    bind("_onFailedToLoad_", [](DefaultFullScreenAd& self, const std::string& m) {
        self.Log("OnFailedToLoad", m.substr(0, 200));
        self._loader.OnFailedToLoad(m);
    });
    bind("_onFailedToShow_", [](DefaultFullScreenAd& self, const std::string& m) { self.OnFailedToShow(m); });
    bind("_onClicked_", [](DefaultFullScreenAd& self, const std::string&) {
        self.Log("OnClicked");
        self._observers.DispatchEvent([](AdObserver& o) {
            if (o.OnClicked) {
                o.OnClicked();
            }
        });
    });
    bind("_onClosed_", [](DefaultFullScreenAd& self, const std::string& m) { self.OnClosed(m); });
}

void DefaultFullScreenAd::Log(std::string_view method, std::string_view extra) {
    std::string line = "DefaultFullScreenAd: " + std::string(method) + ": prefix = " + _prefix +
                       " id = " + AdIdText::Masked(_adId) + " loading = " + (_loader.IsLoading() ? "True" : "False") +
                       " displaying = " + (_displayer.IsProcessing() ? "True" : "False");
    if (!extra.empty()) {
        line += " message = " + std::string(extra);
    }
    _logger->Debug(line);
}

bool DefaultFullScreenAd::IsLoaded() { return _bridge->Call(_messageHelper.Tag("_isLoaded_"), "") == "true"; }

Task<bool> DefaultFullScreenAd::Load() {
    Log("Load");
    return _loader.Load([this] { _bridge->Call(_messageHelper.Tag("_load_"), ""); });
}

Task<AdResult> DefaultFullScreenAd::Show() {
    Log("Show");
    return _displayer.Process(
        [this] {
            _displaying = true;
            _watchdogAt = Runtime::GameLoop::Current().clock().unscaledTime + kShowWatchdogSeconds;
            const int round = ++_showRound;
            Runtime::GameLoop::Current().timers().After(
                kShowWatchdogSeconds, Runtime::TimeKind::Unscaled,
                [weak = weak_from_this(), round] {
                    const auto self = weak.lock();
                    if (self && self->_displaying && self->_showRound == round) {
                        Runtime::Log::Error("DefaultFullScreenAd: " + self->_prefix +
                                            ": the show never ended; it failed by the watchdog.");
                        self->FinishDisplay(AdResult::Failed);
                    }
                });
            try {
                _bridge->Call(_messageHelper.Tag("_show_"), "");
            } catch (const std::exception& e) {
                Runtime::Log::Error("DefaultFullScreenAd: " + _prefix + ": the show could not be sent: " + e.what());
                FinishDisplay(AdResult::Failed);
            }
        },
        [weak = weak_from_this()](AdResult result) {
            if (const auto self = weak.lock()) {
                self->_displaying = false;
                self->_lastResult = AnalyticsUtils::ParseAdResult(result);
            }
        });
}

AdStatus DefaultFullScreenAd::Status() {
    const char* state = _displaying ? "showing" : _loader.IsLoading() ? "loading" : "idle";
    // While it shows, the time left is the watchdog's.
    const double left = _displaying ? std::max(0.0, _watchdogAt - Runtime::GameLoop::Current().clock().unscaledTime) : -1.0;
    return {"network", _network, AdIdText::Masked(_adId), state, left, _lastResult, {}};
}

void DefaultFullScreenAd::OnFailedToShow(const std::string& message) {
    std::string error;
    const auto failure = AdFailurePayload::Parse(message, error);
    if (!failure) {
        Runtime::Log::Error("DefaultFullScreenAd: " + _prefix + ": unreadable show failure: " + error);
    }
    Log("OnFailedToShow", failure ? failure->message : error);
    FinishDisplay(AdResult::Failed);
}

void DefaultFullScreenAd::OnClosed(const std::string& message) {
    Log("OnClosed");
    FinishDisplay(_resultParser(message));
}

void DefaultFullScreenAd::FinishDisplay(AdResult result) {
    // Only this ad's own show may end: a late, repeated or foreign close pays nothing.
    if (!_displaying) {
        Runtime::Log::Warning("DefaultFullScreenAd: " + _prefix + ": an answer for no show of this ad was ignored.");
        return;
    }
    _displayer.Resolve(result);
}

AdResult DefaultFullScreenAd::RewardedResult(const std::string& message) {
    return message == "true" ? AdResult::Completed : AdResult::Canceled;
}

AdResult DefaultFullScreenAd::InterstitialResult(const std::string&) { return AdResult::Completed; }

} // namespace Quill::Internal
