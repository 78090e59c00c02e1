#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Runtime {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

/// One line of the engine log.
struct LogEntry {
    LogLevel level;
    std::string message;
};

/// The engine log. Any thread may write; sinks are called under a lock, in write order.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    /// Adds a sink; returns its id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static const char* LevelName(LogLevel level);
    /// Parses "info", "warning" or "error"; false for anything else.
    static bool ParseLevel(std::string_view text, LogLevel& out);
};

/// Collects every log line written while it lives (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries() const;
    std::vector<std::string> Lines(LogLevel level) const;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear();

private:
    int _sink;
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
};

} // namespace Runtime
