/*
 * Drives a ragdoll fighter through equipping, hits, death, steering and booster events, and checks
 * what reaches its health, stun, arm IK, locomotion and weapons. Most tests build a fighter, equip
 * it with SetWeapon, run a frame, then call HitMe or Kill and read the results. Several fixture
 * parts keep lists of the calls they received, so the tests can check order and count as well as
 * final state. Tests that need events register the bus before making fighters, and the last one
 * runs without it.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/entities/ragdoll.h"
#include "game/match/event_manager.h"
#include "runtime/core/scene.h"
#include "tests/game/fighter_fixture.h"

namespace KarvoTest {
namespace {

using Engine::Entities::FactionType;
using Engine::Entities::WeaponType;
using Engine::Manager::EventManager;
using Engine::Manager::MyEventID;
using Karvo::Manager::LevelManager;

class RagdollTest : public FighterTest {
protected:
    /// Registers the event bus, as start-up does.
    EventManager& RegisterEvents() {
        // Called before MakeFighter in each test that uses it, so a bus is there for the fighters
        // to listen on. A second call would replace the bus, and the returned reference lasts only
        // as long as the old one is held.
        events = std::make_shared<EventManager>();
        Karvo::Manager::ServiceLocator::AddService(events);
        return *events;
    }

    std::shared_ptr<EventManager> events;
};

TEST_F(RagdollTest, RandomEquipsEveryRealKindAndShowsOnlyIt) {
    Fighter f = MakeFighter(FactionType::Ally);
    std::set<WeaponType> drawn;
    // If the six kinds are equally likely, one given kind is missed in 300 draws with a chance of
    // (5/6)^300, about 2 in 10^24, so the count check below does not fail by bad luck.
    for (int i = 0; i < 300; ++i) {
        const WeaponType type = f.ragdoll->SetWeapon(WeaponType::Random, 0.0F);
        // SetWeapon returns the kind it settled on, not the request. The test stops here on Random
        // because the lines below look up a weapon by that kind.
        ASSERT_NE(type, WeaponType::Random);
        drawn.insert(type);
        EXPECT_EQ(f.ragdoll->Weapon(), &f.WeaponOf(type));
        // Checks the whole set each time, so a weapon left showing from the previous draw is
        // caught.
        for (Engine::Entities::Weapon* weapon : f.weapons) {
            EXPECT_EQ(weapon->gameObject().activeSelf(), weapon == &f.WeaponOf(type));
        }
    }
    EXPECT_EQ(drawn.size(), 6U) << "Boxer to Axe are all drawn";
}

TEST_F(RagdollTest, TheArmAimsAtTheMainPartTheWeaponOrNothingForTheBall) {
    Fighter f = MakeFighter(FactionType::Ally);
    struct Case {
        WeaponType type;
        Runtime::GameObject* aim;
    };
    // The sword is aimed by its blade, a separate object, while the axe is aimed by its own
    // object. The ball has nothing to aim, so null is expected.
    const std::vector<Case> cases{
        {WeaponType::Soccer, nullptr},
        {WeaponType::Sword, &f.swordBlade->gameObject()},
        {WeaponType::Axe, &f.WeaponOf(WeaponType::Axe).gameObject()},
    };
    for (const Case& c : cases) {
        f.ragdoll->SetWeapon(c.type, 0.0F);
        // Calling back() on an empty vector is undefined, so the test must stop here if equipping
        // added no chain. The last entry belongs to the equip just made.
        ASSERT_FALSE(f.limbIK->chains.empty());
        const auto chain = f.limbIK->chains.back();
        EXPECT_EQ(chain.weapon, c.aim) << static_cast<int>(c.type);
        EXPECT_EQ(chain.lower, f.ragdoll->lowerArmR.get()) << "always the right arm";
        EXPECT_EQ(chain.upper, f.ragdoll->UpperArmR.get());
        EXPECT_EQ(f.locomotion->equipped.back(), &f.WeaponOf(c.type)) << "the locomotion takes the new weapon's boot";
    }
    EXPECT_THROW(f.ragdoll->SetWeapon(static_cast<WeaponType>(7), 0.0F), Runtime::Error);
}

TEST_F(RagdollTest, MaximumHealthFromModeSavedLevelAndExplicitHp) {
    struct Case {
        LevelManager::GameMode mode;
        WeaponType type;
        int savedLevel;
        float hpArgument;
        float expected;
    };
    // In Campaign each level above the first adds 5 to a base of 100: level 4 gives 100 + 3 * 5 =
    // 115, and level 3 gives 110. Versus ignores the saved level. An hp argument of 0 means the
    // maximum is worked out; any other value here replaces it, whether higher (250) or lower (40).
    const std::vector<Case> cases{
        {LevelManager::GameMode::Campaign, WeaponType::Boxer, 1, 0.0F, 100.0F},
        {LevelManager::GameMode::Campaign, WeaponType::Boxer, 4, 0.0F, 115.0F},
        {LevelManager::GameMode::Campaign, WeaponType::Spear, 3, 0.0F, 110.0F},
        {LevelManager::GameMode::Vesus, WeaponType::Boxer, 4, 0.0F, 100.0F},
        {LevelManager::GameMode::Campaign, WeaponType::Boxer, 4, 250.0F, 250.0F},
        {LevelManager::GameMode::Vesus, WeaponType::Boxer, 4, 40.0F, 40.0F},
    };
    for (const Case& c : cases) {
        Fighter f = MakeFighter(FactionType::Enemy);
        // The rules are set before the saved level is written below, so the expected values hold
        // only if the level is read when the weapon is equipped.
        f.ragdoll->SetMatchRules(c.mode == LevelManager::GameMode::Campaign
                                     ? Engine::Entities::MatchRules::Campaign(dataManager)
                                     : Engine::Entities::MatchRules::Versus());
        auto& data = dataManager->data;
        // The data manager is shared by all cases, so levels from the previous case are cleared
        // first.
        data = {};
        // Only the equipped kind's field moves, so reading the wrong field shows.
        Engine::Entities::Weapon::SetLevel(c.type, c.savedLevel, data);
        f.ragdoll->SetWeapon(c.type, c.hpArgument);
        EXPECT_FLOAT_EQ(f.health->GetMaxHealth(), c.expected)
            << "mode " << static_cast<int>(c.mode) << " type " << static_cast<int>(c.type) << " level " << c.savedLevel
            << " hp " << c.hpArgument;
    }
}

TEST_F(RagdollTest, ReEquippingKeepsTheDamageTaken) {
    Fighter f = MakeFighter(FactionType::Ally);
    f.ragdoll->SetWeapon(WeaponType::Boxer, 0.0F);
    f.ragdoll->HitMe(30.0F);
    // The damage is carried over, not the remaining health: 30 taken from a new maximum of 120
    // leaves 90, where keeping the old value would give 70.
    f.WeaponOf(WeaponType::Lancer).hp = 120.0F;
    f.ragdoll->SetWeapon(WeaponType::Lancer, 0.0F);
    EXPECT_FLOAT_EQ(f.health->Value(), 90.0F);
}

TEST_F(RagdollTest, AHitWhileImmortalStillStunsAndEntersTheHitState) {
    Fighter f = MakeFighter(FactionType::Ally);
    f.ragdoll->SetWeapon(WeaponType::Sword, 0.0F);
    engine->RunFrame();
    f.ragdoll->SetImmortal();
    f.ragdoll->HitMe(40.0F);
    EXPECT_FLOAT_EQ(f.health->takenDamage(), 0.0F);
    EXPECT_TRUE(f.stun->isStun());
    EXPECT_EQ(f.limbIK->activeCalls, std::vector<bool>{false});
    EXPECT_TRUE(f.ragdoll->IsHitted());

    // The second hit lands 1 s after the first and the check comes at 2.1 s, only 1.1 s after the
    // second. The state has ended, so a later hit does not restart the timer, nor does it switch
    // the IK off again.
    RunSeconds(1.0);
    f.ragdoll->HitMe(1.0F);
    RunSeconds(1.1);
    EXPECT_FALSE(f.ragdoll->IsHitted()) << "the first hit's timer ends the state, 2 s after that hit";
    EXPECT_EQ(f.limbIK->activeCalls, (std::vector<bool>{false, true}));
}

TEST_F(RagdollTest, RunningOutOfHealthReachesOnIncapacitatedAndKillHidesTheWeapon) {
    Fighter f = MakeFighter(FactionType::Enemy);
    f.ragdoll->SetWeapon(WeaponType::Axe, 20.0F);
    engine->RunFrame();
    int incapacitated = 0;
    // Kill runs inside HitMe here, since no frame passes before the checks. The hit of 30 exceeds
    // the 20 health, yet the callback must fire just once.
    f.health->SetOnIncapacitated([&] {
        ++incapacitated;
        f.ragdoll->Kill(false);
    });
    f.ragdoll->HitMe(30.0F);
    EXPECT_EQ(incapacitated, 1);
    EXPECT_FALSE(f.ragdoll->IsAlive());
    EXPECT_FALSE(f.WeaponOf(WeaponType::Axe).gameObject().activeSelf());
    EXPECT_FALSE(f.bar->gameObject().activeSelf());
    EXPECT_TRUE(f.ragdoll->IsHitted()) << "a fatal hit still stuns and marks the hit";
}

TEST_F(RagdollTest, SteeringAndSpawnHandOffsReachControllerAndFollower) {
    Fighter player = MakeFighter(FactionType::Ally, "Player");
    Fighter cpu = MakeFighter(FactionType::Enemy, "Cpu");
    auto* joystick = reinterpret_cast<Joystick*>(player.root); // only passed along, never used
    player.ragdoll->SetJoyStick(joystick);
    cpu.ragdoll->SetPlayer(player.ragdoll);
    cpu.ragdoll->SetjustAppear();
    EXPECT_EQ(player.controller->joysticks, std::vector<Joystick*>{joystick});
    EXPECT_EQ(player.follower->joysticks, std::vector<Joystick*>{joystick});
    EXPECT_EQ(cpu.controller->players, std::vector<Ragdoll*>{player.ragdoll});
    EXPECT_EQ(cpu.follower->players, std::vector<Ragdoll*>{player.ragdoll});
    EXPECT_EQ(cpu.locomotion->justAppear, 1);
    EXPECT_TRUE(player.controller->players.empty());
}

TEST_F(RagdollTest, BoosterEventsChangeOnlyTheAlly) {
    EventManager& bus = RegisterEvents();
    Fighter ally = MakeFighter(FactionType::Ally, "Player");
    Fighter enemy = MakeFighter(FactionType::Enemy, "Enemy");
    for (Fighter* f : {&ally, &enemy}) {
        f->ragdoll->SetWeapon(WeaponType::Boxer, 0.0F);
    }
    engine->RunFrame();
    ally.ragdoll->HitMe(50.0F);
    enemy.ragdoll->HitMe(50.0F);

    bus.DispatcherListener(MyEventID::ActiveBoosterHpPotion);
    bus.DispatcherListener(MyEventID::ActiveBoosterManaPotion);
    EXPECT_TRUE(ally.health->HealthIsFull());
    EXPECT_FLOAT_EQ(enemy.health->Value(), 50.0F);
    EXPECT_TRUE(ally.ragdoll->Weapon()->boosterManaOn());
    EXPECT_FALSE(enemy.ragdoll->Weapon()->boosterManaOn());

    // Turned on directly, because a mana booster that was already off could not show whether the
    // enemy ignored the event.
    enemy.ragdoll->Weapon()->ActiveBoosterMana();
    bus.DispatcherListener(MyEventID::DeactiveBoosterManaPotion);
    EXPECT_FALSE(ally.ragdoll->Weapon()->boosterManaOn());
    EXPECT_TRUE(enemy.ragdoll->Weapon()->boosterManaOn()) << "an enemy ignores the end of the potion too";
}

/// Counts the end-of-potion event.
struct PotionEndProbe {
    int count = 0;
    void OnEnd() { ++count; }
};

TEST_F(RagdollTest, OnlyAnAllysDeathEndsTheManaPotion) {
    EventManager& bus = RegisterEvents();
    PotionEndProbe probe;
    // The count is read back from this local object, so the bus calls it in place and it must
    // outlive every dispatch.
    bus.AddListener(MyEventID::DeactiveBoosterManaPotion, probe, &PotionEndProbe::OnEnd);
    Fighter ally = MakeFighter(FactionType::Ally, "Player");
    Fighter enemy = MakeFighter(FactionType::Enemy, "Enemy");
    ally.ragdoll->SetWeapon(WeaponType::Sword, 0.0F);
    enemy.ragdoll->SetWeapon(WeaponType::Sword, 0.0F);
    engine->RunFrame();
    ally.ragdoll->Weapon()->ActiveBoosterMana();

    // The enemy dies first, while the count is still 0; after the ally's death a wrong event from
    // the enemy would be harder to tell apart.
    enemy.ragdoll->Kill(false);
    EXPECT_EQ(probe.count, 0);
    ally.ragdoll->Kill(false);
    EXPECT_EQ(probe.count, 1);
    EXPECT_FALSE(ally.ragdoll->Weapon()->boosterManaOn()) << "the fighter itself heard it";
}

TEST_F(RagdollTest, ADestroyedFighterLeavesTheBusAndItsTimersDoNothing) {
    EventManager& bus = RegisterEvents();
    Fighter f = MakeFighter(FactionType::Ally);
    f.ragdoll->SetWeapon(WeaponType::Boxer, 0.0F);
    engine->RunFrame();
    // Proves the fighter was listening, so the zero counts after its destruction mean something.
    EXPECT_EQ(bus.ListenerCount(MyEventID::ActiveBoosterHpPotion), 1U);
    f.ragdoll->SetImmortal();
    f.ragdoll->HitMe(10.0F);
    Runtime::Destroy(*f.root);
    engine->RunFrame();
    for (MyEventID id : {MyEventID::ActiveBoosterHpPotion, MyEventID::ActiveBoosterManaPotion,
                         MyEventID::DeactiveBoosterManaPotion}) {
        EXPECT_EQ(bus.ListenerCount(id), 0U) << static_cast<int>(id);
    }
    RunSeconds(3.5); // the hit, stun and immortality timers come due with their owners gone
    bus.DispatcherListener(MyEventID::ActiveBoosterHpPotion);
    EXPECT_FALSE(log.Contains(Runtime::LogLevel::Warning, "destroyed listener"));
}

// An ally is used because its death is what sends the end-of-potion event, which here has no bus
// to go to. Equipping, dying and being destroyed must all leave the error log empty.
TEST_F(RagdollTest, AFighterWorksWithoutAnEventBus) {
    Fighter f = MakeFighter(FactionType::Ally);
    f.ragdoll->SetWeapon(WeaponType::Lancer, 0.0F);
    engine->RunFrame();
    f.ragdoll->Kill(false);
    EXPECT_FALSE(f.ragdoll->IsAlive());
    Runtime::Destroy(*f.root);
    engine->RunFrame();
    EXPECT_TRUE(log.Lines(Runtime::LogLevel::Error).empty());
}

} // namespace
} // namespace KarvoTest
