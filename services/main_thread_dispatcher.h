#pragma once
#include <deque>
#include <functional>
#include <mutex>

#include "runtime/core/component.h"
#include "services/i_dispatcher.h"

namespace Quill {

/// Runs queued actions on the main thread, once per frame in Update, in queue order. Lives on
/// the persistent object "Quill Main Thread Dispatcher".
class MainThreadDispatcher : public Runtime::Component, public IDispatcher {
public:
    void Dispatch(std::function<void()> action) override;
    void Dispatch(Runtime::Routine routine) override;

    void Update() override;

private:
    std::mutex _lock;
    std::deque<std::function<void()>> _actions;
};

} // namespace Quill
