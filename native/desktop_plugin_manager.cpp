/*
 * Keeps a record of what the game announces about its plugins: the activity name, the version, the
 * active names and a count of announcements. Calls that come early, twice or for an unknown name
 * only log a warning; a version given before the activity is still stored.
 */
#include "native/desktop_plugin_manager.h"

#include "runtime/core/log.h"

namespace Karvo::Native {

void DesktopPluginManager::SetActivity(const Quill::Internal::NativeActivity& activity) {
    _activity = activity.name;
    Runtime::Log::Info("DesktopPluginManager: setActivity: " + activity.name);
}

void DesktopPluginManager::InitializePlugins(std::string_view version) {
    if (!_activity) {
        Runtime::Log::Warning("DesktopPluginManager: initializePlugins before setActivity.");
    }
    _version = std::string(version);
    Runtime::Log::Info("DesktopPluginManager: initializePlugins: version = " + *_version);
}

void DesktopPluginManager::AddPlugin(std::string_view name) {
    // Counted before the duplicate test and left alone by RemovePlugin, so two adds in a row give
    // a count of 2 with one active entry.
    ++_addCounts[std::string(name)];
    if (!_active.emplace(name).second) {
        Runtime::Log::Warning("DesktopPluginManager: addPlugin: " + std::string(name) + " is already active.");
        return;
    }
    Runtime::Log::Info("DesktopPluginManager: addPlugin: " + std::string(name));
}

void DesktopPluginManager::RemovePlugin(std::string_view name) {
    const auto it = _active.find(name);
    if (it == _active.end()) {
        Runtime::Log::Warning("DesktopPluginManager: removePlugin: " + std::string(name) + " is not active.");
        return;
    }
    _active.erase(it);
    Runtime::Log::Info("DesktopPluginManager: removePlugin: " + std::string(name));
}

int DesktopPluginManager::AddCount(std::string_view name) const {
    const auto it = _addCounts.find(name);
    return it == _addCounts.end() ? 0 : it->second;
}

} // namespace Karvo::Native
