/*
 * Checks tweens on transforms and the sequences that order them: where a motion stands half way
 * and at its end, when callbacks fire, how loops repeat and what stops a sequence. A tween is made
 * for a transform, then handed to Play with an owning object or added to a sequence from
 * NewSequence, which needs no separate start. Time moves in frames of 1/60 s, so checks in
 * mid-motion allow for a small overshoot. Tables of cases cover the forms of motion and the punch
 * curve.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/tween/sequence.h"
#include "runtime/tween/transform_tweens.h"
#include "tests/support/engine_fixture.h"

namespace {

using KarvoTest::EngineTest;
using Runtime::GameObject;
using Runtime::Sequence;
using Runtime::Transform;
using Runtime::TweenPtr;
using Runtime::Vector2;
namespace Tweens = Runtime::Tweens;

enum class Probe { WorldPosition, LocalPosition, WorldRotation, LocalRotation };

// One form of motion with its expected course. The tween is made by a function because its
// transform exists just while the test runs.
struct MotionCase {
    std::string name;
    std::function<TweenPtr(Transform&)> make;
    Probe probe;
    Vector2 half; ///< value at half time (rotations in x)
    Vector2 end;
};

class TweenMotionTest : public EngineTest, public ::testing::WithParamInterface<MotionCase> {};

// Brings positions and angles into one shape, an angle in x with y at 0, so a single pair of
// checks serves all four probes.
Vector2 Read(const Transform& t, Probe probe) {
    switch (probe) {
    case Probe::WorldPosition: return t.position();
    case Probe::LocalPosition: return t.localPosition();
    case Probe::WorldRotation: return {t.rotation(), 0.0F};
    case Probe::LocalRotation: return {t.localRotation(), 0.0F};
    }
    return {};
}

// The parent at (10, 0) turned 90°, the object at local (1, 2) turned 30°: world (8, 1) at 120°.
TEST_P(TweenMotionTest, EndsWhereItsFormSays) {
    const MotionCase& c = GetParam();
    auto& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({10.0F, 0.0F});
    parent.transform().SetRotation(90.0F);
    auto& object = GameObject::Create("Object", &parent.transform());
    object.transform().SetLocalPosition({1.0F, 2.0F});
    object.transform().SetLocalRotation(30.0F);

    Tweens::Play(object, c.make(object.transform()));
    RunSeconds(0.5);
    const Vector2 half = Read(object.transform(), c.probe);
    // Thirty 1/60 s frames overshoot half a second by a few ticks.
    EXPECT_NEAR(half.x, c.half.x, 1e-2F) << "half way";
    EXPECT_NEAR(half.y, c.half.y, 1e-2F) << "half way";
    RunSeconds(0.6);
    const Vector2 end = Read(object.transform(), c.probe);
    EXPECT_NEAR(end.x, c.end.x, 1e-3F);
    EXPECT_NEAR(end.y, c.end.y, 1e-3F);
}

// Values follow from the start at world (8, 1) and 120°, local (1, 2) and 30°. A By form adds:
// MoveBy ends at (8 + 4, 1 + 5) = (12, 6). Rotate takes the shorter way and doesn't wrap the
// result: from 120 to -150 is 90 up through 180, ending at 210, and LocalRotate from 30 to 350
// goes 40 down to -10. RotateBy keeps the full turn, from 120 to 480.
INSTANTIATE_TEST_SUITE_P(
    Forms, TweenMotionTest,
    ::testing::Values(
        MotionCase{"Move", [](Transform& t) { return Tweens::Move(t, {4, 5}, 1.0); }, Probe::WorldPosition, {6, 3}, {4, 5}},
        MotionCase{"MoveBy", [](Transform& t) { return Tweens::MoveBy(t, {4, 5}, 1.0); }, Probe::WorldPosition, {10, 3.5F}, {12, 6}},
        MotionCase{"LocalMove", [](Transform& t) { return Tweens::LocalMove(t, {4, 5}, 1.0); }, Probe::LocalPosition, {2.5F, 3.5F}, {4, 5}},
        MotionCase{"LocalMoveBy", [](Transform& t) { return Tweens::LocalMoveBy(t, {4, 5}, 1.0); }, Probe::LocalPosition, {3, 4.5F}, {5, 7}},
        MotionCase{"MoveX", [](Transform& t) { return Tweens::MoveX(t, 3, 1.0); }, Probe::WorldPosition, {5.5F, 1}, {3, 1}},
        MotionCase{"MoveY", [](Transform& t) { return Tweens::MoveY(t, -1, 1.0); }, Probe::WorldPosition, {8, 0}, {8, -1}},
        MotionCase{"RotateShortWayDown", [](Transform& t) { return Tweens::Rotate(t, 100, 1.0); }, Probe::WorldRotation, {110, 0}, {100, 0}},
        MotionCase{"RotateShortWayAcross180", [](Transform& t) { return Tweens::Rotate(t, -150, 1.0); }, Probe::WorldRotation, {165, 0}, {210, 0}},
        MotionCase{"RotateByFullTurn", [](Transform& t) { return Tweens::RotateBy(t, 360, 1.0); }, Probe::WorldRotation, {300, 0}, {480, 0}},
        MotionCase{"LocalRotate", [](Transform& t) { return Tweens::LocalRotate(t, 350, 1.0); }, Probe::LocalRotation, {10, 0}, {-10, 0}},
        MotionCase{"LocalRotateBy", [](Transform& t) { return Tweens::LocalRotateBy(t, -90, 1.0); }, Probe::LocalRotation, {-15, 0}, {-60, 0}}),
    [](const auto& info) { return info.param.name; });

TEST_F(EngineTest, RelativeTweenStartsFromWhereTheObjectIsWhenItBegins) {
    auto& object = GameObject::Create("Axe");
    auto sequence = Tweens::NewSequence(object);
    sequence->AppendInterval(0.5).Append(Tweens::MoveBy(object.transform(), {0.0F, 2.0F}, 0.5));
    RunSeconds(0.25);
    // Moved while the interval still runs, so MoveBy must read its start when it begins at 0.5 s:
    // it ends at y = 1 + 2 = 3, not at 0 + 2 from the position it was appended at.
    object.transform().SetPosition({5.0F, 1.0F});
    RunSeconds(1.0);
    EXPECT_NEAR(object.transform().position().x, 5.0F, 1e-5F);
    EXPECT_NEAR(object.transform().position().y, 3.0F, 1e-5F);
}

// The sign changes one time fewer than there are swings, and in this table the swings are vibrato
// times duration: 0.5 s at 10 gives five swings and four changes. With elasticity 0 the curve
// stays on one side, so there are none.
struct PunchCase {
    double duration;
    int vibrato;
    float elasticity;
    int signChanges;
};

class PunchTest : public EngineTest, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(PunchTest, SwingsShrinkAndEndAtTheStartScale) {
    const PunchCase& c = GetParam();
    const Vector2 punch{0.5F, 0.25F};
    int changes = 0;
    float previous = 0.0F;
    float peak = 0.0F;
    for (int i = 0; i <= 2000; ++i) {
        const Vector2 o = Tweens::PunchOffset(punch, static_cast<float>(i) / 2000.0F, c.duration, c.vibrato, c.elasticity);
        EXPECT_LE(std::fabs(o.x), punch.x + 1e-6F);
        EXPECT_NEAR(o.y, o.x * 0.5F, 1e-6F) << "one curve scaled per axis";
        if (c.elasticity == 0.0F) {
            EXPECT_GE(o.x, -1e-6F) << "no elasticity: never below the start";
        }
        // Values near zero are skipped and leave previous alone, so rounding noise at a crossing
        // isn't counted as extra changes. A previous of 0 means that no swing has been seen yet.
        if (std::fabs(o.x) > 1e-6F) {
            changes += previous != 0.0F && (o.x > 0.0F) != (previous > 0.0F) ? 1 : 0;
            previous = o.x;
        }
        peak = std::max(peak, o.x);
    }
    EXPECT_EQ(changes, c.signChanges);
    EXPECT_NEAR(peak, punch.x, 5e-3F) << "the first swing reaches the full punch";

    auto& star = GameObject::Create("Star");
    star.transform().SetLocalScale({2.0F, 1.0F});
    Tweens::Play(star, Tweens::PunchScale(star.transform(), punch, c.duration, c.vibrato, c.elasticity));
    RunSeconds(c.duration * 0.5);
    EXPECT_NE(star.transform().localScale(), (Vector2{2.0F, 1.0F})) << "moving mid-way";
    RunSeconds(c.duration * 0.5 + 0.05);
    EXPECT_EQ(star.transform().localScale(), (Vector2{2.0F, 1.0F})) << "exactly back at the start";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PunchTest,
                         ::testing::Values(PunchCase{0.2, 10, 1.0F, 1},   // too short for more than two swings
                                           PunchCase{1.0, 10, 1.0F, 9},   // ten swings
                                           PunchCase{0.5, 10, 0.5F, 4},   // five swings, softer backswings
                                           PunchCase{1.0, 4, 0.0F, 0}));  // no backswing at all

TEST_F(EngineTest, JoinedAndInsertedTweensRunTogether) {
    auto& object = GameObject::Create("Projectile");
    auto& other = GameObject::Create("Shadow");
    auto sequence = Tweens::NewSequence(object);
    // The move takes 0 to 1 s and the joined turn starts with it. The scale follows the longer of
    // the two, from 1 to 1.5 s. Insert places its tween at an absolute time, 0.25 to 0.75 s, and
    // so doesn't lengthen the sequence.
    sequence->Append(Tweens::MoveBy(object.transform(), {2.0F, 0.0F}, 1.0))
        .Join(Tweens::RotateBy(object.transform(), 90.0F, 0.5))
        .Append(Tweens::Scale(object.transform(), {3.0F, 3.0F}, 0.5))
        .Insert(0.25, Tweens::MoveY(other.transform(), 4.0F, 0.5));
    EXPECT_DOUBLE_EQ(sequence->duration(), 1.5);
    RunSeconds(0.5);
    EXPECT_NEAR(object.transform().position().x, 1.0F, 1e-3F) << "the move is half way";
    EXPECT_EQ(object.transform().rotation(), 90.0F) << "the joined turn is done";
    EXPECT_NEAR(other.transform().position().y, 2.0F, 1e-3F) << "the inserted move is half way";
    EXPECT_EQ(object.transform().localScale(), Vector2::one()) << "the appended scale waits";
    RunSeconds(0.75);
    EXPECT_NEAR(object.transform().localScale().x, 2.0F, 1e-3F);
    RunSeconds(0.3);
    EXPECT_EQ(object.transform().localScale(), (Vector2{3.0F, 3.0F}));
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(EngineTest, CallbacksRunInTimelineOrderOnTheirFrame) {
    auto& object = GameObject::Create("Coin");
    std::vector<std::string> order;
    std::vector<long> frames;
    auto mark = [&](const char* name) {
        // The name is captured by value because it is a parameter of the outer lambda, gone by the
        // time the callback runs.
        return [&, name] {
            order.emplace_back(name);
            frames.push_back(engine->clock().frameCount);
        };
    };
    // At a time scale of 0.5 each 1/60 s frame is a rounded third of a tick short: 0.1 s of game
    // time is still exactly twelve frames.
    Runtime::Time::SetTimeScale(0.5F);
    auto sequence = Tweens::NewSequence(object);
    // Position on the timeline decides, not the order of the calls: c is added after b but runs at
    // 0.05 s, before b at 0.1 s. A frame advances game time by 1/120 s, so c falls on the sixth
    // frame and b on the twelfth, 5 and 11 after the first, where a runs.
    sequence->AppendCallback(mark("a")).AppendInterval(0.1).AppendCallback(mark("b")).InsertCallback(0.05, mark("c")).OnComplete(
        mark("done"));
    RunSeconds(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "b", "done"}));
    ASSERT_EQ(frames.size(), 4U);
    EXPECT_EQ(frames[1] - frames[0], 5) << "0.05 s after the first frame's step";
    EXPECT_EQ(frames[2] - frames[0], 11);
    EXPECT_EQ(frames[3], frames[2]);
}

TEST_F(EngineTest, LoopsRepeatCallbacksAndCompleteOnce) {
    auto& object = GameObject::Create("Spinner");
    int ticks = 0;
    int completed = 0;
    auto counted = Tweens::NewSequence(object);
    // The callback belongs to the round and the completion to the whole, so 0.6 s bring three
    // ticks but one completion.
    counted->AppendInterval(0.2).AppendCallback([&] { ++ticks; }).SetLoops(3).OnComplete([&] { ++completed; });
    auto spin = Tweens::Play(object, Tweens::LocalRotateBy(object.transform(), 360.0F, 0.5));
    spin->SetLoops(-1);
    // At half a second per turn, 1.25 s is two full loops and half of a third, hence 180°.
    RunSeconds(1.25);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(spin->completedLoops(), 2);
    EXPECT_TRUE(spin->IsActive()) << "an endless loop keeps going";
    EXPECT_NEAR(object.transform().localRotation(), 180.0F, 0.1F) << "each loop restarts from the start angle";
}

TEST_F(EngineTest, OnlyASequenceSetToUnscaledTimeRunsWhilePaused) {
    auto& game = GameObject::Create("Game");
    auto& unscaled = GameObject::Create("Unscaled");
    auto waiting = Tweens::Play(unscaled, Tweens::MoveBy(unscaled.transform(), {1.0F, 0.0F}, 0.5));
    // Set after Play, and it affects this sequence alone: the one made next still runs on game
    // time and stays put at scale 0.
    waiting->SetUpdate(Runtime::TimeKind::Unscaled);
    auto later = Tweens::Play(game, Tweens::MoveBy(game.transform(), {1.0F, 0.0F}, 0.5));
    EXPECT_EQ(later->timeKind(), Runtime::TimeKind::Game) << "one sequence's time kind is its own";
    Runtime::Time::SetTimeScale(0.0F);
    RunSeconds(0.6);
    EXPECT_EQ(game.transform().position().x, 0.0F);
    EXPECT_EQ(unscaled.transform().position().x, 1.0F);
}

TEST_F(EngineTest, TweensDieWithTheirOwnerAndSkipADestroyedTarget) {
    auto& owner = GameObject::Create("Owner");
    auto& target = GameObject::Create("Target");
    bool completed = false;
    auto sequence = Tweens::NewSequence(owner);
    sequence->Append(Tweens::MoveBy(target.transform(), {1.0F, 0.0F}, 0.2))
        .Append(Tweens::MoveBy(owner.transform(), {1.0F, 0.0F}, 0.2))
        .OnComplete([&] { completed = true; });
    engine->RunFrame();
    Runtime::Destroy(target);
    // With the first frame this is about 0.32 s, inside the second tween's stretch of 0.2 to 0.4
    // s. Had the owner lived, the next wait would have completed the sequence.
    RunSeconds(0.3);
    EXPECT_TRUE(sequence->IsActive()) << "a destroyed target only stops its own tween";
    Runtime::Destroy(owner);
    RunSeconds(0.3);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_EQ(engine->tweens().playing(), 0U);
}

} // namespace
