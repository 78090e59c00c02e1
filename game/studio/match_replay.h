#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/game_loop.h"
#include "runtime/core/vector2.h"
#include "runtime/ui/event_system.h"

namespace Runtime {
class GameObject;
class Scene;
} // namespace Runtime

namespace Karvo::Studio {

/// One recorded match: what it started from (seed, clocks, selection, records), every pointer
/// input its frames delivered with each frame's length, and how it ended. Stored as text: a
/// magic line, a JSON header, one line per input or change of frame length, an end line with
/// the result. Numbers of the frames are hexadecimal floats, so a replay is exact.
struct MatchReplay {
    static constexpr const char* kMagic = "karvo-replay 1";
    /// Largest replay file read (a 600 s match of busy input is a few MB).
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20U;

    /// A pointer input of a frame; `target` indexes `targets` for a virtual pointer's object
    /// (-1 for screen pointers).
    struct Input {
        long frame = 0;
        Runtime::PointerInput::Kind kind = Runtime::PointerInput::Kind::Down;
        int pointerId = 0;
        Runtime::Vector2 position{};
        int target = -1;
    };
    /// From `frame` on, frames last `seconds` (unscaled) until the next change.
    struct FrameLength {
        long frame = 0;
        double seconds = 0.0;
    };

    /// The match's own random seed, drawn when it began and set before its scene was built.
    std::uint64_t seed = 0;
    Runtime::ClockState clock;
    /// The match selection and the game state it reads (see MatchStart).
    nlohmann::json start = nlohmann::json::object();
    std::vector<FrameLength> lengths;
    std::vector<Input> inputs;
    /// The objects virtual pointers pressed, each once, as child-index paths in the match scene.
    std::vector<std::vector<int>> targets;
    /// Frames the match ran, from its scene's first frame to its result.
    long frames = 0;
    /// The result line and every fighter's final position.
    std::string result;
    std::vector<Runtime::Vector2> fighters;

    /// The index of `path` in `targets`, added when new.
    int TargetIndex(const std::vector<int>& path);
    /// The length of frame `frame` (lengths are in frame order).
    double FrameSeconds(long frame) const;

    /// The file's text.
    std::string Text() const;
    /// Writes to `path` through a temporary file renamed into place; false and `error` set on failure.
    bool Write(const std::string& path, std::string& error) const;
    /// The replay in `path`, or nothing with `error` naming the file and what is wrong
    /// (unreadable, too large, or as Parse says).
    static std::optional<MatchReplay> Read(const std::string& path, std::string& error);
    /// The replay `text` holds, or nothing with `error` naming what is wrong (not a replay, a bad
    /// line and its number, cut short).
    static std::optional<MatchReplay> Parse(std::string_view text, std::string& error);

    /// The child-index path of `object` from its scene's roots.
    static std::vector<int> PathOf(const Runtime::GameObject& object);
    /// The object at `path` in `scene`, or null.
    static Runtime::GameObject* Find(const Runtime::Scene& scene, const std::vector<int>& path);
    /// "(x, y) (x, y)…" of the fighters, with digits enough to tell any two positions apart.
    static std::string FightersText(const std::vector<Runtime::Vector2>& fighters);
};

} // namespace Karvo::Studio
