#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "sdk/config_source.h"

namespace Karvo::App {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseSeconds(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out) && out > 0.0;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

std::string HelpText() {
    return "Usage: karvo [options]\n"
           "\n"
           "Karvo, a ragdoll fighting game.\n"
           "\n"
           "Options:\n"
           "  --help               Show this text and exit.\n"
           "  --headless           No window: render offscreen on a virtual clock, as fast as possible.\n"
           "  --seed N             Seed the random generator (unsigned integer) for a reproducible run.\n"
           "  --data-dir DIR       Where saves and logs live (default: $XDG_DATA_HOME/karvo or ~/.local/share/karvo).\n"
           "  --seconds S          Run S seconds of loop time (unscaled), then quit cleanly.\n"
           "  --screenshot FILE    Save the last frame as PNG before quitting (works headless).\n"
           "  --log-level LEVEL    Console log level: info, warning or error (default: info).\n"
           "  --width W            Window or offscreen width in pixels (default: 1280).\n"
           "  --height H           Window or offscreen height in pixels (default: 720).\n"
           "  --sandbox            Start in the physics sandbox: fighters dropped on a test map (F2: limp/stiff).\n"
           "  --remote-config URL  Fetch remote configuration (a JSON object of key to text) from\n"
           "                       http://host[:port]/path (plain HTTP, no TLS) or file:PATH. Values\n"
           "                       fetched within 1 s of start-up apply at once, later ones from the\n"
           "                       next launch. Without it nothing is fetched (as on an offline device).\n"
           "\n"
           "Exit codes: 0 on a clean quit, 1 when the game cannot start, 2 for a bad command line.\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    using Handler = std::function<std::string(const std::string&)>;
    const std::map<std::string, Handler> withValue = {
        {"--seed", [&](const std::string& v) {
             std::uint64_t seed = 0;
             if (!ParseNumber(v, seed)) {
                 return "--seed needs an unsigned integer, got '" + v + "'";
             }
             o.seed = seed;
             return std::string();
         }},
        {"--data-dir", [&](const std::string& v) {
             if (v.empty()) {
                 return std::string("--data-dir needs a folder");
             }
             o.dataDir = v;
             return std::string();
         }},
        {"--seconds", [&](const std::string& v) {
             double s = 0.0;
             if (!ParseSeconds(v, s)) {
                 return "--seconds needs a positive number, got '" + v + "'";
             }
             o.seconds = s;
             return std::string();
         }},
        {"--screenshot", [&](const std::string& v) {
             if (v.empty()) {
                 return std::string("--screenshot needs a file name");
             }
             o.screenshot = v;
             return std::string();
         }},
        {"--log-level", [&](const std::string& v) {
             if (!Runtime::Log::ParseLevel(v, o.logLevel)) {
                 return "--log-level must be info, warning or error, got '" + v + "'";
             }
             return std::string();
         }},
        {"--width", [&](const std::string& v) {
             if (!ParseNumber(v, o.width) || o.width < 160 || o.width > 7680) {
                 return "--width needs a whole number of pixels between 160 and 7680, got '" + v + "'";
             }
             return std::string();
         }},
        {"--height", [&](const std::string& v) {
             if (!ParseNumber(v, o.height) || o.height < 120 || o.height > 4320) {
                 return "--height needs a whole number of pixels between 120 and 4320, got '" + v + "'";
             }
             return std::string();
         }},
        {"--remote-config", [&](const std::string& v) {
             std::string why;
             if (!Sdk::ConfigSource::IsSupported(v, why)) {
                 return "--remote-config needs http://host[:port]/path or file:PATH, got '" + v + "' (" + why + ")";
             }
             o.remoteConfig = v;
             return std::string();
         }},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::string value;
        bool inlineValue = false;
        if (const auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            inlineValue = true;
        }
        if (flag == "--help" || flag == "-h") {
            o.help = true;
            continue;
        }
        if (flag == "--sandbox" && !inlineValue) {
            o.sandbox = true;
            continue;
        }
        if (flag == "--headless" && !inlineValue) {
            o.headless = true;
            continue;
        }
        auto it = withValue.find(flag);
        if (it == withValue.end()) {
            result.error = "unknown option '" + args[i] + "' (see --help)";
            return result;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                result.error = flag + " needs a value (see --help)";
                return result;
            }
            value = args[++i];
        }
        if (std::string error = it->second(value); !error.empty()) {
            result.error = error;
            return result;
        }
    }
    return result;
}

} // namespace Karvo::App
