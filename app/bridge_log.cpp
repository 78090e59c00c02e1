/*
 * Records bridge messages to a file as JSON lines. The constructor opens the file and hooks Write
 * to the process-wide message tap; each message then goes through Line, which masks and serialises
 * it. The observer captures `this`, so the destructor has to unhook it.
 */
#include "app/bridge_log.h"

#include <nlohmann/json.hpp>

#include "runtime/core/game_loop.h"
#include "runtime/core/log.h"
#include "services/bridge_message_mask.h"
#include "services/plugin_manager.h"
#include "services/wire_json.h"

namespace Karvo::App {

BridgeLog::BridgeLog(const std::string& path) : _file(path, std::ios::binary | std::ios::trunc) {
    // Returning here leaves _observer at -1, which tells the destructor there is nothing to
    // remove.
    if (!_file) {
        Runtime::Log::Error("--bridge-log: " + path + " cannot be written; bridge messages are not recorded.");
        return;
    }
    Runtime::Log::Info("--bridge-log: bridge messages are recorded in " + path + ".");
    _observer = Quill::PluginManager::messageTap().AddObserver([this](const Quill::BridgeMessage& m) { Write(m); });
}

BridgeLog::~BridgeLog() {
    if (_observer >= 0) {
        Quill::PluginManager::messageTap().RemoveObserver(_observer);
    }
}

std::string BridgeLog::Line(const Quill::BridgeMessage& message, double time) {
    // ordered_json keeps the keys as listed; plain json would sort them.
    const nlohmann::ordered_json line{
        {"time", time},
        {"direction", Quill::BridgeMessage::DirectionName(message.direction)},
        {"tag", std::string(message.tag)},
        {"text", Quill::Internal::BridgeMessageMask::Masked(message.tag, message.text)},
    };
    return Quill::Internal::WireJson::Dump(line);
}

void BridgeLog::Write(const Quill::BridgeMessage& message) {
    if (_failed) {
        return;
    }
    const double time = Runtime::GameLoop::HasCurrent() ? Runtime::GameLoop::Current().clock().unscaledTime : 0.0;
    _file << Line(message, time) << '\n';
    // Flushing each line brings a write error to light in the check below, not some messages later
    // when the buffer fills.
    _file.flush();
    if (!_file) {
        _failed = true;
        Runtime::Log::Error("--bridge-log: writing failed; bridge messages are no longer recorded.");
    }
}

} // namespace Karvo::App
