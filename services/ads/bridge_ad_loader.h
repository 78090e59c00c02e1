#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "services/ads/ad_observer.h"
#include "services/observer_manager.h"
#include "services/task.h"

namespace Quill::Internal {

/// The load side of a network ad over the bridge: one pending load at a time, ended by the
/// native side's load callbacks or, when they never come, by a time-out on the unscaled clock
/// that counts as no fill. Reports each outcome to the ad's observers. The pending load is held by
/// its time-out alone, so a load still pending when the engine goes is abandoned with the engine's
/// timers, and the tasks waiting on it (which hold their ads) are freed. Main thread only.
class BridgeAdLoader {
public:
    static constexpr double kLoadTimeOutSeconds = 30.0;

    /// `name` goes into log lines; `observers` must outlive the loader.
    BridgeAdLoader(std::string name, std::string network, ObserverManager<AdObserver>& observers);
    bool IsLoading() const { return !_pending.expired(); }
    /// Runs `send` unless a load is already pending, whose task it then returns.
    Task<bool> Load(const std::function<void()>& send);
    /// A load succeeded: the pending load (if any) ends loaded; observers always hear OnLoaded.
    void OnLoaded();
    /// The failure payload's text; an unreadable one still ends the pending load.
    void OnFailedToLoad(const std::string& message);

private:
    void Finish(bool loaded, std::int32_t code, std::string message);

    std::string _name;
    std::string _network;
    ObserverManager<AdObserver>& _observers;
    std::weak_ptr<TaskSource<bool>> _pending;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Quill::Internal
