#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/controller/player_limb_ik.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/game_object.h"
#include "runtime/core/math_util.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/fixed_joint_2d.h"
#include "runtime/physics/hinge_joint_2d.h"
#include "runtime/physics/physics_2d.h"
#include "runtime/physics/rigidbody_2d.h"
#include "tests/support/physics_fixture.h"

namespace {

using Karvo::Controller::PlayerLimbIK;
using RagdollCreatures::RagdollLimb;
using Runtime::GameObject;
using Runtime::Vector2;

constexpr float kOffset = 15.0F;

/// An arm hanging straight down from a shoulder at the origin: torso above, upper arm (0, 0),
/// lower arm (0, −1), a weapon (no limb) at the hand (0, −2), each jointed to the one above, and
/// the aiming on its own object with a target. No gravity, so nothing moves but the muscles.
class ArmAimingTest : public KarvoTest::PhysicsTest {
protected:
    ArmAimingTest() {
        Runtime::Physics2D::SetGravity({0.0F, 0.0F});
        torso = &Part("Torso", {0.0F, 0.5F}, nullptr, false);
        upper = &Part("UpperArm", {0.0F, 0.0F}, torso, true);
        lower = &Part("LowerArm", {0.0F, -1.0F}, upper, true);
        weapon = &Part("Weapon", {0.0F, -2.0F}, lower, false, true);
        target = &scene().CreateGameObject("Target");
        ik = &scene().CreateGameObject("Aim").AddComponent<PlayerLimbIK>();
        ik->ikTarget = target;
        ik->angleOffset = kOffset;
    }

    GameObject& Part(const std::string& name, Vector2 at, GameObject* joinedTo, bool limb, bool welded = false) {
        GameObject& o = scene().CreateGameObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<Runtime::Rigidbody2D>();
        o.AddComponent<Runtime::BoxCollider2D>().SetSize({0.1F, 0.1F});
        if (joinedTo != nullptr) {
            Runtime::Joint2D& joint = welded ? static_cast<Runtime::Joint2D&>(o.AddComponent<Runtime::FixedJoint2D>())
                                             : o.AddComponent<Runtime::HingeJoint2D>();
            joint.SetConnectedBody(joinedTo->GetComponent<Runtime::Rigidbody2D>());
        }
        if (limb) {
            o.AddComponent<RagdollLimb>();
        }
        return o;
    }

    static RagdollLimb& Limb(const GameObject* o) { return *o->GetComponent<RagdollLimb>(); }

    /// The chain's objects, shoulder end first.
    std::vector<GameObject*> Chain() const {
        std::vector<GameObject*> out;
        for (const auto& entry : ik->limbs) {
            out.push_back(entry.get());
        }
        return out;
    }

    /// Aims once at `at` and returns (upper, lower) muscle angles.
    std::vector<float> AimAt(Vector2 at) {
        target->transform().SetPosition(at);
        engine->RunFrame();
        return {Limb(upper).muscleRotation, Limb(lower).muscleRotation};
    }

