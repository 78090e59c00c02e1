// A replay file as a person hands it to --replay: any bytes must either parse or be refused with
// a reason, and what parses must write back as a text that parses to the same text again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/studio/match_replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using Karvo::Studio::MatchReplay;
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    const auto replay = MatchReplay::Parse(text, error);
    if (!replay) {
        if (error.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    const std::string written = replay->Text();
    const auto again = MatchReplay::Parse(written, error);
    if (!again || again->Text() != written) {
        __builtin_trap();
    }
    return 0;
}
