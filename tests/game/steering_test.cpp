/*
 * Checks how fighters are steered and how they aim, from the bare direction rule up to two full
 * fighters walking at each other. Most tests use rigs without a body, whose location is placed by
 * hand, so the expected directions can be worked out exactly. The fixtures build on one another:
 * SteeringTest resets the shared static flag FollowPlayer::forceX, JoystickSteeringTest adds a
 * stick fed with pointer events, and SteeringMatchTest adds an arena with two template fighters.
 * Input and positions are set first, then a frame is run, then the result is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <vector>

#include "content/prefabs/fighter_variants.h"
#include "game/controller/enemy_controller.h"
#include "game/controller/follow_joy_stick.h"
#include "game/controller/follow_player.h"
#include "game/controller/i_fire.h"
#include "game/controller/player_controller.h"
#include "game/entities/ragdoll.h"
#include "game/entities/stun_effect.h"
#include "game/entities/weapon.h"
#include "game/manager/level_manager.h"
#include "game/ragdoll/ragdoll_creature.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "game/ui/joystick.h"
#include "runtime/core/game_object.h"
#include "runtime/core/math_util.h"
#include "runtime/core/scene.h"
#include "runtime/io/resources.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/physics_2d.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/physics/rigidbody_2d.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/pointer_event_data.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_factory.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/fighter_arena.h"

namespace {

using Engine::Entities::FactionType;
using Karvo::Controller::EnemyController;
using Karvo::Controller::FollowJoyStick;
using Karvo::Controller::FollowPlayer;
using Karvo::Controller::PlayerController;
using Karvo::Manager::LevelManager;
using Runtime::GameObject;
using Runtime::Vector2;

/// Counts the weapon actions a fighter fires.
struct FireRecorder : Runtime::Component, IFire {
    // Counts calls and drops the arguments, so the tests can tell how often a weapon fired but not
    // with what values.
    int fired = 0;
    void Fire(Engine::Entities::WeaponType, FactionType, float) override { ++fired; }
};

/// A fighter without a body: the entity, a weapon that records its action, a location placed by
/// hand, and the steering under test.
struct Rig {
    // The pointers do not own anything: copies of a Rig share the same objects, and none may be
    // used once the root has been destroyed.
    GameObject* root = nullptr;
    Ragdoll* ragdoll = nullptr;
    GameObject* location = nullptr;
    FireRecorder* fire = nullptr;

    // Can be const because it moves the object pointed to and leaves the struct itself unchanged.
    void Place(Vector2 at) const { location->transform().SetPosition(at); }
};

// Without a template argument the rig gets no steering and serves as a passive opponent that moves
// only when placed. The result is returned by value and holds pointers to the new objects.
template <class Steering = void>
Rig MakeRig(const char* name, FactionType faction) {
    Rig r;
    r.root = &GameObject::Create(name);
    r.ragdoll = &r.root->AddComponent<Ragdoll>();
    r.ragdoll->factionType = faction;
    GameObject& weapon = GameObject::Create("Weapon", &r.root->transform());
    auto& held = weapon.AddComponent<Engine::Entities::Weapon>();
    // The recorder shares the weapon's object, which is where the fighter's Fire calls arrive in
    // these tests.
    r.fire = &weapon.AddComponent<FireRecorder>();
    r.ragdoll->weaponList.emplace_back(&held);
    // The fields are filled directly instead of through SetWeapon, so the rig needs neither limbs
    // nor a template. The list and the current weapon must refer to the same component.
    r.ragdoll->weapon = &held;
    r.location = &GameObject::Create("Location", &r.root->transform());
    r.ragdoll->location = r.location;
    // Steering goes on last, when the ragdoll already has its weapon and location. The constexpr
    // branch is discarded for void, since AddComponent<void> could not be instantiated.
    if constexpr (!std::is_void_v<Steering>) {
        r.root->AddComponent<Steering>();
    }
    return r;
}

class SteeringTest : public KarvoTest::EngineTest {
protected:
    // The flag is static and outlives a test, so it is cleared on both sides: a test starts from
    // false whatever ran before, and leaves nothing behind for later ones.
    SteeringTest() { FollowPlayer::forceX = false; }
    ~SteeringTest() override { FollowPlayer::forceX = false; }
};

// ---- The direction rule ----------------------------------------------------------------

struct DirectionCase {
    // The name becomes part of the test's name, so it must be unique in the list and made of
    // letters, digits or underscores.
    const char* name;
    bool versus;
    Vector2 offset; // player − me
    // The flag is both input and output of the rule: this value is set before the call, and
    // flagAfter is compared once it returns.
    bool flagBefore;
    Vector2 expect;
    bool flagAfter;
};

class DirectionRuleTest : public SteeringTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(DirectionRuleTest, GetDirection) {
    const DirectionCase& c = GetParam();
    FollowPlayer::forceX = c.flagBefore;
    // A start away from the origin makes the rule prove that it uses the difference of the two
    // positions and not the opponent's position alone.
    const Vector2 me{3.0F, -2.0F};
    const Vector2 v = FollowPlayer::GetDirection(me + c.offset, me, c.versus ? LevelManager::GameMode::Vesus
                                                                             : LevelManager::GameMode::Campaign);
    EXPECT_NEAR(v.x, c.expect.x, 1e-5F);
    EXPECT_NEAR(v.y, c.expect.y, 1e-5F);
    EXPECT_EQ(FollowPlayer::forceX, c.flagAfter);
}

// About 0.995. The offset (0.5, 5 * 0.995) then has length 5, because 0.25 + 24.75 = 25, and
// normalises to (0.1, 0.995).
const float kBelowY = std::sqrt(1.0F - 0.01F); // a unit direction with x = 0.1

// In versus mode an aligned offset with the flag clear has its x replaced by 1 or -1 while y is
// kept, so (0.1, 0.995) becomes (1, 0.995), which is longer than a unit vector, and the flag is
// set. With the flag already set the same offset gives the plain direction and clears it. An
// offset of (3, 4) is not aligned and gives (0.6, 0.8). An x of exactly zero counts as left.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectionRuleTest,
    ::testing::Values(
        DirectionCase{"CampaignIsTheUnitVector", false, {0.5F, 5.0F * kBelowY}, false, {0.1F, kBelowY}, false},
        DirectionCase{"CampaignLeavesTheFlag", false, {0.0F, 4.0F}, true, {0.0F, 1.0F}, true},
        DirectionCase{"VersusAlignedSideStepsRight", true, {0.5F, 5.0F * kBelowY}, false, {1.0F, kBelowY}, true},
        DirectionCase{"VersusAlignedSideStepsLeft", true, {-0.5F, 5.0F * kBelowY}, false, {-1.0F, kBelowY}, true},
        DirectionCase{"VersusStraightAboveGoesLeft", true, {0.0F, 2.0F}, false, {-1.0F, 1.0F}, true},
        DirectionCase{"VersusFlagSetClearsIt", true, {0.5F, 5.0F * kBelowY}, true, {0.1F, kBelowY}, false},
        DirectionCase{"VersusNotAlignedClearsIt", true, {3.0F, 4.0F}, true, {0.6F, 0.8F}, false}),
    [](const ::testing::TestParamInfo<DirectionCase>& info) { return info.param.name; });

// ---- The CPU ---------------------------------------------------------------------------

TEST_F(SteeringTest, TheCpuFiresWhenItsTimerHasPassedOnlyWithinTenUnits) {
    Rig cpu = MakeRig<EnemyController>("Cpu", FactionType::Enemy);
    Rig player = MakeRig("Player", FactionType::Ally);
    auto* controller = cpu.root->GetComponent<EnemyController>();
    cpu.ragdoll->SetPlayer(player.ragdoll);
    // The two distances sit on either side of the limit, and 10 itself still counts as within
    // range.
    for (const float distance : {10.0F, 10.01F}) {
        SCOPED_TRACE(distance);
        // The same rig serves both distances, so the timer and the count left by the first pass
        // have to be reset.
        controller->timeFireProcess = 0.0F;
        cpu.fire->fired = 0;
        player.Place({distance, 0.0F});
        // No shot after 0.95 seconds and one after 1.05 places the firing interval between the two
        // without depending on the exact frame.
        RunSeconds(0.95);
        EXPECT_EQ(cpu.fire->fired, 0) << "not before timeToFire";
        RunSeconds(0.1);
        if (distance <= 10.0F) {
            EXPECT_EQ(cpu.fire->fired, 1);
            EXPECT_LT(controller->timeFireProcess, 0.1F) << "the timer restarts at a shot";
        } else {
            EXPECT_EQ(cpu.fire->fired, 0);
            RunSeconds(1.0);
            EXPECT_EQ(cpu.fire->fired, 0);
            // By now 0.95 + 0.1 + 1.0 = 2.05 seconds have passed without a restart, which is why
            // the bound is 2.
            EXPECT_GT(controller->timeFireProcess, 2.0F) << "the timer keeps counting out of range";
            // The first frame within range fires at once.
            player.Place({10.0F, 0.0F});
            engine->RunFrame();
            EXPECT_EQ(cpu.fire->fired, 1);
        }
        // The opponent was placed on the positive x axis in both passes, so the unit direction is
        // (1, 0).
        EXPECT_NEAR(controller->moveVector.x, 1.0F, 1e-5F) << "steers toward the opponent";
    }
}

TEST_F(SteeringTest, ADeadFighterOnEitherSideStopsTheCpuSteeringAndItsTimer) {
    for (const bool opponentDies : {true, false}) {
        SCOPED_TRACE(opponentDies);
        Rig self = MakeRig<EnemyController>("Cpu", FactionType::Enemy);
        // Campaign rules give the plain unit direction: (3, 4) has length 5 and becomes (0.6,
        // 0.8).
        self.ragdoll->SetMatchRules(Engine::Entities::MatchRules::Campaign(nullptr));
        Rig other = MakeRig("Player", FactionType::Ally);
        auto* steering = self.root->GetComponent<EnemyController>();
        self.ragdoll->SetPlayer(other.ragdoll);
        other.Place({3.0F, 4.0F});
        engine->RunFrame();
        // Shows that the steering was running before the death; otherwise an unchanged value
        // afterwards would prove nothing.
        ASSERT_NEAR(steering->moveVector.x, 0.6F, 1e-5F);
        (opponentDies ? other : self).ragdoll->Kill(false);
        const float timer = steering->timeFireProcess;
        // A steering that still ran would turn to (-0.8, -0.6) here. The distance is 5, so it
        // would also be within firing range.
        other.Place({-4.0F, -3.0F});
        self.ragdoll->SetMatchRules(Engine::Entities::MatchRules::Versus()); // would also side-step, were it still steering
        // Longer than the firing interval, so a timer that went on counting would have led to a
        // shot.
        RunSeconds(2.0);
        EXPECT_NEAR(steering->moveVector.x, 0.6F, 1e-5F) << "keeps its last moveVector";
        EXPECT_NEAR(steering->moveVector.y, 0.8F, 1e-5F);
        // Compared exactly, since a stopped timer is not touched at all, not even by one frame's
        // time.
        EXPECT_EQ(steering->timeFireProcess, timer);
        EXPECT_EQ(self.fire->fired, 0);
        EXPECT_FALSE(FollowPlayer::forceX);
    }
}

/// Created before the fighter, so its Update runs before the fighter's steering: keeps the
/// opponent at `offset` from the CPU's location and reads the centre's velocity before and after
/// the frame's updates.
struct SideStepProbe : Runtime::Component {
    // The three references must be set before the first frame, because Update and LateUpdate use
    // them unchecked.
    Runtime::Ref<Runtime::Rigidbody2D> body;
    Runtime::Ref<GameObject> mine;
    Runtime::Ref<GameObject> theirs;
    Vector2 offset{};
    Vector2 before{};
    Vector2 after{};
    void Update() override {
        // Placed again in each frame because the CPU's body moves; with a fixed opponent the
        // direction would drift away from x = 0.1.
        theirs->transform().SetPosition(mine->transform().position() + offset);
        before = body->velocity();
    }
    // LateUpdate comes after the frame's Update calls, so the difference between after and before
    // holds what the steering did to the velocity.
    void LateUpdate() override { after = body->velocity(); }
};

TEST_F(SteeringTest, RightBelowTheOpponentTheVersusCpuSideStepsOncePerAlignedStretch) {
    Rig player = MakeRig("Player", FactionType::Ally);
    for (const bool versus : {true, false}) {
        SCOPED_TRACE(versus);
        // The versus pass may leave the flag set, and the campaign pass has to start from false to
        // show that it does not touch it.
        FollowPlayer::forceX = false;
        // Created first, so it reads the velocity before the fighter's steering runs.
        auto& probe = GameObject::Create("Probe").AddComponent<SideStepProbe>();
        Karvo::Content::FighterParts f = Karvo::Content::BuildCpuFighter(nullptr, {0.0F, 50.0F}, Runtime::Color::white());
        f.ragdoll->SetMatchRules(versus ? Engine::Entities::MatchRules::Versus()
                                        : Engine::Entities::MatchRules::Campaign(nullptr));
        // The side-step acts on the centre of mass body, so that is the one the probe watches.
        Runtime::Rigidbody2D& centre = *f.body.creature->centerOfMass->rigidbody;
        probe.body = &centre;
        probe.mine = f.location;
        probe.theirs = player.location;
        // Right above the CPU's location: the unit direction has x = 0.1.
        probe.offset = {0.5F, 5.0F * kBelowY};
        f.ragdoll->SetPlayer(player.ragdoll);
        auto* steering = f.body.root->GetComponent<EnemyController>();
        // The first frame is the one in which the opponent becomes aligned; the versus side-step
        // is expected here and not in the frames that follow.
        engine->RunFrame();
        if (versus) {
            EXPECT_FLOAT_EQ(steering->moveVector.x, 1.0F) << "the rule side-steps";
            // An impulse changes velocity by impulse divided by mass, so the expected jump in x is
            // 500 divided by the centre's mass.
            EXPECT_NEAR(probe.after.x - probe.before.x, 500.0F / centre.mass(), 1e-2F) << "impulse (+500, 0) on the centre";
            EXPECT_NEAR(probe.after.y, 0.0F, 1e-4F) << "every limb's vertical velocity cleared first";
        } else {
            EXPECT_NEAR(steering->moveVector.x, 0.1F, 1e-3F);
            EXPECT_NEAR(probe.after.x, probe.before.x, 1e-4F) << "no side-step in the campaign";
            EXPECT_FALSE(FollowPlayer::forceX);
        }
        // Still aligned: the flag the follower left set makes the next call clear it.
        for (int frame = 0; frame < 3; ++frame) {
            // Three frames instead of one, so that a side-step coming back on the second or third
            // would be caught as well.
            engine->RunFrame();
            EXPECT_NEAR(steering->moveVector.x, 0.1F, 1e-2F) << "frame " << frame;
            EXPECT_NEAR(probe.after.x, probe.before.x, 1e-4F) << "one side-step per aligned stretch";
        }
        // The probe has to go along with the fighter it refers to: it would otherwise keep moving
        // the player's location, which the next pass shares.
        Runtime::Destroy(*f.body.root);
        Runtime::Destroy(probe.gameObject());
        engine->RunFrame();
    }
}

// ---- The aim followers -----------------------------------------------------------------

TEST_F(SteeringTest, FollowPlayerAnchorsToTheHeadAndTargetsTheOpponentWhileItLives) {
    Rig me = MakeRig("Cpu", FactionType::Enemy);
    Rig opponent = MakeRig("Player", FactionType::Ally);
    GameObject& head = GameObject::Create("Head");
    GameObject& anchor = GameObject::Create("Anchor");
    // The aim object is a child of the anchor but is checked in world space: the anchor goes to
    // the head, and the target goes to the opponent independently of it.
    GameObject& aim = GameObject::Create("Aim", &anchor.transform());
    auto& follower = aim.AddComponent<FollowPlayer>();
    follower.parent = &anchor;
    follower.head = &head;
    follower.me = me.ragdoll;
    follower.SetPlayer(opponent.ragdoll);
    head.transform().SetPosition({1.0F, 2.0F});
    opponent.Place({7.0F, -1.0F});
    engine->RunFrame();
    EXPECT_NEAR(anchor.transform().position().x, 1.0F, 1e-6F);
    // The anchor sits 0.126 below the head, here at 2 - 0.126 = 1.874.
    EXPECT_NEAR(anchor.transform().position().y, 2.0F - 0.126F, 1e-6F);
    auto at = [&aim] { return aim.transform().position(); };
    EXPECT_NEAR(at().x, 7.0F, 1e-5F);
    EXPECT_NEAR(at().y, -1.0F, 1e-5F);

    follower.SetActive(false);
    // The opponent moves while the follower is off, so an aim still at x = 7 shows that the update
    // was skipped.
    opponent.Place({9.0F, 0.0F});
    engine->RunFrame();
    EXPECT_NEAR(at().x, 7.0F, 1e-5F) << "an inactive follower does nothing";

    // Switched on again first, so that the opponent's death is the one thing left that can hold
    // the follower back.
    follower.SetActive(true);
    opponent.ragdoll->Kill(false);
    // The head moves too, because a dead opponent stops the anchor as well as the target.
    head.transform().SetPosition({5.0F, 5.0F});
    engine->RunFrame();
    EXPECT_NEAR(at().x, 7.0F, 1e-5F) << "nothing once the opponent is dead";
    EXPECT_NEAR(anchor.transform().position().x, 1.0F, 1e-6F);
}

/// A joystick on a canvas, driven by pointer events as a finger would.
class JoystickSteeringTest : public SteeringTest {
protected:
    JoystickSteeringTest() {
        Runtime::Canvas& canvas = Runtime::UiFactory::CreateCanvas(engine->scenes().activeScene(), "Canvas");
        // Kept for At, which works out the pointer position in canvas units and multiplies it by
        // this factor to get the event's position.
        canvasScale = canvas.scaleFactor();
        Runtime::RectTransform& base =
            Runtime::UiFactory::CreateRect(canvas.transform(), "Joystick", {0.25F, 0.3F}, {}, {300.0F, 300.0F});
        Runtime::RectTransform& knob = Runtime::UiFactory::CreateRect(base.transform(), "Handle", {0.5F, 0.5F}, {}, {120.0F, 120.0F});
        joystick = &base.gameObject().AddComponent<Joystick>();
        joystick->background = &base;
        joystick->handle = &knob;
        engine->RunFrame();
    }

    /// A pointer at `direction` (radii) from the stick's centre.
    Runtime::PointerEventData At(Vector2 direction) const {
        Runtime::PointerEventData e;
        e.pointerId = 0;
        const Vector2 radius = joystick->background->size() / 2.0F;
        // The background is 300 units wide, so the radius is 150 and a direction of (0.5, 0) lies
        // 75 units right of the centre before scaling. A direction of length 1 lies on the rim.
        e.position = (joystick->background->WorldPosition() + Vector2::Scale(direction, radius)) * canvasScale;
        return e;
    }
    // Sends a drag without a press before it. The stick keeps this direction over later frames
    // until another Hold or a Release.
    void Hold(Vector2 direction) const { joystick->OnDrag(At(direction)); }
    // Lifting the pointer centres the stick and also raises onFire, so a release in a test counts
    // as a shot for a subscribed player.
    void Release() const { joystick->OnPointerUp(At({})); }

    Joystick* joystick = nullptr;
    float canvasScale = 1.0F;
};

TEST_F(JoystickSteeringTest, EveryReleaseFiresOncePerSubscription) {
    int others = 0;
    // This listener belongs to the test and stays subscribed through both passes, which shows
    // whether removing a fighter disturbs other subscribers.
    joystick->onFire.AddListener([&others] { ++others; });
    struct Case {
        int handOvers;
        int firesPerRelease;
    };
    // Handing over the same joystick twice subscribes the fighter twice. Three releases then give
    // 3 * 2 = 6 shots, against 3 after a single hand-over.
    for (const Case c : {Case{1, 1}, Case{2, 2}}) {
        SCOPED_TRACE(c.handOvers);
        Rig player = MakeRig<PlayerController>("Player", FactionType::Ally);
        for (int i = 0; i < c.handOvers; ++i) {
            player.ragdoll->SetJoyStick(joystick);
        }
        // The previous pass ended with this count at 4, so it is cleared before the releases are
        // counted again.
        others = 0;
        for (int release = 0; release < 3; ++release) {
            joystick->OnPointerDown(At({0.5F, 0.0F}));
            engine->RunFrame();
            Release();
            engine->RunFrame();
        }
        EXPECT_EQ(player.fire->fired, 3 * c.firesPerRelease);
        EXPECT_EQ(others, 3) << "other subscribers stay";

        // A destroyed fighter leaves the event: later releases reach only the others.
        Runtime::Destroy(*player.root);
        engine->RunFrame();
        // The one listener left is the test's own, so both subscriptions of the second pass have
        // to be gone too.
        EXPECT_EQ(joystick->onFire.listenerCount(), 1);
        Release();
        EXPECT_EQ(others, 4);
    }
}

TEST_F(JoystickSteeringTest, ThePlayerSteersByTheStickWhileAlive) {
    Rig player = MakeRig<PlayerController>("Player", FactionType::Ally);
    auto* controller = player.root->GetComponent<PlayerController>();
    engine->RunFrame();
    EXPECT_EQ(controller->moveVector, Vector2{}) << "no joystick: the initial (0, 0)";
    player.ragdoll->SetJoyStick(joystick);
    // (-0.6, 0.8) has length 1 and lies on the stick's rim, so it is expected to reach moveVector
    // unchanged.
    Hold({-0.6F, 0.8F});
    engine->RunFrame();
    EXPECT_NEAR(controller->moveVector.x, -0.6F, 1e-4F);
    EXPECT_NEAR(controller->moveVector.y, 0.8F, 1e-4F);
    player.ragdoll->Kill(false);
    // A new direction after the death; a controller still reading the stick would show x = 1.
    Hold({1.0F, 0.0F});
    engine->RunFrame();
    EXPECT_NEAR(controller->moveVector.x, -0.6F, 1e-4F) << "a dead fighter keeps its last input";
}

TEST_F(JoystickSteeringTest, FollowJoyStickKeepsTheTargetFourUnitsOutInTheStickDirection) {
    GameObject& head = GameObject::Create("Head");
    GameObject& anchor = GameObject::Create("Anchor");
    GameObject& aim = GameObject::Create("Aim", &anchor.transform());
    auto& follower = aim.AddComponent<FollowJoyStick>();
    follower.parent = &anchor;
    follower.head = &head;
    follower.SetJoystick(joystick);
    head.transform().SetPosition({-2.0F, 3.0F});
    struct Case {
        Vector2 stick;
        Vector2 offset;
    };
    // The offset is four times the stick, so (-0.6, -0.8) gives (-2.4, -3.2). The centred stick
    // comes last on purpose of the check after the loop, which expects the target still at a local
    // offset of zero.
    for (const Case c : {Case{{1.0F, 0.0F}, {4.0F, 0.0F}}, Case{{-0.6F, -0.8F}, {-2.4F, -3.2F}}, Case{{}, {}}}) {
        if (c.stick == Vector2{}) {
            Release();
        } else {
            Hold(c.stick);
        }
        engine->RunFrame();
        const Vector2 anchorAt = anchor.transform().position();
        EXPECT_NEAR(anchorAt.x, -2.0F, 1e-6F);
        EXPECT_NEAR(anchorAt.y, 3.0F - 0.126F, 1e-6F);
        // Measured from the anchor, since the target's world position also contains the head's
        // position.
        EXPECT_NEAR(aim.transform().position().x - anchorAt.x, c.offset.x, 1e-3F);
        EXPECT_NEAR(aim.transform().position().y - anchorAt.y, c.offset.y, 1e-3F);
    }
    // Switched off, the target stays where it was while the anchor still follows the head.
    follower.SetActive(false);
    Hold({0.0F, 1.0F});
    head.transform().SetPosition({0.0F, 3.0F});
    engine->RunFrame();
    // Local position, because the target is a child of the anchor and is carried along by it. A
    // follower still active would have put y at 4.
    EXPECT_NEAR(aim.transform().localPosition().y, 0.0F, 1e-6F);
    EXPECT_NEAR(anchor.transform().position().x, 0.0F, 1e-6F);
}

} // namespace

namespace {

/// A joystick-steered player and a CPU enemy from their templates, on a long flat ground.
class SteeringMatchTest : public JoystickSteeringTest {
protected:
    SteeringMatchTest() {
        KarvoTest::SetUpFighterArena(*engine);
        player = &Spawn(Karvo::Content::kPlayerFighterPath, 0.0F);
        // 24 units apart puts the enemy well outside its firing range of 10. It has no opponent
        // until a test calls SetPlayer.
        enemy = &Spawn(Karvo::Content::kEnemyFighterPath, 24.0F);
        player->SetJoyStick(joystick);
    }

    Ragdoll& Spawn(const char* path, float x) const {
        GameObject& spawn = engine->scenes().activeScene().CreateGameObject("Spawn");
        spawn.transform().SetPosition({x, Karvo::Content::FighterRootHeight()});
        Ragdoll& fighter = *Runtime::Resources::Instantiate(path, &spawn.transform()).GetComponent<Ragdoll>();
        // Health enough that nobody falls in this test.
        fighter.SetWeapon(Engine::Entities::WeaponType::Sword, 10000.0F);
        return fighter;
    }

    /// World angle of the held weapon's length axis (its local +x), degrees.
    float WeaponAngle() const {
        const Vector2 along = player->Weapon()->transform().right();
        return std::atan2(along.y, along.x) * Runtime::Mathf::Rad2Deg;
    }

    static float LocationX(const Ragdoll& f) { return f.Location()->position().x; }

    Ragdoll* player = nullptr;
    Ragdoll* enemy = nullptr;
};

TEST_F(SteeringMatchTest, TheHeldWeaponPointsWhereTheStickPoints) {
    // Lets the fighter settle on the ground before its arm is measured.
    RunSeconds(0.6);
    // Short of the walking and jumping thresholds, so the fighter stands while it aims.
    for (const Vector2 stick : {Vector2{0.45F, 0.0F}, Vector2{0.3F, 0.3F}, Vector2{-0.4F, 0.2F}, Vector2{0.0F, -0.45F},
                                Vector2{0.45F, 0.0F}}) {
        // The last direction repeats the first, so the arm also has to come back up from pointing
        // straight down.
        SCOPED_TRACE(::testing::Message() << stick.x << ", " << stick.y);
        Hold(stick);
        RunSeconds(0.8);
        const float wanted = std::atan2(stick.y, stick.x) * Runtime::Mathf::Rad2Deg;
        // The difference is wrapped before it is compared: 179 and -179 degrees are 2 apart, not
        // 358.
        EXPECT_LT(std::fabs(Runtime::Mathf::WrapAngle(WeaponAngle() - wanted)), 12.0F) << "weapon at " << WeaponAngle();
    }
    // A centred stick puts the target on the shoulder: the arm hangs limp.
    const auto* shoulder = player->UpperArmR->GetComponent<RagdollCreatures::RagdollLimb>();
    Release();
    RunSeconds(0.2);
    EXPECT_FALSE(shoulder->isMuscleActive);
    // Knocked out, the arm stays limp through the fade whatever the stick does, also once a stun
    // from an earlier hit has run out and switched the aiming on again.
    Hold({0.45F, 0.0F});
    RunSeconds(0.2);
    // The muscle must be working again before the knock-out, or finding it off at the end would
    // prove nothing.
    ASSERT_TRUE(shoulder->isMuscleActive);
    auto& body = *player->GetComponent<RagdollCreatures::RagdollCreature>();
    // A hit of 1 starts a stun, which has run out after the 1.5 seconds that follow. The later hit
    // of 20000 exceeds the 10000 health given in Spawn and kills.
    body.onTakenDamage(1.0F);
    RunSeconds(1.5);
    body.onTakenDamage(20000.0F);
    RunSeconds(1.0);
    ASSERT_FALSE(player->IsAlive());
    EXPECT_FALSE(player->stun()->isStun());
    EXPECT_FALSE(shoulder->isMuscleActive);
}

TEST_F(SteeringMatchTest, ThePlayerWalksAtTheEnemyWhichWalksBackAndFiresWithinTenUnits) {
    // Just the enemy is given an opponent; the player is moved by the stick alone.
    enemy->SetPlayer(player);
    auto* cpu = enemy->GetComponent<EnemyController>();
    RunSeconds(0.5);
    const float playerX0 = LocationX(*player);
    const float enemyX0 = LocationX(*enemy);
    Hold({1.0F, 0.0F});
    std::vector<float> shotsAt;
    float timer = cpu->timeFireProcess;
    // Ends at the first shot, or after 150 frames if none comes, and the assertion after the loop
    // reports that case.
    for (int frame = 0; frame < 150 && shotsAt.empty(); ++frame) {
        engine->RunFrame();
        // A shot restarts the fire timer.
        if (cpu->timeFireProcess < timer) {
            // Taken after the frame has run, as the enemy's position relative to the player; it is
            // positive while the enemy is on the right.
            shotsAt.push_back(LocationX(*enemy) - LocationX(*player));
        }
        timer = cpu->timeFireProcess;
    }
    EXPECT_GT(LocationX(*player) - playerX0, 3.0F) << "the stick walks the player right";
    EXPECT_LT(LocationX(*enemy) - enemyX0, -3.0F) << "the CPU walks left toward the player";
    ASSERT_FALSE(shotsAt.empty()) << "the CPU never fired";
    EXPECT_LE(std::fabs(shotsAt.front()), 10.0F);
    // The first shot has to fall between 3 and 10 units, so the two must have closed about 14 of
    // the original 24 by then.
    EXPECT_GT(std::fabs(shotsAt.front()), 3.0F) << "it fires on coming within range, not only at contact";
    // Meanwhile the player's sword points ahead along the stick.
    EXPECT_LT(std::fabs(Runtime::Mathf::WrapAngle(WeaponAngle())), 30.0F);
}

} // namespace
