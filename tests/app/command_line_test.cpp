#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

using Karvo::App::ParseCommandLine;

TEST(CommandLineTest, AcceptsEveryFlagInBothForms) {
    const auto r = ParseCommandLine({"--headless", "--seed", "42", "--data-dir=/tmp/k", "--seconds", "2.5", "--screenshot",
                                     "out.png", "--log-level=warning", "--width", "640", "--height=360"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.seed, 42U);
    EXPECT_EQ(r.options.dataDir, "/tmp/k");
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(r.options.screenshot, "out.png");
    EXPECT_EQ(r.options.logLevel, Runtime::LogLevel::Warning);
    EXPECT_EQ(r.options.width, 640);
    EXPECT_EQ(r.options.height, 360);
}

TEST(CommandLineTest, RejectsUnknownFlagsAndBadValuesWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},         {"--seed"},          {"--seed", "-1"},      {"--seed", "12abc"},
        {"--seconds", "0"},  {"--seconds", "x"},  {"--seconds", "nan"},  {"--log-level", "debug"},
        {"--width", "10"},   {"--height", "1e3"}, {"--data-dir="},       {"--headless=yes"},
    };
    for (const auto& args : bad) {
        const auto r = ParseCommandLine(args);
        EXPECT_FALSE(r.ok()) << args.front();
        EXPECT_FALSE(r.error.empty());
    }
}

int RunKarvo(const std::string& args) {
    const int status = std::system((std::string(KARVO_BINARY) + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(KarvoBinaryTest, ExitCodesAndAHeadlessRunToTheMenuWithAScreenshot) {
    EXPECT_EQ(RunKarvo("--help"), 0);
    EXPECT_EQ(RunKarvo("--no-such-flag"), 2);
    EXPECT_EQ(RunKarvo("--seconds -3"), 2);

    const auto dir = std::filesystem::temp_directory_path() / "karvo_binary_test";
    std::filesystem::remove_all(dir);
    const auto shot = dir / "menu.png";
    std::filesystem::create_directories(dir);
    EXPECT_EQ(RunKarvo("--headless --seconds 3 --seed 7 --width 480 --height 270 --data-dir " + dir.string() +
                  " --screenshot " + shot.string()),
              0);
    EXPECT_GT(std::filesystem::file_size(shot), 1000U);
    EXPECT_TRUE(std::filesystem::exists(dir / "karvo.log"));
    std::filesystem::remove_all(dir);
}

} // namespace
