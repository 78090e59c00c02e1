/*
 * Checks two log formats by their exact text: a tag before the message, and the file name, line
 * and member before a message that may be empty. The capture is created before anything is logged,
 * so that it sees every line.
 */
#include <gtest/gtest.h>

#include "runtime/core/log.h"
#include "services/logger.h"
#include "services/null_log_manager.h"

namespace {

TEST(LoggingTest, LoggerPrefixesItsTag) {
    Runtime::LogCapture log;
    Quill::Logger("quill").Debug("CreatePlugin: name = AdMob");
    // A Debug call arrives at Info level.
    EXPECT_EQ(log.Lines(Runtime::LogLevel::Info), (std::vector<std::string>{"quill: CreatePlugin: name = AdMob"}));
}

TEST(LoggingTest, NullLogManagerFormat) {
    struct Case {
        const char* message;
        const char* member;
        const char* path;
        int line;
        const char* expected;
    };
    // Covers an empty message, which drops the last colon as well, a path with backslashes, and a
    // path without a folder. "C:\proj\Ads\Banner.cs" is cut to "Banner.cs" on any platform.
    const Case cases[] = {
        {"", "LogEvent", "/src/Quill/Analytics/Tracker.cs", 83, "Tracker.cs:83: LogEvent"},
        {"value = 3", "Show", "C:\\proj\\Ads\\Banner.cs", 12, "Banner.cs:12: Show: value = 3"},
        {"x", "Load", "NoFolder.cs", 1, "NoFolder.cs:1: Load: x"},
    };
    Runtime::LogCapture log;
    Quill::NullLogManager manager;
    for (const Case& c : cases) {
        EXPECT_EQ(Quill::NullLogManager::Format(c.message, c.member, c.path, c.line), c.expected);
        manager.Log(c.message, c.member, c.path, c.line);
    }
    EXPECT_EQ(log.Lines(Runtime::LogLevel::Info).front(), "Tracker.cs:83: LogEvent");
    EXPECT_TRUE(manager.Initialize().Result());
    EXPECT_TRUE(manager.Initialize().SameAs(manager.Initialize())) << "initialisation is cached";
}

} // namespace
