#pragma once
#include <memory>
#include <string>

#include "services/ads/ad_format.h"
#include "services/ads/ad_network.h"
#include "services/ads/i_ad_instance_config.h"

namespace Quill::Internal {

/// One network ad: the network, the format and the id at the network.
template <class T>
class SingleInstanceConfig : public IAdInstanceConfig<T> {
public:
    SingleInstanceConfig(AdFormat format, AdNetwork network, std::string id)
        : _format(format), _network(network), _id(std::move(id)) {}

    std::shared_ptr<T> CreateAd(INetworkConfigManager& manager) override {
        return std::dynamic_pointer_cast<T>(manager.CreateAd(_network, _format, _id));
    }

private:
    AdFormat _format;
    AdNetwork _network;
    std::string _id;
};

} // namespace Quill::Internal
