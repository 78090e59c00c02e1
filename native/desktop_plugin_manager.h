#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "services/native/native_bindings.h"

namespace Karvo::Native {

/// Desktop half of the native plugin manager: keeps which plugins the game has announced, the
/// activity and the plugins' version. Main thread.
class DesktopPluginManager : public Quill::Internal::IPluginManagerNative {
public:
    void SetActivity(const Quill::Internal::NativeActivity& activity) override;
    void InitializePlugins(std::string_view version) override;
    /// A plugin announced twice without removal is logged as a warning and stays active once.
    void AddPlugin(std::string_view name) override;
    /// Removing a plugin that is not active is logged as a warning and changes nothing.
    void RemovePlugin(std::string_view name) override;

    bool IsActive(std::string_view name) const { return _active.contains(name); }
    /// Active plugin names, sorted.
    std::vector<std::string> activePlugins() const { return {_active.begin(), _active.end()}; }
    /// How often `name` was announced.
    int AddCount(std::string_view name) const;
    /// The activity name, once set.
    const std::optional<std::string>& activity() const { return _activity; }
    /// The version the plugins were initialised with, once initialised.
    const std::optional<std::string>& initializedVersion() const { return _version; }

private:
    std::set<std::string, std::less<>> _active;
    std::map<std::string, int, std::less<>> _addCounts;
    std::optional<std::string> _activity;
    std::optional<std::string> _version;
};

} // namespace Karvo::Native