    GameObject* torso = nullptr;
    GameObject* upper = nullptr;
    GameObject* lower = nullptr;
    GameObject* weapon = nullptr;
    GameObject* target = nullptr;
    PlayerLimbIK* ik = nullptr;
};

TEST_F(ArmAimingTest, TheChainIsBuiltByWalkingTheJointsFromTheEndEffector) {
    EXPECT_FALSE(ik->isActive) << "off until a chain is built";
    ik->SetWeapon(weapon, *lower, *upper);
    EXPECT_TRUE(ik->isActive);
    EXPECT_EQ(ik->chainLength, 2);
    EXPECT_EQ(Chain(), (std::vector<GameObject*>{upper, lower, weapon}));
    EXPECT_EQ(ik->limbLenghts, (std::vector<float>{1.0F, 1.0F}));
    ASSERT_EQ(ik->limbPositions.size(), 3U);

    // No weapon: the arm alone, one link; the third slot keeps what it held.
    ik->SetWeapon(nullptr, *lower, *upper);
    EXPECT_EQ(ik->chainLength, 1);
    EXPECT_EQ(Chain(), (std::vector<GameObject*>{upper, lower}));
    EXPECT_EQ(ik->limbLenghts, (std::vector<float>{1.0F}));
    EXPECT_EQ(ik->limbChain[2].get(), upper);

    // Automatic: as many links as joint steps from the end to the last slot.
    ik->chainLengthResolver = PlayerLimbIK::ChainLengthResolver::Automatic;
    ik->limbChain[2] = torso;
    ik->SetWeapon(nullptr, *lower, *upper);
    EXPECT_EQ(ik->currentChainLengthResolver, PlayerLimbIK::ChainLengthResolver::Automatic);
    EXPECT_EQ(ik->chainLength, 2);
    EXPECT_EQ(Chain(), (std::vector<GameObject*>{torso, upper, lower}));
    EXPECT_NEAR(ik->limbLenghts[0], 0.5F, 1e-6F);
}

TEST_F(ArmAimingTest, AChainLongerThanItsJointsIsCutToThem) {
    // A weapon that is not jointed to the hand: nothing to walk.
    GameObject& loose = Part("Loose", {3.0F, 3.0F}, nullptr, false);
    ik->SetWeapon(&loose, *lower, *upper);
    EXPECT_EQ(ik->chainLength, 0);
    EXPECT_EQ(Chain(), (std::vector<GameObject*>{&loose}));
    EXPECT_TRUE(ik->limbLenghts.empty());
    AimAt({10.0F, 0.0F});
    EXPECT_EQ(Limb(upper).muscleRotation, 0.0F) << "limbs outside the chain are left alone";
}

struct AimCase {
    const char* name;
    bool withWeapon;
    Vector2 target;
    float upperAngle;
    float lowerAngle;
    bool musclesOn;
};

class ArmAimingCaseTest : public ArmAimingTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(ArmAimingCaseTest, MuscleAngles) {
    const AimCase& c = GetParam();
    ik->ikMuscleForce = 3.0F;
    ik->SetWeapon(c.withWeapon ? weapon : nullptr, *lower, *upper);
    const std::vector<float> angles = AimAt(c.target);
    EXPECT_NEAR(angles[0], c.upperAngle, 1e-3F);
    EXPECT_NEAR(angles[1], c.lowerAngle, 1e-3F);
    for (const GameObject* o : {upper, lower}) {
        EXPECT_EQ(Limb(o).isMuscleActive, c.musclesOn) << o->name();
        EXPECT_EQ(Limb(o).muscleForce, 3.0F) << o->name();
    }
}

// Angles are from hanging straight down, counter-clockwise, plus the offset of 15.
const float kUpRightOfHand = std::atan2(0.95F, -1.0F) * 180.0F / 3.14159265F; // (0.95, 0) seen from (0, −1)

INSTANTIATE_TEST_SUITE_P(
    Targets, ArmAimingCaseTest,
    ::testing::Values(
        AimCase{"CloseToTheShoulderGoesLimp", true, {0.3F, -0.4F}, 0.0F, 0.0F, false},
        AimCase{"ExactReachLaysTheChainStraight", true, {2.0F, 0.0F}, 90.0F + kOffset, 90.0F + kOffset, true},
        AimCase{"FarBeyondReachStraight", true, {-6.0F, 6.0F}, -135.0F + kOffset, -135.0F + kOffset, true},
        AimCase{"StraightBelowIsTheOffsetExactly", true, {0.0F, -7.0F}, kOffset, kOffset, true},
        // Within reach each limb holds the angle it has (here hanging, 0) and only the last
        // entry turns to the target; the weapon is no limb, so nothing turns.
        AimCase{"WithinReachTheArmHoldsItsPose", true, {1.2F, -0.3F}, 0.0F, 0.0F, true},
        AimCase{"NoWeaponTheLowerArmAimsAtTheTarget", false, {0.95F, 0.0F}, 0.0F, kUpRightOfHand + kOffset, true},
        AimCase{"NoWeaponOutOfReach", false, {3.0F, 0.0F}, 90.0F + kOffset, 90.0F + kOffset, true}),
    [](const ::testing::TestParamInfo<AimCase>& info) { return info.param.name; });

TEST_F(ArmAimingTest, HoldingAnAimedPoseDoesNotWindTheArmUp) {
    ik->angleOffset = -90.0F;
    ik->SetWeapon(weapon, *lower, *upper);
    // Out of reach to the right: the arm turns to −90 + 90 = 0... then the target comes within
    // reach, where each limb must keep the angle it reached rather than add the offset again.
    AimAt({5.0F, -1.0F});
    for (int frame = 0; frame < 30; ++frame) {
        AimAt({1.0F, -1.2F});
    }
    const float upperAngle = Limb(upper).GetRigidRotation();
    EXPECT_LT(std::fabs(Runtime::Mathf::WrapAngle(Limb(upper).muscleRotation - upperAngle)), 5.0F);
    for (int frame = 0; frame < 30; ++frame) {
        AimAt({1.0F, -1.2F});
    }
    EXPECT_LT(std::fabs(Runtime::Mathf::WrapAngle(Limb(upper).GetRigidRotation() - upperAngle)), 5.0F)
        << "the arm keeps still while the target stays";
}

TEST_F(ArmAimingTest, SwitchingOffRelaxesTheChainButThePauseFlagLeavesTheMuscles) {
    ik->SetWeapon(weapon, *lower, *upper);
    AimAt({0.0F, -7.0F});
    ASSERT_TRUE(Limb(upper).isMuscleActive);

    ik->SetAiming(false);
    EXPECT_FALSE(ik->IsAiming());
    EXPECT_TRUE(Limb(upper).isMuscleActive) << "the pause keeps the muscles as they are";
    EXPECT_EQ(AimAt({7.0F, 0.0F})[0], kOffset) << "no aiming while paused";
    ik->SetAiming(true);
    // The arm has moved a little on its free torso since: half a degree of slack.
    EXPECT_NEAR(AimAt({7.0F, 0.0F})[0], 90.0F + kOffset, 0.5F);

    ik->SetActive(false);
    EXPECT_FALSE(ik->IsAiming());
    EXPECT_FALSE(Limb(upper).isMuscleActive);
    EXPECT_FALSE(Limb(lower).isMuscleActive);
    EXPECT_NEAR(AimAt({0.0F, -7.0F})[0], 90.0F + kOffset, 0.5F) << "no aiming while off";
    ik->SetActive(true);
    EXPECT_NEAR(AimAt({0.0F, -7.0F})[0], kOffset, 0.5F);
    EXPECT_TRUE(Limb(upper).isMuscleActive) << "far from the shoulder the muscles are on again";

    // Without a target nothing is written.
    ik->ikTarget = nullptr;
    EXPECT_NEAR(AimAt({7.0F, 0.0F})[0], kOffset, 0.5F);
}

} // namespace
