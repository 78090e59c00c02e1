/*
 * Feeds the autopilot's move choice with scripted distances and health states and checks the move
 * it ends on. The choice depends on time as well as distance, so one Pace is passed through all
 * frames of a case and carries its state from stretch to stretch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match/autopilot.h"

namespace KarvoTest {
namespace {

using Karvo::Match::Autopilot;
using Move = Autopilot::Move;

struct Stretch {
    float seconds;
    float distance;
    bool low = false;
    bool outreached = false;
};

struct MoveCase {
    std::string name;
    std::vector<Stretch> stretches;
    Move expected;
};

/// The move on the last frame of the stretches, played at 50 frames a second from a fresh pace.
Move Play(const std::vector<Stretch>& stretches) {
    constexpr float kFrame = 0.02F;
    Autopilot::Pace pace;
    Move move = Move::Point;
    for (const Stretch& s : stretches) {
        // Subtracting 1e-4 absorbs the rounding of repeated additions: 0.1 s gives five frames, t
        // = 0 to 0.08, and no sixth when t lands just under 0.1.
        for (float t = 0.0F; t < s.seconds - 1e-4F; t += kFrame) {
            move = Autopilot::Choose(pace, s.distance, s.low, s.outreached, kFrame);
        }
    }
    return move;
}

TEST(AutopilotMoveTest, StandsAndPointsSwingsWithinReachStepsBackBrieflyAndWalksUpToOneThatKeepsAway) {
    // Several cases bracket a time limit: 2.9 s and 3.1 s at distance 9 for the patience, 1.8 s
    // and 2.0 s for the next step back. In the reset case the far stretches add up to 4 s, so
    // without the reset it would end in Approach.
    const std::vector<MoveCase> cases = {
        {"an opponent within reach is swung at", {{0.1F, 3.0F}}, Move::Swing},
        {"beyond reach the weapon is held out, standing", {{0.1F, 6.0F}}, Move::Point},
        {"not yet walked up to before the patience runs out", {{2.9F, 9.0F}}, Move::Point},
        {"one that keeps away is walked up to", {{3.1F, 9.0F}}, Move::Approach},
        {"coming close again resets the patience", {{2.0F, 9.0F}, {0.1F, 6.0F}, {2.0F, 9.0F}}, Move::Point},
        {"low on health with an opponent close: a step back", {{0.1F, 3.0F, true}}, Move::StepBack},
        {"low on health, the opponent beyond the retreat range", {{0.1F, 4.0F, true}}, Move::Swing},
        {"under a longer reach: a step back even at full health", {{0.1F, 2.5F, false, true}}, Move::StepBack},
        {"the step back is short", {{0.5F, 3.0F, true}}, Move::Swing},
        {"and the next one waits for the pause after it", {{1.8F, 3.0F, true}}, Move::Swing},
        {"after the pause the fighter steps back again", {{2.0F, 3.0F, true}}, Move::StepBack},
    };
    for (const MoveCase& c : cases) {
        EXPECT_EQ(Play(c.stretches), c.expected) << c.name;
    }
}

} // namespace
} // namespace KarvoTest
