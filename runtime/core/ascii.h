#pragma once
#include <string>
#include <string_view>

namespace Runtime::Ascii {

/// `text` with A–Z in lower case and every other byte as it is: header names, URL schemes and
/// config keys are ASCII, and a locale-aware lowering would change what else they hold.
inline std::string ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

} // namespace Runtime::Ascii
