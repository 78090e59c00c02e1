#pragma once
#include <functional>
#include <optional>

#include "services/task.h"

namespace Quill {

template <class T>
class IAsyncHelper {
public:
    virtual ~IAsyncHelper() = default;
    virtual bool IsProcessing() const = 0;
    virtual Task<T> Process(std::function<void()> processor, std::function<void(T)> finalizer) = 0;
    virtual void Resolve(T result) = 0;
};

/// One shared pending task for a request/answer exchange: callers arriving while a request is in
/// flight share its task; their processor and finalizer are ignored.
template <class T>
class AsyncHelper : public IAsyncHelper<T> {
public:
    bool IsProcessing() const override { return _processing; }

    Task<T> Process(std::function<void()> processor, std::function<void(T)> finalizer) override {
        if (!_processing) {
            _source.emplace();
            _processing = true;
            _finalizer = std::move(finalizer);
            Task<T> task = _source->task();
            processor();
            return task;
        }
        return _source->task();
    }

    /// Runs the kept finalizer, completes the pending task, and goes back to idle.
    void Resolve(T result) override {
        auto finalizer = std::move(_finalizer);
        _finalizer = nullptr;
        if (finalizer) {
            finalizer(result);
        }
        auto source = std::move(_source);
        _source.reset();
        _processing = false;
        if (source) {
            source->TrySetResult(std::move(result));
        }
    }

private:
    std::optional<TaskSource<T>> _source;
    std::function<void(T)> _finalizer;
    bool _processing = false;
};

} // namespace Quill
