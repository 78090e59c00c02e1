/*
 * Drives one native banner: commands go out as bridge calls on tags built from the prefix and id,
 * and load and click events come back through registered handlers. The anchor is resolved here, so
 * the native side is sent a plain corner. Loads go through the loader, which turns the native
 * callbacks into the task's result.
 */
#include "services/ads/default_banner_ad.h"

#include <nlohmann/json.hpp>

#include "services/ads/ad_id_text.h"

namespace Quill::Internal {

// The handlers need weak_from_this, which is empty inside the constructor, so they are registered
// once a shared_ptr owns the ad. Plain new is used because make_shared cannot reach the private
// constructor.
std::shared_ptr<DefaultBannerAd> DefaultBannerAd::Create(std::string prefix, std::shared_ptr<IMessageBridge> bridge,
                                                         std::shared_ptr<ILogger> logger, std::string network,
                                                         std::string adId, AdVector size) {
    std::shared_ptr<DefaultBannerAd> ad(new DefaultBannerAd(std::move(prefix), std::move(bridge), std::move(logger),
                                                            std::move(network), std::move(adId), size));
    ad->RegisterHandlers();
    return ad;
}

DefaultBannerAd::DefaultBannerAd(std::string prefix, std::shared_ptr<IMessageBridge> bridge,
                                 std::shared_ptr<ILogger> logger, std::string network, std::string adId,
                                 AdVector size)
    : _prefix(std::move(prefix)), _bridge(std::move(bridge)), _logger(std::move(logger)), _adId(std::move(adId)),
      _messageHelper(_prefix, _adId), _loader("DefaultBannerAd " + _prefix, std::move(network), _observers) {
    _geometry.SetSize(size);
    _logger->Debug("DefaultBannerAd: constructor: prefix = " + _prefix + " id = " + AdIdText::Masked(_adId));
}

void DefaultBannerAd::RegisterHandlers() {
    // The bridge is handed these handlers, so a strong pointer in them could keep the ad alive. A
    // callback for a freed ad does nothing, and lock holds the ad for as long as a callback runs.
    const std::weak_ptr<DefaultBannerAd> weak = weak_from_this();
    _bridge->RegisterHandler(
        [weak](const std::string&) {
            if (const auto self = weak.lock()) {
                self->_loader.OnLoaded();
            }
        },
        _messageHelper.Tag("_onLoaded_"));
    _bridge->RegisterHandler(
        [weak](const std::string& message) {
            if (const auto self = weak.lock()) {
                self->_loader.OnFailedToLoad(message);
            }
        },
        _messageHelper.Tag("_onFailedToLoad_"));
    _bridge->RegisterHandler(
        [weak](const std::string&) {
            if (const auto self = weak.lock()) {
                self->_logger->Debug("DefaultBannerAd: OnClicked: prefix = " + self->_prefix);
                self->_observers.DispatchEvent([](AdObserver& o) {
                    if (o.OnClicked) {
                        o.OnClicked();
                    }
                });
            }
        },
        _messageHelper.Tag("_onClicked_"));
}

bool DefaultBannerAd::IsLoaded() { return _bridge->Call(_messageHelper.Tag("_isLoaded_"), "") == "true"; }

Task<bool> DefaultBannerAd::Load() {
    _logger->Debug("DefaultBannerAd: Load: prefix = " + _prefix + " id = " + AdIdText::Masked(_adId) +
                   " loading = " + (_loader.IsLoading() ? "True" : "False"));
    // Capturing this is enough, as the loader runs the call before its Load returns or not at all.
    return _loader.Load([this] { _bridge->Call(_messageHelper.Tag("_load_"), ""); });
}

void DefaultBannerAd::SetIsVisible(bool value) {
    _bridge->Call(_messageHelper.Tag("_setVisible_"), value ? "true" : "false");
}

void DefaultBannerAd::SetAnchor(AdVector value) {
    _geometry.SetAnchor(value);
    SendPosition();
}

void DefaultBannerAd::SetPosition(AdVector value) {
    _geometry.SetPosition(value);
    SendPosition();
}

// The corner depends on the size, so the geometry is updated before anything is sent. With anchor
// (0.5, 0.5), growing from 320x50 to 320x100 lifts the corner by 25, and the new corner goes out
// before the new size.
void DefaultBannerAd::SetSize(AdVector value) {
    _geometry.SetSize(value);
    SendPosition();
    const nlohmann::json size{{"width", value.first}, {"height", value.second}};
    _bridge->Call(_messageHelper.Tag("_setSize_"), size.dump());
}

void DefaultBannerAd::SendPosition() {
    const nlohmann::json corner{{"x", _geometry.position().first}, {"y", _geometry.position().second}};
    _bridge->Call(_messageHelper.Tag("_setPosition_"), corner.dump());
}

} // namespace Quill::Internal
