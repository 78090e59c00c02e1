/*
 * Builds the fighter and the test map and checks both their wiring and how the fighter behaves in
 * running physics. The standing, falling and walking tests start from StandOnPlatform, let the
 * simulation run and compare positions or angles with bounds instead of exact values. Commands go
 * to the creature, while most results are read from its limbs and its animator. The template test
 * walks the limb list and the hinges, and the map test counts children by layer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/maps/test_map.h"
#include "content/prefabs/fighter_body.h"
#include "game/ragdoll/ragdoll_creature.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/animation/animator.h"
#include "runtime/io/resources.h"
#include "runtime/physics/hinge_joint_2d.h"
#include "tests/support/physics_fixture.h"

namespace {

using Karvo::Content::BuildFighterBody;
using Karvo::Content::FighterBodyParts;
using RagdollCreatures::RagdollLimb;
using Runtime::Vector2;

// Brings an angle into the range -180 to 180, so full turns do not count as tilt: 359 gives -1 and
// 725 gives 5.
float Wrapped(float degrees) { return std::remainder(degrees, 360.0F); }

class FighterBodyTest : public KarvoTest::PhysicsTest {
protected:
    /// A fighter whose soles start `drop` units above a wide platform at y = 0.
    FighterBodyParts StandOnPlatform(float drop) {
        // Centred at y = -0.5 and 1 unit high, the box has its top at 0.
        auto& ground = StaticBox("Ground", {0.0F, -0.5F}, {40.0F, 1.0F});
        ground.gameObject().layer = Runtime::PhysicsLayers::NameToLayer("Platform");
        // The body is placed by its root, so the root's height over the soles is added to the
        // drop.
        return BuildFighterBody(nullptr, {0.0F, drop + Karvo::Content::FighterRootHeight()}, Runtime::Color::white());
    }
    static float Lowest(const FighterBodyParts& p) {
        // Starts above any real position, so the first limb replaces it; a creature without limbs
        // would return 1e9.
        float y = 1e9F;
        for (const auto& l : p.creature->ragdollLimbs) {
            y = std::fmin(y, l->collider->bounds().min().y);
        }
        return y;
    }
};

TEST_F(FighterBodyTest, StandsUprightOnItsMusclesForTenSeconds) {
    FighterBodyParts p = StandOnPlatform(0.3F);
    float worstTorso = 0.0F;
    float worstHip = 0.0F;
    float lowest = 1e9F;
    float highest = -1e9F;
    bool everGrounded = false;
    // The time limit follows the engine's clock, which RunFrame advances, not the time the test
    // takes.
    const double end = engine->clock().time + 10.0;
    while (engine->clock().time < end) {
        engine->RunFrame();
        if (engine->clock().time < 1.0) {
            continue; // landing
        }
        // Keeps the largest tilt to either side, so a single bad swing fails the test even if the
        // body ends upright.
        worstTorso = std::fmax(worstTorso, std::fabs(Wrapped(p.body->GetRigidRotation())));
        worstHip = std::fmax(worstHip, std::fabs(Wrapped(p.hip->GetRigidRotation())));
        lowest = std::fmin(lowest, Lowest(p));
        highest = std::fmax(highest, p.head->transform().position().y);
        everGrounded = everGrounded || p.creature->isGrounded;
    }
    EXPECT_LT(worstTorso, 4.0F);
    EXPECT_LT(worstHip, 4.0F);
    EXPECT_TRUE(everGrounded);
    EXPECT_GT(lowest, -0.25F) << "the feet stay on the platform";
    EXPECT_GT(p.head->transform().position().y, 2.6F) << "neck up";
    // This bounds the head over all measured frames, while the check for 2.6 looks at the last
    // frame only.
    EXPECT_LT(highest, 3.0F);
    EXPECT_NEAR(p.body->transform().position().x, 0.0F, 0.5F) << "does not walk off";
}

TEST_F(FighterBodyTest, FallsOverWithEveryMuscleOff) {
    FighterBodyParts p = StandOnPlatform(0.1F);
    // Lets the fighter settle while its muscles still work, so the fall starts from a standing
    // pose.
    RunSeconds(0.5);
    p.creature->DeactivateAllMuscles();
    // A push to one side, so the fall does not depend on the body happening to be off balance.
    p.body->rigidbody->AddTorque(5.0F, Runtime::ForceMode2D::Impulse);
    RunSeconds(4.0);
    EXPECT_LT(p.head->transform().position().y, 1.5F) << "a limp body collapses";
}

TEST_F(FighterBodyTest, TemplateWiresLimbsJointsAndFlags) {
    // Instantiate looks the template up by its path, so it has to be registered first.
    Karvo::Content::RegisterFighterBody();
    Runtime::GameObject& spawn = scene().CreateGameObject("Spawn");
    // Away from the origin, so a body that ignored its parent would miss the check for x = 5
    // below.
    spawn.transform().SetPosition({5.0F, 7.0F});
    Runtime::GameObject& root = Runtime::Resources::Instantiate(Karvo::Content::kFighterBodyPath, &spawn.transform());
    auto* creature = root.GetComponent<RagdollCreatures::RagdollCreature>();
    // Stops the test here, because the pointer is dereferenced from now on.
    ASSERT_NE(creature, nullptr);

    std::vector<std::string> names;
    for (const auto& l : creature->ragdollLimbs) {
        names.push_back(l->gameObject().name());
        EXPECT_EQ(l->gameObject().layer, Runtime::PhysicsLayers::NameToLayer(Karvo::Content::kFighterLayer));
        EXPECT_GT(l->currentInertia, 0.0F);
        // rfind with position 0 tests for a prefix, so the two lower legs must have the flag and
        // the other nine limbs must not.
        EXPECT_EQ(l->isActiveGroundDetection, names.back().rfind("LowerLeg", 0) == 0) << names.back();
    }
    // Compares names and order together, so a missing, extra or moved limb fails.
    EXPECT_EQ(names, (std::vector<std::string>{"Hip", "Body", "Head", "UpperArmL", "LowerArmL", "UpperArmR", "LowerArmR",
                                               "UpperLegL", "LowerLegL", "UpperLegR", "LowerLegR"}));
    EXPECT_EQ(creature->centerOfMass->gameObject().name(), "Body");
    EXPECT_EQ(creature->hipLimb->gameObject().name(), "Hip");
    EXPECT_EQ(creature->headLimb->gameObject().name(), "Head");
    EXPECT_TRUE(creature->animator);
    EXPECT_NEAR(creature->hipLimb->transform().position().x, 5.0F, 1e-4F) << "built at the parent";

    // Each joint sits on the farther limb and names the nearer: the arm chain walks to the torso.
    const auto next = [](const Runtime::GameObject& o) -> std::string {
        const auto* hinge = o.GetComponent<Runtime::HingeJoint2D>();
        // No hinge and a hinge without a connected body both give an empty name. The Hip, where
        // the chains end, is expected to give just that.
        return hinge != nullptr && hinge->connectedBody() ? hinge->connectedBody()->gameObject().name() : "";
    };
    const auto find = [&](const std::string& n) -> Runtime::GameObject& {
        for (const auto& l : creature->ragdollLimbs) {
            if (l->gameObject().name() == n) {
                return l->gameObject();
            }
        }
        // There is no limb to return a reference to, so an unknown name ends the test and reports
        // itself.
        throw std::runtime_error(n);
    };
    EXPECT_EQ(next(find("LowerArmR")), "UpperArmR");
    EXPECT_EQ(next(find("UpperArmR")), "Body");
    EXPECT_EQ(next(find("Body")), "Hip");
    EXPECT_EQ(next(find("LowerLegL")), "UpperLegL");
    EXPECT_EQ(next(find("UpperLegL")), "Hip");
    EXPECT_EQ(next(find("Head")), "Body");
    EXPECT_EQ(next(find("Hip")), "");

    // Limbs of one fighter never collide with each other.
    EXPECT_TRUE(Runtime::Physics2D::GetIgnoreCollision(find("LowerArmR").GetComponent<Runtime::Collider2D>(),
                                                       find("Body").GetComponent<Runtime::Collider2D>()));
}

TEST_F(FighterBodyTest, TwoFightersCollideWithEachOther) {
    // With no gravity and no ground, the sideways push alone decides how the two bodies meet.
    Runtime::Physics2D::SetGravity({0.0F, 0.0F});
    FighterBodyParts a = BuildFighterBody(nullptr, {0.0F, 0.0F}, Runtime::Color::white());
    FighterBodyParts b = BuildFighterBody(nullptr, {3.0F, 0.0F}, Runtime::Color::white());
    RunSeconds(0.1);
    for (const auto& l : b.creature->ragdollLimbs) {
        // Every limb gets the same speed, so the body moves as a whole. Unhindered, one second at
        // -6 would carry b from x = 3 to about -3, past a; the check below wants it still on the
        // right.
        l->rigidbody->SetVelocity({-6.0F, 0.0F});
    }
    RunSeconds(1.0);
    EXPECT_GT(b.body->transform().position().x - a.body->transform().position().x, 0.2F);
}

TEST_F(FighterBodyTest, LegPoseFollowsTheAnimatorFlags) {
    FighterBodyParts p = StandOnPlatform(0.1F);
    RunSeconds(0.3);
    auto& animator = *p.creature->animator;
    EXPECT_EQ(animator.currentState(), "Idle");

    p.creature->PlayWalkAnimation({-1.0F, -1.0F}, true, true);
    RunSeconds(0.1);
    EXPECT_EQ(animator.currentState(), "SitL");
    EXPECT_LT(p.upperLegL->muscleRotation, -45.0F) << "thighs point left";
    // Sitting holds both thighs at one angle, unlike the walk below, where they must differ.
    EXPECT_FLOAT_EQ(p.upperLegL->muscleRotation, p.upperLegR->muscleRotation);

    p.creature->PlayWalkAnimation({1.0F, 0.0F}, false, false);
    float minL = 1e9F;
    float maxL = -1e9F;
    float sumGap = 0.0F;
    // Swing and step need samples over time. The range of one leg shows that it moves, and the
    // mean gap shows that the two alternate: legs swinging in step would have a wide range but a
    // gap of 0.
    for (int i = 0; i < 40; ++i) {
        engine->RunFrame();
        minL = std::fmin(minL, p.upperLegL->muscleRotation);
        maxL = std::fmax(maxL, p.upperLegL->muscleRotation);
        sumGap += std::fabs(p.upperLegL->muscleRotation - p.upperLegR->muscleRotation);
    }
    EXPECT_EQ(animator.currentState(), "WalkR");
    EXPECT_GT(maxL - minL, 40.0F) << "the legs swing";
    EXPECT_GT(sumGap / 40.0F, 10.0F) << "out of step with each other";

    p.creature->PlayWalkAnimation({0.0F, 0.0F}, false, false);
    RunSeconds(0.1);
    EXPECT_EQ(animator.currentState(), "Idle");
}

TEST_F(FighterBodyTest, TestMapHasItsLayersAndMarkers) {
    Runtime::GameObject& map = Karvo::Content::BuildTestMap(nullptr);
    int platforms = 0;
    int borders = 0;
    int holes = 0;
    bool bottom = false;
    // Looks at direct children only; layers or markers nested deeper would not be counted.
    for (const Runtime::Transform* c : map.transform().children()) {
        const std::string layer = Runtime::PhysicsLayers::LayerToName(c->gameObject().layer);
        platforms += layer == "Platform" ? 1 : 0;
        borders += layer == "Border" ? 1 : 0;
        if (layer == "Hole") {
            ++holes;
            // A solid collider here would hold a body up instead of letting it through.
            EXPECT_TRUE(c->gameObject().GetComponent<Runtime::Collider2D>()->isTrigger());
        }
        bottom = bottom || c->gameObject().name() == "BottomLocation";
    }
    // The platform count is a minimum, so the map may gain more, while borders and holes must
    // match exactly.
    EXPECT_GE(platforms, 3);
    EXPECT_EQ(borders, 2);
    EXPECT_EQ(holes, 1);
    EXPECT_TRUE(bottom);
}

} // namespace
