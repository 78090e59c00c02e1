/*
 * Tests when the campaign spawner sends enemies and which ones it sends, without building real
 * fighters. The fixture makes its level the current one, initialises the spawner and hands it
 * callbacks that report how full the level is and record each requested enemy. The tests change
 * the number alive by hand and run the engine clock. They cover the spawn interval, the pause
 * while the level is full, and the boss that comes once no regular enemy is left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/match/campaign_controller.h"
#include "runtime/core/game_object.h"
#include "tests/game/campaign_match_fixture.h"

namespace KarvoTest {
namespace {

using Engine::Entities::WeaponType;
using Karvo::Controller::CampaignController;
using Karvo::Manager::EnemyStrategy;

/// A level that holds its enemies in a list and says when they are spawned.
class SpawnerTest : public MatchTest {
protected:
    struct Spawn {
        WeaponType weapon;
        float hp;
        bool isBoss;
        bool isDuel;
        long frame;
    };

    CampaignController& MakeSpawner(EnemyStrategy strategy) {
        // The level has to be set before Init, which takes the spawner's enemies from it.
        PlayLevel(std::move(strategy));
        auto& spawner = Runtime::GameObject::Create("Spawner").AddComponent<CampaignController>();
        spawner.Init();
        // The level counts as full at 10 alive. A spawn raises the count, but nothing lowers it
        // except the test itself, which stands in for enemies dying.
        spawner.SetEnemyCountCallback({
            .IsFull = [this] { return alive >= 10; },
            .IsEmpty = [this] { return alive == 0; },
            .CreateNewEnemy =
                [this](WeaponType weapon, float hp, bool isBoss, bool isDuel) {
                    spawns.push_back({weapon, hp, isBoss, isDuel, engine->clock().frameCount});
                    ++alive;
                },
        });
        return spawner;
    }

    std::vector<Spawn> spawns;
    int alive = 0;
};

TEST_F(SpawnerTest, FirstEnemyOnTheSecondFrameThenOneEveryFiveSecondsUntilTheDuelIsSpent) {
    // The two lists run in parallel, indexed by weapon: two Boxers with 30 health, no enemy of the
    // second kind, and one Sword with 50, so three in all.
    CampaignController& spawner = MakeSpawner(EnemyStrategy(1, "duel", 0, 0, {2, 0, 1}, {30, 40, 50}));
    EXPECT_EQ(spawner.GetNumEnemies(), 3);
    RunSeconds(20.0);

    ASSERT_EQ(spawns.size(), 3U);
    EXPECT_EQ(spawns[0].frame, 2) << "the timer starts full: ready on frame 1, spawned on frame 2";
    for (std::size_t k = 1; k < spawns.size(); ++k) {
        const long gap = spawns[k].frame - spawns[k - 1].frame;
        EXPECT_GE(gap, 5 * 60) << "spawn " << k;
        EXPECT_LE(gap, 5 * 60 + 2) << "spawn " << k;
    }
    int boxers = 0;
    // The enemies are tallied by weapon and not by position, so the test does not depend on the
    // order in which the kinds appear.
    for (const Spawn& s : spawns) {
        EXPECT_TRUE(s.isDuel);
        EXPECT_FALSE(s.isBoss);
        ASSERT_TRUE(s.weapon == WeaponType::Boxer || s.weapon == WeaponType::Sword);
        EXPECT_FLOAT_EQ(s.hp, s.weapon == WeaponType::Boxer ? 30.0F : 50.0F);
        boxers += s.weapon == WeaponType::Boxer ? 1 : 0;
    }
    EXPECT_EQ(boxers, 2);
    EXPECT_TRUE(spawner.NoMoreEnemy) << "a duel stops spawning with its last enemy";
    // The counts still show the level's setup after all three have spawned; they are not used up
    // by spawning.
    EXPECT_EQ(spawner.currentEnemies, (std::vector<std::int32_t>{2, 0, 1}));
}

TEST_F(SpawnerTest, AFullLevelPausesTheTimerUntilAnEnemyDies) {
    MakeSpawner(EnemyStrategy(1, "duel", 0, 0, {12}, {10}));
    // Set before the first frame runs, so the spawner finds the level full from its first check
    // on.
    alive = 10;
    RunSeconds(30.0);
    EXPECT_TRUE(spawns.empty()) << "nothing spawns while 10 are alive";

    // Leaves room for one enemy. Its spawn brings the count back to 10, which fills the level
    // again.
    alive = 9;
    const long freed = engine->clock().frameCount;
    RunSeconds(0.1);
    ASSERT_EQ(spawns.size(), 1U) << "the timer did not run on while full: it was still ready";
    EXPECT_LE(spawns[0].frame - freed, 2);
    // Full again at once: the next check waits the whole five seconds after the level has room.
    RunSeconds(10.0);
    EXPECT_EQ(spawns.size(), 1U);
    alive = 5;
    const long roomAgain = engine->clock().frameCount;
    RunSeconds(6.0);
    ASSERT_EQ(spawns.size(), 2U);
    EXPECT_GE(spawns[1].frame - roomAgain, 5 * 60);
}

TEST_F(SpawnerTest, ABossLevelWithoutRegularEnemiesSendsTheBossAtTheFirstCheck) {
    CampaignController& spawner = MakeSpawner(EnemyStrategy(1, "boss", 4, 700, {}, {}));
    // The boss is not part of this number, so a level with nothing but a boss reports zero.
    EXPECT_EQ(spawner.GetNumEnemies(), 0);
    RunSeconds(30.0);
    ASSERT_EQ(spawns.size(), 1U) << "one boss only";
    EXPECT_EQ(spawns[0].frame, 2);
    EXPECT_TRUE(spawns[0].isBoss);
    EXPECT_FALSE(spawns[0].isDuel);
    EXPECT_EQ(spawns[0].weapon, WeaponType::Spear) << "boss_weapon is zero-based";
    EXPECT_FLOAT_EQ(spawns[0].hp, 700.0F);
    EXPECT_TRUE(spawner.NoMoreEnemy);
}

TEST_F(SpawnerTest, TheBossWaitsUntilEveryRegularEnemyIsDown) {
    CampaignController& spawner = MakeSpawner(EnemyStrategy(1, "boss", 0, 300, {0, 2}, {0, 60}));
    // Both regular enemies are out after about 5 s; the checks in the remaining time find two
    // alive and must hold the boss back.
    RunSeconds(20.0);
    ASSERT_EQ(spawns.size(), 2U) << "no boss while regular enemies are alive";
    for (const Spawn& s : spawns) {
        EXPECT_FALSE(s.isBoss);
        EXPECT_FALSE(s.isDuel);
        EXPECT_EQ(s.weapon, WeaponType::Soccer);
        EXPECT_FLOAT_EQ(s.hp, 60.0F);
    }
    EXPECT_FALSE(spawner.NoMoreEnemy) << "the last regular enemy of a boss level keeps the spawner going";

    alive = 0;
    // Just over one interval, enough for the next check to find the level empty and send the boss.
    RunSeconds(5.2);
    ASSERT_EQ(spawns.size(), 3U);
    EXPECT_TRUE(spawns.back().isBoss);
    EXPECT_EQ(spawns.back().weapon, WeaponType::Boxer);
    EXPECT_FLOAT_EQ(spawns.back().hp, 300.0F);
    RunSeconds(20.0);
    EXPECT_EQ(spawns.size(), 3U);
}

} // namespace
} // namespace KarvoTest
