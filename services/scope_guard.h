#pragma once
#include <functional>

namespace Quill {

/// Runs its undo function on the first Dispose only.
class ScopeGuard {
public:
    explicit ScopeGuard(std::function<void()> undoFunction) : _undoFunction(std::move(undoFunction)) {}
    void Dispose() {
        if (!_disposed && _undoFunction) {
            _undoFunction();
        }
        _disposed = true;
    }
    bool disposed() const { return _disposed; }

private:
    std::function<void()> _undoFunction;
    bool _disposed = false;
};

} // namespace Quill
