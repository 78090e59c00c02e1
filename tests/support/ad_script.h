#pragma once
#include <cmath>
#include <deque>
#include <vector>

#include "runtime/core/game_loop.h"
#include "services/ads/ad_result.h"
#include "services/task.h"

namespace KarvoTest {

/// How a scripted network answers one load.
struct LoadAnswer {
    enum Kind { Fill, NoFill, Never, Twice, Throw };
    Kind kind = Fill;
    /// Seconds of virtual time before the answer (0 = at once).
    double after = 0.0;
};

/// How one scripted show ends.
struct ShowAnswer {
    enum Kind { Reward, NoReward, FailToShow, Throw, Never };
    Kind kind = Reward;
    double after = 0.0;
};

/// One show as it happened on the virtual clock.
struct ShowRecord {
    double start = 0.0;
    double end = -1.0;
    Quill::AdResult result = Quill::AdResult::Failed;
};

/// The answers a scripted ad gives, in order (the `otherwise` answer once a list runs out), and
/// what was asked of it. It holds the answers that never come, so they are dropped with it;
/// keep it alive longer than nothing but the test.
class AdScript {
public:
    std::deque<LoadAnswer> loads;
    LoadAnswer otherLoads{LoadAnswer::NoFill};
    std::deque<ShowAnswer> shows;
    ShowAnswer otherShows{ShowAnswer::Reward};

    /// Virtual times of every load call.
    std::vector<double> loadTimes;
    std::vector<ShowRecord> showRecords;

    LoadAnswer NextLoad() { return Next(loads, otherLoads); }
    ShowAnswer NextShow() { return Next(shows, otherShows); }

    /// The virtual clock to the millisecond (frame deltas add up with rounding noise).
    static double Now() { return std::round(Runtime::GameLoop::Current().clock().unscaledTime * 1000.0) / 1000.0; }

    Quill::Task<bool> NeverLoaded() {
        _neverLoaded.emplace_back();
        return _neverLoaded.back().task();
    }
    Quill::Task<Quill::AdResult> NeverClosed() {
        _neverClosed.emplace_back();
        return _neverClosed.back().task();
    }

private:
    template <class T>
    static T Next(std::deque<T>& list, const T& otherwise) {
        if (list.empty()) {
            return otherwise;
        }
        T answer = list.front();
        list.pop_front();
        return answer;
    }

    std::vector<Quill::TaskSource<bool>> _neverLoaded;
    std::vector<Quill::TaskSource<Quill::AdResult>> _neverClosed;
};

} // namespace KarvoTest
