// What a remote-configuration source sends: the JSON payload, and each of its values as the
// outside documents the game reads them as. Nothing may crash or run away; an accepted payload
// must hold only texts and survive a round trip unchanged; a parsed document stays within the
// limits it was parsed under.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "sdk/remote_config_payload.h"
#include "services/bounded_json.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

/// Depth of `value` counted without recursion past the limit it was parsed under.
std::size_t Depth(const nlohmann::json& value, std::size_t limit) {
    if (limit == 0 || !value.is_structured()) {
        return value.is_structured() ? 1 : 0;
    }
    std::size_t deepest = 0;
    for (const auto& child : value) {
        deepest = std::max(deepest, Depth(child, limit - 1));
    }
    return deepest + 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using Karvo::Sdk::RemoteConfigPayload;
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);

    std::string error;
    const Quill::JsonLimits limits;
    if (const auto document = Quill::BoundedJson::Parse(input, error, limits)) {
        Require(Depth(*document, limits.maxDepth + 1) <= limits.maxDepth);
        Require(!Quill::BoundedJson::Excerpt(*document).empty());
    } else {
        Require(!error.empty() && error.size() < 400);
    }

    const RemoteConfigPayload::Result parsed = RemoteConfigPayload::Parse(input);
    if (!parsed.ok()) {
        Require(parsed.values.empty() && parsed.error.size() < 400);
        return 0;
    }
    Require(parsed.values.size() <= RemoteConfigPayload::kMaxKeys);
    const std::string again = nlohmann::json(parsed.values).dump();
    const RemoteConfigPayload::Result reparsed = RemoteConfigPayload::Parse(again);
    Require(reparsed.ok() && reparsed.values == parsed.values);
    return 0;
}
