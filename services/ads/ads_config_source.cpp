/*
 * Picks the first usable ads configuration: the remote or given text, then the packaged document,
 * then the empty object. Each step down is logged, and the packaged document is loaded only after
 * the first choice has failed. Read and Parse meet in Fallback, so both end the same way.
 */
#include "services/ads/ads_config_source.h"

#include <exception>
#include <optional>
#include <string>

#include "runtime/core/log.h"
#include "runtime/io/resources.h"

namespace Quill::Internal {
namespace {

constexpr std::string_view kNoAds = "{}";

/// The configuration of `text`, or empty with the reason in `problem`.
std::shared_ptr<AdsConfig> TryParse(std::string_view text, std::string& problem) {
    // AdsConfig::Parse throws on a bad document; the exception is caught here so that callers can
    // move to the next choice instead.
    try {
        return AdsConfig::Parse(text);
    } catch (const std::exception& e) {
        problem = e.what();
    }
    return nullptr;
}

std::shared_ptr<AdsConfig> Fallback(const std::optional<std::string>& packaged, std::string_view text,
                                    const std::string& problem) {
    const std::string packagedName(AdsConfigSource::PackagedDocument);
    // Compares contents, not origin: remote configuration may have handed back its default, which
    // is the packaged text itself.
    if (packaged && *packaged == text) {
        // The packaged document itself was the bad one: no second try, no second line.
        Runtime::Log::Error("AdsConfigSource: the packaged ads configuration " + packagedName + " cannot be used (" +
                            problem + "); the game goes without ads");
        return AdsConfig::Parse(kNoAds);
    }
    Runtime::Log::Error("AdsConfigSource: the ads configuration cannot be used (" + problem + "); using the packaged " +
                        packagedName);
    // Tested after the line above is logged, so a missing document gives two log lines: why the
    // first choice failed and why there is no second.
    if (!packaged) {
        Runtime::Log::Error("AdsConfigSource: the packaged ads configuration " + packagedName +
                            " is missing; the game goes without ads");
        return AdsConfig::Parse(kNoAds);
    }
    std::string packagedProblem;
    if (auto config = TryParse(*packaged, packagedProblem)) {
        return config;
    }
    Runtime::Log::Error("AdsConfigSource: the packaged ads configuration " + packagedName + " cannot be used (" +
                        packagedProblem + "); the game goes without ads");
    return AdsConfig::Parse(kNoAds);
}

} // namespace

std::shared_ptr<AdsConfig> AdsConfigSource::Read(IRemoteConfigManager& remoteConfig) {
    std::string text;
    try {
        // Only the fetch is inside the try; the text it gives is parsed below, where Parse handles
        // its own failures.
        text = remoteConfig.GetString(std::string(RemoteConfigKey));
    } catch (const std::exception& e) {
        return Fallback(Runtime::Resources::LoadText(std::string(PackagedDocument)), "",
                        std::string("the remote configuration could not give it: ") + e.what());
    }
    return Parse(text);
}

std::shared_ptr<AdsConfig> AdsConfigSource::Parse(std::string_view text) {
    std::string problem;
    if (auto config = TryParse(text, problem)) {
        return config;
    }
    return Fallback(Runtime::Resources::LoadText(std::string(PackagedDocument)), text, problem);
}

} // namespace Quill::Internal
