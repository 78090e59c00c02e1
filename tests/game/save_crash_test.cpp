#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "game/manager/data_manager.h"
#include "runtime/core/log.h"
#include "runtime/io/preferences.h"
#include "services/default_data_manager.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace KarvoTest {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kRounds = 30;
// Sanitizer builds start slowly; this only bounds a hung or broken tool.
constexpr milliseconds kStartTimeout{10000};
constexpr const char* kBulkKey = "saveLoopBulk";
constexpr std::size_t kBulkEntries = 600;

/// The save loop running in its own process, its stdout read through a pipe.
class SaveLoop {
public:
    explicit SaveLoop(const std::string& database) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe2 failed";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::string tool = KARVO_SAVE_LOOP;
        std::string path = database;
        char* argv[] = {tool.data(), path.data(), nullptr};
        if (posix_spawn(&_pid, tool.c_str(), &actions, nullptr, argv, environ) != 0) {
            ADD_FAILURE() << "cannot start " << tool;
            _pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        _out = fds[0];
    }
    ~SaveLoop() {
        Kill();
        if (_out >= 0) {
            ::close(_out);
        }
    }
    SaveLoop(const SaveLoop&) = delete;
    SaveLoop& operator=(const SaveLoop&) = delete;

    /// Reads acknowledged rounds until `deadline`, the first one when `firstOnly`, or the end of output.
    void Read(Clock::time_point deadline, bool firstOnly = false) {
        while (!_eof && !(firstOnly && _lastAck >= 0)) {
            const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) {
                return;
            }
            pollfd p{_out, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left)) <= 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::read(_out, buffer, sizeof buffer);
            if (n <= 0) {
                _eof = true;
                return;
            }
            _pending.append(buffer, static_cast<std::size_t>(n));
            for (auto end = _pending.find('\n'); end != std::string::npos; end = _pending.find('\n')) {
                _lastAck = std::stoi(_pending.substr(0, end));
                _pending.erase(0, end + 1);
            }
        }
    }

    /// SIGKILLs the tool and reaps it; true when it was still running (killed, not exited).
    bool Kill() {
        if (_pid <= 0) {
            return false;
        }
        ::kill(_pid, SIGKILL);
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = -1;
        if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
            ADD_FAILURE() << "the save loop ended on its own, status " << status;
            return false;
        }
        return true;
    }

    /// The last round the tool reported committed; -1 before the first.
    int lastAck() const { return _lastAck; }

private:
    pid_t _pid = -1;
    int _out = -1;
    bool _eof = false;
    int _lastAck = -1;
    std::string _pending;
};

/// The rounds found in the store: the game record's session counter and the bulk record's round.
struct Stored {
    int session = 0;
    int bulk = 0;
};

/// Every stored record must parse and hold every round the tool acknowledged. The tool continues
/// from the stored session, so a run killed before its first bulk save leaves the older bulk.
Stored CheckStore(const std::string& database, int lastAck, Stored before) {
    using Karvo::Manager::DataManager;
    Runtime::LogCapture log;
    auto prefs = std::make_shared<Runtime::Preferences>(database);
    EXPECT_TRUE(prefs->persistent());
    EXPECT_TRUE(log.Lines(Runtime::LogLevel::Error).empty()) << "the database survived the kill undamaged";
    for (const std::string& key : prefs->Keys()) {
        EXPECT_TRUE(key == DataManager::Key || key == kBulkKey) << "unexpected key " << key;
        EXPECT_TRUE(Quill::Json::accept(prefs->GetString(key))) << key << " no longer parses";
    }

    Stored now;
    DataManager manager(std::make_shared<Quill::DefaultDataManager>(prefs));
    manager.data.session = 0;
    manager.Load();
    EXPECT_FALSE(prefs->HasKey(DataManager::Key + std::string(Quill::IDataManager::kBackupSuffix)))
        << "the game record no longer reads back";
    now.session = manager.data.session;
    EXPECT_EQ(manager.data.coin, now.session == 0 ? 1000 : now.session) << "members of one save belong together";
    const int base = lastAck >= 0 ? lastAck : before.session;
    EXPECT_TRUE(now.session == base || now.session == base + 1)
        << "stored session " << now.session << ", last acknowledged " << lastAck << ", before " << before.session;

    const auto bulk = Quill::Json::parse(prefs->GetString(kBulkKey, "{}"), nullptr, false);
    if (!bulk.contains("session")) {
        EXPECT_TRUE(lastAck < 0 && before.bulk == 0) << "the bulk record of an acknowledged round is missing";
        return now;
    }
    now.bulk = bulk["session"].get<int>();
    EXPECT_LE(now.bulk, now.session);
    EXPECT_GE(now.bulk, lastAck >= 0 ? lastAck : before.bulk) << "an acknowledged bulk save is missing";
    const auto& entries = bulk["entries"];
    EXPECT_EQ(entries.size(), kBulkEntries);
    // Every entry names its round, so pages of two different saves mixed together would show.
    const std::string suffix = " of round " + std::to_string(now.bulk);
    for (const auto& entry : entries) {
        const auto text = entry.get<std::string>();
        if (text.size() < suffix.size() || text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) {
            ADD_FAILURE() << "an entry of another round: " << text;
            break;
        }
    }
    return now;
}

TEST(SaveCrashTest, KilledAtAnyMomentTheStoreKeepsEveryCommittedRecord) {
    TempDir dir;
    const std::string database = dir.File("preferences.db");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    Stored stored;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        SaveLoop loop(database);
        // Half the rounds die somewhere in start-up or opening (recovery included), half mid-save.
        const bool midSave = round % 2 == 0;
        if (midSave) {
            loop.Read(Clock::now() + kStartTimeout, true);
            ASSERT_GE(loop.lastAck(), 0) << "the save loop never saved";
        }
        loop.Read(Clock::now() + milliseconds(std::uniform_int_distribution<int>(0, midSave ? 15 : 40)(random)));
        ASSERT_TRUE(loop.Kill());
        loop.Read(Clock::now() + kStartTimeout);
        stored = CheckStore(database, loop.lastAck(), stored);
    }
}

} // namespace
} // namespace KarvoTest
