/*
 * Runs the real program headless with an ads document written by the test, then judges it by the
 * files it leaves behind. The bridge log is read in two ways: as one JSON object per line to look
 * for messages by direction and tag, and as raw text to prove that the key and game id appear
 * nowhere. A second launch in the same directory replaces the document with an unusable one and
 * checks the fallback.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/karvo_binary.h"
#include "tests/support/temp_dir.h"

namespace {

using KarvoTest::RunKarvo;

std::vector<nlohmann::json> Lines(const std::string& path) {
    std::ifstream file(path);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(file, line);) {
        // Throws on a line that is not complete JSON, so a blank or cut-off line fails the test by
        // itself.
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

bool Has(const std::vector<nlohmann::json>& lines, const std::string& direction, const std::string& tag) {
    for (const auto& line : lines) {
        // Each line must carry both keys, since indexing a const object cannot add a missing one.
        if (line["direction"] == direction && line["tag"] == tag) {
            return true;
        }
    }
    return false;
}

std::string Text(const std::string& path) {
    std::ifstream file(path);
    std::stringstream all;
    all << file.rdbuf();
    return all.str();
}

// One launch with an ads document of its own: only its networks start, every message in and out
// is recorded, and the key and game id it carries are in the recording only masked.
TEST(AdsOptionsBinaryTest, TheAdsConfigAppliesInTheLaunchAndTheBridgeLogRecordsItsMessagesMasked) {
    const KarvoTest::TempDir temp;
    const std::string document = (temp.path() / "ads.json").string();
    // The stream is a temporary, destroyed at the end of the statement, so the document is flushed
    // and closed before the program opens it.
    std::ofstream(document) << R"({"networks":[{"network":"iron_source","app_id":"IS-KEY-7f3a9c"},)"
                               R"({"network":"unity_ads","app_id":"UNITY-GAME-51822"}],)"
                               R"("ads":[{"format":"rewarded","instance":{"network":"unity_ads","id":"Rewarded_Android"}}]})";
    const std::string log = (temp.path() / "bridge.jsonl").string();
    ASSERT_EQ(RunKarvo("--headless --seconds 8 --data-dir " + (temp.path() / "data").string() + " --ads-config " +
                       document + " --bridge-log " + log),
              0);
    const auto lines = Lines(log);
    // Without this check an empty log would let the loops and the searches for unmasked values
    // below pass without testing anything.
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        EXPECT_TRUE(line["time"].is_number() && line["tag"].is_string() && line["text"].is_string()) << line.dump();
    }
    EXPECT_TRUE(Has(lines, "out", "IronSourceBridgeInitialize"));
    EXPECT_TRUE(Has(lines, "in", "IronSourceBridgeInitialize0")) << "the answer is recorded too";
    EXPECT_TRUE(Has(lines, "out", "UnityAdsBridgeInitialize"));
    EXPECT_TRUE(Has(lines, "reply", "UnityAdsBridgeHasRewardedAd")) << "the launch's document made the rewarded ad";
    EXPECT_FALSE(Has(lines, "out", "AdMobBridgeInitialize")) << "the packaged networks did not start";
    const std::string all = Text(log);
    EXPECT_EQ(all.find("IS-KEY-7f3a9c"), std::string::npos);
    EXPECT_EQ(all.find("UNITY-GAME-51822"), std::string::npos);
    for (const auto& line : lines) {
        const std::string text = line["text"];
        if (line["direction"] == "out" && line["tag"] == "UnityAdsBridgeInitialize") {
            // The message is JSON held inside another JSON string, so its inner quotes still have
            // backslashes after the line is parsed. The mask has sixteen asterisks, one for each
            // character of UNITY-GAME-51822.
            EXPECT_NE(text.find(R"(\"gameId\":\"****************\")"), std::string::npos) << "masked, not dropped";
        }
        if (line["direction"] == "out" && line["tag"] == "AdjustBridgeInitialize") {
            // Position 0 means the message begins with the token and that its value begins with a
            // mask character.
            EXPECT_EQ(text.find(R"({"token":"*)"), 0U) << text;
        }
    }

    // A document the ads configuration cannot use is logged and the packaged one serves.
    std::ofstream(document) << R"({"networks":[{"network":"iron_source"}]})";
    ASSERT_EQ(RunKarvo("--headless --seconds 3 --data-dir " + (temp.path() / "data").string() + " --ads-config " +
                       document + " --bridge-log " + log),
              0);
    // The first launch was shown to leave no such message in this log, so finding one now can only
    // come from the second launch.
    EXPECT_TRUE(Has(Lines(log), "out", "AdMobBridgeInitialize"));
    EXPECT_NE(Text((temp.path() / "data" / "karvo.log").string()).find("--ads-config: " + document), std::string::npos);
}

} // namespace
