#pragma once
#include <string_view>

namespace Quill::Internal {

/// The plugin manager's binding to the installed native plugin manager class (and the engine's
/// native player, for the activity). Calls are skipped while none is installed.
class PluginManagerImplNative {
public:
    /// Reads the engine's current activity and hands it to "setActivity".
    void SetActivity();
    void InitializePlugins(std::string_view version);
    void AddPlugin(std::string_view name);
    void RemovePlugin(std::string_view name);
};

} // namespace Quill::Internal
