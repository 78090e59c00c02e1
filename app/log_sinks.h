#pragma once
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include "runtime/core/log.h"

namespace Karvo::App {

/// The game's log outputs: the console from a chosen level up, and every line to a file.
class LogSinks {
public:
    LogSinks(Runtime::LogLevel consoleLevel, const std::string& logFile);
    ~LogSinks();
    LogSinks(const LogSinks&) = delete;
    LogSinks& operator=(const LogSinks&) = delete;

private:
    int _console;
    int _file = -1;
    std::shared_ptr<std::ofstream> _out;
};

} // namespace Karvo::App
