#pragma once
#include <cstdint>
#include <functional>
#include <map>

namespace Quill {

template <class T>
class IObserverManager {
public:
    virtual ~IObserverManager() = default;
    /// Returns the observer's id; ids count up from 0 and are never reused.
    virtual std::int32_t AddObserver(T observer) = 0;
    /// Whether an observer was removed.
    virtual bool RemoveObserver(std::int32_t id) = 0;
};

/// Numbered observers. Observers are not added or removed while a dispatch runs.
template <class T>
class ObserverManager : public IObserverManager<T> {
public:
    std::int32_t AddObserver(T observer) override {
        const std::int32_t id = _counter++;
        _observers.emplace(id, std::move(observer));
        return id;
    }
    bool RemoveObserver(std::int32_t id) override { return _observers.erase(id) != 0; }
    void DispatchEvent(const std::function<void(T&)>& action) {
        for (auto& [id, observer] : _observers) {
            action(observer);
        }
    }
    std::size_t size() const { return _observers.size(); }

private:
    std::int32_t _counter = 0;
    std::map<std::int32_t, T> _observers;
};

} // namespace Quill
