/*
 * Tests the analytics report on hand-made events and on those of a real run. The first tests pass
 * event lists to EventsReport::Build and pick single rows out of its text, with padding squeezed
 * so that column widths do not matter. The binary tests need two starts on the same data folder:
 * the first plays and records, the second prints the stored events with --events.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/events_report.h"
#include "game/manager/adjust_manager.h"
#include "tests/support/karvo_binary.h"
#include "tests/support/temp_dir.h"

namespace {

using Event = Karvo::Sdk::AnalyticsStore::Event;
using Karvo::App::EventsReport;

Event Play(std::int64_t level, const char* result) {
    // Level and texts are given as std::int64_t and std::string outright, so the kind of each
    // parameter value is not left to the conversion of a bare literal.
    return {0, 0, "track_play",
            {{"category", std::string("scene_campaign")},
             {"level", level},
             {"level_result", std::string(result)},
             {"weapon_type", std::string("weapon_random")},
             {"weapon_name", std::string("lancer")},
             {"game_mode", std::string("campaign")}}};
}

Event Ad(const char* format, const char* result) {
    return {0, 0, "track_ad",
            {{"category", std::string("dialog_revive")},
             {"level", std::int64_t{1}},
             {"ad_result", std::string(result)},
             {"ad_format", std::string(format)}}};
}

/// The line of `report` that starts with `start` (empty when none).
std::string LineStarting(const std::string& report, const std::string& start) {
    std::size_t at = 0;
    while (at < report.size()) {
        // On a last line without a line break `end` is npos; substr then cuts at the end of the
        // text, and the step below moves `at` to the size, which ends the loop.
        const std::size_t end = report.find('\n', at);
        const std::string line = report.substr(at, end - at);
        if (line.rfind(start, 0) == 0) {
            return line;
        }
        at = end == std::string::npos ? report.size() : end + 1;
    }
    return {};
}

/// The line with runs of blanks squeezed to one.
std::string Squeezed(const std::string& line) {
    std::string out;
    for (char c : line) {
        // A blank is dropped when the one before it was kept, so "10   1  0" becomes "10 1 0". One
        // leading or trailing blank survives, which means that the rows compared below must not
        // end in padding.
        if (c != ' ' || (out.empty() || out.back() != ' ')) {
            out += c;
        }
    }
    return out;
}

TEST(EventsReportTest, ListsTheLastEventsAndCountsTheFunnels) {
    const std::vector<Event> events = {
        Play(10, "level_start"), Play(2, "level_start"),  Play(2, "level_fail"),      Play(2, "level_revive"),
        Play(2, "level_start"),  Play(2, "level_completed"), Play(10, "level_quit"),
        Ad("interstitial", "ad_start"), Ad("interstitial", "ad_done"), Ad("rewarded", "ad_start"),
        Ad("rewarded", "ad_cancel"), Ad("rewarded", "ad_start"), Ad("rewarded", "ad_no_internet"),
        {0, 0, "conversion_play_campaign", {}},
    };
    // The limit of 3 applies to the listing alone; the funnels count all 14 events. The listed
    // ones are the second rewarded ad_start, ad_no_internet and the conversion, so level_quit in
    // seventh place must not show up.
    const std::string report = EventsReport::Build(events, 3);
    EXPECT_NE(report.find("Last 3 of 14 analytics events"), std::string::npos) << report;
    // An event without parameters has its name directly followed by the line break.
    EXPECT_NE(report.find(" conversion_play_campaign\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("level_result=level_quit"), std::string::npos) << "only the last three are listed";
    // Levels sort as numbers: 2 before 10.
    EXPECT_LT(report.find("\n2 "), report.find("\n10 ")) << report;
    // After the level come two starts, then one each for completed, failed and revived, and 0 for
    // quit. Level 10 was started once and quit once, so its last column is 1.
    EXPECT_EQ(Squeezed(LineStarting(report, "2 ")), "2 2 1 1 1 0");
    EXPECT_EQ(Squeezed(LineStarting(report, "10 ")), "10 1 0 0 0 1");
    // The first number counts ad_start. The second matches no single result in the input: for
    // rewarded ads it is 1, which is two starts less the one without internet, and also the number
    // of ads that ended in done or cancel.
    EXPECT_EQ(Squeezed(LineStarting(report, "interstitial")), "interstitial 1 1 1 0 0");
    EXPECT_EQ(Squeezed(LineStarting(report, "rewarded")), "rewarded 2 1 0 1 1");
}

TEST(EventsReportTest, AnEmptyStoreSaysSo) {
    const std::string report = EventsReport::Build({}, 20);
    EXPECT_NE(report.find("Last 0 of 0 analytics events"), std::string::npos);
    const std::size_t first = report.find("(none)");
    // Has to stop here when nothing is found, because npos + 1 wraps to 0 and the next search
    // would start over from the beginning.
    ASSERT_NE(first, std::string::npos) << report;
    EXPECT_NE(report.find("(none)", first + 1), std::string::npos) << "both funnels are empty: " << report;
}

/// Every byte of the files in `dir` (the log, the stores, the bridge record).
std::string EverythingIn(const std::filesystem::path& dir) {
    std::string all;
    // The iterator does not descend into subfolders and has no fixed order, so the joined text
    // suits searches for a phrase but not comparisons.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            all += KarvoTest::ReadFile(entry.path().string());
        }
    }
    return all;
}

TEST(EventsBinaryTest, AnAutopilotLevelShowsUpInTheEventsAndTheTokenNowhere) {
    const KarvoTest::TempDir temp;
    const std::string dir = temp.path().string();
    std::string result;
    const int code = KarvoTest::RunKarvoOutput(
        "--headless --width 320 --height 180 --campaign 1 --autopilot --seed 1 --data-dir " + dir, result);
    // Either outcome will do, since both leave a complete trail of events; the code then decides
    // which closing event is expected below.
    ASSERT_TRUE(code == 0 || code == 3) << result;

    std::string report;
    ASSERT_EQ(KarvoTest::RunKarvoOutput("--events 50 --data-dir " + dir, report), 0);
    EXPECT_NE(report.find("track_play category=scene_campaign level=1 level_result=level_start"), std::string::npos)
        << report;
    const std::string end = code == 0 ? "level_result=level_completed" : "level_result=level_fail";
    EXPECT_NE(report.find(end), std::string::npos) << report;
    EXPECT_NE(report.find("conversion_play_campaign"), std::string::npos) << report;

    // The bridge record holds the start message, masked; no file of the run holds the token.
    const std::string bridge = KarvoTest::ReadFile(dir + "/adjust_bridge.jsonl");
    // The backslashes are part of the searched text: the message is JSON stored as a string inside
    // a JSON line, so its quotes are escaped.
    EXPECT_NE(bridge.find(R"(\"token\":\"************\",\"environment\":1)"), std::string::npos) << bridge;
    const std::string token = Karvo::Manager::AdjustManager::BuildAppToken();
    // Ties the real token's length to the 12 asterisks of the mask above.
    ASSERT_EQ(token.size(), 12U);
    const std::string everything = EverythingIn(temp.path());
    EXPECT_NE(everything.find("AdjustBridgeInitialize"), std::string::npos) << "the files were read";
    EXPECT_EQ(everything.find(token), std::string::npos);
}

TEST(EventsBinaryTest, WithoutAnalyticsTheGameStillReachesTheMenuAndRecordsNothing) {
    const KarvoTest::TempDir temp;
    const std::string dir = temp.path().string();
    EXPECT_EQ(KarvoTest::RunKarvo("--headless --width 320 --height 180 --seconds 3 --firebase-dependencies unavailable "
                                  "--data-dir " + dir),
              0);
    const std::string log = KarvoTest::ReadFile(dir + "/karvo.log");
    EXPECT_NE(log.find("First frame of StartMenu"), std::string::npos) << log;
    const std::size_t firstError = log.find("[error]");
    // The next search starts one character after this position to prove there is no second error,
    // so the first one has to exist.
    ASSERT_NE(firstError, std::string::npos) << log;
    EXPECT_EQ(log.find("[error]", firstError + 1), std::string::npos) << "one error line: " << log;
    EXPECT_NE(log.find("Could not resolve all Firebase dependencies: UnavailableMissing"), std::string::npos);
    std::string report;
    ASSERT_EQ(KarvoTest::RunKarvoOutput("--events --data-dir " + dir, report), 0);
    EXPECT_NE(report.find("Last 0 of 0 analytics events"), std::string::npos) << report;
}

} // namespace
