/*
 * Runs the game binary headless to record autopilot matches into temporary data folders, then
 * feeds the recordings back, whole or damaged. The helpers list the recorded files, pick the
 * result line out of the output and read a file back, so a replay can be compared with the match
 * it came from. Exit codes carry part of the verdict: 1 for an unreadable replay, 2 for a
 * conflicting command line, 5 for a replay that ends differently from its recording.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/karvo_binary.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using KarvoTest::RunKarvoOutput;

// The error_code overload turns a missing folder into an empty list instead of an exception, which
// the check that a replay records nothing relies on. Files of any kind are listed, in no
// particular order.
std::vector<fs::path> Replays(const fs::path& dataDir) {
    std::vector<fs::path> found;
    std::error_code code;
    for (const auto& entry : fs::directory_iterator(dataDir / "replays", code)) {
        found.push_back(entry.path());
    }
    return found;
}

// Searching backwards from position 0 can match only at the start of a line. Without such a line
// the answer is empty, so callers first assert that the played match printed one; two empty
// strings would otherwise compare equal.
std::string ResultLine(const std::string& output) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("result: ", 0) == 0) {
            return line;
        }
    }
    return {};
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ReplayBinaryTest, ARecordedMatchReplaysToTheSameResultAndFighterPositionsAtAnySize) {
    const KarvoTest::TempDir temp;
    // The autopilot plays through the player's joystick; a duel has two fighters to compare.
    for (const char* match : {"--campaign 3 --seed 11", "--versus 2 --weapon spear --enemy-weapon axe --seed 2"}) {
        const fs::path recorded = temp.path() / "recorded";
        // Both matches share this folder, so the first recording has to go before the second is
        // made, or the count of one below would fail.
        fs::remove_all(recorded);
        std::string played;
        const int playedCode = RunKarvoOutput(std::string("--headless --autopilot --log-level error --width 800 --height 600 ") +
                                                  match + " --data-dir " + recorded.string(),
                                              played);
        const std::vector<fs::path> replays = Replays(recorded);
        ASSERT_EQ(replays.size(), 1U) << match;
        const std::string file = replays[0].string();
        ASSERT_FALSE(ResultLine(played).empty()) << played;
        EXPECT_NE(ReadAll(replays[0]).find(ResultLine(played)), std::string::npos);

        for (const char* size : {"", "--gl --width 320 --height 180"}) {
            std::string replayed;
            const int code = RunKarvoOutput("--headless --log-level error " + std::string(size) + " --replay " + file +
                                                " --data-dir " + (temp.path() / "replayed").string(),
                                            replayed);
            EXPECT_EQ(code, playedCode) << match << ' ' << size << '\n' << replayed;
            EXPECT_EQ(ResultLine(replayed), ResultLine(played)) << match << ' ' << size;
            EXPECT_NE(replayed.find("replay: the result and the fighters' positions are the recorded ones"),
                      std::string::npos)
                << match << ' ' << size << '\n'
                << replayed;
        }
        // A replay is not a match: nothing new is recorded.
        EXPECT_TRUE(Replays(temp.path() / "replayed").empty());
    }
}

TEST(ReplayBinaryTest, AnUnsoundReplayFileIsNamedAndEndsTheRunCleanly) {
    const KarvoTest::TempDir temp;
    const fs::path recorded = temp.path() / "recorded";
    std::string played;
    RunKarvoOutput("--headless --autopilot --campaign 1 --seed 3 --log-level error --data-dir " + recorded.string(), played);
    const std::vector<fs::path> replays = Replays(recorded);
    ASSERT_EQ(replays.size(), 1U);
    const std::string whole = ReadAll(replays[0]);
    // Drops everything from the last "end " onwards, leaving a file whose earlier lines are intact
    // but which lacks its ending.
    const std::string cut = whole.substr(0, whole.rfind("end "));
    std::string moved = whole;
    moved.insert(moved.find('\n', moved.find('\n') + 1) + 1, "0 M 1000 zz 1p+0\n");

    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"empty", "", "not a Karvo replay"},
        {"other file", "{\"seed\": 1}\n", "not a Karvo replay"},
        {"cut short", cut, "cut short"},
        {"half a line", whole.substr(0, whole.size() / 2), "line"},
        {"bad header", std::string("karvo-replay 1\n{\"seed\":-1}\n"), "not a replay header"},
        {"bad input", moved, "line 3"},
    };
    for (const auto& c : cases) {
        const fs::path file = temp.path() / "bad.replay";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the binary opens it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        const fs::path errors = temp.path() / "stderr.txt";
        const int status = std::system((std::string(KARVO_BINARY) + " --headless --replay " + file.string() +
                                        " --data-dir " + (temp.path() / "d").string() + " >/dev/null 2>" + errors.string())
                                           .c_str());
        // The status from std::system is in wait format and must be decoded before it can be
        // compared with an exit code.
        ASSERT_TRUE(WIFEXITED(status)) << c.name;
        EXPECT_EQ(WEXITSTATUS(status), 1) << c.name;
        const std::string said = ReadAll(errors);
        EXPECT_NE(said.find("cannot replay"), std::string::npos) << c.name << ": " << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << c.name << ": " << said;
    }
    EXPECT_EQ(KarvoTest::RunKarvo("--replay " + replays[0].string() + " --campaign 2"), 2);

    // A sound file whose end is not what the match comes to is played and told apart.
    std::string other = whole;
    // The first fighter's x, mirrored: its sign flipped whichever it was.
    const std::size_t fighters = other.find("\"fighters\":[[\"") + 14;
    if (other[fighters] == '-') {
        other.erase(fighters, 1);
    } else {
        other.insert(fighters, "-");
    }
    const fs::path file = temp.path() / "other.replay";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << other;
    std::string replayed;
    EXPECT_EQ(RunKarvoOutput("--headless --replay " + file.string() + " --data-dir " + (temp.path() / "d").string(), replayed), 5);
    // Only the recorded position was altered, so the result line still agrees and the exit code 5
    // comes from the fighters alone.
    EXPECT_EQ(ResultLine(replayed), ResultLine(played));
    EXPECT_NE(replayed.find("replay: differs from the recording"), std::string::npos) << replayed;
}

TEST(ReplayBinaryTest, TheReplaysFolderKeepsTheNewestTwenty) {
    const KarvoTest::TempDir temp;
    const fs::path folder = temp.path() / "replays";
    fs::create_directories(folder);
    // Older recordings by name (names start with the UTC time); other files are left alone.
    for (int i = 0; i < 20; ++i) {
        // The names sort in the order of i: 0 gives 20000100-000000 and 13 gives 20000101-000003.
        std::ofstream(folder / ("2000010" + std::to_string(i / 10) + "-00000" + std::to_string(i % 10) + "-000-level1.replay"))
            << "old";
    }
    std::ofstream(folder / "notes.txt") << "mine";
    std::string played;
    RunKarvoOutput("--headless --autopilot --campaign 1 --seed 3 --log-level error --data-dir " + temp.path().string(), played);
    const std::vector<fs::path> kept = Replays(temp.path());
    EXPECT_EQ(kept.size(), 21U);  // twenty replays and the notes
    EXPECT_FALSE(fs::exists(folder / "20000100-000000-000-level1.replay"));
    // The new match is the twenty-first recording, so exactly one old file goes and the second
    // oldest must survive.
    EXPECT_TRUE(fs::exists(folder / "20000100-000001-000-level1.replay"));
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
}

} // namespace
