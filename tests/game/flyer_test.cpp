/*
 * Launches projectiles at simple one-limb fighters and checks whom they hurt, how hard they push
 * and when they disappear. Spawn builds a glove from a registered template, the fixture gives it a
 * known speed, and the engine then runs for a set time. Hits come back through each target's
 * onTakenDamage hook, sounds through the recorded audio. Most timings are worked out from distance
 * and speed, so a change to either moves the moments the tests look at.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/prefabs/projectiles.h"
#include "game/entities/flyer.h"
#include "game/manager/audio_manager.h"
#include "game/manager/data_manager.h"
#include "game/manager/level_manager.h"
#include "game/manager/service_locator.h"
#include "game/ragdoll/blink_effect.h"
#include "game/ragdoll/ragdoll_creature.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/physics/circle_collider_2d.h"
#include "runtime/render/sprite_renderer.h"
#include "services/default_data_manager.h"
#include "services/service_locator.h"
#include "tests/game/weapon_services_fixture.h"
#include "tests/support/physics_fixture.h"

namespace KarvoTest {
namespace {

using Engine::Entities::FactionType;
using Engine::Entities::Flyer;
using Engine::Entities::WeaponType;
using Karvo::Manager::AudioManager;
using Karvo::Manager::LevelManager;
using RagdollCreatures::RagdollCreature;
using RagdollCreatures::RagdollLimb;
using Runtime::Vector2;

/// A one-limb fighter body whose hook records when and how hard it was hit.
struct Target {
    RagdollCreature* creature = nullptr;
    RagdollLimb* torso = nullptr;
    std::vector<float> hits;
    std::vector<double> times;
};

class FlyerTest : public WeaponServicesTest {
protected:
    // Spawn finds its template by path, so the projectiles have to be registered before a test
    // launches one.
    FlyerTest() { Karvo::Content::RegisterProjectiles(); }

    // Builds a root with the creature and a child with body, box and limb. The caller has to keep
    // the returned Target for as long as the creature can still be hit.
    std::unique_ptr<Target> MakeTarget(FactionType faction, Vector2 at) {
        auto t = std::make_unique<Target>();
        Runtime::GameObject& root = scene().CreateGameObject("Fighter");
        root.transform().SetPosition(at);
        Runtime::GameObject& o = scene().CreateGameObject("Torso", &root.transform());
        o.transform().SetPosition(at);
        o.AddComponent<Runtime::Rigidbody2D>().SetMass(1.0F);
        o.AddComponent<Runtime::BoxCollider2D>().SetSize({0.4F, 1.0F});
        t->torso = &o.AddComponent<RagdollLimb>();
        t->torso->isCenterOfRagdoll = true;
        t->creature = &root.AddComponent<RagdollCreature>();
        t->creature->SetFaction(faction);
        // The hook holds the bare address of the Target. It is on the heap, so returning the
        // owning pointer does not move it.
        Target* raw = t.get();
        Runtime::GameLoop* e = engine.get();
        t->creature->onTakenDamage = [raw, e](float value) {
            raw->hits.push_back(value);
            raw->times.push_back(e->clock().time);
        };
        return t;
    }

    /// A glove from the real template, flying rightwards along y = 0 from x = 0.
    Flyer& Launch(FactionType faction, float speed = 60.0F, WeaponType type = WeaponType::Boxer, float damage = 1.0F) {
        Flyer* f = Flyer::Spawn(Karvo::Content::kBoxerFlyerPath, {0.0F, 0.0F}, 90.0F, type, faction, damage);
        EXPECT_NE(f, nullptr);
        // Replaces whatever velocity the launch gave, so that arrival times can be calculated: at
        // 60 units/s a target at x = 5 is reached in less than 0.1 s.
        f->GetComponent<Runtime::Rigidbody2D>()->SetVelocity({speed, 0.0F});
        return *f;
    }

    /// Runs until game time `t`.
    void RunTo(double t) {
        // The small margin absorbs rounding in the summed frame times; without it a clock a hair
        // short of t would run one frame too many.
        while (engine->clock().time + 1e-9 < t) {
            engine->RunFrame();
        }
    }

};

TEST_F(FlyerTest, AHitDealsTheThrowersDamageAndKnocksTheVictimAway) {
    struct Case {
        float expected;
    };
    // What the thrower's rules made of the weapon's damage arrives unchanged.
    for (const Case c : {Case{3.0F}, Case{1.0F}}) {
        SCOPED_TRACE(c.expected);
        // The recorder outlives the loop turn, and the count of one punch is meant per case.
        audio->sounds.clear();
        auto victim = MakeTarget(FactionType::Enemy, {5.0F, 0.0F});
        // An upward speed before the hit, so that the check for a vertical speed of zero has
        // something to prove.
        victim->torso->rigidbody->SetVelocity({0.0F, 3.0F});
        // The reference turns false once the flyer is destroyed, where a plain pointer would be
        // left dangling.
        Runtime::Ref<Flyer> glove(&Launch(FactionType::Ally, 60.0F, WeaponType::Boxer, c.expected));
        RunSeconds(0.15);
        // In 0.15 s the glove covers 9 units and passes right through the body, yet it hurts it
        // once.
        ASSERT_EQ(victim->hits.size(), 1U);
        EXPECT_FLOAT_EQ(victim->hits[0], c.expected);
        EXPECT_EQ(audio->Count(AudioManager::Punch), 1);
        const Vector2 v = victim->torso->rigidbody->velocity();
        // The torso has mass 1, so the impulse and the resulting speed are the same number.
        EXPECT_NEAR(v.x, Flyer::kKnockBackImpulse, 1.0F) << "pushed away from the projectile";
        EXPECT_NEAR(v.y, 0.0F, 1e-3F) << "its old velocity dropped";
        ASSERT_TRUE(glove);
        EXPECT_TRUE(glove->isDying) << "a hit starts the fade";
        RunSeconds(1.1);
        EXPECT_FALSE(glove) << "gone a second after the hit";
        // The next case puts a new victim in the same place, and this one would be in the way. Its
        // hook also points to a Target that is freed when the loop turn ends.
        scene().Destroy(victim->creature->gameObject());
    }
}

TEST_F(FlyerTest, ItsOwnSideIsFlownThroughUntouched) {
    auto friendly = MakeTarget(FactionType::Ally, {5.0F, 0.0F});
    friendly->torso->rigidbody->SetVelocity({0.0F, 2.0F});
    Runtime::Ref<Flyer> glove(&Launch(FactionType::Ally));
    RunSeconds(0.5);
    EXPECT_TRUE(friendly->hits.empty());
    EXPECT_TRUE(audio->sounds.empty());
    EXPECT_NEAR(friendly->torso->rigidbody->velocity().x, 0.0F, 1e-3F) << "no knock-back";
    ASSERT_TRUE(glove);
    EXPECT_FALSE(glove->isDying);
    // Half a second at 60 units/s is about 30 units, far beyond the friend at 5.
    EXPECT_GT(glove->transform().position().x, 25.0F) << "it kept flying";
}

TEST_F(FlyerTest, EveryEnemyOnTheWayIsHurtAndTheFirstHitSetsTheEnd) {
    // At 60 units/s the second target is reached half a second after the first.
    auto first = MakeTarget(FactionType::Enemy, {5.0F, 0.0F});
    auto second = MakeTarget(FactionType::Enemy, {35.0F, 0.0F});
    Runtime::Ref<Flyer> glove(&Launch(FactionType::Ally));
    // The second target, 35 units away, is reached after about 0.58 s.
    RunSeconds(0.7);
    ASSERT_EQ(first->times.size(), 1U);
    ASSERT_EQ(second->times.size(), 1U) << "a fading projectile still hurts";
    EXPECT_NEAR(second->times[0] - first->times[0], 0.5, 0.05);
    const double hit = first->times[0];
    // The two looks lie just before and just after one second from the first hit. Had the second
    // hit restarted the time, the glove would still be there at the later one.
    RunTo(hit + 0.95);
    EXPECT_TRUE(glove);
    RunTo(hit + 1.05);
    EXPECT_FALSE(glove) << "removed one second after the first hit";
}

TEST_F(FlyerTest, UnhitItFadesForTwoSecondsAfterTwoOfFlightAndAHitThenShortensTheFade) {
    // Slow enough to reach the target in its fade: the hit leaves one second from the fade's
    // start on the running blink, so it ends at 3 s instead of 4.
    auto late = MakeTarget(FactionType::Enemy, {25.0F, 0.0F});
    // At 10 units/s the target at 25 is reached around 2.5 s, after the fade has begun at 2 s and
    // before the look at 2.95 s.
    Runtime::Ref<Flyer> glove(&Launch(FactionType::Ally, 10.0F));
    RunTo(1.95);
    ASSERT_TRUE(glove);
    EXPECT_FALSE(glove->isDying);
    RunTo(2.05);
    EXPECT_TRUE(glove->isDying);
    ASSERT_NE(glove->blink.get(), nullptr);
    EXPECT_TRUE(glove->blink->isBlinking);
    RunTo(2.95);
    ASSERT_EQ(late->hits.size(), 1U);
    EXPECT_GT(late->times[0], 2.0);
    EXPECT_TRUE(glove);
    RunTo(3.05);
    EXPECT_FALSE(glove);
}

TEST_F(FlyerTest, WithoutABlinkAHitLeavesItFlyingAndItVanishesAtTheEndOfItsLife) {
    auto victim = MakeTarget(FactionType::Enemy, {5.0F, 0.0F});
    // Built by hand instead of from the template, so that it has a body, a trigger and a Flyer but
    // no blink component.
    Runtime::GameObject& o = scene().CreateGameObject("Plain");
    auto& body = o.AddComponent<Runtime::Rigidbody2D>();
    body.SetBodyType(Runtime::RigidbodyType2D::Kinematic);
    auto& shape = o.AddComponent<Runtime::CircleCollider2D>();
    shape.SetRadius(0.6F);
    shape.SetIsTrigger(true);
    auto& plain = o.AddComponent<Flyer>();
    plain.SetFaction(FactionType::Ally);
    // Reaches the victim within a quarter of a second, long before the first look at 1.95 s.
    body.SetVelocity({20.0F, 0.0F});
    Runtime::Ref<Flyer> ref(&plain);
    RunTo(1.95);
    EXPECT_EQ(victim->hits.size(), 1U);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->isDying) << "a hit does not end it";
    RunTo(2.05);
    EXPECT_FALSE(ref) << "gone at once at the end of its life";
}

TEST_F(FlyerTest, ADeadFightersLimbIsIgnoredFromThenOn) {
    auto dead = MakeTarget(FactionType::Enemy, {5.0F, 0.0F});
    // Set before the launch, so the first contact already meets a dead fighter.
    dead->creature->isDead = true;
    Runtime::Ref<Flyer> glove(&Launch(FactionType::Ally));
    RunSeconds(0.3);
    EXPECT_TRUE(dead->hits.empty());
    EXPECT_TRUE(audio->sounds.empty());
    ASSERT_TRUE(glove);
    EXPECT_FALSE(glove->isDying);
    // The pair of colliders is entered as ignored in the physics, so further contact between these
    // two is no longer reported.
    EXPECT_TRUE(Runtime::Physics2D::GetIgnoreCollision(glove->myCollider, dead->torso->collider));
}

TEST_F(FlyerTest, AnUnknownTemplateLaunchesNothingAndSaysSo) {
    // The path in the error line is what tells a maintainer which template was asked for.
    EXPECT_EQ(Flyer::Spawn("Prefabs/Weapons/NoSuchThing", {}, 0.0F, WeaponType::Axe, FactionType::Ally, 1.0F), nullptr);
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "Prefabs/Weapons/NoSuchThing"));
}

} // namespace
} // namespace KarvoTest
