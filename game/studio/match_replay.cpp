/*
 * Turns a recorded match into line-based text and back, and names scene objects by their position
 * in the hierarchy. The text is a magic line, a JSON header, frame-ordered length and input lines,
 * and an end line with the outcome. Text and Parse are mirror images, so a format change must be
 * made in both; Write and Read wrap them with file handling. Numbers that must come back bit for
 * bit travel as hexadecimal floats. Parsing checks each line's form and ranges, and gives up at
 * the first bad one with a message.
 */
#include "game/studio/match_replay.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/core/transform.h"
#include "services/bounded_json.h"
#include "services/text_excerpt.h"

namespace Karvo::Studio {
namespace {

using Kind = Runtime::PointerInput::Kind;

// Without a precision, to_chars writes the shortest hexadecimal form that reads back as the same
// double, with no 0x prefix: 0.5 becomes "1p-1" and 1.5 becomes "1.8p+0". No double comes near 64
// characters.
std::string Hex(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::hex).ptr;
    return std::string(buffer, end);
}

bool ParseHex(std::string_view text, double& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::hex);
    // The whole text must be consumed, so trailing characters fail. from_chars also accepts "inf"
    // and "nan", which the finite check turns down.
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

/// A position (view pixels, world units): hexadecimal and far inside what a float holds.
bool ParseCoordinate(std::string_view text, float& out) {
    constexpr double kLimit = 1e7;
    double value = 0.0;
    if (!ParseHex(text, value) || value < -kLimit || value > kLimit) {
        return false;
    }
    // Coordinates are written from floats widened to double, so narrowing them again gives the
    // same float.
    out = static_cast<float>(value);
    return true;
}

bool ParseLong(std::string_view text, long& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // A number too large for long sets the error and is refused, not clamped; blanks and a leading
    // plus sign fail as well.
    return error == std::errc() && end == text.data() + text.size();
}

char KindLetter(Kind kind) {
    switch (kind) {
    case Kind::Down: return 'D';
    case Kind::Move: return 'M';
    case Kind::Up: return 'U';
    }
    return 'M';
}

std::optional<Kind> KindOf(std::string_view letter) {
    if (letter == "D") {
        return Kind::Down;
    }
    if (letter == "M") {
        return Kind::Move;
    }
    if (letter == "U") {
        return Kind::Up;
    }
    return std::nullopt;
}

// Splits at spaces and skips the empty pieces between repeated ones. The views point into the
// line's own text, which must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        // find gives npos when no space is left; the clamp makes the last word end at the line's
        // end, and the step past it ends the loop.
        const std::size_t end = std::min(line.find(' ', at), line.size());
        if (end > at) {
            words.push_back(line.substr(at, end - at));
        }
        at = end + 1;
    }
    return words;
}

// Joins the indices from the root down, so {0, 3, 2} becomes "0/3/2".
std::string PathText(const std::vector<int>& path) {
    std::string text;
    for (int index : path) {
        text += (text.empty() ? "" : "/") + std::to_string(index);
    }
    return text;
}

bool ParsePath(std::string_view text, std::vector<int>& out) {
    std::size_t at = 0;
    // The comparison includes the end on purpose: an empty text or a trailing slash, as in "0/3/",
    // yields one last empty piece, which ParseLong refuses. On failure out may hold the indices
    // read so far.
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('/', at), text.size());
        long index = 0;
        if (!ParseLong(text.substr(at, end - at), index) || index < 0 || index > 1'000'000) {
            return false;
        }
        out.push_back(static_cast<int>(index));
        at = end + 1;
    }
    return !out.empty();
}

nlohmann::json ClockJson(const Runtime::ClockState& c) {
    return {{"time", Hex(c.time)},
            {"unscaled_time", Hex(c.unscaledTime)},
            {"fixed_time", Hex(c.fixedTime)},
            {"time_scale", Hex(c.timeScale)},
            {"fixed_accumulator", Hex(c.fixedAccumulator)}};
}

bool ReadHexMember(const nlohmann::json& object, const char* name, double& out) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() && ParseHex(it->get<std::string>(), out);
}

