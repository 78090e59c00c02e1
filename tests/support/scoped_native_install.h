/*
 * Passes a native implementation to a NativeBindings install function on construction and null to
 * the same function on destruction, tying the binding to a scope.
 */
#pragma once
#include "services/native/native_bindings.h"

namespace KarvoTest {

/// Installs a native binding for the life of the object.
template <class Native, void (*Install)(Native*)>
class ScopedInstall {
public:
    explicit ScopedInstall(Native* native) { Install(native); }
    // Passes null rather than the earlier pointer, so two installs of one kind must not overlap.
    ~ScopedInstall() { Install(nullptr); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;
};

using ScopedBridgeInstall =
    ScopedInstall<Quill::Internal::IMessageBridgeNative, &Quill::Internal::NativeBindings::InstallMessageBridge>;

using ScopedPlayerInstall = ScopedInstall<Quill::Internal::INativePlayer, &Quill::Internal::NativeBindings::InstallPlayer>;
using ScopedPluginManagerInstall =
    ScopedInstall<Quill::Internal::IPluginManagerNative, &Quill::Internal::NativeBindings::InstallPluginManager>;

} // namespace KarvoTest
