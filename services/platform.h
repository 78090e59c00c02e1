#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "services/task.h"

namespace Quill {

class IMessageBridge;

namespace Internal {
class PlatformImplNative;
}

/// Device queries answered by the native side. Main thread; Initialize comes first (the plugin
/// start does it).
class Platform {
public:
    static void Initialize(std::shared_ptr<IMessageBridge> bridge);
    /// Forgets the binding (end of process, tests).
    static void Reset();

    /// The app's version name ("Platform_getVersionName").
    static std::string GetVersionName();
    /// The app's version code ("Platform_getVersionCode").
    static std::string GetVersionCode();
    /// The screen density factor ("Platform_getDensity"); throws Runtime::Error with the parser's
    /// reason when the answer is not a number.
    static float GetDensity();
    /// The view size in pixels ("Platform_getViewSize"); (0, 0), with an error logged, when the
    /// answer is not a view-size record.
    static std::pair<int, int> GetViewSize();
    /// Whether `hostName` answers within `timeOut` seconds ("Platform_testConnection").
    static Task<bool> TestConnection(std::string hostName, float timeOut);

    /// The invariant-culture number reading behind GetDensity: optional blanks and sign, digits
    /// with '.' as the decimal point, optional exponent. Empty, with the reason in `error`, for
    /// anything else (and for infinities and NaN, which are no density).
    static std::optional<float> ParseDensity(std::string_view text, std::string& error);

private:
    static Internal::PlatformImplNative& Impl();
};

} // namespace Quill
