/*
 * Pins down the timing rules of the cappers and retriers, plus the conversion from seconds to
 * milliseconds. The tests drive a simulated clock with RunSeconds, so waits of up to an hour can
 * be checked by exact call times. Retrier tests pass in a processor that notes the time of each
 * call and fails a chosen number of times. What is then compared is when calls happened, how many
 * there were, and whether the task returned by Process has completed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "services/ads/ads_time.h"
#include "services/ads/capper.h"
#include "services/ads/lock_capper.h"
#include "services/ads/null_retrier.h"
#include "services/ads/retrier.h"
#include "services/thread.h"
#include "tests/support/engine_fixture.h"

namespace {

using Quill::Internal::Capper;
using Quill::Internal::LockCapper;
using Quill::Internal::Retrier;

class CapperRetrierTest : public KarvoTest::EngineTest {
protected:
    // Quill::Thread is initialised here, before a test body can create a capper or retrier.
    CapperRetrierTest() { Quill::Thread::Initialize(); }
    double Now() const { return engine->clock().unscaledTime; }

    /// A processor that fails `failures` times, then succeeds, noting when it is called.
    Quill::IRetrier::Processor Counting(std::vector<double>& calls, int failures) {
        // The verdict depends on the length of `calls` after the push: with failures = 2 the first
        // two calls return false and the third true. Clearing the vector restarts the count. It is
        // captured by reference, so it must outlive the run.
        return [this, &calls, failures] { 
            calls.push_back(Now());
            return Quill::FromResult(static_cast<int>(calls.size()) > failures);
        };
    }
};

TEST_F(CapperRetrierTest, CapperIsFreedByTheFirstTimerAndLockedIndependently) {
    auto capper = std::make_shared<Capper>(10.0F);
    capper->Cap();
    RunSeconds(5.0);
    // This second Cap comes at 5 s. If it restarted the timer the capper would stay capped until
    // 15 s; the checks at 9.9 s and 10.1 s show that it does not.
    capper->Cap();
    RunSeconds(4.9);
    EXPECT_TRUE(capper->IsCapped());
    RunSeconds(0.2);
    EXPECT_FALSE(capper->IsCapped()) << "the timer of the first Cap frees it at 10 s, not 15 s";

    capper->Lock();
    RunSeconds(20.0);
    EXPECT_TRUE(capper->IsCapped()) << "a lock has no time limit";
    capper->Unlock();
    EXPECT_FALSE(capper->IsCapped());
}

TEST_F(CapperRetrierTest, LockCapperIsCappedOnlyWhileLockedAndCapUnlocksIt) {
    LockCapper capper;
    // Unlike Capper, Cap starts no waiting period here. It leaves an unlocked capper free and,
    // further down, releases a locked one.
    capper.Cap();
    EXPECT_FALSE(capper.IsCapped());
    capper.Lock();
    RunSeconds(100.0);
    EXPECT_TRUE(capper.IsCapped());
    capper.Cap();
    EXPECT_FALSE(capper.IsCapped());
    capper.Lock();
    capper.Unlock();
    EXPECT_FALSE(capper.IsCapped());
}

TEST_F(CapperRetrierTest, RetrierWaitsOneTwoFourEightEightSeconds) {
    auto retrier = std::make_shared<Retrier>(1.0F, 2.0F, 8.0F);
    std::vector<double> calls;
    // 1000 failures are far more than the run can reach, so only the delays shape the schedule.
    Quill::Task<void> run = retrier->Process(Counting(calls, 1000));
    int secondRan = 0;
    Quill::Task<void> second = retrier->Process([&] {
        ++secondRan;
        return Quill::FromResult(true);
    });
    EXPECT_TRUE(second.IsCompleted()) << "a second run while one is under way returns at once";
    RunSeconds(23.5);
    ASSERT_EQ(calls.size(), 5U);
    // Waits of 1, 2, 4, 8 and 8 s add up to these times: the doubling stops at the limit of 8. The
    // sixth call would come at 31 s, well after the 23.5 s simulated.
    const double expected[] = {1, 3, 7, 15, 23};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_NEAR(calls[i], expected[i], 1e-6) << "call " << i;
    }
    EXPECT_EQ(secondRan, 0);
    EXPECT_FALSE(run.IsCompleted());
}

TEST_F(CapperRetrierTest, RetrierEndsOnSuccessOrStopAndAStopDuringASuccessfulCallStaysPending) {
    auto retrier = std::make_shared<Retrier>(1.0F, 1.0F, 1.0F);
    std::vector<double> calls;
    Quill::Task<void> run = retrier->Process(Counting(calls, 2));
    // With a constant 1 s wait the calls fall at 1, 2 and 3 s. The third succeeds, and the
    // remaining half second shows that no call follows it.
    RunSeconds(3.5);
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_EQ(calls.size(), 3U);

    calls.clear();
    run = retrier->Process(Counting(calls, 1000));
    // One call happens at 1 s, and Stop arrives at 1.5 s in the middle of the next wait. The run
    // then ends at 2 s without a second call.
    RunSeconds(1.5);
    retrier->Stop();
    RunSeconds(5.0);
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_EQ(calls.size(), 1U) << "the loop ends at its next wake-up without calling again";

    // A stop requested while the successful call runs is kept for the next run.
    bool stopped = false;
    run = retrier->Process([&] {
        retrier->Stop();
        stopped = true;
        return Quill::FromResult(true);
    });
    RunSeconds(1.5);
    ASSERT_TRUE(stopped && run.IsCompleted());
    calls.clear();
    run = retrier->Process(Counting(calls, 1000));
    // The leftover stop is used up by this run: it ends at its first wake-up, so the processor is
    // not called even once.
    RunSeconds(3.0);
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_TRUE(calls.empty());
}

TEST_F(CapperRetrierTest, BadRetryDelaysWaitTheMinimumAndHugeOnesNeverOverflow) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // An unusable base becomes 1 s before the multiplier applies: base 0 with multiplier 2 waits 1
    // then 2 s, so the calls come at 1 and 3 s. An unusable multiplier leaves both waits at 1 s,
    // giving 1 and 2 s. A NaN limit does not shorten the waits.
    const struct {
        float base, multiplier, limit;
        double firstCall, secondCall;
    } cases[] = {
        {nan, 2.0F, 8.0F, 1.0, 3.0},      {-5.0F, 2.0F, 8.0F, 1.0, 3.0}, {0.0F, 2.0F, 8.0F, 1.0, 3.0},
        {0.01F, 1.0F, 8.0F, 1.0, 2.0},    {1.0F, nan, 8.0F, 1.0, 2.0},   {1.0F, 2.0F, nan, 1.0, 3.0},
        {1.0F, -3.0F, 8.0F, 1.0, 2.0},    {1.0F, 0.0F, 0.0F, 1.0, 2.0},
    };
    for (const auto& c : cases) {
        auto retrier = std::make_shared<Retrier>(c.base, c.multiplier, c.limit);
        std::vector<double> calls;
        // The clock runs on from case to case, so call times are measured from each case's own
        // start.
        const double start = Now();
        Quill::Task<void> run = retrier->Process(Counting(calls, 1000));
        RunSeconds(c.secondCall + 0.5);
        ASSERT_GE(calls.size(), 2U) << c.base << " " << c.multiplier << " " << c.limit;
        EXPECT_NEAR(calls[0] - start, c.firstCall, 1e-6) << c.base << " " << c.multiplier << " " << c.limit;
        EXPECT_NEAR(calls[1] - start, c.secondCall, 1e-6) << c.base << " " << c.multiplier << " " << c.limit;
    }

    auto huge = std::make_shared<Retrier>(1e30F, inf, inf);
    std::vector<double> calls;
    Quill::Task<void> run = huge->Process(Counting(calls, 1000));
    RunSeconds(3600.0);
    EXPECT_TRUE(calls.empty()) << "a wait past the longest one is the longest one, not a wrapped short one";
}

TEST_F(CapperRetrierTest, NullRetrierNeverCallsItsProcessor) {
    Quill::Internal::NullRetrier retrier;
    int calls = 0;
    Quill::Task<void> run = retrier.Process([&] {
        ++calls;
        return Quill::FromResult(false);
    });
    EXPECT_TRUE(run.IsCompleted());
    RunSeconds(10.0);
    EXPECT_EQ(calls, 0);
}

TEST(AdsTimeTest, SecondsBecomeMillisecondsWithoutOverflow) {
    using Quill::Internal::AdsTime;
    // Fractions are cut off, not rounded: 0.0019 s is 1.9 ms and gives 1. Negative values and NaN
    // give 0. The ceiling 2147483000 is the last whole second whose milliseconds fit in a 32-bit
    // int; 2147484 s would already exceed 2147483647.
    const struct {
        double seconds;
        int milliseconds;
    } cases[] = {{1.5, 1500},
                 {0.0019, 1},
                 {0.0, 0},
                 {-3.0, 0},
                 {std::nan(""), 0},
                 {2147483.0, 2147483000},
                 {2147484.0, 2147483000},
                 {1e30, 2147483000},
                 {std::numeric_limits<double>::infinity(), 2147483000}};
    for (const auto& c : cases) {
        EXPECT_EQ(AdsTime::ToMilliseconds(c.seconds), c.milliseconds) << c.seconds;
    }
}

} // namespace
