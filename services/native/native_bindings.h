#pragma once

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

/// The native classes the library reaches, installed by the app before the library starts
/// (the desktop half here, JNI-backed ones on Android). Unset entries are skipped.
class NativeBindings {
public:
    static void InstallThreadHelper(IThreadHelperNative* helper);
    static IThreadHelperNative* threadHelper();
};

} // namespace Quill::Internal
