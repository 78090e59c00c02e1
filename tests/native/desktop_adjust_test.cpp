#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "native/desktop_adjust.h"
#include "native/desktop_message_bridge.h"
#include "runtime/core/log.h"
#include "tests/support/temp_dir.h"

namespace {

using Karvo::Native::DesktopAdjust;
using Karvo::Native::DesktopMessageBridge;

constexpr const char* kToken = "q1w2e3r4t5y6";

TEST(DesktopAdjustTest, AnswersAndRecordsTheStartMessageWithTheTokenMasked) {
    Runtime::LogCapture log;
    KarvoTest::TempDir dir;
    const std::string file = dir.File("adjust_bridge.jsonl");
    // The bridge is declared first because the adjust object is built on it; destruction runs the
    // other way round, so the bridge outlives it.
    DesktopMessageBridge bridge;
    DesktopAdjust adjust(bridge, file);

    const std::string sound = std::string(R"({"token":")") + kToken +
                              R"(","environment":1,"logLevel":0,"eventBufferingEnabled":false})";
    EXPECT_EQ(bridge.Call("AdjustBridgeInitialize", sound), "true");
    EXPECT_TRUE(adjust.started());
    ASSERT_EQ(adjust.recorded().size(), 1U);
    // The mask has one star per character, 12 for 12, and the other fields stay as they were sent.
    EXPECT_EQ(adjust.recorded()[0], R"({"token":"************","environment":1,"logLevel":0,"eventBufferingEnabled":false})");
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Info, adjust.recorded()[0]));

    // The adjust object is still alive here, so the line must have reached the file by the time
    // Call returned, not at destruction.
    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_NE(line.find(R"("tag":"AdjustBridgeInitialize")"), std::string::npos) << line;
    EXPECT_EQ(line.find(kToken), std::string::npos) << line;
}

TEST(DesktopAdjustTest, ABadConfigurationIsRefusedWithAReasonAndNeverEchoesTheToken) {
    Runtime::LogCapture log;
    DesktopMessageBridge bridge;
    DesktopAdjust adjust(bridge, "");
    const std::string token = kToken;
    // After the plain text, each row departs from the sound message in one way: an environment of
    // 2, a log level of 7, a string in place of a boolean, a token one character too long, a token
    // in upper case, and an array in place of an object.
    const std::vector<std::string> bad = {
        "not json " + token,
        R"({"token":")" + token + R"(","environment":2,"logLevel":0,"eventBufferingEnabled":false})",
        R"({"token":")" + token + R"(","environment":1,"logLevel":7,"eventBufferingEnabled":false})",
        R"({"token":")" + token + R"(","environment":1,"logLevel":0,"eventBufferingEnabled":"no"})",
        R"({"token":")" + token + R"(X","environment":1,"logLevel":0,"eventBufferingEnabled":false})",
        R"({"token":"Q1W2E3R4T5Y6","environment":1,"logLevel":0,"eventBufferingEnabled":false})",
        R"(["q1w2e3r4t5y6"])",
    };
    for (const std::string& message : bad) {
        SCOPED_TRACE(message);
        EXPECT_EQ(bridge.Call("AdjustBridgeInitialize", message), "false");
    }
    EXPECT_FALSE(adjust.started());
    // One error per message, so seven here: no refusal is silent and none is reported twice.
    EXPECT_EQ(log.Lines(Runtime::LogLevel::Error).size(), bad.size());
    // Looks through entries of every level, not just the errors. The upper-case token is searched
    // for separately because find is case-sensitive.
    for (const auto& entry : log.entries()) {
        EXPECT_EQ(entry.message.find(token), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("Q1W2E3R4T5Y6"), std::string::npos) << entry.message;
    }
    for (const std::string& recorded : adjust.recorded()) {
        EXPECT_EQ(recorded.find(token), std::string::npos) << recorded;
    }
}

} // namespace
