#include "runtime/tween/sequence.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/game_loop.h"
#include "runtime/core/log.h"

namespace Runtime {
namespace {
// Frame deltas are floats rounded to whole ticks: a step due "now" must not slip a frame on that
// rounding (a 0.5 time scale at 60 fps loses a third of a tick per frame). Far below any frame.
constexpr std::int64_t kSlack = 100;
} // namespace

Sequence::Ticks Sequence::ToTicks(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        return 0;
    }
    return std::llround(seconds * kTicksPerSecond);
}

void Sequence::AddTween(Ticks start, TweenPtr tween) {
    const Ticks length = ToTicks(tween->duration());
    _steps.push_back({start, length, std::move(tween), nullptr});
}

Sequence& Sequence::Append(TweenPtr tween) {
    _lastStart = _duration;
    _duration += ToTicks(tween->duration());
    AddTween(_lastStart, std::move(tween));
    return *this;
}

Sequence& Sequence::Join(TweenPtr tween) {
    _duration = std::max(_duration, _lastStart + ToTicks(tween->duration()));
    AddTween(_lastStart, std::move(tween));
    return *this;
}

Sequence& Sequence::Insert(double seconds, TweenPtr tween) {
    _lastStart = ToTicks(seconds);
    _duration = std::max(_duration, _lastStart + ToTicks(tween->duration()));
    AddTween(_lastStart, std::move(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    _duration += ToTicks(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    _steps.push_back({_duration, 0, nullptr, std::move(callback)});
    return *this;
}

Sequence& Sequence::InsertCallback(double seconds, std::function<void()> callback) {
    const Ticks at = ToTicks(seconds);
    _duration = std::max(_duration, at);
    _steps.push_back({at, 0, nullptr, std::move(callback)});
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return *this;
}

Sequence& Sequence::SetUpdate(TimeKind kind) {
    _kind = kind;
    return *this;
}

Sequence& Sequence::SetLoops(int loops) {
    _loops = loops < 0 ? -1 : std::max(loops, 1);
    return *this;
}

void Sequence::RunSteps() {
    for (std::size_t i = 0; i < _steps.size() && IsActive(); ++i) {
        Step& step = _steps[i];
        if (step.done || _elapsed + kSlack < step.start) {
            continue;
        }
        if (step.callback) {
            step.done = true;
            // A copy: the callback may append to this sequence and move the steps.
            auto callback = step.callback;
            callback();
            continue;
        }
        if (!step.begun) {
            step.begun = true;
            step.tween->Begin();
        }
        const bool finished = _elapsed + kSlack >= step.start + step.length;
        const double progress =
            step.length <= 0 ? 1.0 : std::clamp(static_cast<double>(_elapsed - step.start) / static_cast<double>(step.length), 0.0, 1.0);
        step.tween->Apply(finished ? 1.0F : static_cast<float>(progress));
        // `step` may be stale if a tween's applier appended; index again.
        _steps[i].done = finished;
    }
}

bool Sequence::Advance(double dt) {
    if (!IsActive()) {
        return false;
    }
    _elapsed += ToTicks(dt);
    for (;;) {
        RunSteps();
        if (!IsActive()) {
            return false;
        }
        if (_elapsed + kSlack < _duration) {
            return true;
        }
        ++_loopsDone;
        // An empty loop repeated forever would spin here: it completes instead.
        if ((_loops >= 0 && _loopsDone >= _loops) || _duration <= 0) {
            break;
        }
        _elapsed = std::max<Ticks>(0, _elapsed - _duration);
        for (Step& step : _steps) {
            step.done = false;
        }
    }
    _completed = true;
    if (_onComplete) {
        auto callback = _onComplete;
        callback();
    }
    return false;
}

void TweenRunner::Step() {
    // New sequences started by callbacks join the next step. The two vectors swap roles every
    // frame so their buffers are reused.
    _stepping.clear();
    _stepping.swap(_playing);
    for (auto& seq : _stepping) {
        bool keep = false;
        try {
            const float dt = seq->timeKind() == TimeKind::Game ? _clock->deltaTime : _clock->unscaledDeltaTime;
            keep = seq->Advance(dt);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a tween: ") + e.what());
        }
        if (keep) {
            _playing.push_back(std::move(seq));
        }
    }
    _stepping.clear();
}

namespace Tweens {

SequencePtr NewSequence(const Object& owner) {
    auto sequence = std::make_shared<Sequence>(owner);
    GameLoop::Current().tweens().Play(sequence);
    return sequence;
}

SequencePtr Play(const Object& owner, TweenPtr tween) {
    auto sequence = NewSequence(owner);
    sequence->Append(std::move(tween));
    return sequence;
}

} // namespace Tweens

} // namespace Runtime
