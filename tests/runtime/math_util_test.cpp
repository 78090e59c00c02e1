/*
 * Checks that angles wrap into half a turn either side of zero, in degrees or with a given turn,
 * and that float comparison scales its tolerance with the values.
 */
#include <gtest/gtest.h>

#include "runtime/core/math_util.h"

namespace {

using Runtime::Mathf::Approximately;
using Runtime::Mathf::PI;
using Runtime::Mathf::WrapAngle;

TEST(MathUtilTest, WrapAngleKeepsAnglesWithinHalfATurnEitherSide) {
    struct Case {
        float angle;
        float wrapped;
    };
    // The range excludes -180 and includes 180, so both give 180. Several turns come off at once:
    // -725 + 2 * 360 = -5.
    for (const Case& c : {Case{0.0F, 0.0F}, Case{190.0F, -170.0F}, Case{-190.0F, 170.0F}, Case{180.0F, 180.0F},
                          Case{-180.0F, 180.0F}, Case{540.0F, 180.0F}, Case{-725.0F, -5.0F}, Case{3600.5F, 0.5F}}) {
        EXPECT_FLOAT_EQ(WrapAngle(c.angle), c.wrapped) << c.angle;
    }
    const float turn = 2.0F * PI;
    EXPECT_NEAR(WrapAngle(1.5F * PI, turn), -0.5F * PI, 1e-6F) << "radians with a turn of 2π";
    EXPECT_NEAR(WrapAngle(-5.0F * turn + 0.25F, turn), 0.25F, 1e-5F);
}

TEST(MathUtilTest, ApproximatelyForgivesRoundingOnly) {
    EXPECT_TRUE(Approximately(0.1F + 0.2F, 0.3F));
    // The relative difference is 5e-7 here, against 1e-4 in the rejected pair near one.
    EXPECT_TRUE(Approximately(1e6F, 1e6F + 0.5F)) << "relative for large values";
    EXPECT_TRUE(Approximately(0.0F, 1e-7F)) << "a few epsilons near zero";
    EXPECT_FALSE(Approximately(0.0F, 1e-5F));
    EXPECT_FALSE(Approximately(1.0F, 1.0001F));
}

} // namespace
