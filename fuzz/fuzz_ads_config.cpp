// The ads configuration document as it arrives from remote configuration: any bytes must either
// parse into a configuration or be refused with an error, never crash or recurse without bound; an
// accepted document must build an ad for every format (a null ad where nothing can be built), and
// must be accepted again after a round trip through the JSON writer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "services/ads/ad_format.h"
#include "services/ads/ads_config.h"
#include "services/i_message_bridge.h"
#include "services/platform.h"

namespace {

/// Answers the one query building ads makes: the view size banners convert their coordinates with.
class ViewSizeBridge : public Quill::IMessageBridge {
public:
    void RegisterHandler(Handler, std::string) override {}
    std::string Call(std::string_view, std::string_view) override { return R"({"width":1080,"height":1920})"; }
    Quill::Task<std::string> CallAsync(std::string_view, std::string_view) override {
        return Quill::FromResult(std::string());
    }
};

bool Accepted(std::string_view text, std::shared_ptr<Quill::Internal::AdsConfig>& config) {
    try {
        config = Quill::Internal::AdsConfig::Parse(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const bool platform = [] {
        Quill::Platform::Initialize(std::make_shared<ViewSizeBridge>());
        return true;
    }();
    (void)platform;
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::shared_ptr<Quill::Internal::AdsConfig> config;
    if (!Accepted(text, config)) {
        return 0;
    }
    if (!config) {
        __builtin_trap();
    }
    for (int format = 0; format <= static_cast<int>(Quill::AdFormat::Null); ++format) {
        if (!config->CreateAd(static_cast<Quill::AdFormat>(format))) {
            __builtin_trap();
        }
    }
    std::shared_ptr<Quill::Internal::AdsConfig> again;
    if (!Accepted(nlohmann::json::parse(text).dump(), again)) {
        __builtin_trap();
    }
    return 0;
}
