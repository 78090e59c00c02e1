/*
 * Creates ads by asking the native side through the message bridge, and keeps them so that a later
 * request for the same kind and id gets the same object. A create looks in the cache, makes its
 * native calls, then wraps the new ad in its guard and stores it; a refusal returns null before
 * anything is stored. Destroying needs the native side's agreement before the entry goes.
 */
#include "services/ads/bridge_ad_network.h"

#include <nlohmann/json.hpp>

#include "runtime/core/log.h"
#include "services/ads/ad_id_text.h"
#include "services/ads/default_banner_ad.h"
#include "services/ads/guarded_banner_ad.h"
#include "services/ads/guarded_full_screen_ad.h"
#include "services/ads/mediation_manager.h"
#include "services/bounded_json.h"

namespace Quill::Internal {
namespace {

/// {"width", "height"} as integers; empty when the reply is not such a record.
std::optional<AdVector> ReadBannerSize(const std::string& reply, std::string& error) {
    const std::optional<nlohmann::json> document = BoundedJson::Parse(reply, error);
    if (!document) {
        return std::nullopt;
    }
    const auto width = document->is_object() ? document->find("width") : document->end();
    const auto height = document->is_object() ? document->find("height") : document->end();
    // Width 320 with height 50 passes, and so does 0; a missing field, the text "320", 320.5, -1
    // and 100001 are refused. The object and end tests come first, so the iterators are read only
    // when they point at a field.
    if (!document->is_object() || width == document->end() || height == document->end() ||
        !width->is_number_integer() || !height->is_number_integer() || width->get<std::int64_t>() < 0 ||
        height->get<std::int64_t>() < 0 || width->get<std::int64_t>() > 100000 ||
        height->get<std::int64_t>() > 100000) {
        error = "the banner size needs non-negative integers \"width\" and \"height\"";
        return std::nullopt;
    }
    return AdVector{static_cast<float>(width->get<std::int64_t>()), static_cast<float>(height->get<std::int64_t>())};
}

} // namespace

BridgeAdNetwork::BridgeAdNetwork(std::string name, std::string bridgePrefix, std::string network,
                                 std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger)
    : _name(std::move(name)), _bridgePrefix(std::move(bridgePrefix)), _network(std::move(network)),
      _bridge(std::move(bridge)), _logger(std::move(logger)) {}

// Any answer but the exact text "true" counts as a failure. The message is taken by value so that
// it lives in the coroutine while the call is awaited.
Task<bool> BridgeAdNetwork::Initialize(std::string message) {
    const std::string answer = co_await _bridge->CallAsync(_bridgePrefix + "Initialize", message);
    co_return answer == "true";
}

std::shared_ptr<IBannerAd> BridgeAdNetwork::CreateBannerAd(const std::string& adPrefix, const std::string& adId,
                                                           int sizeNumber, std::string_view sizeName) {
    _logger->Debug(_name + ": CreateBannerAd: id = " + AdIdText::Masked(adId) + " size = " + std::string(sizeName));
    // A hit sends nothing and ignores the size arguments, so asking again with another size
    // returns the banner as it is.
    if (const auto it = _ads.find({adPrefix, adId}); it != _ads.end()) {
        return std::dynamic_pointer_cast<IBannerAd>(it->second);
    }
    const nlohmann::json request{{"adId", adId}, {"adSize", sizeNumber}};
    if (_bridge->Call(_bridgePrefix + "CreateBannerAd", request.dump()) != "true") {
        return nullptr;
    }
    std::string error;
    const auto size = ReadBannerSize(_bridge->Call(_bridgePrefix + "GetBannerAdSize", std::to_string(sizeNumber)), error);
    if (!size) {
        Runtime::Log::Error(_name + ": no banner: " + error);
        return nullptr;
    }
    auto ad = std::make_shared<GuardedBannerAd>(
        DefaultBannerAd::Create(adPrefix, _bridge, _logger, _network, adId, *size));
    _ads.emplace(std::pair{adPrefix, adId}, ad);
    return ad;
}

std::shared_ptr<IFullScreenAd> BridgeAdNetwork::CreateFullScreenAd(const std::string& adPrefix,
                                                                   const std::string& createTag,
                                                                   DefaultFullScreenAd::ResultParser parser,
                                                                   const std::string& adId) {
    _logger->Debug(_name + ": CreateFullScreenAd: id = " + AdIdText::Masked(adId));
    if (const auto it = _ads.find({adPrefix, adId}); it != _ads.end()) {
        return std::dynamic_pointer_cast<IFullScreenAd>(it->second);
    }
    // The create tag is used whole, without _bridgePrefix, and the id is sent bare rather than
    // inside JSON.
    if (!createTag.empty() && _bridge->Call(createTag, adId) != "true") {
        return nullptr;
    }
    // Each full-screen ad made here gets the same displayer, which is how shows of different ads
    // exclude each other.
    auto ad = std::make_shared<GuardedFullScreenAd>(DefaultFullScreenAd::Create(
        adPrefix, _bridge, _logger, MediationManager::Instance().AdDisplayer(), std::move(parser), _network, adId));
    _ads.emplace(std::pair{adPrefix, adId}, ad);
    return ad;
}

bool BridgeAdNetwork::DestroyAd(const std::string& adPrefix, const std::string& adId) {
    _logger->Debug(_name + ": DestroyAd: id = " + AdIdText::Masked(adId));
    const auto it = _ads.find({adPrefix, adId});
    // An id not in the cache is turned down without a bridge call. A refusal keeps the entry, so
    // the next create still returns that ad.
    if (it == _ads.end() || _bridge->Call(_bridgePrefix + "DestroyAd", adId) != "true") {
        return false;
    }
    // Drops only the cache's share; a caller still holding the ad keeps the object alive.
    _ads.erase(it);
    return true;
}

} // namespace Quill::Internal
