#pragma once
#include "services/task.h"

namespace Quill {

/// Caches a service's initialisation: the first Get starts it, every later Get returns that task.
template <class T = bool>
class OnceTask {
public:
    template <class Start>
    Task<T> Get(Start&& start) {
        if (!_task.valid()) {
            _task = start();
        }
        return _task;
    }

private:
    Task<T> _task;
};

} // namespace Quill
