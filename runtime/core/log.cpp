/*
 * Hands each log message to every registered sink, and offers a capture that is itself one of
 * those sinks. A single mutex guards the sink table and stays held while sinks run, so writes are
 * serialised and a sink must not call Write, AddSink or RemoveSink on the same thread. LogCapture
 * has a second mutex, taken inside the first when a message arrives, so its entries can be read
 * while other threads log.
 */
#include "runtime/core/log.h"

#include <algorithm>
#include <map>

namespace Runtime {
namespace {

struct Sinks {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int next = 0;
};

Sinks& State() {
    static Sinks s;
    return s;
}

} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    Sinks& s = State();
    const LogEntry entry{level, std::string(message)};
    std::lock_guard lock(s.mutex);
    // Ids only grow, so the map's key order is the order in which sinks were added.
    for (auto& [id, sink] : s.sinks) {
        sink(entry);
    }
}

int Log::AddSink(Sink sink) {
    Sinks& s = State();
    std::lock_guard lock(s.mutex);
    const int id = s.next++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    Sinks& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    for (LogLevel l : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        if (text == LevelName(l)) {
            out = l;
            return true;
        }
    }
    // The match is exact, so "Info" fails; `out` keeps its old value on failure.
    return false;
}

LogCapture::LogCapture()
    : _sink(Log::AddSink([this](const LogEntry& e) {
          std::lock_guard lock(_mutex);
          _entries.push_back(e);
      })) {}

// Write calls sinks under the log's mutex, so once RemoveSink returns no call into this object is
// still running.
LogCapture::~LogCapture() { Log::RemoveSink(_sink); }

std::vector<LogEntry> LogCapture::entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

std::vector<std::string> LogCapture::Lines(LogLevel level) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (const auto& e : _entries) {
        if (e.level == level) {
            out.push_back(e.message);
        }
    }
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(_mutex);
    // Empty text matches any entry, since find returns 0 for it.
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

} // namespace Runtime
