/*
 * Tests the rule that frees a fighter stuck in the map, first as bare logic and then in the
 * physics world. The watch is fed a position, two flags and a time step, and reports a wedge once
 * the fighter has been still for long enough. The last test drops a real fighter into a narrow
 * shaft and expects the game to get it out, which covers the way from the watch to the rescue.
 */
#include <gtest/gtest.h>

#include "content/prefabs/fighter.h"
#include "game/controller/ragdoll_controller.h"
#include "game/controller/wedge_watch.h"
#include "game/entities/ragdoll.h"
#include "game/ragdoll/ragdoll_creature.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/physics/rigidbody_2d.h"
#include "tests/support/engine_fixture.h"

namespace {

using Engine::Entities::FactionType;
using Engine::Entities::WeaponType;
using Karvo::Controller::WedgeWatch;
using Runtime::GameObject;
using Runtime::Vector2;

// Equals one frame at the 50 frames per second set by WedgeRuleTest, so the bare watch and the
// full game count in the same steps.
constexpr float kStep = 0.02F;

/// Feeds `seconds` of steps at one spot; whether the watch called a wedge.
bool Watch(WedgeWatch& watch, Vector2 at, bool standing, bool steering, float seconds) {
    bool wedged = false;
    for (float t = 0.0F; t < seconds; t += kStep) {
        // Step stands first in the expression on purpose. With `wedged` in front, the short
        // circuit would stop feeding the watch after the first report.
        wedged = watch.Step(at, standing, steering, kStep) || wedged;
    }
    return wedged;
}

TEST(WedgeWatchTest, OnlyAStillFighterThatIsOffItsFeetOrPushingIsWedgedAfterItsTime) {
    struct Case {
        const char* name;
        bool standing;
        bool steering;
        float seconds;
        bool wedged;
    };
    // The rows lie 0.1 s, five steps, on either side of the wedge time, so rounding in the summed
    // steps cannot decide them. Resting on its feet gets 30 s, as no length of time may make that
    // a wedge.
    const Case cases[] = {
        {"hanging, stick released", false, false, WedgeWatch::kWedgeSeconds + 0.1F, true},
        {"standing and pushing", true, true, WedgeWatch::kWedgeSeconds + 0.1F, true},
        {"resting on its feet", true, false, 30.0F, false},
        {"hanging, not yet", false, true, WedgeWatch::kWedgeSeconds - 0.1F, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WedgeWatch watch;
        EXPECT_EQ(Watch(watch, {1.0F, 2.0F}, c.standing, c.steering, c.seconds), c.wedged);
    }
}

TEST(WedgeWatchTest, MovingFartherThanTheStillDistanceStartsTheCountOver) {
    WedgeWatch watch;
    // Half a second short of a wedge. The next call adds 1 s at 0.8 of the still distance, so the
    // total passes the limit by 0.5 s only if the small move kept the count.
    EXPECT_FALSE(Watch(watch, {0.0F, 0.0F}, false, true, WedgeWatch::kWedgeSeconds - 0.5F));
    // Swinging within the distance still counts as still.
    EXPECT_TRUE(Watch(watch, {WedgeWatch::kStillDistance * 0.8F, 0.0F}, false, true, 1.0F));
    // Each of these two waits is too short by itself. The second spot is twice the still distance
    // from the first, so the count must begin again there and not add up.
    EXPECT_FALSE(Watch(watch, {5.0F, 0.0F}, false, true, WedgeWatch::kWedgeSeconds - 0.5F));
    EXPECT_FALSE(Watch(watch, {5.0F + WedgeWatch::kStillDistance * 2.0F, 0.0F}, false, true, WedgeWatch::kWedgeSeconds - 0.5F));
}

class WedgeRuleTest : public KarvoTest::EngineTest {
protected:
    // The layers are reset before Block looks one up by name. At 50 frames per second
    // RunSeconds(kStep) covers a single frame.
    WedgeRuleTest() {
        Runtime::PhysicsLayers::Reset();
        engine->SetTargetFrameRate(50);
    }

    GameObject& Block(const char* layer, Vector2 centre, Vector2 size) {
        GameObject& g = engine->scenes().activeScene().CreateGameObject("Block");
        g.layer = Runtime::PhysicsLayers::NameToLayer(layer);
        g.transform().SetPosition(centre);
        g.AddComponent<Runtime::BoxCollider2D>().SetSize(size);
        return g;
    }
};

// A fighter dropped head first into a shaft narrower than its shoulders, with nothing under it,
// sticks there for good without the rule; with it, it is out within the wedge time plus a margin.
TEST_F(WedgeRuleTest, AFighterPinnedInAShaftIsFreedWithinTheWedgeTime) {
    // The walls are 2 wide and centred at -1.25 and 1.25, so their inner faces stand at -0.25 and
    // 0.25, and both reach from y = 0 down to -8.
    const float gap = 0.5F;
    Block("Border", {-(gap * 0.5F + 1.0F), -4.0F}, {2.0F, 8.0F});
    Block("Border", {gap * 0.5F + 1.0F, -4.0F}, {2.0F, 8.0F});
    Karvo::Content::FighterParts f =
        Karvo::Content::BuildFighter(nullptr, {0.0F, 1.0F + Karvo::Content::FighterRootHeight()}, FactionType::Enemy,
                                     Runtime::Color::white(), {});
    f.ragdoll->SetWeapon(WeaponType::Sword, 100.0F);
    // Puts the map centre above the shaft, while the stick below pushes down into it. The fighter
    // therefore cannot get free by its own steering.
    f.controller->SetMapCentre({0.0F, 6.0F});
    f.controller->moveVector = {0.0F, -1.0F};
    const auto centre = [&f] { return f.body.creature->centerOfMass->transform().position(); };
    RunSeconds(1.0);
    const Vector2 caught = centre();
    // The walls end at y = -8, so a centre below that would mean the fighter fell straight
    // through.
    ASSERT_GT(caught.y, -8.0F) << "the shaft must catch the fighter for the test to mean anything";
    float farthest = 0.0F;
    for (double t = 0.0; t < WedgeWatch::kWedgeSeconds + 1.5; t += kStep) {
        RunSeconds(kStep);
        // Keeps the largest distance seen, not the last one, so a fighter that is freed and then
        // drops back toward the shaft still counts as freed.
        farthest = std::max(farthest, Vector2::Distance(centre(), caught));
    }
    EXPECT_GT(farthest, 2.0F) << "still at " << caught.x << ", " << caught.y;
}

} // namespace
