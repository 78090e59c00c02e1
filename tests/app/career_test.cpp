/*
 * Checks the career mode piece by piece and then as a whole game. The spending rules, the report
 * and the match seeds are called directly with small tables of numbers; the last two tests start
 * the game binary, which plays by itself. Those runs are steered by flags and a small JSON file
 * passed with --ads-sandbox, and judged by exit code, captured output and what the finished run
 * left in its data folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/career_player.h"
#include "app/career_policy.h"
#include "app/career_report.h"
#include "runtime/io/preferences.h"
#include "tests/support/karvo_binary.h"
#include "tests/support/temp_dir.h"

namespace {

using Karvo::App::CareerMatch;
using Karvo::App::CareerPlayer;
using Karvo::App::CareerPolicy;
using Karvo::App::CareerReport;
using Outcome = Karvo::Match::MatchResult::Outcome;

TEST(CareerPolicyTest, BuysTheNextUpgradeAtOnceAndSpendsSavingsOnlyOnALevelThatBeatItTwice) {
    const CareerPolicy policy;
    struct Upgrade {
        std::int64_t coins;
        std::int32_t weaponLevel;
        bool upgrade;
    };
    // Level n costs n × 1000, nothing kept back: the starting 1000 coins buy level 2.
    for (const Upgrade& c : std::vector<Upgrade>{
             {999, 1, false}, {1000, 1, true}, {1999, 2, false}, {2000, 2, true}, {100000, 99, true}}) {
        // Rows come in pairs around a price: at level 2 the cost is 2 × 1000, so 1999 coins refuse
        // and 2000 buy, which makes an exact fit enough. The last row sets 100000 coins against 99
        // × 1000.
        EXPECT_EQ(CareerPolicy::ShouldUpgrade(c.coins, c.weaponLevel), c.upgrade) << c.coins << " coins, level " << c.weaponLevel;
    }
    struct Spend {
        std::int64_t coins;
        std::int32_t attempt;
        std::int32_t carried;
        bool revive;
        bool potion;
    };
    // A revive costs 500 and a health potion 300; first and second tries spend nothing.
    for (const Spend& c : std::vector<Spend>{{5000, 1, 0, false, false},
                                             {5000, 2, 0, false, false},
                                             {500, 3, 0, true, true},
                                             {499, 3, 0, false, true},
                                             {299, 7, 0, false, false},
                                             {5000, 3, 1, true, false}}) {
        // Both questions get the same purse and nothing is deducted between them: 500 coins on the
        // third try answer yes twice, although 500 + 300 would not be covered. In the last row one
        // potion is already carried, which stops another purchase but leaves the revive allowed.
        EXPECT_EQ(policy.ShouldReviveByCoins(c.coins, c.attempt), c.revive) << c.coins << " coins, try " << c.attempt;
        EXPECT_EQ(policy.ShouldBuyHealthPotion(c.coins, 300, c.carried, c.attempt), c.potion)
            << c.coins << " coins, try " << c.attempt << ", " << c.carried << " carried";
    }
}

TEST(CareerReportTest, TablesAttemptsToTheFirstWinAndTheMedianTimePerLevel) {
    CareerReport report;
    report.Add({.level = 1, .attempt = 1, .outcome = Outcome::Won, .seconds = 10.0, .coins = 1000, .weaponLevel = 1});
    report.Add({.level = 2, .attempt = 1, .outcome = Outcome::Lost, .seconds = 30.0, .coins = 1100, .weaponLevel = 1});
    report.Add({.level = 2, .attempt = 2, .outcome = Outcome::Timeout, .seconds = 600.0, .coins = 1100});
    report.Add({.level = 2, .attempt = 3, .outcome = Outcome::Won, .seconds = 20.0, .coins = 1100});
    report.Add({.level = 3, .attempt = 1, .outcome = Outcome::Lost, .seconds = 5.0, .coins = 700, .weaponLevel = 2});
    EXPECT_EQ(report.Matches(), 5);
    EXPECT_EQ(report.Attempts(2), 3);
    EXPECT_TRUE(report.Won(2));
    EXPECT_FALSE(report.Won(3));
    const std::string table = report.Table();
    EXPECT_NE(table.find("| 1 | 1 | won | 10.0 | 1000 | 1 |"), std::string::npos) << table;
    // Level 2 took 30, 600 and 20 seconds, so the median is 30.0, where the timeout would pull a
    // mean up to 216.7. The 3 is the winning try, while "lost" is the result of the first one.
    EXPECT_NE(table.find("| 2 | 3 | lost | 30.0 | 1100 | 1 |"), std::string::npos) << table;
    EXPECT_NE(table.find("| 3 | - | lost | 5.0 | 700 | 2 |"), std::string::npos) << table;
    EXPECT_NE(table.find("Matches played: 5"), std::string::npos) << table;
    // 41.25 has an exact binary form midway between 41.2 and 41.3; the tie goes to the even digit,
    // hence 41.2.
    EXPECT_EQ(CareerReport::Line({.level = 4, .attempt = 2, .outcome = Outcome::Won, .seconds = 41.25, .coins = 1200,
                                  .weaponLevel = 2, .revives = 1, .potions = 3}),
              "career: level 4 attempt 2 won in 41.2 s (coins 1200, weapon level 2, revives 1, potions 3)");
}

TEST(CareerPlayerTest, EachTryAtALevelHasItsOwnSeed) {
    // The seed must depend on nothing but its arguments, or a career could not be repeated. The
    // three inequalities change one argument at a time, so a seed that ignored one of them would
    // fail its line.
    EXPECT_EQ(CareerPlayer::MatchSeed(7, 3, 1), CareerPlayer::MatchSeed(7, 3, 1));
    EXPECT_NE(CareerPlayer::MatchSeed(7, 3, 1), CareerPlayer::MatchSeed(7, 3, 2));
    EXPECT_NE(CareerPlayer::MatchSeed(7, 3, 1), CareerPlayer::MatchSeed(7, 4, 1));
    EXPECT_NE(CareerPlayer::MatchSeed(7, 3, 1), CareerPlayer::MatchSeed(8, 3, 1));
}

// Through the real start menu, booster shop, campaign screen, matches and popups: the same seed
// plays the same career, and the player's own record comes back afterwards.
TEST(KarvoBinaryTest, ACareerIsTheSameForASeedAndLeavesThePlayersRecord) {
    const KarvoTest::TempDir temp;
    // Offline, no interstitial plays its 5 s of wall time.
    const std::string offline = (temp.path() / "offline.json").string();
    // The unnamed stream is destroyed at the semicolon, which flushes and closes the file before
    // the game is started to read it.
    std::ofstream(offline) << R"({"connectivity": "offline"})";
    const std::string career = "--headless --career --career-levels 2 --weapon sword --seed 11 --log-level error "
                               "--ads-sandbox " + offline + " --data-dir ";
    std::vector<std::string> outputs(2);
    for (std::size_t run = 0; run < outputs.size(); ++run) {
        // A folder per run: the second career must not start from records the first one left.
        const std::string dir = (temp.path() / std::to_string(run)).string();
        const int code = KarvoTest::RunKarvoOutput(career + dir, outputs[run]);
        // Finishing and giving up are both fine here, since the test is about repeatability and
        // not about how well the seed plays.
        EXPECT_TRUE(code == CareerPlayer::kFinished || code == CareerPlayer::kGaveUp) << code << outputs[run];
        const std::string player = Runtime::Preferences(dir + "/preferences.sqlite").GetString("dataGame");
        EXPECT_NE(player.find("\"coin\":1000,"), std::string::npos) << player;
    }
    EXPECT_NE(outputs[0].find("career: seed 11, weapon sword"), std::string::npos) << outputs[0];
    EXPECT_NE(outputs[0].find("career: level 1 attempt 1 "), std::string::npos) << outputs[0];
    // The starting 1000 coins went on the weapon before the first match.
    EXPECT_NE(outputs[0].find("(coins 0, weapon level 2, "), std::string::npos) << outputs[0];
    EXPECT_NE(outputs[0].find("| Level | Attempts to win |"), std::string::npos) << outputs[0];
    // Whole outputs are compared although the two runs had different data folders, so neither the
    // folder's path nor a varying wall-clock time may appear in them.
    EXPECT_EQ(outputs[0], outputs[1]);
}

TEST(KarvoBinaryTest, APlayerWhoWatchesAdsGetsTheVictorysFiveFoldReward) {
    // Online sandbox ads play their 5 s of wall time each: two levels only (the run ends at the last result).
    const KarvoTest::TempDir temp;
    const std::string online = (temp.path() / "online.json").string();
    std::ofstream(online) << R"({"connectivity": "online"})";
    std::string output;
    const int code = KarvoTest::RunKarvoOutput("--headless --career --rewarded-ads --career-levels 2 --weapon sword "
                                               "--seed 11 --log-level error --ads-sandbox " + online +
                                                   " --data-dir " + (temp.path() / "d").string(),
                                               output);
    EXPECT_EQ(code, CareerPlayer::kFinished) << output;
    EXPECT_NE(output.find("career: finished levels 1-2"), std::string::npos) << output;
    std::string report;
    // A second start on the same folder prints the stored events of the finished career. The
    // reward event has to be among the last 60 for the search to find it.
    KarvoTest::RunKarvoOutput("--events 60 --data-dir " + (temp.path() / "d").string(), report);
    EXPECT_NE(report.find("complete_level_x5_hard_currency_by_ads"), std::string::npos) << report;
}

} // namespace
