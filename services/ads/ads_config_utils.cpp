/*
 * Looks names up in two small tables, formats in both directions and networks from text only.
 */
#include "services/ads/ads_config_utils.h"

#include <array>
#include <utility>

namespace Quill::Internal {
namespace {

// Keep the 6 equal to the number of rows: a spare entry would be zero-filled, which is Banner with
// an empty name, and an empty text would then parse as Banner.
constexpr std::array<std::pair<AdFormat, std::string_view>, 6> kFormats{{
    {AdFormat::Banner, "banner"},
    {AdFormat::Rectangle, "rect"},
    {AdFormat::AppOpen, "app_open"},
    {AdFormat::Interstitial, "interstitial"},
    {AdFormat::RewardedInterstitial, "rewarded_interstitial"},
    {AdFormat::Rewarded, "rewarded"},
}};

constexpr std::array<std::pair<AdNetwork, std::string_view>, 4> kNetworks{{
    {AdNetwork::AdMob, "ad_mob"},
    {AdNetwork::FacebookAds, "facebook_ads"},
    {AdNetwork::IronSource, "iron_source"},
    {AdNetwork::UnityAds, "unity_ads"},
}};

template <class E, std::size_t N>
E ByName(const std::array<std::pair<E, std::string_view>, N>& table, std::string_view text, E none) {
    for (const auto& [value, name] : table) {
        if (name == text) {
            return value;
        }
    }
    return none;
}

std::string_view FormatNameOf(AdFormat format) {
    for (const auto& [value, name] : kFormats) {
        if (value == format) {
            return name;
        }
    }
    // Reached for Null as well, since the table has no row for it; the text "null" parses back to
    // Null only because it is unknown too.
    return "null";
}

} // namespace

AdFormat AdsConfigUtils::ParseFormat(std::string_view text) { return ByName(kFormats, text, AdFormat::Null); }

AdNetwork AdsConfigUtils::ParseNetwork(std::string_view text) { return ByName(kNetworks, text, AdNetwork::Null); }

std::string_view AdsConfigUtils::FormatName(AdFormat format) { return FormatNameOf(format); }

} // namespace Quill::Internal
