#pragma once
#include <functional>

namespace Quill {

/// The Facebook SDK as the launcher uses it: initialise once, report app activation.
class IFacebookSdk {
public:
    virtual ~IFacebookSdk() = default;
    virtual bool IsInitialized() const = 0;
    /// Initialises; `onInitComplete` runs on the main thread once done.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
};

/// Where the app installs the platform's Facebook SDK binding (none: calls are skipped).
class FacebookSdk {
public:
    static void Install(IFacebookSdk* sdk);
    static IFacebookSdk* instance();
};

} // namespace Quill
