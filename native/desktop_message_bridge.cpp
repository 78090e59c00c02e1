/*
 * Answers the library's tagged calls natively on desktop and carries messages back to it. Call
 * looks the tag up among the registered handlers and returns the answer directly; Send goes the
 * other way, through the callback given to Initialize. A connection test returns empty at once,
 * and its result arrives later under the request's callback tag, from a worker thread. Callback,
 * stop flags and running count sit in state shared with the workers and guarded by its mutex, so a
 * worker can outlive the bridge. Shutdown stops new checks, waits for a limited time, then joins
 * or detaches what remains.
 */
#include "native/desktop_message_bridge.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>

#include "native/tcp_probe.h"
#include "runtime/core/errors.h"
#include "runtime/core/log.h"
#include "services/call_async_request.h"
#include "services/test_connection_request.h"
#include "services/view_size_response.h"

namespace Karvo::Native {

namespace {
/// Connection checks running at once; more answer false at once rather than pile up threads.
constexpr int kMaxRunningChecks = 16;

std::string FloatText(float value) {
    char buffer[32];
    // Writes the shortest text that reads back as the same float, whatever the locale: 1.0 gives
    // "1" and 2.5 gives "2.5". No terminating zero is written, so the end pointer sets the length.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}
} // namespace

DesktopMessageBridge::DesktopMessageBridge() {
    RegisterTagHandler("Platform_getVersionName", [](std::string_view) { return std::string(KARVO_VERSION_NAME); });
    RegisterTagHandler("Platform_getVersionCode", [](std::string_view) { return std::string(KARVO_VERSION_CODE); });
    RegisterTagHandler("Platform_getDensity", [this](std::string_view) { return AnswerDensity(); });
    RegisterTagHandler("Platform_getViewSize", [this](std::string_view) { return AnswerViewSize(); });
    RegisterTagHandler("Platform_testConnection",
                       [this](std::string_view message) { return StartTestConnection(message); });
}

DesktopMessageBridge::~DesktopMessageBridge() { Shutdown(); }

void DesktopMessageBridge::Initialize(std::shared_ptr<Quill::Internal::IMessageBridgeCallback> callback) {
    // Locked because Send and AnswerNow read the callback under the same mutex. A check already
    // running keeps the callback it was started with.
    std::lock_guard lock(_shared->mutex);
    _shared->callback = std::move(callback);
}

std::string DesktopMessageBridge::Call(std::string_view tag, std::string_view message) {
    const auto it = _handlers.find(tag);
    if (it == _handlers.end()) {
        Runtime::Log::Warning("DesktopMessageBridge: no native handler for the tag \"" + std::string(tag) +
                              "\"; answering empty.");
        return {};
    }
    try {
        return it->second(message);
    } catch (const std::exception& e) {
        // A failing handler answers empty, as a native layer that caught its own failure would.
        Runtime::Log::Error("DesktopMessageBridge: the handler of \"" + std::string(tag) + "\" failed: " + e.what());
        return {};
    }
}

void DesktopMessageBridge::RegisterTagHandler(std::string tag, TagHandler handler) {
    // A second handler for a tag is an error rather than a replacement, so two plugins cannot
    // silently take each other's calls.
    if (_handlers.contains(tag)) {
        throw Runtime::Error("DesktopMessageBridge: the tag \"" + tag + "\" already has a native handler.");
    }
    _handlers.emplace(std::move(tag), std::move(handler));
}

bool DesktopMessageBridge::Send(std::string_view tag, std::string_view message) {
    std::shared_ptr<Quill::Internal::IMessageBridgeCallback> callback;
    {
        // Copying the shared pointer under the lock keeps the callback alive through the call
        // below, even if Initialize replaces it meanwhile.
        std::lock_guard lock(_shared->mutex);
        if (!_shared->stopped) {
            callback = _shared->callback;
        }
    }
    if (!callback) {
        return false;
    }
    // Outside the lock: on the main thread the library's handler runs inside this call and may
    // call the bridge again.
    callback->callCpp(tag, message);
    return true;
}

void DesktopMessageBridge::SetViewProvider(ViewProvider provider) { _viewProvider = std::move(provider); }

float DesktopMessageBridge::DensityForView(int width, int height) {
    const int shortSide = std::min(width, height);
    // The shorter side decides, so turning the view leaves the density alone: 1080 x 1920 and 1920
    // x 1080 both give 3. A short side of 240 would give 0.67 and is raised to 0.75.
    return std::max(0.75F, static_cast<float>(shortSide) / 360.0F);
}

std::optional<DesktopView> DesktopMessageBridge::View() {
    std::optional<DesktopView> view = _viewProvider ? _viewProvider() : std::nullopt;
    // A size that is not positive counts as no view, which makes the callers fall back to density
    // 1 and size 0 x 0. The warning for this is logged once per bridge, however often the view is
    // asked for.
    if (view && (view->width <= 0 || view->height <= 0)) {
        view.reset();
    }
    if (!view && !_warnedNoView) {
        _warnedNoView = true;
        Runtime::Log::Warning("DesktopMessageBridge: there is no view to measure; answering a 0 x 0 view of density 1.");
    }
    return view;
}

std::string DesktopMessageBridge::AnswerDensity() {
    const auto view = View();
    return FloatText(view ? DensityForView(view->width, view->height) : 1.0F);
}

std::string DesktopMessageBridge::AnswerViewSize() {
    const auto view = View();
    return Quill::Internal::ViewSizeResponse{view ? view->width : 0, view ? view->height : 0}.ToJson();
}

void DesktopMessageBridge::AnswerNow(const std::string& callbackTag, std::string_view answer) {
    std::shared_ptr<Quill::Internal::IMessageBridgeCallback> callback;
    {
        std::lock_guard lock(_shared->mutex);
        callback = _shared->callback;
    }
    if (callback) {
        // Runs on the caller's thread before the request itself returns, and after the lock is
        // released. Unlike Send it does not look at the stopped flag, so a request made after
        // Shutdown still gets its "false".
        callback->callCpp(callbackTag, answer);
    }
}

std::string DesktopMessageBridge::StartTestConnection(std::string_view message) {
    std::string error;
    const auto request = Quill::Internal::CallAsyncRequest::Parse(message, error);
    // An unreadable envelope yields no callback tag, so only the log can tell of it; later
    // failures do have a tag and answer "false".
    if (!request) {
        Runtime::Log::Error("DesktopMessageBridge: Platform_testConnection: " + error + " Nothing can be answered.");
        return {};
    }
    const auto test = Quill::Internal::TestConnectionRequest::Parse(request->message, error);
    const auto endpoint = test ? TcpProbe::ParseEndpoint(test->host_name) : std::nullopt;
    if (test && !endpoint) {
        error = "\"" + test->host_name + "\" is not a host or host:port.";
    }
    if (!endpoint) {
        Runtime::Log::Warning("DesktopMessageBridge: Platform_testConnection: " + error + " Answering false.");
        AnswerNow(request->callback_tag, "false");
        return {};
    }
    if (test->time_out * 1000.0 > static_cast<double>(kMaxConnectTimeOut.count())) {
        Runtime::Log::Warning("DesktopMessageBridge: Platform_testConnection: time-out " + std::to_string(test->time_out) +
                              " s shortened to " + std::to_string(kMaxConnectTimeOut.count()) + " ms.");
    }
    const auto timeOut = std::chrono::milliseconds(
        std::llround(std::min(test->time_out * 1000.0, static_cast<double>(kMaxConnectTimeOut.count()))));

    ReapFinishedWorkers();
    std::shared_ptr<Quill::Internal::IMessageBridgeCallback> callback;
    {
        std::lock_guard lock(_shared->mutex);
        // The stop test, the limit and the count share one lock, so a check is already counted
        // before its thread exists and Shutdown cannot miss it. With 16 running, the next request
        // is refused.
        if (_shared->stopped || _shared->running >= kMaxRunningChecks) {
            callback = nullptr;
        } else {
            callback = _shared->callback;
            ++_shared->running;
        }
    }
    if (!callback) {
        Runtime::Log::Warning("DesktopMessageBridge: Platform_testConnection: no check can start now (shut down, "
                              "too many running, or no callback); answering false.");
        AnswerNow(request->callback_tag, "false");
        return {};
    }

    auto done = std::make_shared<std::atomic<bool>>(false);
    // The thread captures copies and shared pointers, not the bridge itself, so it stays valid
    // after being detached. The connection attempt runs without the lock, leaving the bridge
    // usable meanwhile.
    std::thread thread([shared = _shared, callback, done, tag = request->callback_tag, target = *endpoint, timeOut] {
        const bool reached = TcpProbe::Connect(target, timeOut, shared->stop);
        {
            // Answered under the lock, so Shutdown never returns while an answer is on its way.
            std::lock_guard lock(shared->mutex);
            if (!shared->stopped) {
                callback->callCpp(tag, reached ? "true" : "false");
            }
            --shared->running;
            // Set under the same lock as the count: when Shutdown sees zero running, each finished
            // worker's flag is already up, so it is joined and not detached.
            done->store(true);
        }
        shared->idle.notify_all();
    });
    _workers.push_back(Worker{std::move(thread), std::move(done)});
    return {};
}

void DesktopMessageBridge::ReapFinishedWorkers() {
    std::erase_if(_workers, [](Worker& worker) {
        if (!worker.done->load()) {
            return false;
        }
        // Destroying a thread that is still joinable ends the program, so it is joined before the
        // entry is erased. The wait is short, as the flag is raised near the end of the worker.
        worker.thread.join();
        return true;
    });
}

void DesktopMessageBridge::Shutdown() {
    {
        std::unique_lock lock(_shared->mutex);
        _shared->stopped = true;
        _shared->stop = true;
        // The wait gives up the mutex, which workers need in order to finish. It ends as soon as
        // none is running, or after the grace period.
        _shared->idle.wait_for(lock, kShutdownGrace, [this] { return _shared->running == 0; });
    }
    std::size_t detached = 0;
    for (Worker& worker : _workers) {
        if (worker.done->load()) {
            worker.thread.join();
        } else {
            // Still resolving a name: it holds its own state and will never answer.
            worker.thread.detach();
            ++detached;
        }
    }
    // By now each thread has been joined or detached, so the entries can be destroyed, and a
    // repeated Shutdown finds none to handle.
    _workers.clear();
    if (detached > 0) {
        Runtime::Log::Warning("DesktopMessageBridge: left " + std::to_string(detached) +
                              " connection check(s) resolving a host name; they will not answer.");
    }
}

} // namespace Karvo::Native
