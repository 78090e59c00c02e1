#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "game/manager/enemy_strategy.h"
#include "game/manager/level_manager.h"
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

/// Health to cut through in a level: every regular enemy's, and the boss's.
std::int64_t HealthOf(const EnemyStrategy& s) {
    std::int64_t total = s.Mode() == "boss" ? s.BossHP() : 0;
    for (std::size_t k = 0; k < s.Enemies().size() && k < s.Hps().size(); ++k) {
        total += static_cast<std::int64_t>(s.Enemies()[k]) * s.Hps()[k];
    }
    return total;
}

/// The packaged campaign: a document the game and its remote-configuration check accept, shaped
/// as scripts/career.sh tuned it (the figures are in the README; a change there is re-measured).
TEST(EnemyStrategyContent, ThePackagedCampaignPassesTheValidatorAndKeepsItsShape) {
    const std::string previous = Runtime::Resources::contentRoot();
    Runtime::Resources::SetContentRoot(ContentDir());
    const std::optional<std::string> text = Runtime::Resources::LoadText("Configs/enemy_strategy");
    Runtime::Resources::SetContentRoot(previous);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(Karvo::Manager::LevelManager::EnemyStrategyProblem(*text), "");
    const EnemyConfig config = EnemyConfig::Parse(*text);
    ASSERT_EQ(config.Problem(30), "");
    ASSERT_EQ(config.LevelEnenyStrategys.size(), 30U);

    // Weapon indexes: 0 boxer, 1 soccer, 2 sword, 3 lancer, 4 spear, 5 axe.
    std::vector<bool> kindsSeen(6, false);
    std::int32_t previousTotal = 0;
    std::vector<std::int64_t> health;
    for (std::size_t i = 0; i < 30; ++i) {
        const EnemyStrategy& s = config.LevelEnenyStrategys[i];
        const int level = static_cast<int>(i) + 1;
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(s.Level(), level);
        ASSERT_EQ(s.Enemies().size(), 6U);
        EXPECT_EQ(s.Mode(), level % 5 == 0 ? "boss" : "duel");
        const bool boss = s.Mode() == "boss";
        const std::int32_t regulars = std::accumulate(s.Enemies().begin(), s.Enemies().end(), 0);
        const std::int32_t fighters = regulars + (boss ? 1 : 0);
        health.push_back(HealthOf(s));
        for (std::size_t k = 0; k < 6; ++k) {
            kindsSeen[k] = kindsSeen[k] || s.Enemies()[k] > 0 || (boss && s.BossWeapon() == static_cast<int>(k));
        }
        if (level == 1) {
            EXPECT_EQ(fighters, 1) << "the first match is one fight";
            continue;
        }
        // A player who holds still wins against enemies that walk onto the weapon one at a time;
        // a sword, a lance, a spear or an axe reaches past it, and a crowd outlasts it.
        const std::int32_t reach = s.Enemies()[2] + s.Enemies()[3] + s.Enemies()[4] + s.Enemies()[5];
        EXPECT_GT(reach, 0) << "every level from 2 on holds an enemy that outreaches a held weapon";
        EXPECT_GE(fighters, 4) << "from level 2 on a crowd comes";
        if (level >= 3) {
            // One enemy every 5 s: six or more make a match of half a minute, twelve at most keep
            // it within two minutes.
            EXPECT_GE(fighters, 6);
            EXPECT_LE(fighters, 12);
        }
        if (boss) {
            EXPECT_GT(s.BossHP(), 0);
            EXPECT_LT(regulars, previousTotal) << "a boss level trades part of the crowd for its boss";
        } else {
            EXPECT_GE(regulars + 2, previousTotal) << "duels never get much smaller";
            previousTotal = regulars;
        }
    }
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_TRUE(kindsSeen[k]) << "weapon index " << k << " never appears";
    }
    // The climb: each stretch of five asks for more health to cut through than the one before,
    // and the last one for well over twice the first's (levels 2-5; level 1 is the lesson).
    std::vector<std::int64_t> stretch(6, 0);
    for (std::size_t i = 1; i < 30; ++i) {
        // The first stretch has four levels: counted as five.
        stretch[i / 5] += i < 5 ? health[i] * 5 / 4 : health[i];
    }
    for (std::size_t k = 1; k < stretch.size(); ++k) {
        EXPECT_GT(stretch[k], stretch[k - 1]) << "levels " << 5 * k + 1 << "-" << 5 * k + 5;
    }
    EXPECT_GT(stretch[5], 2 * stretch[0]);
}

} // namespace
} // namespace KarvoTest
