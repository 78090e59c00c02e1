// Saves the game record in a tight loop until it is killed, for the crash test.
//
//   karvo_save_loop <database>
//
// Each round raises the record's session counter (continuing from the stored one), saves the
// record, then saves a bulk record spanning several database pages under "saveLoopBulk", and only
// then writes the counter as one line on stdout: every number printed is fully committed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/manager/data_manager.h"
#include "runtime/core/log.h"
#include "runtime/io/preferences.h"
#include "services/default_data_manager.h"

namespace {

constexpr const char* kBulkKey = "saveLoopBulk";
// Big enough that one write touches several 4 KiB pages.
constexpr int kBulkEntries = 600;

std::string BulkRecord(int session) {
    Quill::Json bulk = Quill::Json::object();
    bulk["session"] = session;
    Quill::Json entries = Quill::Json::array();
    for (int i = 0; i < kBulkEntries; ++i) {
        entries.push_back("entry " + std::to_string(i) + " of round " + std::to_string(session));
    }
    bulk["entries"] = std::move(entries);
    return bulk.dump();
}

bool WriteLine(const std::string& line) {
    const std::string text = line + "\n";
    return ::write(STDOUT_FILENO, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <database>\n", argv[0]);
        return 2;
    }
    // A failed write must not be acknowledged: any error ends the run with a reason.
    Runtime::Log::AddSink([](const Runtime::LogEntry& entry) {
        if (entry.level == Runtime::LogLevel::Error) {
            std::fprintf(stderr, "%s\n", entry.message.c_str());
            std::_Exit(1);
        }
    });
    auto preferences = std::make_shared<Runtime::Preferences>(argv[1]);
    if (!preferences->persistent()) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    auto store = std::make_shared<Quill::DefaultDataManager>(preferences);
    Karvo::Manager::DataManager manager(store);
    manager.Load();
    for (;;) {
        auto& data = manager.data;
        ++data.session;
        data.coin = data.session;
        data.hpPotion = data.session % 7;
        manager.Save();
        store->SetString(kBulkKey, BulkRecord(data.session));
        if (!WriteLine(std::to_string(data.session))) {
            return 1;
        }
    }
}
