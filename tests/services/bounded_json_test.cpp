/*
 * Tests the JSON reader that enforces limits on size, depth and member count, and the excerpts
 * that make input fit to print. Both have to stay short and readable whatever they are fed, so the
 * tests check the length of the messages as well as their content. The limits come from
 * JsonLimits, and the helpers build input exactly at a limit or just past it.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/bounded_json.h"
#include "services/text_excerpt.h"

namespace KarvoTest {
namespace {

using Quill::BoundedJson;
using Quill::JsonLimits;
using Quill::TextExcerpt;

// Nested(2) gives [[1]], so the depth equals the number of brackets on each side.
std::string Nested(std::size_t depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

// ManyKeys(2) gives {"k0":0,"k1":1}. The keys must differ, because a repeated key is refused for
// its own reason.
std::string ManyKeys(std::size_t count) {
    std::string text = "{";
    for (std::size_t i = 0; i < count; ++i) {
        text += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\":" + std::to_string(i);
    }
    return text + "}";
}

// The first element is already in place, so the loop starts at 1: ManyElements(3) gives [0,0,0].
std::string ManyElements(std::size_t count) {
    std::string text = "[0";
    for (std::size_t i = 1; i < count; ++i) {
        text += ",0";
    }
    return text + "]";
}

TEST(BoundedJsonTest, ReadsWhatFitsTheLimitsAndRefusesTheRestWithAShortReason) {
    const JsonLimits limits;
    std::string error;
    const auto fits = BoundedJson::Parse(R"({"a":[1,{"b":"c"}],"d":null,"e":-1.5})", error);
    ASSERT_TRUE(fits) << error;
    EXPECT_EQ(fits->at("a").at(1).at("b"), "c");
    // Exactly at a limit is still accepted; the table below goes one step further.
    EXPECT_TRUE(BoundedJson::Parse(Nested(limits.maxDepth), error)) << error;
    EXPECT_TRUE(BoundedJson::Parse(ManyKeys(limits.maxMembers), error)) << error;

    struct Bad {
        std::string text;
        const char* why;
    };
    for (const Bad& bad : {
             Bad{Nested(limits.maxDepth + 1), "nested deeper than 64 levels"},
             Bad{Nested(80000), "nested deeper than 64 levels"},
             Bad{"{\"a\":" + Nested(100000) + "}", "nested deeper than 64 levels"},
             Bad{ManyKeys(limits.maxMembers + 1), "more than 10000 members"},
             Bad{ManyElements(limits.maxMembers + 1), "more than 10000 members and elements"},
             Bad{R"({"a":1,"a":2})", "\"a\" appears twice"},
             Bad{std::string(limits.maxBytes + 1, ' '), "larger than 1048576 bytes"},
             Bad{"{\"a\":\"" + std::string(5000, 'x'), "not valid JSON: [json.exception.parse_error.101]"},
             Bad{R"({"a": 1e999})", "number overflow"},
             Bad{"{\"\xff\":1}", "not valid JSON"},
             Bad{"", "not valid JSON"},
         }) {
        // Some of these inputs run to a megabyte, so the trace shows just their first 40 bytes.
        SCOPED_TRACE(bad.text.substr(0, 40));
        std::string why;
        EXPECT_FALSE(BoundedJson::Parse(bad.text, why));
        EXPECT_NE(why.find(bad.why), std::string::npos) << why;
        // The reason must not repeat the input at length, for instance the 5000 letters of the
        // unfinished string.
        EXPECT_LT(why.size(), 200U) << why;
    }
}

TEST(BoundedJsonTest, ExcerptsEscapeWhatIsNotTextAndStayShort) {
    struct Case {
        std::string text;
        std::string excerpt;
    };
    // Valid UTF-8 passes unchanged, while stray bytes and control characters become \x and two hex
    // digits. Longer text is cut at 64 bytes and its full size added.
    for (const Case& c : {
             Case{"plain \xc3\xa9t\xc3\xa9", "plain \xc3\xa9t\xc3\xa9"},
             Case{"bad \xff byte", "bad \\xff byte"},
             Case{"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
             Case{"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
             Case{"cut \xe2\x82", "cut \\xe2\\x82"},
             Case{"esc \x1b[2J bell \x07", "esc \\x1b[2J bell \\x07"},
             Case{std::string(100, 'a'), std::string(64, 'a') + "… (100 bytes)"},
         }) {
        EXPECT_EQ(TextExcerpt::Of(c.text), c.excerpt);
    }
    // The cut never splits a character.
    const std::string accents = std::string(63, 'a') + "\xc3\xa9" + std::string(10, 'b');
    // The accented letter fills bytes 64 and 65 of 63 + 2 + 10 = 75, so the cut moves back to 63.
    EXPECT_EQ(TextExcerpt::Of(accents), std::string(63, 'a') + "… (75 bytes)");
    EXPECT_LT(BoundedJson::Excerpt(nlohmann::json(std::string(1 << 20, 'z'))).size(), 100U);
}

} // namespace
} // namespace KarvoTest
