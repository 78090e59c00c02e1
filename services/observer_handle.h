#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "services/observer_manager.h"
#include "services/scope_guard.h"

namespace Quill {

template <class T>
class ObserverBinder;

/// Scoped rollbacks: Clear undoes everything added, in the order added.
class ObserverHandle {
public:
    /// Adds a rollback; returns its guard (it may be disposed by hand before Clear).
    std::shared_ptr<ScopeGuard> Add(std::function<void()> rollback) {
        _guards.push_back(std::make_shared<ScopeGuard>(std::move(rollback)));
        return _guards.back();
    }
    template <class T>
    ObserverBinder<T> Bind(IObserverManager<T>& manager) {
        return ObserverBinder<T>(*this, manager);
    }
    void Clear() {
        auto guards = std::move(_guards);
        _guards.clear();
        for (auto& g : guards) {
            g->Dispose();
        }
    }
    std::size_t size() const { return _guards.size(); }

private:
    std::vector<std::shared_ptr<ScopeGuard>> _guards;
};

/// Adds observers to one manager and their removal to one handle.
template <class T>
class ObserverBinder {
public:
    ObserverBinder(ObserverHandle& handle, IObserverManager<T>& manager) : _handle(&handle), _manager(&manager) {}
    ObserverBinder& AddObserver(T observer) {
        const auto id = _manager->AddObserver(std::move(observer));
        IObserverManager<T>* manager = _manager;
        _handle->Add([manager, id] { manager->RemoveObserver(id); });
        return *this;
    }

private:
    ObserverHandle* _handle;
    IObserverManager<T>* _manager;
};

} // namespace Quill
