#include "services/text_excerpt.h"

#include <cstdint>

namespace Quill {
namespace {

void AppendHex(std::string& out, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[byte >> 4U];
    out += kDigits[byte & 0xFU];
}

/// Length of the well-formed UTF-8 sequence at the start of `text`, or 0 when there is none
/// (overlong forms, surrogates and code points past U+10FFFF are not well formed).
std::size_t SequenceLength(std::string_view text) {
    const auto b0 = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    std::uint32_t low = 0;
    std::uint32_t code = 0;
    if (b0 < 0x80U) {
        return 1;
    }
    if ((b0 & 0xE0U) == 0xC0U) {
        length = 2;
        low = 0x80U;
        code = b0 & 0x1FU;
    } else if ((b0 & 0xF0U) == 0xE0U) {
        length = 3;
        low = 0x800U;
        code = b0 & 0x0FU;
    } else if ((b0 & 0xF8U) == 0xF0U) {
        length = 4;
        low = 0x10000U;
        code = b0 & 0x07U;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0U) != 0x80U) {
            return 0;
        }
        code = (code << 6U) | (b & 0x3FU);
    }
    const bool surrogate = code >= 0xD800U && code <= 0xDFFFU;
    return code < low || surrogate || code > 0x10FFFFU ? 0 : length;
}

} // namespace

std::string TextExcerpt::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = SequenceLength(text);
        const auto b0 = static_cast<unsigned char>(text[0]);
        if (length == 0 || (length == 1 && (b0 < 0x20U || b0 == 0x7FU))) {
            AppendHex(out, b0);
            text.remove_prefix(1);
            continue;
        }
        out.append(text.substr(0, length));
        text.remove_prefix(length);
    }
    return out;
}

std::string TextExcerpt::Of(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return Escape(text);
    }
    // Cut at a character boundary so the excerpt does not end in half a character.
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0U) == 0x80U && maxBytes - cut < 3) {
        --cut;
    }
    return Escape(text.substr(0, cut)) + "… (" + std::to_string(text.size()) + " bytes)";
}

} // namespace Quill
