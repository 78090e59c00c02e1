/*
 * Starts the real game to see how it treats its data folder and how it ends on a signal. RunKarvo
 * waits for the end and returns the exit code with the error text; RunningGame leaves the process
 * running so that a test can act on it. The signal test goes through a fixed order: spawn, wait
 * for the menu in the log, send the signal, wait for the exit, then read the saved state.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/data_folder_lock.h"
#include "runtime/io/preferences.h"
#include "tests/support/temp_dir.h"

// POSIX leaves this declaration to the program; posix_spawn below uses it to hand the test's
// environment on to the game.
extern char** environ;

namespace {

using namespace std::chrono_literals;

/// Runs the game binary to its end; yields its exit code and what it wrote on standard error.
int RunKarvo(const std::string& args, std::string& err) {
    // The order of the redirections matters: standard error is first pointed at the pipe, then
    // standard output alone goes to /dev/null. Swapped, both would vanish. The shell splits
    // `args`, so a path in it must not contain blanks.
    FILE* pipe = popen((std::string(KARVO_BINARY) + " " + args + " 2>&1 >/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        err += buffer;
    }
    const int status = pclose(pipe);
    // Exit codes lie between 0 and 255, so -1 is free to mean death by a signal or, above, a shell
    // that could not be started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DataFolderTest, AFolderThatCannotBeUsedExitsOneAndSaysWhyOnStandardError) {
    const KarvoTest::TempDir temp;
    const std::string inTheWay = temp.File("a-file");
    KarvoTest::WriteFile(inTheWay, "not a folder");
    struct Case {
        std::string dir;
        const char* says;
    };
    // Four ways to fail: the path is a file, lies below a file, is a device, or has a name of 5000
    // characters, far more than file systems accept. That last one also gives the length check
    // below its point.
    for (const Case& c : {Case{inTheWay, "a-file"}, Case{inTheWay + "/below", "cannot create the data folder"},
                          Case{"/dev/null", "cannot create the data folder /dev/null"},
                          Case{temp.File(std::string(5000, 'n')), "cannot create the data folder"}}) {
        SCOPED_TRACE(c.dir.substr(0, 60));
        std::string err;
        EXPECT_EQ(RunKarvo("--headless --seconds 1 --data-dir " + c.dir, err), 1);
        EXPECT_NE(err.find("karvo: "), std::string::npos) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_LT(err.size(), 1000U) << "the reason, not a dump of the path";
    }
}

TEST(DataFolderTest, OneGameOwnsAFolderAndASecondOneSaysSoAndExits) {
    const KarvoTest::TempDir temp;
    std::string error;
    const auto held = Karvo::App::DataFolderLock::Acquire(temp.path().string(), error);
    ASSERT_NE(held, nullptr) << error;
    // A second attempt within the same process must fail too, which a classic fcntl record lock
    // would not ensure, as its owner may take it again. `held` has to live to the end of the test
    // to keep the folder taken.
    EXPECT_EQ(Karvo::App::DataFolderLock::Acquire(temp.path().string(), error), nullptr);
    EXPECT_NE(error.find("in use by another Karvo (process " + std::to_string(::getpid()) + ")"), std::string::npos)
        << error;

    std::string err;
    EXPECT_EQ(RunKarvo("--headless --seconds 1 --data-dir " + temp.path().string(), err), 1);
    EXPECT_NE(err.find("is in use by another Karvo"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "preferences.sqlite")) << "the second game touched nothing";
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "karvo.log"));
}

/// A headless game that runs until told otherwise.
class RunningGame {
public:
    explicit RunningGame(const std::string& dataDir) {
        std::vector<std::string> args = {KARVO_BINARY, "--headless", "--log-level", "error", "--data-dir", dataDir};
        std::vector<char*> argv;
        for (std::string& a : args) {
            // These pointers reach into the strings of `args`, which must stay alive and unchanged
            // until posix_spawn has returned.
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        // posix_spawn returns an error number and then leaves the pid unspecified, so it is reset
        // to keep the destructor from signalling a stranger.
        if (posix_spawn(&_pid, KARVO_BINARY, &actions, nullptr, argv.data(), environ) != 0) {
            _pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~RunningGame() {
        // SIGKILL cannot be ignored, and waitpid clears the zombie. Once WaitForExit has reaped
        // the child its pid may belong to another process, hence the flag.
        if (_pid > 0 && !_reaped) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
    }
    // A copy would make two destructors kill and reap the same process.
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    pid_t pid() const { return _pid; }

    /// The exit code, or -1 when the game has not ended within `limit` (or died of a signal).
    int WaitForExit(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            // With WNOHANG waitpid returns 0 while the game still runs, so the loop polls every 10
            // ms. On a timeout `_reaped` stays false and the destructor ends the game.
            if (::waitpid(_pid, &status, WNOHANG) == _pid) {
                _reaped = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }

private:
    pid_t _pid = -1;
    bool _reaped = false;
};

bool WaitForText(const std::filesystem::path& file, const std::string& text, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        std::error_code ec;
        if (std::filesystem::exists(file, ec) && KarvoTest::ReadFile(file.string()).find(text) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

TEST(QuitSignalTest, TermAndIntEndAHeadlessRunCleanlyAndItSaves) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const KarvoTest::TempDir temp;
        // Declared after `temp`, so it is destroyed first: a game still running is killed before
        // its folder is removed.
        RunningGame game(temp.path().string());
        ASSERT_GT(game.pid(), 0);
        // A signal sent too early could arrive before the game handles it, and the default action
        // would end the process without saving.
        ASSERT_TRUE(WaitForText(temp.path() / "karvo.log", "First frame of StartMenu", 20s));
        ASSERT_EQ(::kill(game.pid(), signal), 0);
        // A headless loop never waits for events, so only a missed signal takes long.
        EXPECT_EQ(game.WaitForExit(10s), 0);
        EXPECT_TRUE(WaitForText(temp.path() / "karvo.log", "Quit requested by a signal", 1s));
        const std::string saved =
            Runtime::Preferences((temp.path() / "preferences.sqlite").string()).GetString("dataGame");
        EXPECT_NE(saved.find("\"session\":1"), std::string::npos) << saved;
    }
}

} // namespace
