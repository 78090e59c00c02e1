/*
 * Exercises the ragdoll props: explosion, rotation flipper, collider disabling, colour splats,
 * item pick-up with gun and bullets, moving platform and grab. One base fixture supplies limbs and
 * hand-made contacts, and each prop's own fixture adds the objects it needs and runs a short time
 * so that they are ready. Input arrives either as a callback context with a chosen phase or as an
 * injected key followed by a frame. Several tests call a handler or raise a limb event directly,
 * which separates the prop's decision from whether bodies really collide; others let the physics
 * run and check where things end up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/prefabs/color_splats.h"
#include "content/prefabs/fighter.h"
#include "content/prefabs/props.h"
#include "game/ragdoll/bullet.h"
#include "game/ragdoll/color_splat.h"
#include "game/ragdoll/color_splat_particles.h"
#include "game/ragdoll/color_splat_system.h"
#include "game/ragdoll/disable_collider_2d.h"
#include "game/ragdoll/equipable.h"
#include "game/ragdoll/explosion.h"
#include "game/ragdoll/grab.h"
#include "game/ragdoll/gun.h"
#include "game/ragdoll/interact.h"
#include "game/ragdoll/moving_platform.h"
#include "game/ragdoll/ragdoll_creature.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "game/ragdoll/rotation_flipper.h"
#include "runtime/core/tags.h"
#include "runtime/input/input.h"
#include "runtime/input/player_input.h"
#include "runtime/io/resources.h"
#include "runtime/physics/circle_collider_2d.h"
#include "runtime/physics/fixed_joint_2d.h"
#include "runtime/physics/hinge_joint_2d.h"
#include "runtime/physics/spring_joint_2d.h"
#include "runtime/render/display.h"
#include "runtime/render/particle_system.h"
#include "runtime/render/sprite_renderer.h"
#include "tests/support/physics_fixture.h"

namespace {

using Runtime::Collider2D;
using Runtime::Color;
using Runtime::GameObject;
using Runtime::InputAction;
using Runtime::InputActionPhase;
using Runtime::Physics2D;
using Runtime::Rigidbody2D;
using Runtime::Vector2;
using namespace RagdollCreatures;

// The context carries no action and an empty value, so a handler driven through it can go by
// nothing but the phase.
InputAction::CallbackContext Report(InputActionPhase phase) { return {nullptr, phase, {}}; }

/// Props on a headless engine: limbs, walls and a few helpers.
class PropsTest : public KarvoTest::PhysicsTest {
protected:
    // Base constructors run first, so the tags are registered before the derived fixtures put them
    // on bullets and guns.
    PropsTest() { Karvo::Content::RegisterPropTags(); }

    /// A free limb (no gravity unless asked) with a coloured sprite.
    RagdollLimb& Limb(const std::string& name, Vector2 at, Color color = Color::white(), float gravity = 0.0F) {
        // Body, collider and sprite are added ahead of RagdollLimb, which the tests then use to
        // reach all three. Gravity is off by default, so a limb stays where it was put while a
        // test steps the world.
        GameObject& o = scene().CreateGameObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<Rigidbody2D>().SetGravityScale(gravity);
        o.AddComponent<Runtime::CircleCollider2D>().SetRadius(0.25F);
        o.AddComponent<Runtime::SpriteRenderer>().color = color;
        return o.AddComponent<RagdollLimb>();
    }
    // Fills in a contact as the limb would receive it: collider is the thing touched and
    // otherCollider the limb's own. With points at 0 the first point is still written, but
    // contactCount says that it must not be used.
    static Runtime::Collision2D Contact(Collider2D& other, Collider2D& own, int points, Vector2 at = {}) {
        Runtime::Collision2D c;
        c.collider = &other;
        c.otherCollider = &own;
        c.rigidbody = other.attachedRigidbody();
        c.otherRigidbody = own.attachedRigidbody();
        c.contactCount = points;
        c.contacts[0].point = at;
        return c;
    }
};

// ---- Explosion -------------------------------------------------------------------------------

struct BlastCase {
    // Measured along the direction (0.6, 0.8), which has length 1, so the offset from the blast is
    // exactly this long.
    float distance;
    bool centre;
    float impulse; // expected length; the limb weighs 1 kg, so it is the speed it gets
};

// Runs the explosion once for each case, with a limb at another distance or without the centre
// flag.
class ExplosionTest : public PropsTest, public ::testing::WithParamInterface<BlastCase> {};

// The push grows with distance, because the offset is multiplied by the force without being
// brought to length 1: 0.5 away gives 50 and 1.5 away gives 150. Limbs that are not the ragdoll's
// centre, or that lie outside the radius, get nothing.
TEST_P(ExplosionTest, PushesRagdollCentresInsideTheRadiusByTheirUnnormalisedOffset) {
    GameObject& blast = scene().CreateGameObject("Blast");
    blast.transform().SetPosition({1.0F, 1.0F});
    auto& explosion = blast.AddComponent<Explosion>();
    // For a distance of 1.5 the offset is (0.9, 1.2), which puts the limb at (1.9, 2.2).
    RagdollLimb& limb = Limb("Limb", {1.0F + GetParam().distance * 0.6F, 1.0F + GetParam().distance * 0.8F});
    limb.isCenterOfRagdoll = GetParam().centre;
    Steps(1);
    explosion.OnExplode(Report(InputActionPhase::Performed));
    explosion.OnExplode(Report(InputActionPhase::Canceled));
    EXPECT_EQ(limb.rigidbody->velocity(), Vector2::zero()) << "only the started phase explodes";
    explosion.OnExplode(Report(InputActionPhase::Started));
    // Read before any further step, since an impulse changes the velocity at once and neither
    // damping nor a contact has altered it yet.
    const Vector2 v = limb.rigidbody->velocity();
    EXPECT_NEAR(v.magnitude(), GetParam().impulse, 1e-2F);
    // At zero speed there is no direction, and the division would give no number.
    if (GetParam().impulse > 0.0F) {
        EXPECT_NEAR(v.x / v.magnitude(), 0.6F, 1e-3F) << "straight away from the blast";
    }
}

// The last two cases cover the two ways to be spared: a limb at 1 without the centre flag, and a
// centre at 2.5, beyond the radius.
INSTANTIATE_TEST_SUITE_P(Distances, ExplosionTest,
                         ::testing::Values(BlastCase{1.5F, true, 150.0F}, BlastCase{0.5F, true, 50.0F},
                                           BlastCase{1.0F, false, 0.0F}, BlastCase{2.5F, true, 0.0F}));

// ---- RotationFlipper -------------------------------------------------------------------------

struct FlipCase {
    // Measured from the object to the world, so it has the opposite sign to the object's own
    // rotation.
    float a; // signed angle from the object's right to the world's right
    RotationFlipper::FlipMode mode;
    Vector2 scale;
};

// Runs the flipper once for each angle and mode.
class RotationFlipperTest : public PropsTest, public ::testing::WithParamInterface<FlipCase> {};

// The limits themselves do not flip: 90 and -90 keep the scale, while 100 and -100 mirror it. Mode
// X turns the object over its x axis, so the y scale changes sign; mode Y changes the x scale, and
// mode Z leaves both as they are.
TEST_P(RotationFlipperTest, MirrorsOutsideMinToEndRotation) {
    GameObject& o = scene().CreateGameObject("Gun");
    auto& flipper = o.AddComponent<RotationFlipper>();
    flipper.activeRotationFlip = true;
    flipper.flipMode = GetParam().mode;
    // The case's angle runs from the object to the world, so an angle of 100 needs a rotation of
    // -100.
    o.transform().SetRotation(-GetParam().a);
    engine->RunFrame();
    EXPECT_EQ(o.transform().localScale(), GetParam().scale);

    flipper.activeRotationFlip = false;
    // A scale of 2 shows up both a late mirror and a reset to 1.
    o.transform().SetLocalScale({2.0F, 2.0F});
    engine->RunFrame();
    EXPECT_EQ(o.transform().localScale(), Vector2(2.0F, 2.0F)) << "off, it leaves the scale alone";
}

using Mode = RotationFlipper::FlipMode;
INSTANTIATE_TEST_SUITE_P(Angles, RotationFlipperTest,
                         ::testing::Values(FlipCase{100.0F, Mode::X, {1.0F, -1.0F}}, FlipCase{90.0F, Mode::X, {1.0F, 1.0F}},
                                           FlipCase{-100.0F, Mode::X, {1.0F, -1.0F}}, FlipCase{-90.0F, Mode::X, {1.0F, 1.0F}},
                                           FlipCase{0.0F, Mode::Y, {1.0F, 1.0F}}, FlipCase{170.0F, Mode::Y, {-1.0F, 1.0F}},
                                           FlipCase{170.0F, Mode::Z, {1.0F, 1.0F}}));

// ---- DisableCollider2D -----------------------------------------------------------------------

TEST_F(PropsTest, DisableCollider2DChangedAtRunTimeKeepsTheOldIgnoresAndAddsTheNewOnes) {
    // The colliders stand before DisableCollider2D is added, because it collects its two sets and
    // ignores their pairs as it is created. Its default is children against children, so the
    // root's own collider is left out at first.
    GameObject& root = scene().CreateGameObject("Root");
    Collider2D& own = root.AddComponent<Runtime::BoxCollider2D>();
    Collider2D& a = scene().CreateGameObject("A", &root.transform()).AddComponent<Runtime::BoxCollider2D>();
    Collider2D& b = scene().CreateGameObject("B", &root.transform()).AddComponent<Runtime::BoxCollider2D>();
    GameObject& hidden = scene().CreateGameObject("Hidden", &root.transform());
    Collider2D& off = hidden.AddComponent<Runtime::BoxCollider2D>();
    // Switched off before the sets are collected, so its collider must be in neither of them.
    hidden.SetActive(false);
    auto ignored = [](Collider2D& x, Collider2D& y) { return Physics2D::GetIgnoreCollision(&x, &y); };

    auto& disable = root.AddComponent<DisableCollider2D>();
    EXPECT_TRUE(ignored(a, b)) << "children with children, at creation";
    EXPECT_FALSE(ignored(own, a));
    EXPECT_FALSE(ignored(off, a)) << "inactive descendants are not in the sets";

    // The change is picked up in the next frame, and currentTarget1 then shows the setting in use.
    // The new pairs are added to the ignores already made; nothing is taken back.
    disable.target1 = DisableCollider2D::Target::ThisColliders;
    engine->RunFrame();
    EXPECT_EQ(disable.currentTarget1, DisableCollider2D::Target::ThisColliders);
    EXPECT_TRUE(ignored(own, a));
    EXPECT_TRUE(ignored(own, b));
    EXPECT_TRUE(ignored(a, b)) << "the old pairs stay ignored";
}

// ---- Colour splats ---------------------------------------------------------------------------

/// A splat system whose hit template counts what it builds.
class ColorSplatTest : public PropsTest {
protected:
    // Puts up the splat system with a small particle template, and a tagged bullet turned by 30
    // degrees. Neither needs to move, since the tests pass contacts in by hand.
    ColorSplatTest() {
        GameObject& o = scene().CreateGameObject("ColorSplats");
        system = &o.AddComponent<ColorSplatSystem>();
        // Runs once for each particle system the splat system has to create, so built tells a new
        // system from a reused one.
        system->hitParticleSystemPrefab = [this](Runtime::Transform* parent) -> GameObject& {
            ++built;
            GameObject& p = GameObject::Create("Hit", parent);
            p.AddComponent<Runtime::ParticleSystem>().burstCount = 5;
            return p;
        };
        GameObject& shot = scene().CreateGameObject("Bullet");
        shot.SetTag(ColorSplatSystem::kBulletTag);
        shot.transform().SetRotation(30.0F);
        bullet = &shot.AddComponent<Runtime::CircleCollider2D>();
    }

    ColorSplatSystem* system = nullptr;
    Collider2D* bullet = nullptr;
    int built = 0;
};

// Systems are stored by the limb's sprite colour and not by limb. A hit looks up the colour,
// builds a system if there is none, then moves it to the contact point, turns it like the bullet
// and plays it.
TEST_F(ColorSplatTest, ASecondBulletOnALimbOfTheSameColourReusesTheStoredParticleSystem) {
    RagdollLimb& red = Limb("Red", {0.0F, 0.0F}, Color(1.0F, 0.0F, 0.0F));
    RagdollLimb& alsoRed = Limb("AlsoRed", {3.0F, 0.0F}, Color(1.0F, 0.0F, 0.0F));
    RagdollLimb& blue = Limb("Blue", {6.0F, 0.0F}, Color(0.0F, 0.0F, 1.0F));

    system->doColorSplat(red, Contact(*bullet, *red.collider, 1, {0.2F, 0.1F}));
    ASSERT_EQ(built, 1);
    Runtime::ParticleSystem* first = system->systems.at(red.sprite()->color).get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->startColor, red.sprite()->color);
    EXPECT_EQ(first->transform().position(), Vector2(0.2F, 0.1F)) << "at the first contact point";
    EXPECT_FLOAT_EQ(first->transform().rotation(), 30.0F) << "turned as the bullet";
    EXPECT_TRUE(first->isPlaying());

    // Stopped by hand, so that playing again below can come from nothing but the second hit.
    first->Stop();
    system->doColorSplat(alsoRed, Contact(*bullet, *alsoRed.collider, 1, {3.2F, 0.0F}));
    EXPECT_EQ(built, 1) << "same colour, same system";
    EXPECT_EQ(first->transform().position(), Vector2(3.2F, 0.0F));
    EXPECT_TRUE(first->isPlaying());

    // Blue is a new key, so a second system is built next to the red one.
    system->doColorSplat(blue, Contact(*bullet, *blue.collider, 1));
    EXPECT_EQ(built, 2);
    EXPECT_EQ(system->systems.size(), 2U);
}

// Two conditions guard a splat: the touching collider has the bullet tag, and the contact has at
// least one point to place it at.
TEST_F(ColorSplatTest, OnlyBulletContactsWithAPointSplat) {
    RagdollLimb& limb = Limb("Limb", {0.0F, 0.0F});
    Collider2D& rock = scene().CreateGameObject("Rock").AddComponent<Runtime::CircleCollider2D>();
    system->doColorSplat(limb, Contact(rock, *limb.collider, 1));
    system->doColorSplat(limb, Contact(*bullet, *limb.collider, 0));
    EXPECT_EQ(built, 0) << "an untagged collider, and a bullet touch without a point";
    // Either no colour was entered or its entry holds no particle system; both mean that nothing
    // was made.
    EXPECT_TRUE(system->systems.empty() || !system->systems.begin()->second);
}

/// A hit burst flying right at a wall whose face is at x = 2.5, staining it.
class SplatParticlesTest : public PropsTest {
protected:
    // The burst leaves along the object's up axis, which the -90 degree turn points to the right.
    // The wall is 1 wide around x = 3, which puts its near face at 2.5.
    SplatParticlesTest() {
        StaticBox("Wall", {3.0F, 0.0F}, {1.0F, 10.0F});
        parent = &scene().CreateGameObject("Splats");
        GameObject& o = scene().CreateGameObject("Hit");
        o.transform().SetRotation(-90.0F);
        particles = &o.AddComponent<Runtime::ParticleSystem>();
        particles->startColor = Color(0.0F, 1.0F, 0.0F);
        // Equal lower and upper bounds and a spread of 0 take chance out of the flight. At speed
        // 10 the 2.5 to the wall take 0.25 s, well inside the lifetime of 2 s and the shortest run
        // of 0.4 s.
        particles->startSpeed = {10.0F, 10.0F};
        particles->startLifetime = {2.0F, 2.0F};
        particles->spreadAngle = 0.0F;
        particles->collision.enabled = true;
        // A loss of 1 takes the whole lifetime at the first hit, so a particle does not bounce on
        // and leave a second stain.
        particles->collision.lifetimeLoss = 1.0F;
        stains = &o.AddComponent<ColorSplatParticles>();
        stains->colorSplatParent = parent;
        // The template gives a splat one triangle to choose from, so it has to end up with a
        // polygon shape instead of the renderer's default.
        stains->colorSplatPrefab = [](Runtime::Transform* under) -> GameObject& {
            GameObject& s = GameObject::Create("Splat", under);
            s.AddComponent<Runtime::SpriteRenderer>();
            s.AddComponent<ColorSplat>().sprites = {{{-0.1F, 0.0F}, {0.1F, 0.0F}, {0.0F, 0.1F}}};
            return s;
        };
        Steps(1);
    }

    GameObject* parent = nullptr;
    Runtime::ParticleSystem* particles = nullptr;
    ColorSplatParticles* stains = nullptr;
};

// Both particles start at height 1 and fly level, so both stains lie at (2.5, 1). The size is
// drawn at random between 0.5 and 1.5, which is why the scale is checked as a range.
TEST_F(SplatParticlesTest, EveryLandedParticleLeavesAStainWhereItLandedInTheSystemsColour) {
    particles->transform().SetPosition({0.0F, 1.0F});
    particles->Emit(2);
    RunSeconds(0.5);
    ASSERT_EQ(parent->transform().childCount(), 2);
    for (const Runtime::Transform* t : parent->transform().children()) {
        EXPECT_NEAR(t->position().x, 2.5F, 1e-3F);
        EXPECT_NEAR(t->position().y, 1.0F, 1e-3F);
        const auto* sprite = t->gameObject().GetComponent<Runtime::SpriteRenderer>();
        EXPECT_EQ(sprite->color, Color(0.0F, 1.0F, 0.0F));
        EXPECT_EQ(sprite->maskInteraction, Runtime::SpriteMaskInteraction::VisibleInsideMask) << "only on the walls";
        EXPECT_EQ(sprite->sortingOrder, ColorSplat::kSortingOrder);
        EXPECT_EQ(sprite->shape, Runtime::SpriteShape::Polygon);
        EXPECT_GE(t->localScale().x, 0.5F);
        EXPECT_LE(t->localScale().x, 1.5F);
    }
}

TEST_F(SplatParticlesTest, ANewStainIsHiddenUntilItHasItsLook) {
    // Calling the template directly leaves out the particle flight and shows the splat as it is
    // before its first frame.
    GameObject& splat = stains->colorSplatPrefab(&parent->transform());
    const auto* sprite = splat.GetComponent<Runtime::SpriteRenderer>();
    EXPECT_FALSE(sprite->isDrawn()) << "a plain square at order 0 until it starts";
    engine->RunFrame();
    EXPECT_TRUE(sprite->isDrawn());
    EXPECT_EQ(sprite->shape, Runtime::SpriteShape::Polygon);
    EXPECT_EQ(sprite->sortingOrder, ColorSplat::kSortingOrder);
}

// With a cap of 3, the shots at heights 0, 1 and 2 create splats, then height 3 moves the splat
// from 0 and height 4 the one from 1. A moved splat also goes to the end of its parent's children,
// so the list reads 2, 3, 4.
TEST_F(SplatParticlesTest, PastTheCapTheOldestSplatIsMovedToTheNewSpot) {
    stains->maxSplats = 3;
    for (int i = 0; i < 5; ++i) {
        particles->transform().SetPosition({0.0F, static_cast<float>(i)});
        particles->Emit(1);
        RunSeconds(0.4);
    }
    ASSERT_EQ(parent->transform().childCount(), 3) << "no more than the cap";
    const std::vector<Runtime::Transform*>& kept = parent->transform().children();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(kept[static_cast<std::size_t>(i)]->position().y, static_cast<float>(i + 2), 1e-3F)
            << "the three newest, oldest first";
    }
    // This splat has been used twice. If the new size were multiplied onto the old one, it could
    // reach 1.5 × 1.5 = 2.25 and leave the range.
    const Vector2 scale = kept[2]->localScale();
    EXPECT_GE(scale.x, 0.5F);
    EXPECT_LE(scale.x, 1.5F) << "a reused splat draws its size from the template again, not from its last one";
}

// ---- Interact, Gun and Bullet ----------------------------------------------------------------
// The bullets are the playground's: they pass through each other, not through anything else.

/// A carrier (a root with one limb that carries Interact and a hold point) and a gun lying
/// within its reach, with the two actions on keys.
class InteractTest : public PropsTest {
protected:
    // Sets up the carrier, the gun and the input in that order, then runs briefly so that the
    // gun's trigger can report to Interact. The display has to be attached because its input
    // receives the injected keys, and the props must be registered before a bullet can be loaded
    // by its path.
    InteractTest() {
        // Without gravity the gun stays within reach and bullets keep their speed and direction.
        Physics2D::SetGravity({0.0F, 0.0F});
        engine->AttachDisplay(std::make_unique<Runtime::Display>(Runtime::DisplayConfig{}));
        Karvo::Content::RegisterProps();
        carrier = &scene().CreateGameObject("Carrier");
        GameObject& torso = scene().CreateGameObject("Torso", &carrier->transform());
        // A kinematic torso is not pushed about by the gun or by bullets, so the hold point keeps
        // its place.
        torso.AddComponent<Rigidbody2D>().SetBodyType(Runtime::RigidbodyType2D::Kinematic);
        torso.AddComponent<Runtime::BoxCollider2D>().SetSize({0.5F, 1.0F});
        hold = &scene().CreateGameObject("Hold", &torso.transform());
        hold->transform().SetLocalPosition({0.0F, 1.0F});
        // An angle other than 0 makes the hold point's share in the held gun's rotation visible.
        hold->transform().SetRotation(20.0F);
        interact = &torso.AddComponent<Interact>();
        // The root stands for the whole carrier, whose collider the held gun must pass through.
        interact->root = carrier;
        interact->parent = hold;

        gun = &scene().CreateGameObject("Gun");
        gun->SetTag(Equipable::kTag);
        gun->transform().SetPosition({1.0F, 0.0F});
        gun->AddComponent<Rigidbody2D>();
        gun->AddComponent<Runtime::BoxCollider2D>().SetSize({0.6F, 0.2F});
        // The gun has two colliders: the small box is its solid body, and this circle just
        // announces that it is near. With radius 1.5 around x = 1 it overlaps the torso, while the
        // box, from 0.7 to 1.3, does not touch it.
        auto& reach = gun->AddComponent<Runtime::CircleCollider2D>();
        reach.SetRadius(1.5F);
        reach.SetIsTrigger(true);
        gun->AddComponent<Equipable>().rotationOffset = -90.0F;
        gun->AddComponent<RotationFlipper>();
        GameObject& muzzle = scene().CreateGameObject("Muzzle", &gun->transform());
        muzzle.transform().SetLocalPosition({0.5F, 0.0F});
        auto& g = gun->AddComponent<Gun>();
        g.startPosition = &muzzle;
        g.bulletPrefab = Karvo::Content::kPropBulletPath;

        auto& input = scene().CreateGameObject("Input").AddComponent<Runtime::PlayerInput>();
        input.AddAction("Attack", Runtime::InputActionType::Button)
            .AddBinding(Runtime::InputBinding::Key('f'))
            .AddHandler(*interact, &Interact::OnAttack);
        input.AddAction("Interact", Runtime::InputActionType::Button)
            .AddBinding(Runtime::InputBinding::Key('e'))
            .AddHandler(*interact, &Interact::OnInteract);
        RunSeconds(0.1);
    }

    // Injecting a key just changes the input state; the frame that follows turns it into an action
    // report.
    void Key(int key, bool down) {
        engine->display()->input().InjectKey(key, down);
        engine->RunFrame();
    }
    // Bullets already marked for destruction are left out, even if they are still among the
    // scene's roots.
    std::vector<GameObject*> Bullets() {
        std::vector<GameObject*> out;
        for (GameObject* o : scene().RootObjects()) {
            if (o->name() == "Bullet" && !o->destroyRequested()) {
                out.push_back(o);
            }
        }
        return out;
    }
    // Compares the two solid boxes, the gun's and the torso's, and not the pick-up trigger.
    bool PassesThroughCarrier() {
        return Physics2D::GetIgnoreCollision(gun->GetComponent<Runtime::BoxCollider2D>(),
                                             carrier->GetComponentInChildren<Runtime::BoxCollider2D>());
    }

    GameObject* carrier = nullptr;
    GameObject* hold = nullptr;
    GameObject* gun = nullptr;
    Interact* interact = nullptr;
};

// One press picks up and the next one drops, and the drop has to undo each change: parent,
// kinematic body, flipper and the ignored pair with the carrier. The held rotation is -90 + 20 =
// -70.
TEST_F(InteractTest, TheInteractKeyPicksUpTheNearestItemAndDropsIt) {
    ASSERT_EQ(interact->nearestInteractable.get(), gun) << "its pick-up trigger reaches the carrier";
    Key('e', true);
    Key('e', false);
    ASSERT_EQ(interact->currentInteractable.get(), gun);
    EXPECT_EQ(gun->transform().parent(), &hold->transform());
    EXPECT_EQ(gun->transform().position(), hold->transform().position());
    EXPECT_NEAR(gun->transform().rotation(), -70.0F, 1e-3F) << "the offset plus the hold point's angle";
    EXPECT_TRUE(gun->GetComponent<Rigidbody2D>()->isKinematic());
    EXPECT_TRUE(gun->GetComponent<RotationFlipper>()->activeRotationFlip);
    EXPECT_TRUE(PassesThroughCarrier());

    RunSeconds(0.1);
    Key('e', true);
    Key('e', false);
    EXPECT_FALSE(interact->currentInteractable);
    EXPECT_EQ(gun->transform().parent(), nullptr);
    EXPECT_FALSE(gun->GetComponent<Rigidbody2D>()->isKinematic());
    EXPECT_FALSE(gun->GetComponent<RotationFlipper>()->activeRotationFlip);
    EXPECT_FALSE(PassesThroughCarrier());
}

// The gun does not look at the phase. A press reports started and performed, which makes two
// bullets, and the release reports cancelled, which makes a third; a key that is held down reports
// nothing new.
TEST_F(InteractTest, AHeldGunFiresOnceForEveryReportOfItsAction) {
    Key('f', true);
    Key('f', false);
    EXPECT_TRUE(Bullets().empty()) << "nothing held, nothing fired";

    // With the offset of -90 the gun ends at 0 degrees, so it fires along +x from a hold point
    // above the torso's top.
    hold->transform().SetRotation(90.0F); // the barrel points away from the carrier
    interact->OnInteract(Report(InputActionPhase::Started));
    ASSERT_EQ(interact->currentInteractable.get(), gun);
    Key('f', true);
    EXPECT_EQ(Bullets().size(), 2U) << "started and performed";
    RunSeconds(0.1);
    EXPECT_EQ(Bullets().size(), 2U) << "holding the key fires no more";
    Key('f', false);
    ASSERT_EQ(Bullets().size(), 3U) << "and cancelled";

    // The expected direction is taken from the gun to its muzzle instead of being written down, so
    // it follows the pose in which the gun is held. Here it is (1, 0), which makes the velocity
    // (60, 0).
    const Vector2 muzzle = gun->GetComponent<Gun>()->startPosition->transform().position();
    const Vector2 along = (muzzle - gun->transform().position()).normalized();
    const Vector2 v = Bullets().back()->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, along.x * 60.0F, 1e-2F);
    EXPECT_NEAR(v.y, along.y * 60.0F, 1e-2F);
}

TEST_F(InteractTest, ABulletEndsAtItsFirstContactOrAfterItsLifetime) {
    // The wall's near face is at x = 4.5. The first bullet starts 1.5 away at speed 20 and arrives
    // after 0.075 s, while the second starts far above the wall's top at 2 and flies up into empty
    // space.
    StaticBox("Wall", {5.0F, 0.0F}, {1.0F, 4.0F});
    GameObject& hit = Runtime::Resources::Instantiate(Karvo::Content::kPropBulletPath);
    hit.transform().SetPosition({3.0F, 0.0F});
    hit.GetComponent<Rigidbody2D>()->SetVelocity({20.0F, 0.0F});
    GameObject& stray = Runtime::Resources::Instantiate(Karvo::Content::kPropBulletPath);
    stray.transform().SetPosition({3.0F, 20.0F});
    stray.GetComponent<Rigidbody2D>()->SetVelocity({0.0F, 20.0F});
    // These references turn empty when their object is destroyed, which makes the end of a bullet
    // something the test can check.
    const Runtime::Ref<GameObject> hitRef(hit);
    const Runtime::Ref<GameObject> strayRef(stray);
    RunSeconds(0.5);
    EXPECT_FALSE(hitRef) << "gone at the wall";
    EXPECT_TRUE(strayRef);
    // Together with the first run this makes 5.1 s, just past the lifetime.
    RunSeconds(4.6);
    EXPECT_FALSE(strayRef) << "gone after five seconds of touching nothing";
}

// ---- MovingPlatform --------------------------------------------------------------------------

TEST_F(PropsTest, AFighterStandingOnAMovingPlatformIsCarriedWithIt) {
    // The platform is a kinematic body with its top at height 0. The fighter stands on it as a
    // free ragdoll and is not made its child, so it has to be carried along.
    GameObject& floor = scene().CreateGameObject("Floor");
    floor.layer = Runtime::PhysicsLayers::NameToLayer("Platform");
    floor.transform().SetPosition({0.0F, -0.5F});
    floor.AddComponent<Runtime::BoxCollider2D>().SetSize({6.0F, 1.0F});
    floor.AddComponent<Rigidbody2D>().SetBodyType(Runtime::RigidbodyType2D::Kinematic);
    auto& platform = floor.AddComponent<MovingPlatform>();
    platform.targetPosition = {6.0F, -0.5F};
    platform.speed = 1.0F;
    const Karvo::Content::FighterParts fighter = Karvo::Content::BuildFighter(
        nullptr, {0.0F, Karvo::Content::FighterRootHeight()}, Engine::Entities::FactionType::Unknown, Color::white());
    RunSeconds(1.0); // settle on it
    const auto at = [&] { return fighter.body.hip->transform().position().x; };
    // Both starting points are taken after the first second, when the platform is already under
    // way, so that the landing does not count as being carried.
    const float start = at();
    const float platformStart = floor.transform().position().x;
    RunSeconds(3.0);
    const float carried = floor.transform().position().x - platformStart;
    // At speed 1 the platform covers 3 in three seconds. The fighter gets a wider margin of 0.3,
    // since its limbs can sway while it rides.
    EXPECT_NEAR(carried, 3.0F, 0.05F);
    EXPECT_NEAR(at() - start, carried, 0.3F) << "the fighter went along";

    // By now 7.5 s have passed. The 6 to the target take six of them, so the platform is on its
    // way back with its start as the next goal.
    RunSeconds(3.5);
    EXPECT_EQ(platform.nextPosition, platform.startPosition) << "at the target it turns back";
    EXPECT_LT(floor.transform().position().x, 6.0F);
}

// ---- Grab ------------------------------------------------------------------------------------

/// A limb with a Grab beside a free box; the limb's layer is in the grab layers.
class GrabTest : public PropsTest {
protected:
    // The hand has a gravity scale of 1, which differs from the one used while holding, so saving
    // and restoring can be seen. The box has none and stays beside it. The short run gets the new
    // Grab going before a test touches anything.
    GrabTest() {
        hand = &Limb("Hand", {0.0F, 0.0F}, Color::white(), 1.0F);
        grab = &hand->gameObject().AddComponent<Grab>();
        box = &Body<Runtime::BoxCollider2D>("Box", {0.6F, 0.0F});
        box->attachedRigidbody()->SetGravityScale(0.0F);
        RunSeconds(0.05);
    }
    /// The hand touches the box (its contact begin, as the limb raises it).
    void Touch() {
        // Raises the limb's own event, the one Grab listens to, so the test decides when the touch
        // happens.
        hand->OnRagdollLimbCollisionEnter2D.Invoke(*hand, Contact(*box, *hand->collider, 1, {0.3F, 0.0F}));
    }

    RagdollLimb* hand = nullptr;
    Grab* grab = nullptr;
    Runtime::BoxCollider2D* box = nullptr;
};

// The release step gives back a gravity scale only after a grab saved one: a limb that never
// grabbed keeps what the locomotion gave it.
TEST_F(GrabTest, AnIdleGrabLimbKeepsItsGravityScale) {
    // A value unlike the starting scale of 1 shows whether the release step writes to a limb that
    // holds nothing.
    hand->rigidbody->SetGravityScale(2.5F);
    RunSeconds(0.2);
    EXPECT_EQ(hand->rigidbody->gravityScale(), 2.5F);
    Touch();
    RunSeconds(0.1);
    EXPECT_FALSE(grab->joint) << "a touch while not grabbing holds nothing";
    EXPECT_EQ(hand->rigidbody->gravityScale(), 2.5F);
}

// A grab mode and the name of its joint, which is used just to label a failure.
struct ModeCase {
    Grab::GrabMode mode;
    const char* joint;
};

// Runs the whole grab and release once for each kind of joint.
class GrabModeTest : public GrabTest, public ::testing::WithParamInterface<ModeCase> {};

// Started begins the grab, the touch makes the joint, and Canceled ends it in the following steps.
// Performed arrives in between as part of the same press and must not let go.
TEST_P(GrabModeTest, AGrabJoinsTheLimbToTheBodyItTouchesUntilLetGo) {
    grab->grabMode = GetParam().mode;
    // The grab has to be on before the touch, since a contact that begins while it is off makes no
    // joint.
    grab->OnGrab(Report(InputActionPhase::Started));
    Touch();
    Runtime::Joint2D* joint = grab->joint.get();
    ASSERT_NE(joint, nullptr);
    // The mode is checked by the actual type of the joint, as all three share the same base
    // pointer.
    const bool rightKind = GetParam().mode == Grab::GrabMode::Hinge    ? dynamic_cast<Runtime::HingeJoint2D*>(joint) != nullptr
                           : GetParam().mode == Grab::GrabMode::Fixed ? dynamic_cast<Runtime::FixedJoint2D*>(joint) != nullptr
                                                                      : dynamic_cast<Runtime::SpringJoint2D*>(joint) != nullptr;
    EXPECT_TRUE(rightKind) << GetParam().joint;
    EXPECT_EQ(joint->connectedBody().get(), box->attachedRigidbody());
    EXPECT_EQ(grab->originalMass, 1.0F);
    EXPECT_EQ(hand->rigidbody->gravityScale(), Grab::kHoldingGravityScale);
    grab->OnGrab(Report(InputActionPhase::Performed));
    RunSeconds(0.1);
    EXPECT_TRUE(grab->joint) << "held while grabbing";

    grab->OnGrab(Report(InputActionPhase::Canceled));
    RunSeconds(0.05);
    EXPECT_FALSE(grab->joint);
    EXPECT_EQ(hand->GetComponent<Runtime::Joint2D>(), nullptr) << "the joint is gone";
    EXPECT_EQ(hand->rigidbody->gravityScale(), 1.0F) << "the saved gravity is back";
    // The saved scale must be used up by the release. If each later step wrote it back, this 0.5
    // would turn into 1 again.
    hand->rigidbody->SetGravityScale(0.5F);
    RunSeconds(0.1);
    EXPECT_EQ(hand->rigidbody->gravityScale(), 0.5F) << "and given back once only";
}

INSTANTIATE_TEST_SUITE_P(Modes, GrabModeTest,
                         ::testing::Values(ModeCase{Grab::GrabMode::Hinge, "hinge"}, ModeCase{Grab::GrabMode::Fixed, "fixed"},
                                           ModeCase{Grab::GrabMode::Spring, "spring"}));

// The hinge pins the limb at its grab point where that point is now: the connected anchor is
// worked out from it, not given the grab point's local numbers as a world point.
TEST_F(GrabTest, AHingeGrabPinsTheGrabPointWhereItIs) {
    // The hand is moved away from the origin so that local and world numbers differ. The grab
    // point at local (0, -0.2) lies at (3, 1.8) in the world; an anchor at (0, -0.2) would drag
    // the hand far off.
    hand->rigidbody->SetPosition({3.0F, 2.0F});
    Collider2D& wall = StaticBox("Wall", {3.6F, 2.0F}, {0.5F, 3.0F});
    GameObject& point = scene().CreateGameObject("GrabPoint", &hand->transform());
    point.transform().SetLocalPosition({0.0F, -0.2F});
    grab->grabPoint = &point;
    // Sets the state directly instead of going through OnGrab, and leaves the mode at its default,
    // which the check below shows to be the hinge.
    grab->isGrabbing = true;
    hand->OnRagdollLimbCollisionEnter2D.Invoke(*hand, Contact(wall, *hand->collider, 1));
    ASSERT_NE(dynamic_cast<Runtime::HingeJoint2D*>(grab->joint.get()), nullptr);
    RunSeconds(0.5);
    EXPECT_LT(Vector2::Distance(point.transform().position(), {3.0F, 1.8F}), 0.05F);
}

// The layer test looks at the grabbing limb, not at the thing it grabs. The wall has no body of
// its own, so the joint is tied to the world and the holding gravity is not applied.
TEST_F(GrabTest, AGrabOfAWallHoldsOnToTheWorldAndOnlyOnItsLayers) {
    Collider2D& wall = StaticBox("Wall", {-0.6F, 0.0F}, {0.5F, 3.0F});
    grab->isGrabbing = true;
    // The hand was given no layer, so a mask with just Platform leaves it out and the touch makes
    // no joint.
    grab->grabLayer = Runtime::PhysicsLayers::GetMask({"Platform"});
    hand->OnRagdollLimbCollisionEnter2D.Invoke(*hand, Contact(wall, *hand->collider, 1));
    EXPECT_FALSE(grab->joint) << "the limb's own layer is not one to grab with";

    grab->grabLayer = Runtime::PhysicsLayers::kAllLayers;
    hand->OnRagdollLimbCollisionEnter2D.Invoke(*hand, Contact(wall, *hand->collider, 1));
    ASSERT_TRUE(grab->joint);
    EXPECT_FALSE(grab->joint->connectedBody()) << "tied to the world";
    EXPECT_EQ(hand->rigidbody->gravityScale(), 1.0F) << "no body held, no extra weight";
    const Vector2 at = hand->transform().position();
    // The hand still has its normal gravity, so without the joint it would fall much further than
    // 0.05 in half a second.
    RunSeconds(0.5);
    EXPECT_LT(Vector2::Distance(hand->transform().position(), at), 0.05F) << "it hangs on against gravity";
}

} // namespace
