/*
 * Checks how feedback text becomes a mail link and which links may be opened. Encoding is tested
 * alone first and then through MailLink, whose result must also pass IsAllowed. The second test
 * runs Open with a log file in the temporary directory and compares what was recorded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/ui/popup_rate.h"
#include "runtime/core/log.h"
#include "runtime/io/link_opener.h"

namespace {

using Runtime::LinkOpener;

TEST(FeedbackLinkTest, TheFeedbackBodyIsPercentEncodedAndCapped) {
    EXPECT_EQ(LinkOpener::PercentEncode("a&b c#d"), "a%26b%20c%23d");
    EXPECT_EQ(LinkOpener::PercentEncode("Az09-._~"), "Az09-._~");
    EXPECT_EQ(LinkOpener::PercentEncode("\r\nBcc: x@y"), "%0D%0ABcc%3A%20x%40y");
    // Encoding works byte by byte, so one two-byte UTF-8 character gives two escapes.
    EXPECT_EQ(LinkOpener::PercentEncode("\xC3\xA9"), "%C3%A9");

    const std::string link = Karvo::UI::PopupRate::MailLink("feedback@karvo.games", "a&b c#d");
    EXPECT_EQ(link, "mailto:feedback@karvo.games?subject=Karvo%20User%20Message&body=a%26b%20c%23d");
    EXPECT_TRUE(LinkOpener::IsAllowed(link)) << "a newline or blank never reaches the link";

    const std::string longBody(2500, 'x');
    const std::string capped = Karvo::UI::PopupRate::MailLink("f@k.games", longBody);
    // find gives the position of the ampersand, and 6 is the length of "&body=", so only the body
    // is counted: 2500 letters are cut to 2000. An x needs no escape, so encoding does not change
    // the count.
    EXPECT_EQ(capped.size() - capped.find("&body=") - 6, 2000U);
    // A cut never splits a character.
    EXPECT_EQ(LinkOpener::Truncate("ab\xC3\xA9", 3), "ab");
}

TEST(FeedbackLinkTest, OnlyHttpsMailAndStoreLinksOpenAndEachIsRecorded) {
    struct Case {
        const char* url;
        bool allowed;
    };
    for (const Case& c : {Case{"https://karvo.games/store/karvo", true}, Case{"mailto:f@k.games", true},
                          Case{"market://details?id=games.karvo", true}, Case{"http://karvo.games", false},
                          Case{"file:///etc/passwd", false}, Case{"https://a b", false},
                          Case{"https://a\n--x", false}, Case{"javascript:alert(1)", false}, Case{"https://", false},
                          Case{"", false}}) {
        EXPECT_EQ(LinkOpener::IsAllowed(c.url), c.allowed) << c.url;
    }

    const std::filesystem::path logPath = std::filesystem::temp_directory_path() / "karvo_opened_links_test.log";
    // Lines left by an earlier run could otherwise end up in the text compared below.
    std::filesystem::remove(logPath);
    LinkOpener::Configure({.logPath = logPath.string(), .startProcess = false});
    Runtime::LogCapture log;
    EXPECT_TRUE(LinkOpener::Open("https://karvo.games/store/karvo"));
    EXPECT_FALSE(LinkOpener::Open("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "Refused to open"));
    // The settings are static and would carry over into later tests.
    LinkOpener::Configure({});
    std::ifstream in(logPath);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "https://karvo.games/store/karvo\n") << "refused links are not recorded";
    std::filesystem::remove(logPath);
}

} // namespace
