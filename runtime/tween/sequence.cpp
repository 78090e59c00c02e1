#include "runtime/tween/sequence.h"

#include <algorithm>

#include "runtime/core/log.h"

namespace Runtime {
namespace {
constexpr double kEpsilon = 1e-7;
} // namespace

Sequence& Sequence::Append(TweenPtr tween) {
    _lastStart = _duration;
    _duration += tween->duration();
    _steps.push_back({_lastStart, std::move(tween), nullptr});
    return *this;
}

Sequence& Sequence::Join(TweenPtr tween) {
    _duration = std::max(_duration, _lastStart + tween->duration());
    _steps.push_back({_lastStart, std::move(tween), nullptr});
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    _duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    _steps.push_back({_duration, nullptr, std::move(callback)});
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

bool Sequence::Advance(double dt) {
    if (!IsActive()) {
        return false;
    }
    _elapsed += dt;
    for (std::size_t i = 0; i < _steps.size() && IsActive(); ++i) {
        Step& step = _steps[i];
        if (step.done || _elapsed + kEpsilon < step.start) {
            continue;
        }
        if (step.callback) {
            step.done = true;
            step.callback();
            continue;
        }
        if (!step.begun) {
            step.begun = true;
            step.tween->Begin();
        }
        const double d = step.tween->duration();
        const double progress = d <= 0.0 ? 1.0 : std::clamp((_elapsed - step.start) / d, 0.0, 1.0);
        const bool finished = _elapsed + kEpsilon >= step.start + d;
        step.tween->Apply(finished ? 1.0F : static_cast<float>(progress));
        step.done = finished;
    }
    if (IsActive() && _elapsed + kEpsilon >= _duration) {
        _completed = true;
        if (_onComplete) {
            _onComplete();
        }
    }
    return IsActive();
}

void TweenRunner::Step() {
    // New sequences started by callbacks join the next step.
    std::vector<SequencePtr> current;
    current.swap(_playing);
    for (auto& seq : current) {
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
}

} // namespace Runtime
