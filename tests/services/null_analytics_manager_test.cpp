/*
 * Checks that an analytics event becomes one line of bracketed parts, and that the line reaches
 * the log only once the log manager below is ready. TestEvent carries fixed data, and
 * StuckLogManager plays a dependency that never gets ready. The fixture's captured log is the
 * evidence: after LogEvent, the tests read back its Info lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "services/null_analytics_manager.h"
#include "services/null_log_manager.h"
#include "tests/support/engine_fixture.h"

namespace {

class TestEvent : public Quill::IAnalyticsEvent {
public:
    TestEvent(std::string name, Quill::AnalyticsParameters parameters)
        : _name(std::move(name)), _parameters(std::move(parameters)) {}
    std::string EventName() const override { return _name; }
    Quill::AnalyticsParameters Parameters() const override { return _parameters; }

private:
    std::string _name;
    Quill::AnalyticsParameters _parameters;
};

/// A log manager whose initialisation never finishes.
class StuckLogManager : public Quill::NullLogManager {
public:
    Quill::Task<bool> Initialize() override { return _never.task(); }

private:
    Quill::TaskSource<bool> _never;
};

const TestEvent adEvent("quill_ad", {{"format", std::string("interstitial")}, {"result", std::string("Completed")}});

class NullAnalyticsManagerTest : public KarvoTest::EngineTest {};

TEST_F(NullAnalyticsManagerTest, FormatListsParametersInOrder) {
    EXPECT_EQ(Quill::NullAnalyticsManager::Format(adEvent), "[quill_ad] [format=interstitial] [result=Completed]");
    // Putting z before a shows that the given order is kept, not sorted. The number does not fit
    // 32 bits, and an empty text still prints its key, as "[a=]".
    EXPECT_EQ(Quill::NullAnalyticsManager::Format(TestEvent("quill_x", {{"z", std::int64_t{-9000000000}}, {"a", std::string()}})),
              "[quill_x] [z=-9000000000] [a=]");
    EXPECT_EQ(Quill::NullAnalyticsManager::Format(TestEvent("quill_empty", {})), "[quill_empty]");
}

TEST_F(NullAnalyticsManagerTest, DropsEventsUntilInitialisedThenLogsWithItsSourcePosition) {
    Quill::NullAnalyticsManager manager(std::make_shared<Quill::NullLogManager>());
    manager.LogEvent(adEvent);
    EXPECT_TRUE(log.Lines(Runtime::LogLevel::Info).empty());

    const Quill::Task<bool> first = manager.Initialize();
    // A repeated call has to join the first initialisation, not start another.
    EXPECT_TRUE(first.SameAs(manager.Initialize()));
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.Result());

    manager.LogEvent(adEvent);
    const auto lines = log.Lines(Runtime::LogLevel::Info);
    ASSERT_EQ(lines.size(), 1u);
    // The line number is matched as \d+, so edits that move LogEvent within its file do not break
    // the test.
    EXPECT_TRUE(std::regex_match(
        lines[0], std::regex(R"(null_analytics_manager\.cpp:\d+: LogEvent: \[quill_ad\] \[format=interstitial\] \[result=Completed\])")))
        << lines[0];
}

TEST_F(NullAnalyticsManagerTest, YieldsTrueAfterOneSecondWhenTheLogManagerHangsButStillDrops) {
    Quill::NullAnalyticsManager manager(std::make_shared<StuckLogManager>());
    const Quill::Task<bool> init = manager.Initialize();
    // 0.9 s stays short of the one-second limit; the further 0.2 s makes 1.1 s and passes it.
    RunSeconds(0.9);
    EXPECT_FALSE(init.IsCompleted());
    RunSeconds(0.2);
    ASSERT_TRUE(init.IsCompleted());
    EXPECT_TRUE(init.Result());
    // The true result only says that the wait is over. The log manager is still not ready, so the
    // event must be dropped.
    manager.LogEvent(adEvent);
    EXPECT_TRUE(log.Lines(Runtime::LogLevel::Info).empty());
}

} // namespace
