/*
 * Runs the level manager over an in-memory preference store and a scripted remote configuration,
 * and checks what it loads, corrects, saves and logs. The fixture points the content root at the
 * real content and gives the packaged strategy text to the fake remote, so by default both sources
 * agree. A test changes the remote text, the stored record or the content root first and loads
 * afterwards, because loading is when they are read. The service locator and the content root are
 * process-wide, so the fixture puts both back when a test ends.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/manager/data_manager.h"
#include "game/manager/level_manager.h"
#include "game/manager/service_locator.h"
#include "runtime/core/errors.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/io/preferences.h"
#include "runtime/io/resources.h"
#include "services/default_data_manager.h"
#include "tests/support/content_dir.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace KarvoTest {
namespace {

using Karvo::Manager::LevelManager;
using Runtime::LogLevel;

// Compared as text, so the order of the members and the absence of spaces count as much as the
// values.
constexpr const char* kFreshRecord =
    R"({"weaponLevel":1,"booster":0,"level":1,"map":0,"healthBarOn":true,"playerWeapon":0,"enemyWeapon":0,"player2":false})";

/// Remote configuration answering one text for the enemy strategy (or failing, as a missing key does).
class FixedRemoteConfig : public Quill::IRemoteConfigManager {
public:
    // An unset value makes GetString() throw, while an empty string is a normal answer; the
    // fallback test uses both.
    std::optional<std::string> strategy;
    // Keys in call order. A second fetch would add an entry and fail the comparison in the
    // first-launch test.
    std::vector<std::string> asked;

    // Already completed when returned, so the manager's own Initialize() can finish without any
    // frames being run.
    Quill::Task<bool> Initialize() override { return Quill::FromResult(true); }
    void Destroy() override {}
    std::string GetString(const std::string& key) override {
        asked.push_back(key);
        if (!strategy) {
            throw Runtime::Error("The given key '" + key + "' was not present in the dictionary.");
        }
        return *strategy;
    }
};

// Inserts the level text unchecked, which lets tests build invalid documents: a count of 2 with
// level L gives {"levels": [L,L]}.
std::string Levels(int count, const std::string& level) {
    std::string out = R"({"levels": [)";
    for (int i = 0; i < count; ++i) {
        out += (i == 0 ? "" : ",") + level;
    }
    return out + "]}";
}

class LevelManagerTest : public EngineTest {
protected:
    // The old root is captured in the initializer list, before the body replaces it; the packaged
    // text can only be read after the new root is set.
    LevelManagerTest() : _previousRoot(Runtime::Resources::contentRoot()) {
        Runtime::Resources::SetContentRoot(ContentDir());
        packaged = Runtime::Resources::LoadText(LevelManager::kPackagedEnemyStrategy).value_or("");
        remote->strategy = packaged;
    }
    // Registered managers are shared through the locator and would otherwise live on into the next
    // test.
    ~LevelManagerTest() override {
        Karvo::Manager::ServiceLocator::Reset();
        Runtime::Resources::SetContentRoot(_previousRoot);
    }

    // Each call builds a new manager over the same store, so a second call acts as a relaunch that
    // knows only what was saved.
    std::unique_ptr<LevelManager> Loaded() {
        auto manager = std::make_unique<LevelManager>(store, remote);
        manager->Load();
        return manager;
    }

    std::string packaged;
    std::shared_ptr<Runtime::Preferences> prefs = std::make_shared<Runtime::Preferences>(Runtime::Preferences::kInMemory);
    // Must stay declared after prefs, since members are initialised in declaration order and this
    // one uses it.
    std::shared_ptr<Quill::DefaultDataManager> store = std::make_shared<Quill::DefaultDataManager>(prefs);
    std::shared_ptr<FixedRemoteConfig> remote = std::make_shared<FixedRemoteConfig>();

private:
    std::string _previousRoot;
};

TEST_F(LevelManagerTest, AFirstLaunchStartsAtLevelOneWithThePackagedStrategy) {
    LevelManager manager(store, remote);
    Quill::Task<bool> initialized = manager.Initialize();
    ASSERT_TRUE(initialized.IsCompleted());
    EXPECT_TRUE(initialized.Result());
    // The second call hands back the same task, and the single recorded key below shows that the
    // remote was not asked again.
    EXPECT_TRUE(initialized.SameAs(manager.Initialize()));
    EXPECT_EQ(remote->asked, std::vector<std::string>{"enemy_strategy"});

    EXPECT_EQ(manager.data, LevelManager::Data{});
    EXPECT_EQ(manager.data.level, 1);
    EXPECT_TRUE(manager.data.healthBarOn);
    const auto& first = manager.GetEnemyStrategy(0);
    // Addresses are compared, not values: the result must refer to the manager's own list entry.
    // Index 0 stands for the current level, here 1, so 0 and 1 give the same entry.
    EXPECT_EQ(&first, &manager.enemyConfig.LevelEnenyStrategys.front());
    EXPECT_EQ(&first, &manager.GetEnemyStrategy(1));
    EXPECT_EQ(first.Level(), 1);
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());

    EXPECT_EQ(prefs->GetString(LevelManager::Key), "") << "nothing is written until the game saves";
    manager.Save();
    // The key is spelled out instead of using LevelManager::Key, so a change of that constant,
    // which would orphan existing saves, fails here.
    EXPECT_EQ(prefs->GetString("dataLevel"), kFreshRecord);
}

TEST_F(LevelManagerTest, TheSavedRecordRoundTripsAndTheGameSavesItAfterTheDataRecord) {
    auto manager = Loaded();
    // Every field differs from its default, so one that is dropped while saving or loading shows
    // up. The values also lie within the accepted ranges, or the reload would correct them.
    manager->data = {.weaponLevel = 3, .booster = 2, .level = 17, .map = 4, .healthBarOn = false,
                     .playerWeapon = 6, .enemyWeapon = 2, .player2 = true};
    // Ownership moves to the locator and the local pointer is null from here on, so later reads go
    // through GetService().
    Karvo::Manager::ServiceLocator::AddService(std::shared_ptr<LevelManager>(std::move(manager)));
    Karvo::Manager::ServiceLocator::SaveGame();
    EXPECT_EQ(prefs->GetString("dataLevel"),
              R"({"weaponLevel":3,"booster":2,"level":17,"map":4,"healthBarOn":false,"playerWeapon":6,"enemyWeapon":2,"player2":true})");

    auto relaunched = Loaded();
    EXPECT_EQ(relaunched->data, Karvo::Manager::ServiceLocator::GetService<LevelManager>()->data);
    EXPECT_EQ(relaunched->GetEnemyStrategy(0).Level(), 17);
}

// The game's two records are one state of the game: saved in one transaction (one commit, so one
// sync to disk), never the data record without the level record.
TEST_F(LevelManagerTest, TheGameSavesBothRecordsInOneCommit) {
    auto data = std::make_shared<Karvo::Manager::DataManager>(store);
    data->data.coin = 4321;
    Karvo::Manager::ServiceLocator::AddService(data);
    auto levels = Loaded();
    levels->data.level = 12;
    Karvo::Manager::ServiceLocator::AddService(std::shared_ptr<LevelManager>(std::move(levels)));
    int commits = 0;
    // SQLite calls the hook once for each commit. Returning 0 lets the commit proceed; any other
    // value would turn it into a rollback.
    sqlite3_commit_hook(
        prefs->connection(),
        [](void* count) {
            ++*static_cast<int*>(count);
            return 0;
        },
        &commits);
    Karvo::Manager::ServiceLocator::SaveGame();
    // The connection belongs to the fixture and outlives this local counter, so the hook has to go
    // before the test returns.
    sqlite3_commit_hook(prefs->connection(), nullptr, nullptr);
    EXPECT_EQ(commits, 1);
    EXPECT_NE(prefs->GetString("dataGame").find("\"coin\":4321"), std::string::npos);
    EXPECT_EQ(Loaded()->data.level, 12);
}

TEST_F(LevelManagerTest, TheLastLevelIsPlayedAgainAndOutOfRangeRecordsAreBroughtBack) {
    // Each bad field costs one warning and is corrected on its own: level 31 becomes 30 and map 9
    // becomes 0, hence two warnings. A level of the wrong type falls back to 1 with one warning.
    struct Case {
        const char* stored;
        std::int32_t level;
        std::int32_t map;
        std::int32_t playerWeapon;
        std::size_t warnings;
    };
    for (const Case& c : {
             Case{R"({"level":30})", 30, 0, 0, 0},
             Case{R"({"level":31,"map":9})", 30, 0, 0, 2},
             Case{R"({"level":0,"playerWeapon":7})", 1, 0, 0, 2},
             Case{R"({"level":-4,"map":-1,"playerWeapon":-1,"enemyWeapon":12})", 1, 0, 0, 4},
             Case{R"({"level":"ten"})", 1, 0, 0, 1},
         }) {
        prefs->SetString(LevelManager::Key, c.stored);
        // Dropping the previous row's lines makes the warning count belong to this row alone.
        log.Clear();
        auto manager = Loaded();
        EXPECT_EQ(manager->data.level, c.level) << c.stored;
        EXPECT_EQ(manager->data.map, c.map) << c.stored;
        EXPECT_EQ(manager->data.playerWeapon, c.playerWeapon) << c.stored;
        EXPECT_EQ(manager->data.enemyWeapon, 0) << c.stored;
        EXPECT_EQ(log.Lines(LogLevel::Warning).size(), c.warnings) << c.stored;
        // Levels count from 1 and the list from 0, so level 30 is element 29.
        EXPECT_EQ(&manager->GetEnemyStrategy(0), &manager->enemyConfig.LevelEnenyStrategys[c.level - 1]) << c.stored;
    }
    auto manager = Loaded();
    // One past the last level and one below zero; 0 itself is valid because it means the current
    // level.
    EXPECT_THROW((void)manager->GetEnemyStrategy(31), Runtime::Error);
    EXPECT_THROW((void)manager->GetEnemyStrategy(-1), Runtime::Error);
}

TEST_F(LevelManagerTest, ARemoteStrategyThatDiffersFromThePackagedOneIsUsed) {
    // All 30 entries say level 9, yet the lookup for level 1 succeeds: an entry is found by its
    // position, not by the number inside it.
    remote->strategy = Levels(30, R"({"level": 9, "mode": "boss", "boss_weapon": 2, "boss_hp": 777})");
    auto manager = Loaded();
    EXPECT_EQ(manager->GetEnemyStrategy(0).BossHP(), 777);
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

/// One level object with `count` members (all but the first unknown): a 1 MB document of keys.
std::string ManyMembers(std::size_t count) {
    // The mode is the first member, so the loop starts at 1: a count of 3 adds only k1 and k2.
    std::string level = R"({"mode": "duel")";
    for (std::size_t i = 1; i < count; ++i) {
        level += ",\"k" + std::to_string(i) + "\":0";
    }
    return R"({"levels": [)" + level + "}]}";
}

TEST_F(LevelManagerTest, AnUnusableRemoteStrategyGivesWayToThePackagedOneWithOneErrorLine) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
        const char* why;
    };
    const std::string duel = R"({"mode": "duel", "enemies": [1], "hps": [50]})";
    for (const Case& c : {
             // Each row expects the message of one particular rule. The seven-entry lists have
             // equal lengths, so only the limit of 6 can reject them. The 90000 keys are also
             // unknown and sit in a single level, so the member limit has to be noticed before
             // those other errors.
             Case{"unknown member", Levels(30, R"({"mode": "duel", "enemies": [1], "hps": [50], "speed": 2})"), "unknown member"},
             Case{"not json", std::string("{\"levels\": [ oops"), "not valid JSON"},
             Case{"too few levels", Levels(29, duel), "holds 29 levels"},
             Case{"mismatched lists", Levels(30, R"({"mode": "duel", "enemies": [1, 1], "hps": [50]})"), "\"hps\" has 1"},
             Case{"seven kinds", Levels(30, R"({"mode": "duel", "enemies": [1,1,1,1,1,1,1], "hps": [1,1,1,1,1,1,1]})"),
                  "more than 6"},
             Case{"empty text", std::string(), "not valid JSON"},
             Case{"nested 80000 deep", "{\"levels\": " + std::string(80000, '[') + std::string(80000, ']') + "}",
                  "nested deeper than 64 levels"},
             Case{"90000 keys in 1 MB", ManyMembers(90000), "more than 10000 members"},
             Case{"a key twice", Levels(30, R"({"mode": "duel", "enemies": [1], "hps": [50], "hps": [50]})"),
                  "appears twice"},
             Case{"no such key", std::nullopt, "was not present"},
         }) {
        remote->strategy = c.text;
        log.Clear();
        auto manager = Loaded();
        const auto errors = log.Lines(LogLevel::Error);
        // Stops the test on a wrong count, because the checks below read errors[0].
        ASSERT_EQ(errors.size(), 1U) << c.name;
        EXPECT_NE(errors[0].find(c.why), std::string::npos) << c.name << ": " << errors[0];
        EXPECT_NE(errors[0].find("using the packaged Configs/enemy_strategy"), std::string::npos) << errors[0];
        EXPECT_LT(errors[0].size(), 400U) << "an excerpt, never the document";
        EXPECT_EQ(manager->enemyConfig.LevelEnenyStrategys.size(), 30U) << c.name;
        EXPECT_EQ(manager->GetEnemyStrategy(1).Enemies(), std::vector<std::int32_t>({1, 0, 0, 0, 0, 0})) << c.name;
    }
}

TEST_F(LevelManagerTest, ABrokenPackagedStrategyFailsStartUp) {
    TempDir content;
    std::filesystem::create_directories(content.path() / "Configs");
    // With the root in an empty directory there is no good packaged copy to fall back on.
    Runtime::Resources::SetContentRoot(content.path().string());
    struct Case {
        const char* name;
        std::optional<std::string> file;
        const char* why;
    };
    for (const Case& c : {
             Case{"broken", std::string(R"({"levels": [{"mode": "duel", "wave": 1}]})"), "unknown member"},
             Case{"short", Levels(3, R"({"mode": "duel", "enemies": [1], "hps": [5]})"), "holds 3 levels"},
             Case{"missing", std::nullopt, "is missing"},
         }) {
        // Removing a file that does not exist is not an error, so the first pass is fine; later it
        // keeps the "missing" row from finding the "short" row's file.
        std::filesystem::remove(content.File("Configs/enemy_strategy.json"));
        if (c.file) {
            WriteFile(content.File("Configs/enemy_strategy.json"), *c.file);
        }
        // The remote configuration answers the packaged text as its default.
        remote->strategy = c.file.value_or("");
        LevelManager manager(store, remote);
        Quill::Task<bool> initialized = manager.Initialize();
        // The failure is held in the task instead of being thrown by Initialize(); Result() below
        // rethrows it with its message.
        ASSERT_TRUE(initialized.IsFaulted()) << c.name;
        try {
            (void)initialized.Result();
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("the packaged enemy strategy Configs/enemy_strategy"), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

} // namespace
} // namespace KarvoTest
