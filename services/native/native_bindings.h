#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace Quill::Internal {

/// The two callbacks the native thread helper may call.
class IThreadCallback {
public:
    virtual ~IThreadCallback() = default;
    virtual void runOnMainThreadCallback() = 0;
    virtual void runOnMainThreadDelayedCallback(int key) = 0;
};

/// Native thread helper ("initialize" with the callback object).
class IThreadHelperNative {
public:
    virtual ~IThreadHelperNative() = default;
    virtual void Initialize(IThreadCallback& callbacks) = 0;
};

/// The callback object the message bridge registers with the native side.
class IMessageBridgeCallback {
public:
    virtual ~IMessageBridgeCallback() = default;
    /// Any thread: delivers `message` to the library's handler of `tag` (moved to the main thread).
    virtual void callCpp(std::string_view tag, std::string_view message) = 0;
};

/// Native message bridge: "initialize" once with the callback object, "call" for every message.
class IMessageBridgeNative {
public:
    virtual ~IMessageBridgeNative() = default;
    /// Keeps `callback` (shared: the native side may still call it after the library let go).
    virtual void Initialize(std::shared_ptr<IMessageBridgeCallback> callback) = 0;
    /// Main thread: the native side's answer to `message` under `tag`; empty when it has none.
    virtual std::string Call(std::string_view tag, std::string_view message) = 0;
};

/// The engine's current activity as the native side sees it: an opaque platform handle (a JNI
/// reference on Android; unused on the desktop) and a readable name. Not owned by the receiver.
struct NativeActivity {
    void* handle = nullptr;
    std::string name;
};

/// The engine's native player class: where the current activity is read from.
class INativePlayer {
public:
    virtual ~INativePlayer() = default;
    virtual NativeActivity CurrentActivity() = 0;
};

/// Native plugin manager: "setActivity", "initializePlugins"(version), "addPlugin"/"removePlugin"(name).
class IPluginManagerNative {
public:
    virtual ~IPluginManagerNative() = default;
    virtual void SetActivity(const NativeActivity& activity) = 0;
    virtual void InitializePlugins(std::string_view version) = 0;
    virtual void AddPlugin(std::string_view name) = 0;
    virtual void RemovePlugin(std::string_view name) = 0;
};

/// The native classes the library reaches, installed by the app before the library starts
/// (the desktop half here, JNI-backed ones on Android). Unset entries are skipped.
class NativeBindings {
public:
    static void InstallThreadHelper(IThreadHelperNative* helper);
    static IThreadHelperNative* threadHelper();
    static void InstallMessageBridge(IMessageBridgeNative* bridge);
    static IMessageBridgeNative* messageBridge();
    static void InstallPlayer(INativePlayer* player);
    static INativePlayer* player();
    static void InstallPluginManager(IPluginManagerNative* pluginManager);
    static IPluginManagerNative* pluginManager();
};

} // namespace Quill::Internal
