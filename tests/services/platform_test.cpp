/*
 * Runs the static Platform queries against a fake native side, which answers by tag and records
 * what was sent. Version, density and view size are read straight from the answer, while
 * TestConnection returns a task that an answer from another thread completes on a later frame. Bad
 * answers differ by query: density throws, view size logs an error and gives zeros, and the
 * connection test gives false.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/errors.h"
#include "services/message_bridge.h"
#include "services/platform.h"
#include "services/thread.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/fake_native_bridge.h"
#include "tests/support/scoped_native_install.h"

namespace {

using Quill::Platform;

// Platform keeps its bridge in static state, so each test sets it up in the constructor and resets
// it in the destructor, while the bridge and the fake still exist.
class PlatformTest : public KarvoTest::EngineTest {
protected:
    PlatformTest() {
        Quill::Thread::Initialize();
        Platform::Initialize(bridge);
    }
    ~PlatformTest() override { Platform::Reset(); }

    // Declaration order matters: the fake comes first, then its installation, then the bridge,
    // which is therefore built with the fake in place. Destruction runs the other way round.
    KarvoTest::FakeNativeBridge native;
    KarvoTest::ScopedBridgeInstall install{&native};
    std::shared_ptr<Quill::MessageBridge> bridge = std::make_shared<Quill::MessageBridge>();
};

TEST_F(PlatformTest, VersionQueriesAskTheirTagsWithAnEmptyMessageAndReturnTheAnswer) {
    native.Answer("Platform_getVersionName", "3.1.4");
    native.Answer("Platform_getVersionCode", "27");
    EXPECT_EQ(Platform::GetVersionName(), "3.1.4");
    EXPECT_EQ(Platform::GetVersionCode(), "27");
    ASSERT_EQ(native.sent.size(), 2U);
    EXPECT_EQ(native.sent[0].tag, "Platform_getVersionName");
    EXPECT_EQ(native.sent[1].tag, "Platform_getVersionCode");
    EXPECT_EQ(native.sent[0].message, "");
}

TEST_F(PlatformTest, DensityReadsInvariantNumbers) {
    const struct {
        const char* answer;
        float density;
    } cases[] = {{"2.625", 2.625F}, {"3", 3.0F}, {" 1.5\n", 1.5F}, {"+0.75", 0.75F}, {"2e0", 2.0F}, {"-1", -1.0F}};
    for (const auto& c : cases) {
        // A new answer for the same tag replaces the one before, so one fake serves the whole
        // table.
        native.Answer("Platform_getDensity", c.answer);
        EXPECT_FLOAT_EQ(Platform::GetDensity(), c.density) << c.answer;
    }
}

// An unreadable answer must raise an error that gives both the reason and the answer in quotes, so
// that the log shows what the device sent. A comma as decimal point and text after the number are
// refused, not cut short.
TEST_F(PlatformTest, DensityFailsWithTheReasonWhenTheAnswerIsNotANumber) {
    const struct {
        const char* answer;
        const char* reason;
    } cases[] = {
        {"abc", "not a number"}, {"", "not a number"},          {"2,5", "not a number"},
        {"2.5x", "not a number"}, {"+-2", "not a number"},      {"1e999", "out of range"},
        {"nan", "not a finite number"}, {"inf", "not a finite number"},
    };
    for (const auto& c : cases) {
        native.Answer("Platform_getDensity", c.answer);
        try {
            const float density = Platform::GetDensity();
            ADD_FAILURE() << "\"" << c.answer << "\" read as " << density;
        } catch (const Runtime::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.answer << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + c.answer + "\""), std::string::npos) << e.what();
        }
    }
}

TEST_F(PlatformTest, ViewSizeReadsTheRecordAndFallsBackToZeroOnABadAnswer) {
    native.Answer("Platform_getViewSize", R"({"height":720,"width":1280,"extra":true})");
    // The pair is width first, although the record names height first; unknown keys such as
    // "extra" are ignored.
    EXPECT_EQ(Platform::GetViewSize(), (std::pair<int, int>{1280, 720}));
    EXPECT_TRUE(log.Lines(Runtime::LogLevel::Error).empty());

    // Each entry breaks one rule: the record must be a complete object with both sizes as whole,
    // non-negative numbers that fit an int. 4294967296 is 2^32, which would wrap to 0 if it were
    // merely cast to 32 bits.
    const char* bad[] = {
        "",
        "not json",
        "[1280,720]",
        R"({"width":1280})",
        R"({"width":"1280","height":720})",
        R"({"width":12.5,"height":720})",
        R"({"width":-1,"height":720})",
        R"({"width":4294967296,"height":720})",
        "{\"width\":1280,\"height\":720",
    };
    for (const char* answer : bad) {
        // Clearing per answer makes the count below mean one error for this answer, not a running
        // total.
        log.Clear();
        native.Answer("Platform_getViewSize", answer);
        EXPECT_EQ(Platform::GetViewSize(), (std::pair<int, int>{0, 0})) << answer;
        const auto errors = log.Lines(Runtime::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1U) << answer;
        EXPECT_NE(errors[0].find("ViewSizeResponse"), std::string::npos) << errors[0];
    }
}

TEST_F(PlatformTest, TestConnectionSendsItsRequestAndIsTrueOnlyForTheAnswerTrue) {
    const struct {
        const char* answer;
        bool connected;
    } cases[] = {{"true", true}, {"True", false}, {"1", false}, {"", false}, {"false", false}, {"true ", false}};
    int call = 0;
    for (const auto& c : cases) {
        auto task = Platform::TestConnection("connectivity.example", 0.2F);
        const auto& sent = native.sent.back();
        EXPECT_EQ(sent.tag, "Platform_testConnection");
        // The callback tag is the method's tag plus a count of calls from 0, so the first request
        // waits for "Platform_testConnection0".
        const std::string callbackTag = "Platform_testConnection" + std::to_string(call++);
        // The request is JSON text inside a JSON string, hence the escaped quotes. The time-out
        // must print as 0.2, not as the longer digits that 0.2F shows once widened to double.
        EXPECT_EQ(sent.message, R"({"callback_tag":")" + callbackTag +
                                    R"(","message":"{\"host_name\":\"connectivity.example\",\"time_out\":0.2}"})");
        // The answer comes in on a foreign thread. Joining it first makes sure the answer has been
        // handed over before the frame that completes the task.
        std::thread([&] { native.callback->callCpp(callbackTag, c.answer); }).join();
        engine->RunFrame();
        ASSERT_TRUE(task.IsCompleted()) << c.answer;
        EXPECT_EQ(task.Result(), c.connected) << "answer \"" << c.answer << "\"";
    }
}

// Uses no fixture, so nothing sets Platform up; Reset also clears whatever an earlier test in the
// process left. The error has to name InitializePlugins, the call the user forgot.
TEST(PlatformUninitialisedTest, QueriesFailClearly) {
    Platform::Reset();
    try {
        (void)Platform::GetVersionName();
        FAIL();
    } catch (const Runtime::Error& e) {
        EXPECT_NE(std::string(e.what()).find("InitializePlugins"), std::string::npos) << e.what();
    }
}

} // namespace
