#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace Karvo::Sdk {

/// The document a remote-configuration source serves: one JSON object whose members are the
/// keys and whose values are texts ({"enemy_strategy": "{\"levels\": …}"}). Anything else is refused
/// as a whole: a half-understood configuration is worse than the one already active.
class RemoteConfigPayload {
public:
    /// Largest payload accepted, in bytes.
    static constexpr std::size_t kMaxBytes = 1U << 20U;
    /// Most keys accepted: a configuration has a handful; thousands are an attack.
    static constexpr std::size_t kMaxKeys = 1000;

    struct Result {
        std::map<std::string, std::string> values;
        /// Empty when the payload was accepted; otherwise why it was not.
        std::string error;
        bool ok() const { return error.empty(); }
    };

    /// Parses `text`; never throws.
    static Result Parse(std::string_view text);
};

} // namespace Karvo::Sdk
