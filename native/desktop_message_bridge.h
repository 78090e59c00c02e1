#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "services/native/native_bindings.h"

namespace Karvo::Native {

/// The view the desktop shows the game in (window or headless canvas), in pixels.
struct DesktopView {
    int width = 0;
    int height = 0;
};

/// Desktop half of the native message bridge: answers "call" by tag as the Android layer does.
/// It answers the platform queries itself; other tags go to handlers registered by tag (ad
/// networks, attribution). Calls come on the main thread; asynchronous answers come back through
/// the library's callback object from worker threads.
class DesktopMessageBridge : public Quill::Internal::IMessageBridgeNative {
public:
    /// Answers one synchronous call (main thread).
    using TagHandler = std::function<std::string(std::string_view message)>;
    /// The current view; empty while there is none.
    using ViewProvider = std::function<std::optional<DesktopView>()>;

    /// Longest connection check it runs, whatever the caller asks for.
    static constexpr std::chrono::milliseconds kMaxConnectTimeOut{10000};
    /// How long shutdown waits for running connection checks before it leaves them detached.
    static constexpr std::chrono::milliseconds kShutdownGrace{2000};

    DesktopMessageBridge();
    ~DesktopMessageBridge() override;
    DesktopMessageBridge(const DesktopMessageBridge&) = delete;
    DesktopMessageBridge& operator=(const DesktopMessageBridge&) = delete;

    void Initialize(std::shared_ptr<Quill::Internal::IMessageBridgeCallback> callback) override;
    std::string Call(std::string_view tag, std::string_view message) override;

    /// Adds the native handler of `tag`; throws Runtime::Error when the tag already has one.
    void RegisterTagHandler(std::string tag, TagHandler handler);
    /// Puts `handler` in place of the one `tag` has (a scripted connectivity instead of the probe).
    void ReplaceTagHandler(std::string tag, TagHandler handler) { _handlers[std::move(tag)] = std::move(handler); }
    /// Any thread: delivers `message` under `tag` to the library. False when no callback is
    /// registered or after Shutdown.
    bool Send(std::string_view tag, std::string_view message);
    void SetViewProvider(ViewProvider provider);
    /// Stops connection checks: none starts or answers after it. Waits up to kShutdownGrace for the
    /// running ones (their connects give up within one short slice), then detaches any still in
    /// name resolution. Main thread, before the engine goes. Idempotent; the destructor calls it.
    void Shutdown();

    /// The density an Android phone would report for a view of this size: its short side spans
    /// 360 dp, never below 0.75 (ldpi).
    static float DensityForView(int width, int height);

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable idle;
        std::shared_ptr<Quill::Internal::IMessageBridgeCallback> callback;
        bool stopped = false;
        int running = 0;
        std::atomic<bool> stop{false};
    };
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    std::optional<DesktopView> View();
    std::string AnswerDensity();
    std::string AnswerViewSize();
    std::string StartTestConnection(std::string_view message);
    /// Answers a callback tag at once (main thread; delivered before Call returns).
    void AnswerNow(const std::string& callbackTag, std::string_view answer);
    void ReapFinishedWorkers();

    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
    std::map<std::string, TagHandler, std::less<>> _handlers;
    ViewProvider _viewProvider;
    std::vector<Worker> _workers;
    bool _warnedNoView = false;
};

} // namespace Karvo::Native
