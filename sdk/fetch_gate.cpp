/*
 * Serialises posts and closing under one mutex, held while the callback runs, so a callback must
 * not call Post or Close.
 */
#include "sdk/fetch_gate.h"

namespace Karvo::Sdk {

bool FetchGate::Post(const std::function<void()>& post) {
    const std::lock_guard lock(_mutex);
    if (_closed.load()) {
        return false;
    }
    post();
    return true;
}

void FetchGate::Close() {
    const std::lock_guard lock(_mutex);
    _closed.store(true);
}

} // namespace Karvo::Sdk
