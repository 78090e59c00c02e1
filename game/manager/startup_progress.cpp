/*
 * Counts finished steps against a total and holds the count between 0 and that total.
 */
#include "game/manager/startup_progress.h"

#include <algorithm>

namespace Karvo::Manager {

void StartupProgress::Begin(int total) {
    _total = std::max(total, 0);
    _current = 0;
}

void StartupProgress::StepDone() { _current = std::min(_current + 1, _total); }

float StartupProgress::Fraction() const {
    if (_total == 0) {
        return 0.0F;
    }
    // Both sides are cast because integer division would give 0 until the last step; 1 of 4 gives
    // 0.25.
    return static_cast<float>(_current) / static_cast<float>(_total);
}

} // namespace Karvo::Manager
