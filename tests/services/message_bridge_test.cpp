/*
 * Checks the exchange of tagged messages between C++ and a fake native side. Outgoing calls land
 * in native.sent and take their reply from native.answers. Incoming ones enter through
 * native.callback, running at once on the main thread or waiting for the next frame when a worker
 * sends them. An asynchronous call adds a numbered callback tag to its message, and its task
 * completes when the native side answers on that tag. Other cases cover failures on either side, a
 * bridge that is already gone, and observers that watch the traffic.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/errors.h"
#include "services/message_bridge.h"
#include "services/task_extensions.h"
#include "services/thread.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/fake_native_bridge.h"
#include "tests/support/scoped_native_install.h"

namespace {

using Quill::MessageBridge;

class MessageBridgeTest : public KarvoTest::EngineTest {
protected:
    MessageBridgeTest() { Quill::Thread::Initialize(); }

    /// Delivers as a native thread would.
    void DeliverFromWorker(const std::vector<std::pair<std::string, std::string>>& messages) {
        // One thread sends the whole list and is joined before returning, so the messages are
        // queued in list order before the test runs a frame.
        std::thread([&] {
            for (const auto& [tag, message] : messages) {
                native.callback->callCpp(tag, message);
            }
        }).join();
    }

    // The order matters: the fake must exist before it is installed, and it must be installed
    // before the bridge is built, because the bridge registers its callback on construction.
    KarvoTest::FakeNativeBridge native;
    KarvoTest::ScopedBridgeInstall install{&native};
    std::unique_ptr<MessageBridge> bridge = std::make_unique<MessageBridge>();
};

/// Records the answer of a bridge task when its awaiting coroutine resumes.
Quill::Task<void> Record(Quill::Task<std::string> task, std::string name, std::vector<std::string>& out) {
    // The task and the name are copied into the coroutine frame, but out is a reference, so the
    // vector must live until the answer has come. A failed task throws here and records nothing.
    const std::string answer = co_await task;
    out.push_back(name + "=" + answer);
}

TEST_F(MessageBridgeTest, ConstructionRegistersOneCallbackAndHandlersReceiveTheirMessages) {
    // Both handlers below are served through this single callback; registering them does not
    // contact the native side again.
    EXPECT_EQ(native.initializeCount, 1);
    ASSERT_NE(native.callback, nullptr);

    std::vector<std::string> got;
    bridge->RegisterHandler([&](const std::string& m) { got.push_back("a:" + m); }, "A");
    bridge->RegisterHandler([&](const std::string& m) { got.push_back("b:" + m); }, "B");
    native.callback->callCpp("B", "on main thread");
    EXPECT_EQ(got, (std::vector<std::string>{"b:on main thread"})) << "delivery on the main thread runs at once";

    DeliverFromWorker({{"A", "1"}, {"B", "2"}});
    EXPECT_EQ(got.size(), 1U) << "deliveries from a worker wait for the next frame";
    engine->RunFrame();
    EXPECT_EQ(got, (std::vector<std::string>{"b:on main thread", "a:1", "b:2"}));
}

TEST_F(MessageBridgeTest, RegistrationDeregistrationAndDeliveryFailuresNameTheTag) {
    bridge->RegisterHandler([](const std::string&) {}, "Taken");
    try {
        bridge->RegisterHandler([](const std::string&) {}, "Taken");
        FAIL() << "a second handler for one tag";
    } catch (const Runtime::Error& e) {
        EXPECT_STREQ(e.what(), "Failed to register handler: Taken");
    }
    try {
        bridge->DeregisterHandler("Free");
        FAIL() << "deregistering an unknown tag";
    } catch (const Runtime::Error& e) {
        EXPECT_STREQ(e.what(), "Failed to deregister handler: Free");
    }
    try {
        bridge->CallCpp("Free", "x");
        FAIL() << "delivering to an unknown tag";
    } catch (const Runtime::Error& e) {
        EXPECT_STREQ(e.what(), "Failed to call handler: Free");
    }
    try {
        // The literal is split because a hex escape takes in every hex digit that follows: without
        // the break, the two letters "ee" would become part of \x1b.
        bridge->CallCpp("Fr\xff\x1b" "ee", "x");
        FAIL() << "delivering to an unknown tag that is not text";
    } catch (const Runtime::Error& e) {
        EXPECT_STREQ(e.what(), "Failed to call handler: Fr\\xff\\x1bee") << "the native side's tag reaches the log escaped";
    }
    bridge->DeregisterHandler("Taken");
    EXPECT_NO_THROW(bridge->RegisterHandler([](const std::string&) {}, "Taken")) << "a freed tag can be taken again";
}

TEST_F(MessageBridgeTest, TwoAsyncCallsUnderOneTagGetNumberedCallbackTagsAndCompleteIndependently) {
    std::vector<std::string> done;
    // The native side still sees the plain tag "Ping". The number goes only into callback_tag, so
    // Ping0 and Ping1 keep the two answers apart.
    auto first = Record(bridge->CallAsync("Ping", "a"), "first", done);
    auto second = Record(bridge->CallAsync("Ping", "b \"quoted\""), "second", done);

    ASSERT_EQ(native.sent.size(), 2U);
    EXPECT_EQ(native.sent[0].tag, "Ping");
    EXPECT_EQ(native.sent[0].message, R"({"callback_tag":"Ping0","message":"a"})");
    EXPECT_EQ(native.sent[1].message, R"({"callback_tag":"Ping1","message":"b \"quoted\""})");

    // Answered out of order, from a native thread.
    DeliverFromWorker({{"Ping1", "B"}, {"Ping0", "A"}});
    EXPECT_TRUE(done.empty());
    engine->RunFrame();
    EXPECT_EQ(done, (std::vector<std::string>{"second=B", "first=A"})) << "answers arrive in delivery order";
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(second.IsCompleted());
}

TEST_F(MessageBridgeTest, ASecondAnswerOnASpentCallbackTagFailsDuringDelivery) {
    auto task = bridge->CallAsync("Once", "");
    // Both answers are queued before the frame. The first uses up the callback tag, so the second
    // finds no handler; its failure is logged and the task keeps "first".
    DeliverFromWorker({{"Once0", "first"}, {"Once0", "second"}});
    engine->RunFrame();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), "first");
    const auto errors = log.Lines(Runtime::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].find("Failed to call handler: Once0"), std::string::npos) << errors[0];

    // The same failure on the main thread is logged at the native boundary, not thrown into it.
    log.Clear();
    EXPECT_NO_THROW(native.callback->callCpp("Once0", "third"));
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "Failed to call handler: Once0"));
}

TEST_F(MessageBridgeTest, AnAsyncCallWhoseSendFailsFailsItsTaskAndFreesItsTag) {
    // The fake throws while the message is being sent, after the call has chosen the tag
    // "Broken0".
    native.answers["Broken"] = [](std::string_view) -> std::string { throw Runtime::Error("native refused"); };
    auto task = bridge->CallAsync("Broken", "");
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), Runtime::Error);
    // Deregistering throws for a tag that is not registered, so the exception proves that the
    // failed call removed its handler.
    EXPECT_THROW(bridge->DeregisterHandler("Broken0"), Runtime::Error) << "nothing stays registered";
}

TEST_F(MessageBridgeTest, AnAnswerForADestroyedBridgeIsDroppedWithAWarning) {
    auto task = bridge->CallAsync("Late", "");
    auto callback = native.callback;
    // The answer is queued while the bridge is alive and delivered after it is destroyed, so the
    // queued action must cope with a bridge that no longer exists.
    std::thread([&] { callback->callCpp("Late0", "too late"); }).join();
    bridge.reset();
    engine->RunFrame();
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Warning, "\"Late0\" arrived after its bridge was gone"));
    EXPECT_TRUE(log.Lines(Runtime::LogLevel::Error).empty());
}

TEST_F(MessageBridgeTest, TheTapSeesEveryCallReplyAndDeliveryInOrderAndAFailingObserverChangesNothing) {
    auto tap = std::make_shared<Quill::MessageTap>();
    std::vector<std::string> seen;
    // Added first, so the second observer sees messages only if the exception does not end the
    // round.
    tap->AddObserver([](const Quill::BridgeMessage&) { throw Runtime::Error("observer broke"); });
    const auto id = tap->AddObserver([&](const Quill::BridgeMessage& m) {
        seen.push_back(std::string(Quill::BridgeMessage::DirectionName(m.direction)) + " " + std::string(m.tag) + " " +
                       std::string(m.text));
    });
    // The new bridge is built, and registers its callback, before the assignment destroys the old
    // one.
    bridge = std::make_unique<MessageBridge>(tap);
    native.answers["Ask"] = [](std::string_view message) { return "got " + std::string(message); };

    EXPECT_EQ(bridge->Call("Ask", "x"), "got x");
    auto task = bridge->CallAsync("Ask", "y");
    // Ask0 is the first number although Call was used before: a synchronous call does not use one
    // up.
    DeliverFromWorker({{"Ask0", "done"}, {"Nobody", "z"}});
    engine->RunFrame();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), "done") << "the failing observer did not stop the delivery";
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "out Ask x", "reply Ask got x", R"(out Ask {"callback_tag":"Ask0","message":"y"})",
                        R"(reply Ask got {"callback_tag":"Ask0","message":"y"})", "in Ask0 done", "in Nobody z"}))
        << "a delivery nobody handles is still seen";
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "observer broke"));

    EXPECT_TRUE(tap->RemoveObserver(id));
    EXPECT_FALSE(tap->RemoveObserver(id));
    bridge->Call("Ask", "after");
    // The call above would have added an outgoing entry and a reply, making eight.
    EXPECT_EQ(seen.size(), 6U) << "a removed observer sees nothing more";
}

// Uses no fixture, so no fake is installed, and a call with nobody to answer gives an empty text
// instead of failing.
TEST(MessageBridgeWithoutNativeTest, CallsAnswerEmpty) {
    Runtime::LogCapture log;
    MessageBridge bridge;
    EXPECT_EQ(bridge.Call("Anything", "x"), "");
    EXPECT_EQ(bridge.Call("Anything", "y"), "");
    EXPECT_EQ(log.Lines(Runtime::LogLevel::Info).size(), 1U) << "said once, not per call";
}

} // namespace
