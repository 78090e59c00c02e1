/*
 * Checks how work that ends on another thread or in a later frame gets back to the main thread.
 * Actions sent from a worker wait in a queue until RunFrame drains it, and coroutines that await a
 * task or an engine operation resume during frames too. The tests advance frames by hand, which
 * lets them look at the state just before and just after a drain. The last test needs no engine
 * and covers a helper that lets several callers share one pending task.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "runtime/core/game_object.h"
#include "services/async_helper.h"
#include "services/main_thread_dispatcher.h"
#include "services/routine_await_extensions.h"
#include "services/task.h"
#include "services/thread.h"
#include "tests/support/engine_fixture.h"

namespace {

class DispatchTest : public KarvoTest::EngineTest {
protected:
    // The test's own thread makes this call, and the tests treat that thread as the main one.
    DispatchTest() { Quill::Thread::Initialize(); }
};

TEST_F(DispatchTest, MainThreadRunsAtOnceWorkerThreadsQueueForTheNextFrameInOrder) {
    std::vector<std::string> ran;
    // The result is true when the action has already run and false when it was queued.
    EXPECT_TRUE(Quill::Thread::RunOnLibraryThread([&] { ran.push_back("main"); }));
    EXPECT_EQ(ran, (std::vector<std::string>{"main"}));

    // Starts as true, so the later check for false proves that the worker's call set it.
    bool firstQueued = true;
    int mainId = Quill::Thread::GetCurrentThreadId();
    std::vector<int> runIds;
    std::thread worker([&] {
        firstQueued = Quill::Thread::RunOnLibraryThread([&] {
            ran.push_back("w1");
            runIds.push_back(Quill::Thread::GetCurrentThreadId());
            // Queued from inside a running action: same drain.
            Quill::Thread::dispatcher()->Dispatch([&] { ran.push_back("nested"); });
        });
        Quill::Thread::RunOnLibraryThread([&] { ran.push_back("w2"); });
    });
    // Joining first guarantees that w1 and w2 are both queued before the frame, and makes it safe
    // to read what the worker wrote.
    worker.join();
    EXPECT_FALSE(firstQueued);
    EXPECT_EQ(ran.size(), 1U) << "nothing runs before the next frame";
    engine->RunFrame();
    // The nested action comes last because w2 was already queued when w1 ran; it joins the end of
    // the queue but still runs in this frame.
    EXPECT_EQ(ran, (std::vector<std::string>{"main", "w1", "w2", "nested"}));
    EXPECT_EQ(runIds, (std::vector<int>{mainId}));
}

TEST_F(DispatchTest, DispatcherSurvivesSceneLoadsAndAFailingActionDoesNotStopTheDrain) {
    engine->scenes().Register("Next", [](Runtime::Scene& scene) { scene.CreateGameObject("Main"); });
    engine->scenes().LoadSceneAsync("Next");
    engine->RunFrame();
    ASSERT_NE(Quill::Thread::dispatcher(), nullptr);

    bool after = false;
    std::thread([&] {
        // Queued ahead of the action that sets the flag, so the flag can only become true if the
        // drain goes on past the exception.
        Quill::Thread::RunOnLibraryThread([] { throw std::runtime_error("bad action"); });
        Quill::Thread::RunOnLibraryThread([&] { after = true; });
    }).join();
    engine->RunFrame();
    EXPECT_TRUE(after);
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "bad action"));
}

TEST_F(DispatchTest, TaskCompletedOnAWorkerResumesItsAwaiterOnTheMainThread) {
    Quill::TaskSource<int> source;
    int resumedOn = -1;
    // The lambda takes parameters and captures nothing on purpose. Parameters are copied into the
    // coroutine frame, while captures would live in the temporary lambda object, which is gone
    // before the coroutine resumes.
    auto task = [](Quill::Task<int> t, int* on) -> Quill::Task<int> {
        const int v = co_await t;
        *on = Quill::Thread::GetCurrentThreadId();
        co_return v;
    }(source.task(), &resumedOn);
    std::thread([&] { source.TrySetResult(7); }).join();
    // Still -1 although the result is set: the coroutine was not continued on the worker, but
    // waits for the frame.
    EXPECT_EQ(resumedOn, -1);
    engine->RunFrame();
    EXPECT_EQ(resumedOn, Quill::Thread::GetCurrentThreadId());
    EXPECT_EQ(task.Result(), 7);
}

TEST_F(DispatchTest, AwaitingASceneLoadCompletesAfterTheNewSceneExists) {
    engine->scenes().Register("Next", [](Runtime::Scene& scene) { scene.CreateGameObject("Main"); });
    auto task = [](Runtime::AsyncOperationPtr op) -> Quill::Task<std::string> {
        co_await Quill::RoutineAwaitExtensions::GetAwaiter(op);
        // Reading the name right after the await shows that the new scene is already active when
        // the coroutine continues.
        co_return Runtime::GameLoop::Current().scenes().activeScene().name();
    }(engine->scenes().LoadSceneAsync("Next"));
    RunSeconds(0.1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), "Next");

    auto failed = [](Runtime::AsyncOperationPtr op) -> Quill::Task<void> {
        co_await Quill::RoutineAwaitExtensions::GetAwaiter(op);
    }(engine->scenes().LoadSceneAsync("Nowhere"));
    // No scene is registered as "Nowhere", so the load fails. The failure surfaces through the
    // awaiting task, not as an exception out of the frame loop.
    RunSeconds(0.1);
    EXPECT_TRUE(failed.IsFaulted());
}

TEST_F(DispatchTest, AwaitingAnOperationReturnsTheOperationItselfWithItsType) {
    auto request = std::make_shared<Runtime::ResourceRequest>("Configs/anything");
    auto task = [](std::shared_ptr<Runtime::ResourceRequest> r) -> Quill::Task<std::shared_ptr<Runtime::ResourceRequest>> {
        co_return co_await Quill::RoutineAwaitExtensions::GetAwaiterReturnSelf(r);
    }(request);
    RunSeconds(0.1);
    EXPECT_FALSE(task.IsCompleted()) << "not before the operation is done";
    // Finishing with no loaded object still counts as done, and the awaiter gets the same request
    // pointer back, with its derived type.
    request->Finish(nullptr);
    RunSeconds(0.1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), request);

    // A null operation gives an awaiter that is complete at once and throws when its result is
    // taken, so a coroutine does not wait forever.
    auto missing = Quill::RoutineAwaitExtensions::GetAwaiterReturnSelf(std::shared_ptr<Runtime::AsyncOperation>());
    ASSERT_TRUE(missing.IsCompleted());
    EXPECT_THROW(missing.GetResult(), Runtime::Error);
}

TEST(AsyncHelperTest, CallersWhileProcessingShareOneTaskAndOnlyTheFirstProcessorRuns) {
    Quill::AsyncHelper<int> helper;
    int processed = 0;
    std::vector<int> finalized;
    auto first = helper.Process([&] { ++processed; }, [&](int v) { finalized.push_back(v); });
    // This processor would raise the count to 11 and this finalizer would record -3. Neither
    // happens, because the exchange opened by the first call is still running.
    auto second = helper.Process([&] { processed += 10; }, [&](int v) { finalized.push_back(-v); });
    EXPECT_TRUE(first.SameAs(second));
    EXPECT_EQ(processed, 1);
    EXPECT_TRUE(helper.IsProcessing());
    helper.Resolve(3);
    EXPECT_FALSE(helper.IsProcessing());
    EXPECT_EQ(first.Result(), 3);
    EXPECT_EQ(finalized, (std::vector<int>{3}));

    // Resolve closed the exchange, so this processor runs and takes the count from 1 to 2. A null
    // finalizer is accepted.
    auto third = helper.Process([&] { ++processed; }, nullptr);
    EXPECT_FALSE(third.SameAs(first)) << "a new exchange after Resolve";
    EXPECT_EQ(processed, 2);
}

} // namespace
