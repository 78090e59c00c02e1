/*
 * Tests the weapon skills on real fighters: flying gloves, spinning sword, dashing lance, swinging
 * spear and thrown axe, and also a bullet launcher and a mirroring component on bare objects. A
 * skill is charged through SetActive or the mana booster, fired through the controller or
 * directly, and then watched as frames run. SkillCases gives one probe per weapon type for the
 * tests that loop over the types; the others sample the state around the moments when a motion
 * should change. Projectiles are scene roots of their own, so they must be gone before a later
 * case counts them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "content/prefabs/fighter.h"
#include "content/prefabs/projectiles.h"
#include "game/controller/auto_flipper.h"
#include "game/controller/fire_axe.h"
#include "game/controller/fire_boxers.h"
#include "game/controller/fire_bullet.h"
#include "game/controller/force_move.h"
#include "game/controller/force_rotate.h"
#include "game/controller/force_rotate_up_down.h"
#include "game/controller/ragdoll_controller.h"
#include "game/entities/flyer.h"
#include "game/entities/ragdoll.h"
#include "game/entities/weapon.h"
#include "game/manager/audio_manager.h"
#include "game/ragdoll/ragdoll_creature.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/fixed_joint_2d.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/physics/rigidbody_2d.h"
#include "runtime/physics/wheel_joint_2d.h"
#include "runtime/render/sprite_renderer.h"
#include "services/service_locator.h"
#include "tests/game/fighter_fixture.h"
#include "tests/game/weapon_services_fixture.h"

namespace KarvoTest {
namespace {

using Engine::Entities::FactionType;
using Engine::Entities::Flyer;
using Engine::Entities::Weapon;
using Engine::Entities::WeaponType;
using Karvo::Content::FighterParts;
using Karvo::Controller::WeaponSkill;
using Runtime::Vector2;

// Folds an angle into [-180, 180), so differences can be compared across the full-turn seam: 350
// gives fmod(530, 360) - 180 = -10. fmod keeps the sign of its input, so -200 first gives -20,
// which is lifted to 340 and ends as 160.
float Wrapped(float degrees) {
    float w = std::fmod(degrees + 180.0F, 360.0F);
    return (w < 0.0F ? w + 360.0F : w) - 180.0F;
}

/// Real fighters from the template on a floor, with the projectile templates and a recording
/// audio service.
class MotionSkillTest : public FighterTest {
protected:
    MotionSkillTest() {
        // The layer table is shared between tests, so it is reset before the ground looks up its
        // layer and again in the destructor.
        Runtime::PhysicsLayers::Reset();
        Runtime::GameObject& g = engine->scenes().activeScene().CreateGameObject("Ground");
        g.layer = Runtime::PhysicsLayers::NameToLayer("Platform");
        g.transform().SetPosition({0.0F, -0.5F});
        g.AddComponent<Runtime::BoxCollider2D>().SetSize({200.0F, 1.0F});
        Karvo::Content::RegisterProjectiles();
        audio = std::make_shared<RecordingAudio>();
        Quill::ServiceLocator::Provide(audio);
        Karvo::Manager::LevelManager::currentMode = Karvo::Manager::LevelManager::GameMode::Vesus;
    }
    ~MotionSkillTest() override {
        Quill::ServiceLocator::Reset();
        Runtime::PhysicsLayers::Reset();
    }

    Runtime::Scene& scene() { return engine->scenes().activeScene(); }

    FighterParts Fighter(WeaponType type, float x = 0.0F, FactionType faction = FactionType::Ally) {
        FighterParts f = Karvo::Content::BuildFighter(nullptr, {x, Karvo::Content::FighterRootHeight()}, faction,
                                                      Runtime::Color::white());
        f.ragdoll->SetWeapon(type, 100.0F);
        return f;
    }

    static WeaponSkill& SkillOf(const FighterParts& f) { return *f.ragdoll->Weapon()->skill; }

    /// Projectiles in the scene.
    int Flyers() const {
        int n = 0;
        for (Runtime::GameObject* o : engine->scenes().activeScene().RootObjects()) {
            // Only root objects are searched. One whose destruction is already requested may still
            // be listed, so it is left out.
            n += o->GetComponent<Flyer>() != nullptr && !o->destroyRequested() ? 1 : 0;
        }
        return n;
    }

    /// The angle of the equipped weapon relative to the holder's right forearm.
    static float HeldAngle(const FighterParts& f) {
        // Measured against the forearm, so that sway of the whole arm or body cancels out.
        return Wrapped(f.ragdoll->Weapon()->transform().rotation() - f.body.lowerArmR->transform().rotation());
    }

    std::shared_ptr<RecordingAudio> audio;
};

/// What shows that each skill's motion is running.
struct SkillCase {
    WeaponType type;
    // The count is used by the gloves alone, whose motion shows in the scene; the other probes
    // read a component on the weapon.
    std::function<bool(const FighterParts&, int flyers)> moving;
};

// A probe other than the gloves' dereferences the component of its own weapon type, so it may be
// called only on a fighter holding that type.
std::vector<SkillCase> SkillCases() {
    return {
        {WeaponType::Boxer, [](const FighterParts&, int flyers) { return flyers > 0; }},
        {WeaponType::Sword,
         [](const FighterParts& f, int) { return f.ragdoll->Weapon()->GetComponent<Karvo::Controller::ForceRotate>()->isRotating; }},
        {WeaponType::Lancer,
         [](const FighterParts& f, int) {
             return f.ragdoll->Weapon()->GetComponent<Karvo::Controller::ForceMove>()->trailFire->activeSelf();
         }},
        {WeaponType::Spear,
         [](const FighterParts& f, int) {
             return f.ragdoll->Weapon()->GetComponent<Karvo::Controller::ForceRotateUpDown>()->isRotating;
         }},
        {WeaponType::Axe,
         [](const FighterParts& f, int) { return f.ragdoll->Weapon()->GetComponent<Karvo::Controller::FireAxe>()->isRotating; }},
    };
}

// The second fire comes about 4.25 s after the first: late enough for the first motion to be over,
// yet within the 5 s recharge. A renewed motion therefore shows that the booster, and not elapsed
// time, charged the skill.
TEST_F(MotionSkillTest, ASecondFireWithinTheRechargeActsOnlyUnderTheManaBooster) {
    for (const SkillCase& c : SkillCases()) {
        for (const bool booster : {false, true}) {
            SCOPED_TRACE(static_cast<int>(c.type) * 10 + (booster ? 1 : 0));
            FighterParts f = Fighter(c.type);
            RunSeconds(0.3);
            if (booster) {
                // The booster leaves the skill charged, so no SetActive call is needed on this
                // path.
                f.ragdoll->Weapon()->ActiveBoosterMana();
            } else {
                SkillOf(f).SetActive(true);
            }
            f.controller->OnFire(); // as the steering fires it
            RunSeconds(0.05);
            EXPECT_TRUE(c.moving(f, Flyers())) << "the first tap acts";
            EXPECT_EQ(SkillOf(f).Active(), booster && c.type == WeaponType::Boxer) << "the gloves recharge at once";
            RunSeconds(4.2); // every motion is over, the flying gloves faded out
            ASSERT_FALSE(c.moving(f, Flyers()));
            EXPECT_EQ(SkillOf(f).Active(), booster);
            f.controller->OnFire();
            RunSeconds(0.05);
            EXPECT_EQ(c.moving(f, Flyers()), booster) << "within 5 s only the booster lets it act again";
            // Gloves fly on as separate root objects, so they must fade out here; destroying the
            // fighter would not remove them from the next count.
            RunSeconds(4.2);
            scene().Destroy(*f.body.root);
            RunSeconds(0.05);
        }
    }
}

// SetActive on the skill sets its charge, while SetActive on the game object hides the weapon. A
// refused fire must not use up the charge.
TEST_F(MotionSkillTest, AFireOnAHiddenWeaponDoesNothing) {
    for (const SkillCase& c : SkillCases()) {
        SCOPED_TRACE(static_cast<int>(c.type));
        FighterParts f = Fighter(c.type);
        RunSeconds(0.1);
        WeaponSkill& skill = SkillOf(f);
        skill.SetActive(true);
        f.ragdoll->Weapon()->gameObject().SetActive(false);
        skill.Fire(c.type, FactionType::Ally, 1.0F);
        RunSeconds(0.05);
        EXPECT_TRUE(skill.Active()) << "still charged";
        EXPECT_FALSE(c.moving(f, Flyers()));
        scene().Destroy(*f.body.root);
        RunSeconds(0.05);
    }
}

// The spear swaps joints for its motion: a weld holds it while idle, and a wheel joint with a
// motor drives it while it swings. Motor speed is -10000 for the first second and 10000 for the
// next, and at two seconds the weld takes over again with motor, trigger and fire all off.
TEST_F(MotionSkillTest, TheSpearSwingsOneWayForASecondThenBackAndIsDoneAtTwo) {
    FighterParts f = Fighter(WeaponType::Spear);
    RunSeconds(0.5);
    auto& skill = *f.ragdoll->Weapon()->GetComponent<Karvo::Controller::ForceRotateUpDown>();
    auto* wheel = f.ragdoll->Weapon()->GetComponent<Runtime::WheelJoint2D>();
    auto* weld = f.ragdoll->Weapon()->GetComponent<Runtime::FixedJoint2D>();
    auto* collider = skill.myCollider.get();
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(weld, nullptr);
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(wheel->enabled()) << "the weld holds it while idle";
    const float grip = HeldAngle(f);
    skill.SetActive(true);
    const double start = engine->clock().time;
    f.controller->OnFire();
    // Runs up to t seconds after the fire, working from the clock so that rounding to whole frames
    // does not add up. Calls need rising values of t.
    auto at = [&](double t) { RunSeconds(start + t - engine->clock().time); };

    at(0.1);
    EXPECT_TRUE(skill.isRotating);
    EXPECT_TRUE(collider->isTrigger());
    EXPECT_TRUE(wheel->enabled() && wheel->useMotor());
    EXPECT_FALSE(weld->enabled());
    EXPECT_FLOAT_EQ(wheel->motor().motorSpeed, -10000.0F);
    EXPECT_EQ(audio->Count(Karvo::Manager::AudioManager::Woosh), 1) << "a whoosh on the first frame";
    float turned = 0.0F;
    for (int i = 0; i < 50; ++i) {
        engine->RunFrame();
        turned = std::max(turned, std::abs(Wrapped(HeldAngle(f) - grip)));
    }
    EXPECT_GT(turned, 90.0F) << "the motor swung the blade";
    // The samples at 0.98 and 1.02 lie either side of the reversal, each more than one frame of
    // about 0.017 s away from it.
    at(0.98);
    EXPECT_FLOAT_EQ(wheel->motor().motorSpeed, -10000.0F);
    at(1.02);
    EXPECT_FLOAT_EQ(wheel->motor().motorSpeed, 10000.0F) << "reversed at one second";
    EXPECT_TRUE(wheel->useMotor());
    at(1.98);
    EXPECT_TRUE(skill.isRotating);
    EXPECT_GT(audio->Count(Karvo::Manager::AudioManager::Woosh), 5) << "a whoosh every 0.2 s";
    at(2.02);
    EXPECT_FALSE(skill.isRotating) << "done at two seconds";
    EXPECT_FALSE(collider->isTrigger());
    EXPECT_FALSE(wheel->useMotor());
    EXPECT_TRUE(weld->enabled());
    EXPECT_FALSE(wheel->enabled());
    EXPECT_FALSE(skill.fire->activeSelf());
    RunSeconds(0.3);
    EXPECT_NEAR(Wrapped(HeldAngle(f) - grip), 0.0F, 5.0F) << "back in its grip";
}

TEST_F(MotionSkillTest, TheSwordSpinsOnItsMotorForTwoSecondsAndReturnsToItsGrip) {
    FighterParts f = Fighter(WeaponType::Sword);
    RunSeconds(0.5);
    auto& skill = *f.ragdoll->Weapon()->GetComponent<Karvo::Controller::ForceRotate>();
    const float grip = HeldAngle(f);
    skill.SetActive(true);
    f.controller->OnFire();
    ASSERT_TRUE(skill.isRotating);
    EXPECT_TRUE(skill.fire->activeSelf());
    float previous = HeldAngle(f);
    float wound = 0.0F;
    for (int i = 0; i < 60; ++i) {
        engine->RunFrame();
        // Summing wrapped steps between frames lets the total pass 360, which a single wrapped
        // angle cannot. It holds as long as the blade turns less than 180 degrees a frame.
        wound += Wrapped(HeldAngle(f) - previous);
        previous = HeldAngle(f);
    }
    EXPECT_GT(std::abs(wound), 360.0F) << "at least a full turn in the first second";
    // With the 60 frames above this makes about 2.05 s, just past the end of the motion.
    RunSeconds(1.05);
    EXPECT_FALSE(skill.isRotating);
    EXPECT_FALSE(skill.fire->activeSelf());
    RunSeconds(0.3);
    EXPECT_NEAR(Wrapped(HeldAngle(f) - grip), 0.0F, 5.0F);
}

TEST_F(MotionSkillTest, ASpinningSwordAndASwingingSpearHurtAFighterTheyTouch) {
    for (const WeaponType type : {WeaponType::Sword, WeaponType::Spear}) {
        SCOPED_TRACE(static_cast<int>(type));
        FighterParts holder = Fighter(type);
        FighterParts victim = Fighter(WeaponType::Boxer, 8.0F, FactionType::Enemy);
        RunSeconds(0.5);
        SkillOf(holder).SetActive(true);
        holder.controller->OnFire();
        RunSeconds(0.2);
        // Into the moving weapon's sweep, where the still weapon would not have reached it.
        const Vector2 at = victim.body.root->transform().position();
        // Taking off the 8.0 it was spawned at and adding 1.8 puts the victim 1.8 to the right of
        // the holder's spawn point, with any drift since then kept.
        victim.body.root->transform().SetPosition({at.x - 8.0F + 1.8F, at.y});
        bool hurtWhileMoving = false;
        // 90 frames are 1.5 s; with the 0.2 s before them the search ends inside the two-second
        // motion.
        for (int frame = 0; frame < 90 && victim.health->takenDamage() == 0.0F; ++frame) {
            engine->RunFrame();
            // The trigger flag is read in the frame the damage appears, which ties the hit to the
            // motion and not to a plain touch by the resting weapon.
            hurtWhileMoving = victim.health->takenDamage() > 0.0F && holder.ragdoll->Weapon()->myCollider->isTrigger();
        }
        EXPECT_TRUE(hurtWhileMoving) << "the motion (its weapon a trigger meanwhile) never hurt the fighter it swept";
        EXPECT_EQ(holder.health->takenDamage(), 0.0F);
        scene().Destroy(*holder.body.root);
        scene().Destroy(*victim.body.root);
        engine->RunFrame();
    }
}

// The throw's own 1.5 s decides when the held axe returns, not the fate of the thrown one. The
// enemy case makes the projectile vanish early, and the skill must stay busy and uncharged until
// the time is up all the same.
TEST_F(MotionSkillTest, TheAxeComesBackAfterOneAndAHalfSecondsEvenWhenTheThrownOneIsGone) {
    for (const bool hitsSomeone : {false, true}) {
        SCOPED_TRACE(hitsSomeone);
        FighterParts f = Fighter(WeaponType::Axe);
        RunSeconds(0.5);
        auto& skill = *f.ragdoll->Weapon()->GetComponent<Karvo::Controller::FireAxe>();
        f.ragdoll->Weapon()->ActiveBoosterMana();
        // Taken before the fire, as the launch is measured from the hand's place at that moment
        // and the held axe is hidden afterwards.
        const Vector2 hand = skill.axe->transform().position();
        const Vector2 d = -skill.axe->transform().up();
        const double start = engine->clock().time;
        f.controller->OnFire();
        // A Ref reads as empty once its object is destroyed, so it can still be checked after the
        // axe is gone.
        Runtime::Ref<Flyer> thrown(skill.Thrown());
        ASSERT_TRUE(thrown);
        EXPECT_FALSE(skill.axe->activeSelf()) << "the held axe is hidden";
        EXPECT_FALSE(skill.trail->activeSelf());
        EXPECT_LT((thrown->transform().position() - (hand + d * 4.0F)).magnitude(), 1e-3F);
        EXPECT_EQ(thrown->Faction(), FactionType::Ally);
        EXPECT_EQ(thrown->Type(), WeaponType::Axe);
        EXPECT_FLOAT_EQ(thrown->Damage(), f.ragdoll->Weapon()->damage);
        std::vector<float> hits;
        if (hitsSomeone) {
            // An enemy on the way: the hit's one-second fade ends the thrown axe before its throw does.
            Runtime::GameObject& root = scene().CreateGameObject("Enemy");
            Runtime::GameObject& limb = scene().CreateGameObject("Torso", &root.transform());
            // 8 units out lies on the path, which runs from 4 to 24.
            limb.transform().SetPosition(hand + d * 8.0F);
            auto& body = limb.AddComponent<Runtime::Rigidbody2D>();
            body.SetGravityScale(0.0F);
            limb.AddComponent<Runtime::BoxCollider2D>().SetSize({0.5F, 1.0F});
            limb.AddComponent<RagdollCreatures::RagdollLimb>();
            auto& creature = root.AddComponent<RagdollCreatures::RagdollCreature>();
            creature.SetFaction(FactionType::Enemy);
            creature.onTakenDamage = [&hits](float v) { hits.push_back(v); };
        }
        auto at = [&](double t) { RunSeconds(start + t - engine->clock().time); };
        at(0.98);
        if (!hitsSomeone) {
            ASSERT_TRUE(thrown);
            EXPECT_NEAR((thrown->transform().position() - (hand + d * 24.0F)).magnitude(), 0.0F, 0.6F)
                << "20 units out";
        }
        at(1.4);
        // At 20 units a second the axe covers the 4 units to the enemy in about 0.2 s, and the
        // one-second fade removes it near 1.2 s. An axe that hit no one lasts until 1.5 s.
        EXPECT_EQ(thrown.get() == nullptr, hitsSomeone);
        EXPECT_EQ(hits.size(), hitsSomeone ? 1U : 0U);
        EXPECT_TRUE(skill.isRotating);
        EXPECT_FALSE(skill.Active());
        at(1.53);
        EXPECT_FALSE(skill.isRotating);
        EXPECT_FALSE(thrown) << "the throw removes its axe";
        EXPECT_TRUE(skill.axe->activeSelf()) << "the held axe is back";
        EXPECT_TRUE(skill.trail->activeSelf());
        EXPECT_TRUE(skill.Active()) << "recharged under the booster";
        scene().Destroy(*f.body.root);
        RunSeconds(0.1);
    }
}

// Both gloves take direction and rotation from the first one, and each starts 4 units along it
// from its own hand. No frame runs after the fire, so position and velocity are the launch values.
TEST_F(MotionSkillTest, TheGlovesFlyTheSameWayFromBothHandsAndTintBothGloves) {
    FighterParts f = Fighter(WeaponType::Boxer);
    RunSeconds(0.3);
    auto& skill = *f.ragdoll->Weapon()->GetComponent<Karvo::Controller::FireBoxers>();
    ASSERT_EQ(skill.boxers.size(), 2U);
    ASSERT_EQ(skill.sprites.size(), 2U);
    skill.SetActive(true);
    for (const auto& s : skill.sprites) {
        EXPECT_EQ(s->color, skill.colorActive);
    }
    const float rotation = skill.boxers[0]->transform().rotation();
    const Vector2 d = -skill.boxers[0]->transform().up();
    std::vector<Vector2> hands;
    for (const auto& g : skill.boxers) {
        hands.push_back(g->transform().position());
    }
    f.controller->OnFire();
    for (const auto& s : skill.sprites) {
        EXPECT_EQ(s->color, Runtime::Color::white());
    }
    std::vector<Flyer*> gloves;
    // Matching gloves[i] to hands[i] below relies on root objects being listed in the order the
    // skill launched them.
    for (Runtime::GameObject* o : scene().RootObjects()) {
        if (auto* flyer = o->GetComponent<Flyer>()) {
            gloves.push_back(flyer);
        }
    }
    ASSERT_EQ(gloves.size(), 2U);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT((gloves[i]->transform().position() - (hands[i] + d * 4.0F)).magnitude(), 1e-3F);
        EXPECT_NEAR(Wrapped(gloves[i]->transform().rotation() - rotation), 0.0F, 1e-3F);
        const Vector2 v = gloves[i]->GetComponent<Runtime::Rigidbody2D>()->velocity();
        EXPECT_LT((v - d.normalized() * 60.0F).magnitude(), 1e-3F);
        EXPECT_EQ(gloves[i]->Faction(), FactionType::Ally);
        EXPECT_EQ(gloves[i]->Type(), WeaponType::Boxer);
    }
}

TEST_F(MotionSkillTest, TheLanceDashesAlongItselfWithTheAimingPausedForASecond) {
    FighterParts f = Fighter(WeaponType::Lancer);
    RunSeconds(0.5);
    auto& skill = *f.ragdoll->Weapon()->GetComponent<Karvo::Controller::ForceMove>();
    auto& aiming = f.body.root->AddComponent<RecordingLimbIK>();
    aiming.aiming = true;
    // Points the skill at a recorder, so the test can tell a pause in aiming from calls that would
    // switch the muscles.
    skill.limbIK = &aiming;
    skill.SetActive(true);
    Runtime::Rigidbody2D& centre = *f.body.creature->centerOfMass->rigidbody;
    const Vector2 before = centre.velocity();
    const Vector2 push = -f.ragdoll->Weapon()->transform().up() * skill.forceSpeed;
    f.controller->OnFire();
    EXPECT_FALSE(aiming.IsAiming());
    EXPECT_TRUE(aiming.activeCalls.empty()) << "the muscles are left alone";
    EXPECT_TRUE(skill.trailFire->activeSelf());
    // Only the old x speed is subtracted: the dash drops the vertical speed before the push, so
    // the new velocity is {before.x, 0} + push / mass.
    const Vector2 gained = centre.velocity() - Vector2{before.x, 0.0F};
    EXPECT_LT((gained - push / centre.mass()).magnitude(), 1e-2F);
    // The checks at 0.95 s and then 1.05 s lie either side of the one-second pause.
    RunSeconds(0.95);
    EXPECT_FALSE(aiming.IsAiming());
    RunSeconds(0.1);
    EXPECT_TRUE(aiming.IsAiming());
    EXPECT_FALSE(skill.trailFire->activeSelf());
    EXPECT_FALSE(skill.Active()) << "no booster: recharging";
}

// The direction runs from the gun to the muzzle: {1, 4} - {1, 5} is {0, -1}, and at speed 60 that
// gives {0, -60}. Two shots in a row, with no charge set and no pause, both have to come out.
TEST_F(MotionSkillTest, ABulletLeavesTheMuzzleAwayFromTheGunEveryTime) {
    Runtime::GameObject& gun = scene().CreateGameObject("Gun");
    gun.transform().SetPosition({1.0F, 5.0F});
    Runtime::GameObject& muzzle = scene().CreateGameObject("Muzzle", &gun.transform());
    muzzle.transform().SetPosition({1.0F, 4.0F});
    auto& fire = gun.AddComponent<Karvo::Controller::FireBullet>();
    fire.startPosition = &muzzle;
    fire.bulletPrefab = Karvo::Content::kBulletPath;
    fire.Fire(WeaponType::Sword, FactionType::Enemy, 2.0F);
    fire.Fire(WeaponType::Sword, FactionType::Enemy, 2.0F);
    EXPECT_EQ(Flyers(), 2) << "no charge";
    for (Runtime::GameObject* o : scene().RootObjects()) {
        if (const auto* bullet = o->GetComponent<Flyer>()) {
            EXPECT_LT((o->transform().position() - Vector2{1.0F, 4.0F}).magnitude(), 1e-3F);
            EXPECT_LT((o->GetComponent<Runtime::Rigidbody2D>()->velocity() - Vector2{0.0F, -60.0F}).magnitude(), 1e-3F);
            EXPECT_EQ(bullet->Faction(), FactionType::Enemy);
            EXPECT_FLOAT_EQ(bullet->Damage(), 2.0F);
        }
    }
}

// A rotation above zero keeps scale 1, while zero itself mirrors to -1. The -170 case needs the
// angle to keep its sign, as the equivalent 190 would count as positive.
TEST_F(MotionSkillTest, TheFlipperMirrorsByTheSignOfTheRotation) {
    struct Case {
        float rotation;
        float scaleX;
    };
    for (const Case c : {Case{30.0F, 1.0F}, Case{-30.0F, -1.0F}, Case{0.0F, -1.0F}, Case{150.0F, 1.0F}, Case{-170.0F, -1.0F}}) {
        SCOPED_TRACE(c.rotation);
        Runtime::GameObject& o = scene().CreateGameObject("Flipped");
        o.transform().SetRotation(c.rotation);
        o.AddComponent<Karvo::Controller::AutoFlipper>();
        engine->RunFrame();
        EXPECT_FLOAT_EQ(o.transform().localScale().x, c.scaleX);
        EXPECT_FLOAT_EQ(o.transform().localScale().y, 1.0F);
    }
}

} // namespace
} // namespace KarvoTest
