/*
 * Holds one process-wide pointer per native class, set by an Install function and read by its
 * getter. The pointers own nothing, so an installed object must outlive its use; a later install
 * replaces the pointer, and null unsets it.
 */
#include "services/native/native_bindings.h"

namespace Quill::Internal {
namespace {
IThreadHelperNative* g_threadHelper = nullptr;
IMessageBridgeNative* g_messageBridge = nullptr;
INativePlayer* g_player = nullptr;
IPluginManagerNative* g_pluginManager = nullptr;
} // namespace

void NativeBindings::InstallThreadHelper(IThreadHelperNative* helper) { g_threadHelper = helper; }

IThreadHelperNative* NativeBindings::threadHelper() { return g_threadHelper; }

void NativeBindings::InstallMessageBridge(IMessageBridgeNative* bridge) { g_messageBridge = bridge; }

// MessageBridgeImplNative reads this once, in its constructor, so a later install does not reach a
// bridge that already exists.
IMessageBridgeNative* NativeBindings::messageBridge() { return g_messageBridge; }

void NativeBindings::InstallPlayer(INativePlayer* player) { g_player = player; }

INativePlayer* NativeBindings::player() { return g_player; }

void NativeBindings::InstallPluginManager(IPluginManagerNative* pluginManager) { g_pluginManager = pluginManager; }

IPluginManagerNative* NativeBindings::pluginManager() { return g_pluginManager; }

} // namespace Quill::Internal
