/*
 * Links the game to Unity Ads over the message bridge. Initialisation and banners go through
 * _network, while full-screen ads are made once per id and kept in _fullScreenAds as a guarded
 * wrapper with its inner ad. Callers receive the wrapper; the bridge callbacks registered in the
 * constructor go to the inner ad. That ad is found by the id in the message or, when a show
 * message cannot be read, by which ad is displaying.
 */
#include "services/ads/unity_ads.h"

#include <nlohmann/json.hpp>

#include "runtime/core/log.h"
#include "services/ads/ad_id_text.h"
#include "services/ads/guarded_full_screen_ad.h"
#include "services/ads/mediation_manager.h"
#include "services/bounded_json.h"
#include "services/text_excerpt.h"

namespace Quill::Internal {
namespace {

/// The "ad_id" of a show callback and its `key` member of type `isType`; empty when malformed.
template <class Check>
std::optional<std::pair<std::string, nlohmann::json>> ReadShowAnswer(const std::string& message, const char* key,
                                                                      Check isType, std::string& error) {
    const std::optional<nlohmann::json> document = BoundedJson::Parse(message, error);
    if (!document) {
        return std::nullopt;
    }
    // A document that is not an object gives end() for both, so the test below rejects it before
    // anything is dereferenced.
    const auto id = document->is_object() ? document->find("ad_id") : document->end();
    const auto value = document->is_object() ? document->find(key) : document->end();
    if (id == document->end() || !id->is_string() || value == document->end() || !isType(*value)) {
        error = std::string("it needs a string \"ad_id\" and a fitting \"") + key + "\"";
        return std::nullopt;
    }
    return std::pair{id->get<std::string>(), *value};
}

} // namespace

// Members are initialised in the order the class declares them, so _bridge and _logger take their
// copies before the parameters are moved into _network. The body must use the members, as the
// parameters are empty by then.
UnityAds::UnityAds(std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger,
                   PluginManager::Destroyer destroyer)
    : _bridge(bridge), _logger(logger), _destroyer(std::move(destroyer)),
      _network("UnityAds", "UnityAdsBridge", "unity_ads", std::move(bridge), std::move(logger)) {
    _logger->Debug("UnityAds: constructor");
    RegisterCallbacks();
}

void UnityAds::RegisterCallbacks() {
    using Action = void (*)(UnityAds&, const std::string&);
    const auto bind = [this](const char* tag, Action action) {
        _bridge->RegisterHandler(
            [this, alive = std::weak_ptr<bool>(_alive), action](const std::string& message) {
                if (!alive.expired()) {
                    action(*this, message);
                }
            },
            tag);
    };
    // This message is the bare ad id, while the other two carry JSON. An id without an ad is
    // ignored.
    bind("UnityAdsBridgeOnLoaded", [](UnityAds& self, const std::string& adId) {
        if (UnityFullScreenAd* ad = self.Find(adId)) {
            ad->OnLoaded();
        }
    });
    bind("UnityAdsBridgeOnFailedToShow", [](UnityAds& self, const std::string& m) { self.OnFailedToShow(m); });
    bind("UnityAdsBridgeOnClosed", [](UnityAds& self, const std::string& m) { self.OnClosed(m); });
}

Task<bool> UnityAds::Initialize(const std::string& gameId, bool testModeEnabled) {
    // Each inner pair starts with a string, so the list becomes a JSON object, such as
    // {"gameId":"1","testModeEnabled":true}.
    return _network.Initialize(nlohmann::json{{"gameId", gameId}, {"testModeEnabled", testModeEnabled}}.dump());
}

std::shared_ptr<IBannerAd> UnityAds::CreateBannerAd(const std::string& adId, UnityBannerAdSize size) {
    return _network.CreateBannerAd("UnityBannerAd", adId, static_cast<int>(size), "Normal");
}

std::shared_ptr<IFullScreenAd> UnityAds::CreateInterstitialAd(const std::string& adId) {
    return FullScreen(false, adId);
}

std::shared_ptr<IFullScreenAd> UnityAds::CreateRewardedAd(const std::string& adId) { return FullScreen(true, adId); }

std::shared_ptr<IFullScreenAd> UnityAds::FullScreen(bool rewarded, const std::string& adId) {
    _logger->Debug("UnityAds: CreateFullScreenAd: id = " + AdIdText::Masked(adId));
    // The lookup uses the id alone: after CreateInterstitialAd("a"), CreateRewardedAd("a") returns
    // the same interstitial, and `rewarded` has no effect.
    auto it = _fullScreenAds.find(adId);
    if (it == _fullScreenAds.end()) {
        auto ad = std::make_shared<UnityFullScreenAd>(rewarded, _bridge, _logger,
                                                      MediationManager::Instance().AdDisplayer(), adId);
        // The inner ad is stored beside its wrapper because the callbacks need UnityFullScreenAd
        // methods, which the wrapper's interface type does not offer.
        it = _fullScreenAds.emplace(adId, std::pair{std::make_shared<GuardedFullScreenAd>(ad), ad}).first;
    }
    return it->second.first;
}

// The map keeps ownership. Entries are not erased while this object lives, so the pointer stays
// valid that long.
UnityFullScreenAd* UnityAds::Find(const std::string& adId) const {
    const auto it = _fullScreenAds.find(adId);
    return it == _fullScreenAds.end() ? nullptr : it->second.second.get();
}

UnityFullScreenAd* UnityAds::Displaying() const {
    for (const auto& [id, ads] : _fullScreenAds) {
        if (ads.second->IsDisplaying()) {
            return ads.second.get();
        }
    }
    return nullptr;
}

void UnityAds::OnFailedToShow(const std::string& message) {
    std::string error;
    const auto answer = ReadShowAnswer(message, "message", [](const nlohmann::json& v) { return v.is_string(); }, error);
    // The displaying ad is used only when the message is unreadable. A readable message with an
    // unknown id gives null and leaves the current show alone.
    UnityFullScreenAd* ad = answer ? Find(answer->first) : Displaying();
    if (!answer) {
        // Unreadable, but still a failure: our show on screen must not stay up.
        Runtime::Log::Error("UnityAds: unreadable show failure (" + error + "): " + TextExcerpt::Of(message));
    }
    if (ad) {
        ad->OnFailedToShow();
    }
}

void UnityAds::OnClosed(const std::string& message) {
    std::string error;
    // "rewarded" must be a real boolean; a 1 or "true" makes the close unreadable.
    const auto answer = ReadShowAnswer(message, "rewarded", [](const nlohmann::json& v) { return v.is_boolean(); }, error);
    if (!answer) {
        // An unreadable close earns nothing, and ends our show on screen as a failure.
        Runtime::Log::Error("UnityAds: unreadable close (" + error + "): " + TextExcerpt::Of(message));
        if (UnityFullScreenAd* ad = Displaying()) {
            ad->OnFailedToShow();
        }
        return;
    }
    if (UnityFullScreenAd* ad = Find(answer->first)) {
        // ReadShowAnswer has already checked the type, so get<bool> cannot throw here.
        ad->OnClosed(answer->second.get<bool>());
    } else {
        Runtime::Log::Warning("UnityAds: a close for an ad it never made was ignored.");
    }
}

} // namespace Quill::Internal
