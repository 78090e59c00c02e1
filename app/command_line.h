#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/log.h"

namespace Karvo::App {

/// What the command line asked for.
struct Options {
    bool help = false;
    bool headless = false;
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::optional<double> seconds;
    std::string screenshot;
    Runtime::LogLevel logLevel = Runtime::LogLevel::Info;
    int width = 1280;
    int height = 720;
    /// Where remote configuration is fetched from (http:// or file:); empty: no fetch.
    std::string remoteConfig;
    /// Start in the physics sandbox (fighters on the test map) instead of the loading screen.
    bool sandbox = false;
};

/// Result of parsing: the options, or the reason they are wrong.
struct ParseResult {
    Options options;
    std::string error;
    bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

} // namespace Karvo::App
