/*
 * Stands in for the attribution plugin on desktop by checking and recording its start message. The
 * constructor hooks Answer onto the bridge under the initialize tag. Answer masks the message
 * first and uses only that form for the log, the list in memory and the file, then lets Problem
 * decide between "true" and "false". Unsound messages are recorded too, and neither they nor a
 * file that cannot be opened stop the answer.
 */
#include "native/desktop_adjust.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "native/desktop_message_bridge.h"
#include "runtime/core/log.h"
#include "services/i_adjust.h"
#include "services/wire_json.h"

namespace Karvo::Native {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kTokenLength = 12;
constexpr int kLastEnvironment = 1;
constexpr int kLastLogLevel = 6;

bool IsToken(const std::string& token) {
    return token.size() == kTokenLength &&
           std::all_of(token.begin(), token.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

// Accepts 0 to last inclusive and integers only, so 1.0, "1" and true are all refused.
bool IsIntIn(const Json& value, int last) {
    return value.is_number_integer() && value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= last;
}

/// Why `config` is not a configuration the attribution SDK can start with; empty when it is.
std::string Problem(const Json& config) {
    if (!config.is_object()) {
        return "the message is not a JSON object";
    }
    if (!config.contains("token") || !config["token"].is_string() || !IsToken(config["token"].get<std::string>())) {
        return "\"token\" is not twelve lower-case letters and digits";
    }
    if (!config.contains("environment") || !IsIntIn(config["environment"], kLastEnvironment)) {
        return "\"environment\" is not 0 (sandbox) or 1 (production)";
    }
    if (!config.contains("logLevel") || !IsIntIn(config["logLevel"], kLastLogLevel)) {
        return "\"logLevel\" is not an integer from 0 to 6";
    }
    if (!config.contains("eventBufferingEnabled") || !config["eventBufferingEnabled"].is_boolean()) {
        return "\"eventBufferingEnabled\" is not a boolean";
    }
    return {};
}

} // namespace

DesktopAdjust::DesktopAdjust(DesktopMessageBridge& bridge, std::string recordFile) : _recordFile(std::move(recordFile)) {
    bridge.RegisterTagHandler(std::string(Quill::IAdjust::InitializeTag),
                              [this](std::string_view message) { return Answer(message); });
}

std::string DesktopAdjust::Masked(std::string_view message) {
    // With exceptions switched off, a parse failure comes back as a discarded value.
    const Json config = Json::parse(message, nullptr, false);
    if (config.is_discarded() || !config.is_object()) {
        return "<unreadable message of " + std::to_string(message.size()) + " bytes>";
    }
    Json masked = config;
    if (masked.contains("token")) {
        // The mask keeps the length, so a token of 11 characters shows as 11 stars and its fault
        // can still be seen in the record. A value that is not a string becomes a single star,
        // whatever its size.
        masked["token"] = masked["token"].is_string() ? std::string(masked["token"].get<std::string>().size(), '*')
                                                      : std::string("*");
    }
    return Quill::Internal::WireJson::Dump(masked);
}

std::string DesktopAdjust::Answer(std::string_view message) {
    const std::string masked = Masked(message);
    const Json config = Json::parse(message, nullptr, false);
    const std::string problem = config.is_discarded() ? "the message is not JSON" : Problem(config);
    const bool sound = problem.empty();
    if (sound) {
        // Set by the first sound message and not cleared by a later unsound one.
        _started = true;
        Runtime::Log::Info("DesktopAdjust: AdjustBridgeInitialize: " + masked);
    } else {
        Runtime::Log::Error("DesktopAdjust: AdjustBridgeInitialize: " + problem + "; attribution is not started: " + masked);
    }
    _recorded.push_back(masked);
    if (!_recordFile.empty()) {
        // Opened for append on each message, so earlier lines and earlier runs are kept.
        std::ofstream out(_recordFile, std::ios::app);
        if (!out) {
            Runtime::Log::Warning("DesktopAdjust: cannot write " + _recordFile);
        } else {
            const auto now =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
            Json line;
            line["time_ms"] = now.count();
            line["tag"] = Quill::IAdjust::InitializeTag;
            line["message"] = masked;
            line["answer"] = sound ? "true" : "false";
            out << Quill::Internal::WireJson::Dump(line) << '\n';
        }
    }
    return sound ? "true" : "false";
}

} // namespace Karvo::Native