bool ReadClock(const nlohmann::json& json, Runtime::ClockState& c) {
    // Read as a double and range-checked first, because the clock's own field is a float.
    double timeScale = 1.0;
    if (!json.is_object() || !ReadHexMember(json, "time", c.time) || !ReadHexMember(json, "unscaled_time", c.unscaledTime) ||
        !ReadHexMember(json, "fixed_time", c.fixedTime) || !ReadHexMember(json, "time_scale", timeScale) ||
        !ReadHexMember(json, "fixed_accumulator", c.fixedAccumulator) || timeScale < 0.0 || timeScale > 100.0) {
        return false;
    }
    c.timeScale = static_cast<float>(timeScale);
    return true;
}

nlohmann::json FightersJson(const std::vector<Runtime::Vector2>& fighters) {
    // Starting from an explicit array makes an empty list "[]" and not null, which ReadFighters
    // would refuse.
    nlohmann::json list = nlohmann::json::array();
    for (const Runtime::Vector2& at : fighters) {
        list.push_back({Hex(at.x), Hex(at.y)});
    }
    return list;
}

bool ReadFighters(const nlohmann::json& json, std::vector<Runtime::Vector2>& out) {
    if (!json.is_array()) {
        return false;
    }
    // Positions are appended as they are read, so a failure can leave some in out; the caller then
    // gives up the whole replay.
    for (const nlohmann::json& at : json) {
        Runtime::Vector2 position;
        if (!at.is_array() || at.size() != 2 || !at[0].is_string() || !at[1].is_string() ||
            !ParseCoordinate(at[0].get<std::string>(), position.x) || !ParseCoordinate(at[1].get<std::string>(), position.y)) {
            return false;
        }
        out.push_back(position);
    }
    return true;
}

/// One line after the header; false with `problem` set when it is not a replay line.
bool ReadLine(std::string_view line, MatchReplay& replay, bool& ended, std::string& problem) {
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) {
        problem = "an empty line";
        return false;
    }
    // Tested before the frame number, since this is the one line whose first word is not a number.
    if (words[0] == "end") {
        std::string error;
        const std::size_t json = line.find('{');
        long frames = 0;
        // The JSON runs from the first brace to the end of the line, so spaces inside it do no
        // harm: only the first two words are used from the split.
        const auto end = json == std::string_view::npos ? std::nullopt : Quill::BoundedJson::Parse(line.substr(json), error);
        // The order matters: each test guards the next, so the optional is checked before it is
        // dereferenced and each member before it is read.
        if (words.size() < 3 || !ParseLong(words[1], frames) || frames < 0 || !end || !end->is_object() ||
            !end->contains("result") || !(*end)["result"].is_string() || !end->contains("fighters") ||
            !ReadFighters((*end)["fighters"], replay.fighters)) {
            problem = "an end line without frames, result and fighters";
            return false;
        }
        replay.frames = frames;
        replay.result = (*end)["result"].get<std::string>();
        ended = true;
        return true;
    }
    long frame = 0;
    const long last = replay.inputs.empty() ? 0 : replay.inputs.back().frame;
    const long lastLength = replay.lengths.empty() ? 0 : replay.lengths.back().frame;
    // Equal numbers are allowed because several inputs, or a length and an input, can share a
    // frame. After frame 12, another 12 passes and 11 fails.
    if (words.size() < 3 || !ParseLong(words[0], frame) || frame < std::max(last, lastLength)) {
        problem = "a line without a frame number in order";
        return false;
    }
    if (words[1] == "t") {
        double seconds = 0.0;
        if (words.size() != 3 || !ParseHex(words[2], seconds) || seconds < 0.0 || seconds > 1.0) {
            problem = "a frame length that is not a hexadecimal number of seconds from 0 to 1";
            return false;
        }
        replay.lengths.push_back({frame, seconds});
        return true;
    }
    MatchReplay::Input input;
    input.frame = frame;
    const std::optional<Kind> kind = KindOf(words[1]);
    long pointer = 0;
    std::vector<int> path;
    // Five words mean no target, six add its path. "12 D 0 1.8p+6 1p+5 0/3" is frame 12, pointer 0
    // pressed at (96, 32) on the object at path {0, 3}.
    if (!kind || words.size() < 5 || words.size() > 6 || !ParseLong(words[2], pointer) || pointer < -1000 ||
        pointer > 1'000'000'000 || !ParseCoordinate(words[3], input.position.x) ||
        !ParseCoordinate(words[4], input.position.y) || (words.size() == 6 && !ParsePath(words[5], path))) {
        problem = "a pointer input that is not 'FRAME D|M|U ID X Y [PATH]'";
        return false;
    }
    input.kind = *kind;
    input.pointerId = static_cast<int>(pointer);
    // ParsePath never succeeds with an empty path, so empty here means the sixth word was absent.
    input.target = path.empty() ? -1 : replay.TargetIndex(path);
    replay.inputs.push_back(input);
    return true;
}

} // namespace

