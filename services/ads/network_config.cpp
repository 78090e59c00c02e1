/*
 * Turns a network object of the document into its config, runs the plugin's initialisation against
 * a time-out, and creates ads for the network. Initialize has to run before CreateAd can give real
 * ads: it alone sets _usable, which CreateAd reads to choose between the subclass's creators and
 * null ads. The order also protects subclasses such as PluginNetworkConfig, whose plugin pointer
 * is empty until StartPlugin has run.
 */
#include "services/ads/network_config.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include "runtime/core/log.h"
#include "services/ads/ad_mob_config.h"
#include "services/ads/ads_config_json.h"
#include "services/ads/ads_config_utils.h"
#include "services/ads/ads_time.h"
#include "services/ads/facebook_ads_config.h"
#include "services/ads/iron_source_config.h"
#include "services/ads/null_ad.h"
#include "services/ads/null_banner_ad.h"
#include "services/ads/null_network_config.h"
#include "services/ads/unity_ads_config.h"
#include "services/task_extensions.h"

namespace Quill::Internal {
namespace {

// An exception_ptr can only be read by rethrowing it; the last handler covers thrown values that
// are not a std::exception.
std::string Reason(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown failure";
    }
}

/// Completes when `task` does, failed or not.
Task<void> Settled(Task<bool> task) {
    // Result and failure are both dropped here, so the race cannot throw; Initialize reads them
    // from its own handle to the same task.
    try {
        co_await task;
    } catch (...) {
    }
}

} // namespace

std::shared_ptr<INetworkConfig> NetworkConfig::Parse(const nlohmann::json& node, const std::string& where) {
    AdsConfigJson::RequireObject(node, where);
    switch (AdsConfigUtils::ParseNetwork(AdsConfigJson::String(node, "network", where))) {
    case AdNetwork::AdMob:
        return std::make_shared<AdMobConfig>();
    case AdNetwork::FacebookAds:
        return std::make_shared<FacebookAdsConfig>();
    case AdNetwork::IronSource:
        return std::make_shared<IronSourceConfig>(AdsConfigJson::String(node, "app_id", where));
    case AdNetwork::UnityAds:
        // Without a "time_out" the 30 s of DefaultTimeOut apply.
        return std::make_shared<UnityAdsConfig>(AdsConfigJson::String(node, "app_id", where),
                                                AdsConfigJson::OptionalWholeSeconds(node, "time_out", where)
                                                    .value_or(DefaultTimeOut));
    case AdNetwork::Null:
        break;
    }
    return std::make_shared<NullNetworkConfig>();
}

Task<void> NetworkConfig::Initialize() {
    Task<bool> initialization;
    try {
        // A start that throws here leaves _usable false, so CreateAd keeps giving null ads.
        initialization = StartPlugin();
    } catch (const std::exception& e) {
        Runtime::Log::Error(std::string(_name) + ": Initialize: the network cannot start (" + e.what() +
                            "); its ads are left out");
        co_return;
    }
    // Set before the wait, so a network that runs into the time-out can still create its ads.
    _usable = true;
    std::vector<Task<void>> racers;
    racers.push_back(Settled(initialization));
    racers.push_back(Delay(AdsTime::ToMilliseconds(static_cast<double>(_timeOut))));
    const std::size_t first = co_await WhenAny(std::move(racers));
    // Index 1 is the delay. If the initialisation has completed as well by now, its real outcome
    // is handled below instead of being reported as a time-out.
    if (first == 1 && !initialization.IsCompleted()) {
        Runtime::Log::Error(std::string(_name) + ": Initialize: the network did not answer within " + std::to_string(_timeOut) +
                            " s; reported as failed, the next network goes on");
        // A failure that comes later is still logged.
        TaskExtensions::Forget(initialization);
        co_return;
    }
    // Only a failure takes the network out of use; a plain false result is logged and its ads are
    // still created.
    if (initialization.IsFaulted()) {
        _usable = false;
        Runtime::Log::Error(std::string(_name) + ": Initialize: the network failed (" + Reason(initialization.Exception()) +
                            "); its ads are left out");
    } else if (!initialization.Result()) {
        Runtime::Log::Warning(std::string(_name) + ": Initialize: the network reported an unsuccessful initialisation");
    }
}

std::shared_ptr<IAd> NetworkConfig::CreateAd(AdFormat format, const std::string& id) {
    switch (format) {
    case AdFormat::Null:
        return std::make_shared<NullAd>();
    case AdFormat::Banner:
    case AdFormat::Rectangle:
        // The null ad must match the format's interface: SingleInstanceConfig casts the result to
        // its ad type, and a plain NullAd would become a null pointer there.
        if (!_usable) {
            return std::make_shared<NullBannerAd>();
        }
        return CreateBannerAd(format, id);
    case AdFormat::AppOpen:
    case AdFormat::Interstitial:
    case AdFormat::RewardedInterstitial:
    case AdFormat::Rewarded:
        if (!_usable) {
            return std::make_shared<NullFullScreenAd>();
        }
        return CreateFullScreenAd(format, id);
    }
    // Reached only by a value that none of the cases names.
    throw std::invalid_argument(std::string(_name) + ": CreateAd: " + std::to_string(static_cast<int>(format)) +
                                " is not an ad format");
}

} // namespace Quill::Internal
