/*
 * Registers two sinks with the log for the lifetime of one object: a filtered one on standard
 * error and a time-stamped one on a file. The console comes first, so a failure to open the file
 * can still be reported there.
 */
#include "app/log_sinks.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>

namespace Karvo::App {
namespace {

std::string Stamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
    char full[40];
    std::snprintf(full, sizeof full, "%s.%03d", buf, static_cast<int>(ms));
    return full;
}

} // namespace

LogSinks::LogSinks(Runtime::LogLevel consoleLevel, const std::string& logFile) {
    _console = Runtime::Log::AddSink([consoleLevel](const Runtime::LogEntry& e) {
        if (e.level >= consoleLevel) {
            std::cerr << "[" << Runtime::Log::LevelName(e.level) << "] " << e.message << '\n';
        }
    });
    // Keep the previous run's log beside the new one.
    std::error_code ec;
    if (std::filesystem::exists(logFile, ec)) {
        std::filesystem::rename(logFile, logFile + ".1", ec);
    }
    _out = std::make_shared<std::ofstream>(logFile, std::ios::trunc);
    if (!*_out) {
        Runtime::Log::Warning("Cannot write the log file " + logFile);
        return;
    }
    // The sink holds its own reference to the stream, so the stream lives at least as long as the
    // sink.
    auto out = _out;
    _file = Runtime::Log::AddSink([out](const Runtime::LogEntry& e) {
        *out << Stamp() << " [" << Runtime::Log::LevelName(e.level) << "] " << e.message << '\n';
        // Each line is handed to the system at once, so it does not wait in a buffer that an
        // abrupt end would lose.
        out->flush();
    });
}

LogSinks::~LogSinks() {
    Runtime::Log::RemoveSink(_console);
    // Still -1 when the file could not be opened and no second sink was added.
    if (_file >= 0) {
        Runtime::Log::RemoveSink(_file);
    }
}

} // namespace Karvo::App
