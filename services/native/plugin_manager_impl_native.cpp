/*
 * Forwards plugin calls to the installed native plugin manager, looking it up anew each time, so
 * nothing is cached here and a class installed later is used from the next call on. Calls made
 * while none is installed are dropped, not queued. SetActivity alone logs that case; the others
 * skip silently.
 */
#include "services/native/plugin_manager_impl_native.h"

#include "runtime/core/log.h"
#include "services/native/native_bindings.h"

namespace Quill::Internal {

namespace {
// Read at every call: the app (or a test) installs the native class after the library's statics exist.
IPluginManagerNative* Native() { return NativeBindings::pluginManager(); }
} // namespace

void PluginManagerImplNative::SetActivity() {
    IPluginManagerNative* native = Native();
    if (native == nullptr) {
        Runtime::Log::Info("PluginManager: no native plugin manager is installed; plugins are not announced.");
        return;
    }
    // Without a player the native side still gets its SetActivity call, with a null handle and an
    // empty name.
    NativeActivity activity;
    if (INativePlayer* player = NativeBindings::player()) {
        activity = player->CurrentActivity();
    }
    native->SetActivity(activity);
}

void PluginManagerImplNative::InitializePlugins(std::string_view version) {
    if (IPluginManagerNative* native = Native()) {
        native->InitializePlugins(version);
    }
}

void PluginManagerImplNative::AddPlugin(std::string_view name) {
    if (IPluginManagerNative* native = Native()) {
        native->AddPlugin(name);
    }
}

void PluginManagerImplNative::RemovePlugin(std::string_view name) {
    if (IPluginManagerNative* native = Native()) {
        native->RemovePlugin(name);
    }
}

} // namespace Quill::Internal
