#pragma once
#include <memory>
#include <vector>

#include "services/ads/i_ad_instance_config.h"

namespace Quill::Internal {

/// A waterfall: a new `TMulti` (MultiBannerAd, MultiFullScreenAd) holding the ads of its
/// elements in document order.
template <class T, class TMulti>
class WaterfallInstanceConfig : public IAdInstanceConfig<T> {
public:
    explicit WaterfallInstanceConfig(std::vector<std::shared_ptr<IAdInstanceConfig<T>>> instances)
        : _instances(std::move(instances)) {}

    std::shared_ptr<T> CreateAd(INetworkConfigManager& manager) override {
        auto multi = std::make_shared<TMulti>();
        for (const auto& instance : _instances) {
            multi->AddItem(instance->CreateAd(manager));
        }
        return multi;
    }

private:
    std::vector<std::shared_ptr<IAdInstanceConfig<T>>> _instances;
};

} // namespace Quill::Internal
