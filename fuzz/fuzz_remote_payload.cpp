// What a remote-configuration source sends: the raw HTTP response and the JSON payload. Neither
// may crash; an accepted payload must hold only texts and survive a round trip unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "sdk/http_client.h"
#include "sdk/remote_config_payload.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using Karvo::Sdk::HttpClient;
    using Karvo::Sdk::RemoteConfigPayload;
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);

    const HttpClient::Response response = HttpClient::ParseResponse(input);
    if (response.ok() && (response.status != 200 || response.body.size() > input.size())) {
        __builtin_trap();
    }

    for (const std::string_view payload : {input, std::string_view(response.body)}) {
        const RemoteConfigPayload::Result parsed = RemoteConfigPayload::Parse(payload);
        if (!parsed.ok()) {
            if (!parsed.values.empty()) {
                __builtin_trap();
            }
            continue;
        }
        const std::string again = nlohmann::json(parsed.values).dump();
        const RemoteConfigPayload::Result reparsed = RemoteConfigPayload::Parse(again);
        if (!reparsed.ok() || reparsed.values != parsed.values) {
            __builtin_trap();
        }
    }
    return 0;
}
