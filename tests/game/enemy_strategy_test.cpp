#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "game/manager/enemy_strategy.h"
#include "runtime/io/resources.h"
#include "tests/support/content_dir.h"

namespace KarvoTest {
namespace {

using Karvo::Manager::EnemyConfig;
using Karvo::Manager::EnemyStrategy;

/// A document of `count` copies of `level`.
std::string Levels(int count, const std::string& level) {
    std::string out = R"({"levels": [)";
    for (int i = 0; i < count; ++i) {
        out += (i == 0 ? "" : ",") + level;
    }
    return out + "]}";
}

const std::string kDuel = R"({"level": 1, "mode": "duel", "boss_weapon": 0, "boss_hp": 0, "enemies": [1, 0], "hps": [50, 60]})";

TEST(EnemyStrategyParse, MatchesMemberNamesWithoutCaseInAnyOrder) {
    const EnemyConfig config = EnemyConfig::Parse(
        R"({"LEVELS": [{"Hps": [40, 50], "Mode": "boss", "BOSS_WEAPON": 4, "enemies": [2, 1], "Boss_Hp": 300, "LeVeL": 7},
                       {"mode": "duel"}]})");
    ASSERT_EQ(config.LevelEnenyStrategys.size(), 2U);
    const EnemyStrategy& first = config.LevelEnenyStrategys[0];
    EXPECT_EQ(first.Level(), 7);
    EXPECT_EQ(first.Mode(), "boss");
    EXPECT_EQ(first.BossWeapon(), 4);
    EXPECT_EQ(first.BossHP(), 300);
    EXPECT_EQ(first.Enemies(), (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(first.Hps(), (std::vector<std::int32_t>{40, 50}));
    // Members left out read as zero or empty.
    const EnemyStrategy& second = config.LevelEnenyStrategys[1];
    EXPECT_EQ(second.Level(), 0);
    EXPECT_EQ(second.BossHP(), 0);
    EXPECT_TRUE(second.Enemies().empty());
    EXPECT_TRUE(second.Hps().empty());
    // Whole numbers written as fractions are still whole.
    EXPECT_EQ(EnemyConfig::Parse(R"({"levels": [{"boss_hp": 250.0}]})").LevelEnenyStrategys[0].BossHP(), 250);
    EXPECT_TRUE(EnemyConfig::Parse(R"({"levels": null})").LevelEnenyStrategys.empty());
    EXPECT_TRUE(EnemyConfig::Parse(R"({})").LevelEnenyStrategys.empty());
}

TEST(EnemyStrategyParse, RejectsUnknownMembersAndWrongTypesAnywhere) {
    struct Bad {
        const char* text;
        const char* why;
    };
    for (const Bad& bad : {
             Bad{R"({"levels": [], "version": 2})", "version: unknown member"},
             Bad{R"({"levels": [{"mode": "duel", "waves": 3}]})", "levels[0].waves: unknown member"},
             Bad{R"({"levels": [{"mode": "duel"}, {"Mode": "duel", "extra": null}]})", "levels[1].extra: unknown member"},
             Bad{R"({"levels": [{"mode": "duel", "Mode": "boss"}]})", "appears twice"},
             Bad{R"({"levels": [], "Levels": []})", "appears twice"},
             Bad{R"({"levels": {"mode": "duel"}})", "expected an array of levels"},
             Bad{R"({"levels": [3]})", "levels[0]: expected an object"},
             Bad{R"({"levels": [{"mode": 1}]})", "levels[0].mode: expected a text"},
             Bad{R"({"levels": [{"enemies": "1,2"}]})", "levels[0].enemies: expected an array"},
             Bad{R"({"levels": [{"enemies": [1, [2]]}]})", "levels[0].enemies[1]: expected a whole number"},
             Bad{R"({"levels": [{"hps": [2.5]}]})", "levels[0].hps[0]: expected a whole number"},
             Bad{R"({"levels": [{"boss_hp": 3000000000}]})", "does not fit in 32 bits"},
             Bad{R"({"levels": [{"boss_hp": null}]})", "expected a whole number"},
             Bad{R"([])", "the document: expected an object"},
             Bad{R"({"levels": [)", "not valid JSON"},
             Bad{"", "not valid JSON"},
         }) {
        try {
            (void)EnemyConfig::Parse(bad.text);
            ADD_FAILURE() << "accepted: " << bad.text;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(bad.why), std::string::npos) << bad.text << " -> " << e.what();
        }
    }
}

TEST(EnemyStrategyProblem, NamesWhatKeepsADocumentFromRunningACampaign) {
    EXPECT_EQ(EnemyConfig::Parse(Levels(30, kDuel)).Problem(30), "");
    struct Case {
        std::string text;
        const char* why;
    };
    for (const Case& c : {
             Case{Levels(29, kDuel), "holds 29 levels, 30 are needed"},
             Case{Levels(30, R"({"mode": "duel", "enemies": [1, 2], "hps": [50]})"), "\"enemies\" has 2 elements but \"hps\" has 1"},
             Case{Levels(30, R"({"mode": "duel", "enemies": [1, 0, 0, 0, 0, 0, 1], "hps": [1, 1, 1, 1, 1, 1, 1]})"),
                  "more than 6 weapon kinds"},
             Case{Levels(30, R"({"mode": "Duel", "enemies": [1], "hps": [50]})"), "neither \"duel\" nor \"boss\""},
             Case{Levels(30, R"({"enemies": [1], "hps": [50]})"), "neither \"duel\" nor \"boss\""},
             Case{Levels(30, R"({"mode": "duel", "enemies": [0], "hps": [50]})"), "could never be won"},
             Case{Levels(30, R"({"mode": "boss", "boss_weapon": 6})"), "boss_weapon 6 is not a weapon index"},
             Case{Levels(30, R"({"mode": "boss", "boss_weapon": -1})"), "boss_weapon -1"},
             Case{Levels(30, R"({"mode": "boss", "boss_hp": -5})"), "negative boss_hp"},
             Case{Levels(30, R"({"mode": "duel", "enemies": [-1, 3], "hps": [50, 50]})"), "negative"},
             Case{Levels(30, R"({"mode": "duel", "enemies": [150, 60], "hps": [50, 50]})"), "210 enemies, at most 200"},
         }) {
        const std::string problem = EnemyConfig::Parse(c.text).Problem(30);
        EXPECT_NE(problem.find(c.why), std::string::npos) << c.text.substr(0, 80) << " -> '" << problem << "'";
    }
    // A boss level needs no regular enemies: the boss alone ends it.
    EXPECT_EQ(EnemyConfig::Parse(Levels(30, R"({"mode": "boss", "boss_weapon": 5, "boss_hp": 500})")).Problem(30), "");
}

/// The packaged campaign: a document the game can run, shaped as a difficulty curve.
TEST(EnemyStrategyContent, ThePackagedCampaignRampsUpLevelByLevel) {
    const std::string previous = Runtime::Resources::contentRoot();
    Runtime::Resources::SetContentRoot(ContentDir());
    const std::optional<std::string> text = Runtime::Resources::LoadText("Configs/enemy_strategy");
    Runtime::Resources::SetContentRoot(previous);
    ASSERT_TRUE(text.has_value());
    const EnemyConfig config = EnemyConfig::Parse(*text);
    ASSERT_EQ(config.Problem(30), "");
    ASSERT_EQ(config.LevelEnenyStrategys.size(), 30U);

    std::size_t kindsSoFar = 0;
    std::int32_t previousTotal = 0;
    std::int32_t previousBossHp = 0;
    for (std::size_t i = 0; i < 30; ++i) {
        const EnemyStrategy& s = config.LevelEnenyStrategys[i];
        const int level = static_cast<int>(i) + 1;
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(s.Level(), level);
        ASSERT_EQ(s.Enemies().size(), 6U);
        EXPECT_EQ(s.Mode(), level % 5 == 0 ? "boss" : "duel");
        const std::int32_t total = std::accumulate(s.Enemies().begin(), s.Enemies().end(), 0);
        if (level <= 2) {
            EXPECT_EQ(s.Enemies()[0], total) << "the first levels are boxers only";
            EXPECT_LE(total, 2);
        }
        // At most one new weapon kind per level, and kinds come in Boxer … Axe order.
        std::size_t kinds = 0;
        for (std::size_t k = 0; k < 6; ++k) {
            if (s.Enemies()[k] > 0) {
                kinds = k + 1;
            }
        }
        EXPECT_LE(kinds, kindsSoFar + 1);
        kindsSoFar = std::max(kindsSoFar, kinds);
        if (s.Mode() == "boss") {
            EXPECT_GT(s.BossHP(), previousBossHp) << "each boss is tougher than the last";
            previousBossHp = s.BossHP();
        } else {
            EXPECT_GE(total + 1, previousTotal) << "duels never get much smaller";
            previousTotal = total;
        }
        if (i > 0) {
            for (std::size_t k = 0; k < 6; ++k) {
                EXPECT_GE(s.Hps()[k], config.LevelEnenyStrategys[i - 1].Hps()[k]) << "enemies never get weaker";
            }
        }
    }
    EXPECT_EQ(kindsSoFar, 6U) << "every weapon kind appears";
}

} // namespace
} // namespace KarvoTest
