/*
 * Tests what a weapon does on contact: damage, sound, spark, knock-back and the turn back upright
 * after a clash. Fighters and weapons are built bare from scene objects, and Touch hands a made-up
 * collision straight to the weapon; the last test alone lets physics produce the contact. Damage
 * arrives in FighterBody::hits through the creature's hook, sparks in the RecordingSpark on the
 * weapon that hit, and sounds in the fixture's audio recorder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/entities/i_spark_emitter.h"
#include "game/entities/weapon.h"
#include "game/manager/audio_manager.h"
#include "game/manager/data_manager.h"
#include "game/manager/level_manager.h"
#include "game/manager/service_locator.h"
#include "game/ragdoll/ragdoll_creature.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "services/default_data_manager.h"
#include "services/i_audio_manager.h"
#include "services/service_locator.h"
#include "tests/game/weapon_services_fixture.h"
#include "tests/support/physics_fixture.h"

namespace KarvoTest {
namespace {

using Engine::Entities::FactionType;
using Engine::Entities::Weapon;
using Engine::Entities::WeaponType;
using Karvo::Manager::AudioManager;
using Karvo::Manager::LevelManager;
using RagdollCreatures::RagdollCreature;
using RagdollCreatures::RagdollLimb;
using Runtime::Vector2;

class RecordingSpark : public Engine::Entities::ISparkEmitter {
public:
    std::vector<Vector2> points;
    void PlayAt(Vector2 point) override { points.push_back(point); }
};

/// A two-limb body whose torso is the flagged centre; the hook records every damage.
struct FighterBody {
    RagdollCreature* creature = nullptr;
    RagdollLimb* torso = nullptr;
    RagdollLimb* arm = nullptr;
    std::vector<float> hits;
};

class WeaponHitTest : public WeaponServicesTest {
protected:

    // The position is in world space although the limb hangs under a parent: a body rooted at x 5
    // can have its torso at x -2.
    RagdollLimb& Limb(const std::string& name, Vector2 position, Runtime::Transform& parent) {
        Runtime::GameObject& o = scene().CreateGameObject(name, &parent);
        o.transform().SetPosition(position);
        // A mass of one makes an impulse equal to the velocity change it causes, which
        // OnlyTheOtherSideIsHurt relies on when it compares velocity with kKnockBackImpulse
        // directly.
        o.AddComponent<Runtime::Rigidbody2D>().SetMass(1.0F);
        o.AddComponent<Runtime::BoxCollider2D>().SetSize({0.4F, 0.4F});
        return o.AddComponent<RagdollLimb>();
    }

    /// A body rooted at `root` with its centre limb at `centre`.
    std::unique_ptr<FighterBody> MakeBody(FactionType faction, Vector2 root, Vector2 centre) {
        auto body = std::make_unique<FighterBody>();
        Runtime::GameObject& o = scene().CreateGameObject("Fighter");
        o.transform().SetPosition(root);
        body->torso = &Limb("Torso", centre, o.transform());
        body->torso->isCenterOfRagdoll = true;
        body->arm = &Limb("Arm", centre + Vector2{0.6F, 0.0F}, o.transform());
        body->creature = &o.AddComponent<RagdollCreature>();
        body->creature->SetFaction(faction);
        // The hook keeps a bare pointer to the heap object, whose address stays the same when the
        // unique_ptr is returned. The caller has to hold on to the body for as long as the
        // creature can still take damage.
        FighterBody* raw = body.get();
        body->creature->onTakenDamage = [raw](float value) { raw->hits.push_back(value); };
        return body;
    }

    // Leaves damage and rules at their defaults, which the physics test counts on for a hit of
    // 1.0. Each call also redirects the fixture's spark to the new weapon's emitter.
    Weapon& MakeWeapon(const FighterBody& holder, Vector2 position) {
        Runtime::GameObject& o = scene().CreateGameObject("Weapon");
        o.transform().SetPosition(position);
        o.AddComponent<Runtime::Rigidbody2D>();
        o.AddComponent<Runtime::BoxCollider2D>().SetSize({0.2F, 1.0F});
        auto& weapon = o.AddComponent<Weapon>();
        weapon.type = WeaponType::Boxer;
        weapon.creature = holder.creature;
        weapon.soundHit = AudioManager::Punch;
        spark = &o.AddComponent<RecordingSpark>();
        weapon.spikeParticle = spark;
        return weapon;
    }

    /// Delivers a contact begin of `weapon` with `other`, with one point at `point` or none.
    static void Touch(Weapon& weapon, Runtime::Collider2D& other, const Vector2* point) {
        Runtime::Collision2D c;
        // Seen from the weapon: collider is the thing touched and otherCollider is the weapon's
        // own.
        c.collider = &other;
        c.otherCollider = weapon.myCollider.get();
        c.rigidbody = other.attachedRigidbody();
        c.otherRigidbody = weapon.myRigidbody.get();
        if (point != nullptr) {
            c.contactCount = 1;
            c.contacts[0].point = *point;
            c.contacts[0].collider = &other;
            c.contacts[0].otherCollider = c.otherCollider;
        }
        weapon.OnCollisionEnter2D(c);
    }

    RecordingSpark* spark = nullptr;
};

// In the campaign the expected damage is damage + (level - 1): 2.0 at level 3 gives 4.0, where
// multiplying would give 6.0, and level 1 adds nothing. In Vesus mode the saved level is ignored,
// so 2.5 at level 5 stays 2.5.
TEST_F(WeaponHitTest, DamageAddsTheSavedLevelAboveOneOnlyInTheCampaign) {
    struct Case {
        LevelManager::GameMode mode;
        float damage;
        std::int32_t level;
        float expected;
    };
    const std::vector<Case> cases{
        {LevelManager::GameMode::Campaign, 1.0F, 3, 3.0F}, {LevelManager::GameMode::Campaign, 1.0F, 1, 1.0F},
        {LevelManager::GameMode::Campaign, 2.0F, 3, 4.0F}, // a bonus per level, not a multiple
        {LevelManager::GameMode::Vesus, 1.0F, 3, 1.0F},    {LevelManager::GameMode::Vesus, 2.5F, 5, 2.5F},
    };
    auto attacker = MakeBody(FactionType::Ally, {0.0F, 0.0F}, {0.0F, 0.0F});
    auto victim = MakeBody(FactionType::Enemy, {3.0F, 0.0F}, {3.0F, 0.0F});
    Weapon& weapon = MakeWeapon(*attacker, {1.5F, 0.0F});
    const Vector2 point{2.8F, 0.1F};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        weapon.rules = c.mode == LevelManager::GameMode::Campaign ? Engine::Entities::MatchRules::Campaign(dataManager)
                                                                  : Engine::Entities::MatchRules::Versus();
        // Written after the rules are built, so the cases pass only if the level is read from the
        // data manager at the time of the hit and not copied earlier.
        dataManager->data.boxerLevel = c.level;
        weapon.damage = c.damage;
        // Only the hits are cleared per case; sounds and sparks pile up and are compared after the
        // loop, one per case.
        victim->hits.clear();
        Touch(weapon, *victim->torso->collider, &point);
        ASSERT_EQ(victim->hits.size(), 1U);
        EXPECT_FLOAT_EQ(victim->hits[0], c.expected);
    }
    EXPECT_EQ(audio->sounds, std::vector<int>(cases.size(), AudioManager::Punch));
    EXPECT_EQ(spark->points, std::vector<Vector2>(cases.size(), point)) << "spark at the reported point";
}

TEST_F(WeaponHitTest, OnlyTheOtherSideIsHurt) {
    struct Case {
        FactionType holder;
        FactionType victim;
        bool hurts;
    };
    const std::vector<Case> cases{{FactionType::Ally, FactionType::Enemy, true},
                                  {FactionType::Enemy, FactionType::Ally, true},
                                  {FactionType::Ally, FactionType::Ally, false},
                                  {FactionType::Enemy, FactionType::Enemy, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.holder) * 10 + static_cast<int>(c.victim));
        auto attacker = MakeBody(c.holder, {0.0F, 0.0F}, {0.0F, 0.0F});
        auto victim = MakeBody(c.victim, {3.0F, 0.0F}, {3.0F, 0.0F});
        Weapon& weapon = MakeWeapon(*attacker, {1.5F, 0.0F});
        // A known upward speed tells the outcomes apart: a hurt victim ends with the sideways
        // impulse alone, as the old velocity is dropped, while a spared one keeps 4.0.
        victim->torso->rigidbody->SetVelocity({0.0F, 4.0F});
        // The audio recorder outlives the pass and has to be emptied; the spark is new with each
        // weapon.
        audio->sounds.clear();
        const Vector2 point{2.8F, 0.0F};
        // The arm is touched but the torso's velocity is checked: knock-back goes to the centre
        // limb even when another limb was struck.
        Touch(weapon, *victim->arm->collider, &point);
        EXPECT_EQ(victim->hits.size(), c.hurts ? 1U : 0U);
        EXPECT_EQ(audio->sounds.size(), c.hurts ? 1U : 0U);
        EXPECT_EQ(spark->points.size(), c.hurts ? 1U : 0U);
        const Vector2 expected = c.hurts ? Vector2{Weapon::kKnockBackImpulse, 0.0F} : Vector2{0.0F, 4.0F};
        EXPECT_NEAR(victim->torso->rigidbody->velocity().x, expected.x, 1e-3F);
        EXPECT_NEAR(victim->torso->rigidbody->velocity().y, expected.y, 1e-3F);
        EXPECT_TRUE(attacker->hits.empty());
    }
}

// The victim is marked dead before the first contact, which must then do nothing but switch off
// collision between the weapon and that one limb. The torso was not touched, so its pair with the
// weapon still collides.
TEST_F(WeaponHitTest, ADeadFightersLimbTakesNothingAndPassesThroughFromThenOn) {
    auto attacker = MakeBody(FactionType::Ally, {0.0F, 0.0F}, {0.0F, 0.0F});
    auto victim = MakeBody(FactionType::Enemy, {3.0F, 0.0F}, {3.0F, 0.0F});
    Weapon& weapon = MakeWeapon(*attacker, {1.5F, 0.0F});
    victim->creature->isDead = true;
    victim->torso->rigidbody->SetVelocity({1.0F, 2.0F});
    const Vector2 point{2.8F, 0.0F};
    Touch(weapon, *victim->arm->collider, &point);
    EXPECT_TRUE(victim->hits.empty());
    EXPECT_TRUE(audio->sounds.empty());
    EXPECT_TRUE(spark->points.empty());
    EXPECT_FLOAT_EQ(victim->torso->rigidbody->velocity().x, 1.0F) << "no knock-back";
    EXPECT_TRUE(Runtime::Physics2D::GetIgnoreCollision(weapon.myCollider, victim->arm->collider));
    EXPECT_FALSE(Runtime::Physics2D::GetIgnoreCollision(weapon.myCollider, victim->torso->collider))
        << "only the touched limb";
}

// The push is horizontal and of full strength, with only its sign taken from the positions: a
// victim at {0.1, 8.0} is almost overhead yet gets the whole impulse to the right. Exactly
// overhead or below gives sign 0, so the victim just loses its old velocity.
TEST_F(WeaponHitTest, KnockBackPushesAwayFromTheHolderAndNotSidewaysWhenStraightAbove) {
    struct Case {
        const char* name;
        Vector2 victimRoot;
        Vector2 victimCentre;
        float sign;
    };
    // The holder's root and centre are both at the origin.
    const std::vector<Case> cases{
        {"right", {3.0F, 0.0F}, {3.0F, 0.0F}, 1.0F},
        {"left and higher", {-3.0F, 2.0F}, {-3.0F, 2.0F}, -1.0F},
        {"straight above", {0.0F, 4.0F}, {0.0F, 4.0F}, 0.0F},
        {"straight below", {0.0F, -4.0F}, {0.0F, -4.0F}, 0.0F},
        {"nearly above, right", {0.1F, 8.0F}, {0.1F, 8.0F}, 1.0F},
        // The root stays at the spawn point; the centre is where the fighter is now.
        {"walked past the holder", {5.0F, 0.0F}, {-2.0F, 0.0F}, -1.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto attacker = MakeBody(FactionType::Ally, {0.0F, 0.0F}, {0.0F, 0.0F});
        auto victim = MakeBody(FactionType::Enemy, c.victimRoot, c.victimCentre);
        Weapon& weapon = MakeWeapon(*attacker, {0.5F, 0.0F});
        // Non-zero on both axes, so a push added to the old motion would miss the expected x by 7
        // and y by 9.
        victim->torso->rigidbody->SetVelocity({-7.0F, 9.0F});
        Touch(weapon, *victim->torso->collider, nullptr);
        ASSERT_EQ(victim->hits.size(), 1U);
        const Vector2 v = victim->torso->rigidbody->velocity();
        EXPECT_NEAR(v.x, c.sign * Weapon::kKnockBackImpulse / victim->torso->rigidbody->mass(), 1e-3F);
        EXPECT_NEAR(v.y, 0.0F, 1e-3F) << "the old velocity is dropped";
        EXPECT_TRUE(spark->points.empty()) << "a contact without points plays no spark";
    }
    EXPECT_FLOAT_EQ(Engine::Entities::KnockBackSign({0.0F, 0.0F}, {0.0F, 3.0F}), 0.0F);
    EXPECT_FLOAT_EQ(Engine::Entities::KnockBackSign({1.0F, 1.0F}, {1.0F, 1.0F}), 0.0F);
}

// The turn takes the shortest way to upright, whatever the number of full turns: 350 counts as -10
// and turns forward, 730 counts as 10 and turns back. It happens between allies too; the clang and
// the spark need opposing sides.
TEST_F(WeaponHitTest, ClashingWeaponsTurnBackTowardUprightAndOnlyRivalsSpark) {
    struct Case {
        FactionType rivalSide;
        float rotation;
        float turn; // sign of the angular velocity after one step
        bool clang;
    };
    // 350 degrees is 10 degrees short of upright: the torque turns it forward, not 350 back.
    const std::vector<Case> cases{{FactionType::Enemy, 30.0F, -1.0F, true},
                                  {FactionType::Ally, 30.0F, -1.0F, false},
                                  {FactionType::Ally, -40.0F, 1.0F, false},
                                  {FactionType::Enemy, 350.0F, 1.0F, true},
                                  {FactionType::Enemy, 730.0F, -1.0F, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        // The weapons are 10 units apart and the bodies 5 below them, so the short physics run
        // adds no contact between the weapons to the one delivered by Touch.
        auto holder = MakeBody(FactionType::Ally, {0.0F, -5.0F}, {0.0F, -5.0F});
        auto rival = MakeBody(c.rivalSide, {10.0F, -5.0F}, {10.0F, -5.0F});
        Weapon& weapon = MakeWeapon(*holder, {0.0F, 0.0F});
        Weapon& other = MakeWeapon(*rival, {10.0F, 0.0F});
        // The second MakeWeapon has moved the spark field to the rival's emitter. The cast holds
        // because MakeWeapon attaches a RecordingSpark to each weapon.
        auto* ownSpark = static_cast<RecordingSpark*>(weapon.spikeParticle.get());
        weapon.myRigidbody->SetRotation(c.rotation);
        audio->sounds.clear();
        const Vector2 point{5.0F, 0.5F};
        Touch(weapon, *other.myCollider, &point);
        EXPECT_EQ(audio->sounds, c.clang ? std::vector<int>{AudioManager::Collider} : std::vector<int>{});
        EXPECT_EQ(ownSpark->points.size(), c.clang ? 1U : 0U);
        RunSeconds(0.05);
        EXPECT_GT(weapon.myRigidbody->angularVelocity() * c.turn, 0.0F);
        // The next case places its weapons at the same two spots and steps physics, so these have
        // to go first.
        Runtime::Destroy(weapon.gameObject());
        Runtime::Destroy(other.gameObject());
    }
}

// The weapon's front face starts at 1.1 and the torso's near face is at 2.8, so at 10 units a
// second they meet after about 0.17 s, well inside the half second. The first entries are checked
// because repeated contacts may add more.
TEST_F(WeaponHitTest, AHitThroughThePhysicsStepReachesTheHook) {
    auto attacker = MakeBody(FactionType::Ally, {0.0F, 0.0F}, {0.0F, 0.0F});
    auto victim = MakeBody(FactionType::Enemy, {3.0F, 0.0F}, {3.0F, 0.0F});
    Weapon& weapon = MakeWeapon(*attacker, {1.0F, 0.0F});
    weapon.myRigidbody->SetVelocity({10.0F, 0.0F});
    RunSeconds(0.5);
    ASSERT_FALSE(victim->hits.empty());
    EXPECT_FLOAT_EQ(victim->hits[0], 1.0F);
    ASSERT_FALSE(spark->points.empty());
    EXPECT_NEAR(spark->points[0].x, 2.8F, 0.15F) << "at the torso's near face";
}

} // namespace
} // namespace KarvoTest
