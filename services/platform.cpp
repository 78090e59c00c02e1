/*
 * Static front for device queries: each one goes through Impl to a single shared binding that
 * Initialize creates over the message bridge. Queries made before Initialize or after Reset throw.
 * ParseDensity stands apart, needs no binding and can be called at any time.
 */
#include "services/platform.h"

#include <charconv>
#include <cmath>

#include "runtime/core/errors.h"
#include "services/platform_impl_native.h"

namespace Quill {
namespace {
std::shared_ptr<Internal::PlatformImplNative> g_impl;
} // namespace

void Platform::Initialize(std::shared_ptr<IMessageBridge> bridge) {
    // A repeated call replaces the binding, so later queries use the new bridge.
    g_impl = std::make_shared<Internal::PlatformImplNative>(std::move(bridge));
}

void Platform::Reset() { g_impl.reset(); }

Internal::PlatformImplNative& Platform::Impl() {
    if (!g_impl) {
        throw Runtime::Error("Platform is not initialised; PluginManager.InitializePlugins has to run first.");
    }
    return *g_impl;
}

std::string Platform::GetVersionName() { return Impl().GetVersionName(); }

std::string Platform::GetVersionCode() { return Impl().GetVersionCode(); }

float Platform::GetDensity() { return Impl().GetDensity(); }

std::pair<int, int> Platform::GetViewSize() { return Impl().GetViewSize(); }

Task<bool> Platform::TestConnection(std::string hostName, float timeOut) {
    return Impl().TestConnection(std::move(hostName), timeOut);
}

// Trims blanks, drops one leading plus, then requires the number to fill the rest: " +1.5 "
// becomes "1.5" and yields 1.5. A negative number is accepted, and error is written on failure
// only.
std::optional<float> Platform::ParseDensity(std::string_view text, std::string& error) {
    const std::string quoted = "\"" + std::string(text) + "\"";
    std::string_view rest = text;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!rest.empty() && blank(rest.front())) {
        rest.remove_prefix(1);
    }
    while (!rest.empty() && blank(rest.back())) {
        rest.remove_suffix(1);
    }
    // from_chars takes '-' but not '+'.
    if (rest.size() > 1 && rest.front() == '+' && rest[1] != '-' && rest[1] != '+') {
        // With "+-2" the plus stays, so the text is rejected instead of being read as -2.
        rest.remove_prefix(1);
    }
    float value = 0.0F;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (ec == std::errc::result_out_of_range) {
        error = "Cannot read the density " + quoted + ": the number is out of range.";
        return std::nullopt;
    }
    // from_chars stops at the first character it cannot use, so "1.5x" parses 1.5 but leaves end
    // before the x and is refused.
    if (ec != std::errc() || rest.empty() || end != rest.data() + rest.size()) {
        error = "Cannot read the density " + quoted + ": not a number.";
        return std::nullopt;
    }
    // from_chars also accepts "inf" and "nan" without an error, so they are turned away here.
    if (!std::isfinite(value)) {
        error = "Cannot read the density " + quoted + ": not a finite number.";
        return std::nullopt;
    }
    return value;
}

} // namespace Quill
