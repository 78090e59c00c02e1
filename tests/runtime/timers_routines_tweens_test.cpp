/*
 * Checks the work that the engine advances frame by frame: timers, coroutine routines and tween
 * sequences. A test starts something, moves the clock on by some frames or seconds and looks at
 * what has run. Two themes recur: which clock drives the work, and that it ends early once its
 * owner is destroyed or switched off. The easing curves are checked on their own, without an
 * engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/routine.h"
#include "runtime/tween/sequence.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_tweens.h"
#include "tests/support/engine_fixture.h"

namespace {

using KarvoTest::EngineTest;
using Runtime::GameObject;

TEST_F(EngineTest, TimersRunOnTheirClockAndDieWithTheirOwner) {
    std::vector<std::string> fired;
    auto& owner = GameObject::Create("Owner");
    engine->timers().After(0.5, Runtime::TimeKind::Game, [&] { fired.push_back("game"); });
    engine->timers().After(0.5, Runtime::TimeKind::Unscaled, [&] { fired.push_back("unscaled"); });
    engine->timers().After(0.5, Runtime::TimeKind::Unscaled, owner, [&] { fired.push_back("owned"); });
    // Scale 0 freezes the game clock but keeps its timer waiting, so it fires once the scale is 1
    // again and half a second has passed.
    Runtime::Time::SetTimeScale(0.0F);
    Runtime::Destroy(owner);
    RunSeconds(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"unscaled"})) << "paused game time, destroyed owner";
    Runtime::Time::SetTimeScale(1.0F);
    RunSeconds(0.6);
    EXPECT_EQ(fired, (std::vector<std::string>{"unscaled", "game"}));
}

TEST_F(EngineTest, TimerDueAtAFrameBoundaryFiresOnThatFrame) {
    // 0.1 s is exactly six 1/60 s frames; float sums must not push it to the seventh.
    int frame = -1;
    engine->timers().After(0.1, Runtime::TimeKind::Unscaled, [&] { frame = static_cast<int>(engine->clock().frameCount); });
    RunSeconds(0.2);
    EXPECT_EQ(frame, 6);
}

// Counts once on start and once for each later frame, up to the limit. The coroutine keeps a copy
// of the pointer, so the counter must outlive it.
Runtime::Routine CountFrames(int* counter, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++*counter;
        co_await Runtime::NextFrame{};
    }
}

Runtime::Routine WaitThenMark(bool* mark, double seconds) {
    co_await Runtime::WaitForSeconds{seconds};
    *mark = true;
}

TEST_F(EngineTest, RoutinesAdvancePerFrameAndStopWithTheirOwner) {
    struct Host : Runtime::Component {};
    auto& host = GameObject::Create("Host").AddComponent<Host>();
    int counter = 0;
    host.StartRoutine(CountFrames(&counter, 100));
    EXPECT_EQ(counter, 1) << "a routine runs to its first wait when started";
    engine->RunFrame();
    engine->RunFrame();
    EXPECT_EQ(counter, 3);

    bool mark = false;
    host.StartRoutine(WaitThenMark(&mark, 0.5));
    RunSeconds(0.4);
    EXPECT_FALSE(mark);
    RunSeconds(0.2);
    EXPECT_TRUE(mark);

    // After some 36 further frames the counting routine is still well short of its 100 steps, so
    // it stops because its host is inactive and not because it has finished.
    host.gameObject().SetActive(false);
    const int stopped = counter;
    RunSeconds(0.1);
    EXPECT_EQ(counter, stopped);
    EXPECT_EQ(engine->routines().running(), 0U);
}

TEST_F(EngineTest, SequencePlaysIntervalThenEasedMoveThenCompletes) {
    auto& object = GameObject::Create("Bar");
    auto& rect = object.AddComponent<Runtime::RectTransform>();
    rect.anchoredPosition = {0.0F, 100.0F};
    bool completed = false;
    auto sequence = std::make_shared<Runtime::Sequence>(object);
    // Relative to the start: 100 - 240 ends at -140, and half way is 100 - 120 = -20.
    auto move = Runtime::UiTweens::MoveYBy(rect, -240.0F, 0.5);
    move->SetEase(Runtime::Ease::InOutCubic);
    sequence->AppendInterval(0.5).Append(move).OnComplete([&] { completed = true; });
    engine->tweens().Play(sequence);

    // The interval fills the first half second, so the move has had no time to show.
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 100.0F);
    RunSeconds(0.25);
    EXPECT_NEAR(rect.anchoredPosition.y, 100.0F - 120.0F, 1.0F) << "in-out cubic is half way at half time";
    EXPECT_FALSE(completed);
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, -140.0F);
    EXPECT_TRUE(completed);
}

TEST_F(EngineTest, SequenceOfADestroyedObjectStopsWithoutCallbacks) {
    auto& object = GameObject::Create("Owner");
    bool completed = false;
    auto sequence = std::make_shared<Runtime::Sequence>(object);
    sequence->AppendInterval(0.2).OnComplete([&] { completed = true; });
    engine->tweens().Play(sequence);
    // Destroyed before a frame has run; the wait then goes well past the 0.2 s at which completion
    // would have come.
    Runtime::Destroy(object);
    RunSeconds(0.5);
    EXPECT_FALSE(completed);
    EXPECT_EQ(engine->tweens().playing(), 0U);
}

TEST(EaseTest, CurvesStartAtZeroAndEndAtOne) {
    for (auto ease : {Runtime::Ease::Linear, Runtime::Ease::InQuad, Runtime::Ease::OutQuad, Runtime::Ease::InOutQuad,
                      Runtime::Ease::InCubic, Runtime::Ease::OutCubic, Runtime::Ease::InOutCubic, Runtime::Ease::OutBack}) {
        EXPECT_NEAR(Runtime::Evaluate(ease, 0.0F), 0.0F, 1e-5F);
        EXPECT_NEAR(Runtime::Evaluate(ease, 1.0F), 1.0F, 1e-5F);
    }
    // In its first half the curve is 4t³, and 4 * 0.25³ = 0.0625.
    EXPECT_NEAR(Runtime::Evaluate(Runtime::Ease::InOutCubic, 0.25F), 0.0625F, 1e-5F);
}

} // namespace
