/*
 * Turns each platform query into one named message on the bridge and converts the text answer to a
 * C++ type. Version texts are returned as they come, an unparsable density throws, and an
 * unparsable view size falls back to 0 x 0. Every query goes through the check for a missing
 * bridge, so without one it throws before a message is sent.
 */
#include "services/platform_impl_native.h"

#include <cmath>
#include <exception>

#include "runtime/core/errors.h"
#include "runtime/core/log.h"
#include "services/i_message_bridge.h"
#include "services/platform.h"
#include "services/test_connection_request.h"
#include "services/utils.h"
#include "services/view_size_response.h"

namespace Quill::Internal {

namespace {
// Holds only the pending answer, not the bridge: the bridge owns that answer's handler, and a frame
// owning the bridge would keep an unanswered call alive in a cycle.
Task<bool> AnswerIsTrue(Task<std::string> answer) { co_return Utils::ToBool(co_await answer); }
} // namespace

PlatformImplNative::PlatformImplNative(std::shared_ptr<IMessageBridge> bridge) : _bridge(std::move(bridge)) {}

// Throws when there is no bridge to ask.
IMessageBridge& PlatformImplNative::Bridge() {
    if (!_bridge) {
        throw Runtime::Error("Platform has no message bridge.");
    }
    return *_bridge;
}

std::string PlatformImplNative::GetVersionName() { return Bridge().Call("Platform_getVersionName", ""); }

std::string PlatformImplNative::GetVersionCode() { return Bridge().Call("Platform_getVersionCode", ""); }

float PlatformImplNative::GetDensity() {
    std::string error;
    const auto density = Platform::ParseDensity(Bridge().Call("Platform_getDensity", ""), error);
    if (!density) {
        throw Runtime::Error(error);
    }
    return *density;
}

std::pair<int, int> PlatformImplNative::GetViewSize() {
    std::string error;
    const auto size = ViewSizeResponse::Parse(Bridge().Call("Platform_getViewSize", ""), error);
    // Logged rather than thrown, so the caller can tell a failure only by the zero size.
    if (!size) {
        Runtime::Log::Error("Platform: GetViewSize: the answer is not a view size (" + error + "); using 0 x 0.");
        return {0, 0};
    }
    return {size->width, size->height};
}

Task<bool> PlatformImplNative::TestConnection(std::string hostName, float timeOut) {
    // NaN and infinity fail the first test and -1.5 fails the second; each becomes 0 before
    // SecondsFromFloat sees it.
    if (!std::isfinite(timeOut) || timeOut < 0.0F) {
        Runtime::Log::Warning("Platform: TestConnection: time-out " + std::to_string(timeOut) +
                              " s is not a duration; using 0 s.");
        timeOut = 0.0F;
    }
    const TestConnectionRequest request{std::move(hostName), TestConnectionRequest::SecondsFromFloat(timeOut)};
    // This method is not itself a coroutine, so a missing bridge throws straight to the caller,
    // not through the returned task.
    return AnswerIsTrue(Bridge().CallAsync("Platform_testConnection", request.ToJson()));
}

} // namespace Quill::Internal
