/*
 * Throws an error through two functions of known names and reads its trace back as lines of text.
 * The raising function must come first and its caller second, each line must carry a name, and a
 * source position, where there is one, must point at the throw. Empty captures and an exception of
 * a foreign type are checked separately.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/core/call_stack.h"
#include "runtime/core/errors.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Filled in at run time, so edits higher up in the file do not upset the expected line.
int g_throwLine = 0;

// Not inlined, so each is a frame of its own in every build.
[[gnu::noinline]] void RaiseFromHere() {
    // The throw must stay on the very next line, or the recorded number is off.
    g_throwLine = __LINE__ + 1;
    throw Runtime::Error("raised");
}

[[gnu::noinline]] void CallsTheRaiser() {
    RaiseFromHere();
    asm volatile(""); // keeps the call from becoming a tail jump
}

TEST(CallStackTest, AFailureNamesTheFunctionsThatRaisedItNeverBareAddresses) {
    std::string trace;
    try {
        CallsTheRaiser();
    } catch (const Runtime::Error& e) {
        trace = e.StackTrace();
    }
    const std::vector<std::string> lines = Lines(trace);
    ASSERT_GE(lines.size(), 3U) << trace;
    EXPECT_NE(lines[0].find("RaiseFromHere()"), std::string::npos) << "the raising function comes first:\n" << trace;
    EXPECT_NE(lines[1].find("CallsTheRaiser()"), std::string::npos) << trace;
    const std::regex named(R"(  at [^\s\[].*)");
    // A line such as "  at foo+0x1f" passes the pattern above and is caught only here.
    const std::regex address(R"(.*(\[0x|^  at 0x|\+0x)[0-9a-f]+.*)");
    for (const std::string& line : lines) {
        EXPECT_TRUE(std::regex_match(line, named)) << line;
        EXPECT_FALSE(std::regex_match(line, address)) << "an address is no name: " << line;
    }
    // With debug information the raising frame also says where.
    std::smatch where;
    if (std::regex_search(lines[0], where, std::regex(R"(\((\S+):(\d+)\)$)"))) {
        EXPECT_NE(where[1].str().find("call_stack_test.cpp"), std::string::npos) << lines[0];
        EXPECT_EQ(where[2].str(), std::to_string(g_throwLine)) << lines[0];
    }
}

TEST(CallStackTest, NothingCapturedDescribesAsNothing) {
    EXPECT_EQ(Runtime::CallStack().Describe(), "");
    EXPECT_EQ(Runtime::CallStack::Capture(1000).Describe(), "") << "skipping past the bottom leaves no frame";
    EXPECT_EQ(Runtime::StackTraceOf(std::logic_error("plain")), "  (no trace recorded for std::logic_error)");
}

} // namespace
