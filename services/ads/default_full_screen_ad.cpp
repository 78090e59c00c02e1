/*
 * Connects one native full-screen ad to a load side and a show side that keep separate state. Load
 * and Show send bridge calls on this ad's tags; handlers pass load answers to the loader and show
 * answers to the display, which end the waiting tasks. The parser given at creation decides what
 * result a close message means, so rewarded and interstitial ads can share this code.
 */
#include "services/ads/default_full_screen_ad.h"

#include "runtime/core/log.h"
#include "services/ads/ad_failure_payload.h"
#include "services/ads/ad_id_text.h"

namespace Quill::Internal {

// Done in two steps because weak_from_this works only once the shared_ptr exists. Without its
// handlers the ad would hear no answers, and loads and shows would wait for their time-outs.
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

// The helpers are built from the members because the parameters have been moved from by then. The
// displayer is held by reference and must outlive the ad.
DefaultFullScreenAd::DefaultFullScreenAd(std::string prefix, std::shared_ptr<IMessageBridge> bridge,
                                         std::shared_ptr<ILogger> logger, IAsyncHelper<AdResult>& displayer,
                                         ResultParser resultParser, std::string network, std::string adId)
    : _prefix(std::move(prefix)), _bridge(std::move(bridge)), _logger(std::move(logger)),
      _resultParser(std::move(resultParser)), _network(std::move(network)), _adId(std::move(adId)),
      _messageHelper(_prefix, _adId), _loader("DefaultFullScreenAd " + _prefix, _network, _observers),
      _display("DefaultFullScreenAd " + _prefix, displayer) {
    _logger->Debug("DefaultFullScreenAd: constructor: prefix = " + _prefix + " id = " + AdIdText::Masked(_adId));
}

void DefaultFullScreenAd::RegisterHandlers() {
    using Action = void (*)(DefaultFullScreenAd&, const std::string&);
    const std::weak_ptr<DefaultFullScreenAd> weak = weak_from_this();
    // Lambdas without captures convert to the plain Action pointer, so the weak pointer is locked
    // in one place. The handler copies weak and action because it can be called after this
    // function has returned.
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
        // Only the logged text is cut to 200 characters; the loader gets the whole payload, which
        // it has to parse.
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

// The displaying value tells of any network's show, not just this ad's. An empty extra leaves out
// the message part.
void DefaultFullScreenAd::Log(std::string_view method, std::string_view extra) {
    std::string line = "DefaultFullScreenAd: " + std::string(method) + ": prefix = " + _prefix +
                       " id = " + AdIdText::Masked(_adId) + " loading = " + (_loader.IsLoading() ? "True" : "False") +
                       " displaying = " + (_display.IsAnyDisplaying() ? "True" : "False");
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
    // If a show is already up, nothing is sent and the caller gets that show's task, so the result
    // may be another ad's.
    return _display.Show([this] { _bridge->Call(_messageHelper.Tag("_show_"), ""); });
}

// An unreadable payload changes only what is logged; the show ends as failed either way instead of
// waiting for the watchdog.
void DefaultFullScreenAd::OnFailedToShow(const std::string& message) {
    std::string error;
    const auto failure = AdFailurePayload::Parse(message, error);
    if (!failure) {
        Runtime::Log::Error("DefaultFullScreenAd: " + _prefix + ": unreadable show failure: " + error);
    }
    Log("OnFailedToShow", failure ? failure->message : error);
    _display.Finish(AdResult::Failed);
}

void DefaultFullScreenAd::OnClosed(const std::string& message) {
    Log("OnClosed");
    // The parser runs even when no show of this ad is up; Finish then drops the result with a
    // warning.
    _display.Finish(_resultParser(message));
}

AdStatus DefaultFullScreenAd::Status() { return _display.Status(_network, _adId, _loader.IsLoading()); }

AdResult DefaultFullScreenAd::RewardedResult(const std::string& message) {
    // Only the exact text "true" counts as completed: "false", "True" and an empty message all
    // give Canceled.
    return message == "true" ? AdResult::Completed : AdResult::Canceled;
}

// The message is ignored, so any close of an ad using this parser counts as completed.
AdResult DefaultFullScreenAd::InterstitialResult(const std::string&) { return AdResult::Completed; }

} // namespace Quill::Internal