// Stores each distinct path once, so inputs carry a small index. Paths are only appended here,
// which keeps indices already handed out valid; reordering the list would break them.
int MatchReplay::TargetIndex(const std::vector<int>& path) {
    const auto it = std::find(targets.begin(), targets.end(), path);
    if (it != targets.end()) {
        return static_cast<int>(it - targets.begin());
    }
    targets.push_back(path);
    return static_cast<int>(targets.size()) - 1;
}

double MatchReplay::FrameSeconds(long frame) const {
    // Lengths are few (a headless match has one): a backward scan from the end is enough.
    for (auto it = lengths.rbegin(); it != lengths.rend(); ++it) {
        // An entry holds from its frame until the next one. With entries at 0 and 100, frame 99
        // gets the first and frame 100 the second. A frame before all entries takes the first, and
        // a replay without entries falls back to 1/60 s.
        if (it->frame <= frame) {
            return it->seconds;
        }
    }
    return lengths.empty() ? 1.0 / 60.0 : lengths.front().seconds;
}

std::string MatchReplay::Text() const {
    std::ostringstream out;
    const nlohmann::json header{{"seed", seed}, {"clock", ClockJson(clock)}, {"start", start}};
    // dump without an indent stays on one line, and line breaks inside strings are escaped, so the
    // header cannot spill into the lines below it.
    out << kMagic << '\n' << header.dump() << '\n';
    std::size_t next = 0;
    // Merges the two ordered lists through the shared cursor next. With lengths at 0 and 40 and
    // inputs at 10 and 50, the lines come out as 0, 10, 40, 50, the non-decreasing order ReadLine
    // demands.
    auto writeLengthsUpTo = [&](long frame) {
        for (; next < lengths.size() && lengths[next].frame <= frame; ++next) {
            out << lengths[next].frame << " t " << Hex(lengths[next].seconds) << '\n';
        }
    };
    for (const Input& input : inputs) {
        writeLengthsUpTo(input.frame);
        out << input.frame << ' ' << KindLetter(input.kind) << ' ' << input.pointerId << ' ' << Hex(input.position.x)
            << ' ' << Hex(input.position.y);
        if (input.target >= 0) {
            out << ' ' << PathText(targets[static_cast<std::size_t>(input.target)]);
        }
        out << '\n';
    }
    // Lengths that changed after the last input are still waiting here and must come before the
    // end line.
    writeLengthsUpTo(frames);
    const nlohmann::json end{{"result", result}, {"fighters", FightersJson(fighters)}};
    out << "end " << frames << ' ' << end.dump() << '\n';
    return out.str();
}

// Writes beside the target and renames at the end, so a failed write does not leave a partial file
// under the final name.
bool MatchReplay::Write(const std::string& path, std::string& error) const {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Text();
        // Buffered output may fail only when it reaches the disk, so the flush has to come before
        // the check. The block then closes the stream ahead of the rename.
        out.flush();
        if (!out) {
            error = "cannot write " + temporary;
            out.close();
            std::filesystem::remove(temporary);
            return false;
        }
    }
    std::error_code code;
    std::filesystem::rename(temporary, path, code);
    if (code) {
        // The message is taken first, because the removal below reuses the same error code.
        error = "cannot move " + temporary + " into place: " + code.message();
        std::filesystem::remove(temporary, code);
        return false;
    }
    return true;
}

std::optional<MatchReplay> MatchReplay::Read(const std::string& path, std::string& error) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        error = path + " is not a readable file";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, code);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (code || size > kMaxBytes) {
        error = path + " is larger than a replay can be (" + std::to_string(kMaxBytes >> 20U) + " MB)";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        error = path + " cannot be read";
        return std::nullopt;
    }
    std::optional<MatchReplay> replay = Parse(text, error);
    if (!replay) {
        error = path + ": " + error;
    }
    return replay;
}

