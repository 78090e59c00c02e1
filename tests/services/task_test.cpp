/*
 * Exercises coroutine tasks on a headless engine: a TaskSource or a Delay supplies the pending
 * input, small coroutines wait on it, and the tests check when they resume and which result,
 * failure or cancellation reaches the outer task. Setting a source resumes its waiters directly,
 * while delays need frames to be run. The text conversions in Utils are checked last, without an
 * engine.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/errors.h"
#include "services/task.h"
#include "services/task_extensions.h"
#include "services/thread.h"
#include "services/utils.h"
#include "tests/support/engine_fixture.h"

namespace {

using Quill::Task;
using Quill::TaskExtensions;
using Quill::TaskSource;

class TaskTest : public KarvoTest::EngineTest {
protected:
    TaskTest() { Quill::Thread::Initialize(); }
};

// The vector is used again after the wait through a raw pointer, so it must outlive the coroutine.
Task<int> AddOne(Task<int> input, std::vector<std::string>* steps) {
    steps->push_back("before");
    const int v = co_await input;
    steps->push_back("after");
    co_return v + 1;
}

TEST_F(TaskTest, StartsAtOnceAndResumesWhenItsInputCompletes) {
    std::vector<std::string> steps;
    TaskSource<int> source;
    Task<int> task = AddOne(source.task(), &steps);
    EXPECT_EQ(steps, (std::vector<std::string>{"before"})) << "runs to its first wait on the call";
    EXPECT_FALSE(task.IsCompleted());
    source.TrySetResult(41);
    EXPECT_EQ(steps.size(), 2U) << "a main-thread completion resumes in the same frame";
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 42);
}

Task<int> Twice(Task<int> t) { co_return 2 * co_await t; }

TEST_F(TaskTest, ManyAwaitersOfOneTaskAllGetItsResult) {
    TaskSource<int> source;
    Task<int> shared = source.task();
    std::vector<Task<int>> awaiters{Twice(shared), Twice(shared), Twice(shared)};
    source.TrySetResult(5);
    for (auto& a : awaiters) {
        // No frame has run since TrySetResult, so all three coroutines were resumed inside that
        // call.
        EXPECT_EQ(a.Result(), 10);
    }
    EXPECT_EQ(Twice(shared).Result(), 10) << "awaiting an already finished task does not suspend";
    EXPECT_FALSE(source.TrySetResult(6)) << "a task completes once";
}

Task<int> Fails() {
    throw Runtime::Error("no luck");
    // Never reached, but a co_return is what makes this function a coroutine; without it the throw
    // would hit the caller instead of being stored in the task.
    co_return 0;
}

TEST_F(TaskTest, FailurePropagatesThroughThenAndTheActionIsSkipped) {
    bool ran = false;
    Task<void> chained = TaskExtensions::Then(Fails(), [&](int) { ran = true; });
    ASSERT_TRUE(chained.IsFaulted());
    EXPECT_FALSE(ran);
    EXPECT_THROW(chained.Result(), Runtime::Error);

    Task<void> actionFails = TaskExtensions::Then(Quill::FromResult(3), [](int) { throw std::logic_error("bad action"); });
    EXPECT_TRUE(actionFails.IsFaulted());

    int seen = 0;
    Task<void> ok = TaskExtensions::Then(Quill::FromResult(3), [&](int v) { seen = v; });
    EXPECT_TRUE(ok.IsCompleted());
    EXPECT_FALSE(ok.IsFaulted());
    EXPECT_EQ(seen, 3);
}

TEST_F(TaskTest, ForgetLogsMessageThenTraceAndNothingOnSuccessOrCancel) {
    TaskExtensions::Forget(Fails());
    // One failure gives two entries, the message and then the trace. The rfind at position 0 below
    // is a prefix test.
    const auto errors = log.Lines(Runtime::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2U);
    EXPECT_EQ(errors[0], "no luck");
    EXPECT_EQ(errors[1].rfind("  at ", 0), 0U) << errors[1];
    EXPECT_NE(errors[1].find("Fails()"), std::string::npos) << "the trace names the coroutine that failed: " << errors[1];

    log.Clear();
    TaskExtensions::Forget(Quill::FromResult(1));
    {
        TaskSource<int> dropped;
        TaskExtensions::Forget(dropped.task());
    } // abandoned: counts as cancelled
    Quill::Utils::NoAwait([] { return Quill::CompletedTask(); });
    EXPECT_TRUE(log.Lines(Runtime::LogLevel::Error).empty());
}

TEST_F(TaskTest, DelayRunsOnTheLoopClock) {
    Task<void> delay = Quill::Delay(100);
    RunSeconds(0.08); // five 1/60 s frames
    EXPECT_FALSE(delay.IsCompleted());
    // The clock stands at about 0.0833 s, so the target is 0.1033 s and two more frames bring it
    // to 0.1167 s, past the 0.1 s delay.
    RunSeconds(0.02);
    EXPECT_TRUE(delay.IsCompleted());

    Runtime::Time::SetTimeScale(0.0F);
    Task<void> paused = Quill::Delay(50);
    RunSeconds(0.1);
    EXPECT_TRUE(paused.IsCompleted()) << "delays ignore the game's time scale";
}

TEST_F(TaskTest, WhenAnyAndWhenAll) {
    TaskSource<int> slow;
    Task<std::size_t> any = Quill::WhenAny<int>({slow.task(), Twice(Quill::FromResult(1))});
    ASSERT_TRUE(any.IsCompleted());
    // The result is the position of the finished task in the list, not its value, which would be
    // 2.
    EXPECT_EQ(any.Result(), 1U);

    TaskSource<void> a;
    TaskSource<void> b;
    Task<void> all = Quill::WhenAll({a.task(), b.task()});
    a.TrySetResult();
    EXPECT_FALSE(all.IsCompleted());
    b.TrySetException(std::make_exception_ptr(std::runtime_error("b failed")));
    EXPECT_TRUE(all.IsFaulted());
}

TEST_F(TaskTest, DroppingTheProducerCancelsAndFreesWaitingCoroutines) {
    Task<int> waiting;
    {
        TaskSource<int> source;
        // The outer task is declared outside the block, so it outlives the source whose
        // destruction cancels it.
        waiting = Twice(source.task());
        EXPECT_FALSE(waiting.IsCompleted());
    }
    ASSERT_TRUE(waiting.IsCompleted());
    EXPECT_THROW(waiting.Result(), Quill::TaskCanceledError);
}

TEST_F(TaskTest, PendingDelayAtEngineShutdownLeaksNothing) {
    // Under the sanitizers a leaked coroutine frame fails this test.
    Task<int> pending = [](Task<void> d) -> Task<int> {
        // The lambda object is a temporary that dies before the coroutine could resume, so it
        // captures nothing and takes the delay as a parameter, which is kept in the frame.
        co_await d;
        co_return 1;
    }(Quill::Delay(10000));
    // Destroying the loop while the 10 s delay is pending has to cancel the delay, so that the
    // waiting coroutine finishes and its frame is freed.
    engine.reset();
    EXPECT_TRUE(pending.IsCompleted());
    EXPECT_THROW(pending.Result(), Quill::TaskCanceledError);
}

TEST(UtilsTest, ToBoolIsExactlyLowerCaseTrue) {
    for (const char* text : {"True", "TRUE", "1", "", " true", "yes"}) {
        EXPECT_FALSE(Quill::Utils::ToBool(text)) << text;
    }
    EXPECT_TRUE(Quill::Utils::ToBool("true"));
    EXPECT_EQ(Quill::Utils::ToString(true), "true");
    EXPECT_EQ(Quill::Utils::ToString(false), "false");
}

} // namespace
