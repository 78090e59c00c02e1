/*
 * Turns a load request and its later native answer into one task and one report to the observers.
 * Load arms a time-out and then sends; the answer, the time-out or an exception from send all lead
 * to Finish. The first to arrive wins, because Finish clears _pending and later calls find nothing
 * to end.
 */
#include "services/ads/bridge_ad_loader.h"

#include "runtime/core/game_loop.h"
#include "runtime/core/log.h"
#include "services/ads/ad_failure_payload.h"

namespace Quill::Internal {

BridgeAdLoader::BridgeAdLoader(std::string name, std::string network, ObserverManager<AdObserver>& observers)
    : _name(std::move(name)), _network(std::move(network)), _observers(observers) {}

Task<bool> BridgeAdLoader::Load(const std::function<void()>& send) {
    if (const auto pending = _pending.lock()) {
        return pending->task();
    }
    auto pending = std::make_shared<TaskSource<bool>>();
    _pending = pending;
    const Task<bool> task = pending->task();
    Runtime::GameLoop::Current().timers().After(
        kLoadTimeOutSeconds, Runtime::TimeKind::Unscaled,
        [this, alive = std::weak_ptr<bool>(_alive), pending] {
            // The source is compared because an old timer may meet a newer load: one answered at 5
            // s still has its timer at 30 s, when a load begun at 10 s may be pending.
            if (!alive.expired() && _pending.lock() == pending) {
                Runtime::Log::Warning(_name + ": a load was never answered; counted as no fill.");
                Finish(false, -1, "load timed out");
            }
        });
    try {
        send();
    } catch (const std::exception& e) {
        Finish(false, -1, e.what());
    }
    return task;
}

void BridgeAdLoader::OnLoaded() {
    Finish(true, 0, {});
    _observers.DispatchEvent([](AdObserver& o) {
        if (o.OnLoaded) {
            o.OnLoaded();
        }
    });
}

void BridgeAdLoader::OnFailedToLoad(const std::string& message) {
    std::string error;
    const auto failure = AdFailurePayload::Parse(message, error);
    if (!failure) {
        // A failure we cannot read is still a failure: the load must not stay pending.
        Runtime::Log::Error(_name + ": unreadable load failure: " + error);
        Finish(false, -1, error);
        return;
    }
    Finish(false, failure->code, failure->message);
}

void BridgeAdLoader::Finish(bool loaded, std::int32_t code, std::string message) {
    const auto pending = _pending.lock();
    if (!pending) {
        return;
    }
    // Cleared first, so a Load started by a waiting task or an observer begins afresh. The timer
    // still owns the source, so without this IsLoading would stay true until the time-out.
    _pending.reset();
    pending->TrySetResult(loaded);
    const AdLoadResult result{_network, loaded, code, std::move(message)};
    _observers.DispatchEvent([&result](AdObserver& o) {
        if (o.OnLoadResult) {
            o.OnLoadResult(result);
        }
    });
}

} // namespace Quill::Internal