// Accepts the text only as a whole: the magic line, the header, any number of body lines and
// exactly one end line, with nothing after it. A failure returns no partial replay.
std::optional<MatchReplay> MatchReplay::Parse(std::string_view text, std::string& error) {
    std::size_t at = 0;
    long number = 0;
    // The next line, without its '\n'; false at the end of the text.
    const auto nextLine = [&](std::string_view& line) {
        // A final line break leaves at equal to the size, so it does not count as an extra empty
        // line. A last line without one is still returned.
        if (at >= text.size()) {
            return false;
        }
        const std::size_t end = std::min(text.find('\n', at), text.size());
        line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        return true;
    };
    std::string_view line;
    if (text.size() > kMaxBytes || !nextLine(line) || line != kMagic) {
        error = std::string("not a Karvo replay (its first line is not '") + kMagic + "')";
        return std::nullopt;
    }
    MatchReplay replay;
    std::string problem;
    std::optional<nlohmann::json> header;
    if (nextLine(line)) {
        header = Quill::BoundedJson::Parse(line, problem);
    }
    // Each check protects the ones after it, and ReadClock fills the replay's clock along the way.
    if (!header || !header->is_object() || !header->contains("seed") || !(*header)["seed"].is_number_unsigned() ||
        !header->contains("clock") || !ReadClock((*header)["clock"], replay.clock) || !header->contains("start") ||
        !(*header)["start"].is_object()) {
        error = "line 2 is not a replay header (seed, clock, start)" + (problem.empty() ? "" : ": " + problem);
        return std::nullopt;
    }
    replay.seed = (*header)["seed"].get<std::uint64_t>();
    replay.start = (*header)["start"];
    bool ended = false;
    while (nextLine(line)) {
        if (ended) {
            error = "line " + std::to_string(number) + " follows the end line";
            return std::nullopt;
        }
        if (!ReadLine(line, replay, ended, problem)) {
            error = "line " + std::to_string(number) + " is " + problem + ": " + Quill::TextExcerpt::Of(line, 80);
            return std::nullopt;
        }
    }
    // Text has put out an end line last, so its absence shows that the tail is gone even when each
    // remaining line is well formed.
    if (!ended) {
        error = "cut short (no end line): the match was not recorded to its end";
        return std::nullopt;
    }
    return replay;
}

// Climbs from the object to its root, noting its place among its siblings at each level, then
// reverses. The third child of the first root's second child is noted as 2, 1, 0 and returned as
// {0, 1, 2}.
std::vector<int> MatchReplay::PathOf(const Runtime::GameObject& object) {
    std::vector<int> path;
    const Runtime::Transform* at = &object.transform();
    for (; at->parent() != nullptr; at = at->parent()) {
        const auto& siblings = at->parent()->children();
        path.push_back(static_cast<int>(std::find(siblings.begin(), siblings.end(), at) - siblings.begin()));
    }
    // The loop stops at the root, which has no parent, so its place comes from the scene's root
    // list.
    const std::vector<Runtime::GameObject*> roots = object.scene().RootObjects();
    path.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), &at->gameObject()) - roots.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}

// Walks a path made by PathOf back to an object. Paths hold positions only, so the same object is
// found only if roots and children stand in the same order as when it was made. Null means some
// index has no object.
Runtime::GameObject* MatchReplay::Find(const Runtime::Scene& scene, const std::vector<int>& path) {
    const std::vector<Runtime::GameObject*> roots = scene.RootObjects();
    if (path.empty() || static_cast<std::size_t>(path[0]) >= roots.size()) {
        return nullptr;
    }
    Runtime::Transform* at = &roots[static_cast<std::size_t>(path[0])]->transform();
    for (std::size_t i = 1; i < path.size(); ++i) {
        const auto& children = at->children();
        // A negative index turns into a huge unsigned value and fails this same test.
        if (static_cast<std::size_t>(path[i]) >= children.size()) {
            return nullptr;
        }
        at = children[static_cast<std::size_t>(path[i])];
    }
    return &at->gameObject();
}

std::string MatchReplay::FightersText(const std::vector<Runtime::Vector2>& fighters) {
    std::ostringstream text;
    for (const Runtime::Vector2& at : fighters) {
        // Nine significant digits tell any two floats apart.
        char x[32];
        char y[32];
        std::snprintf(x, sizeof x, "%.9g", static_cast<double>(at.x));
        std::snprintf(y, sizeof y, "%.9g", static_cast<double>(at.y));
        // tellp is still 0 before the first fighter, so the separating space goes only between
        // entries: "(1.5, -2) (3, 0)". No fighters give an empty string.
        text << (text.tellp() > 0 ? " " : "") << '(' << x << ", " << y << ')';
    }
    return text.str();
}

} // namespace Karvo::Studio
