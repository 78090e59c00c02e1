#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/tween/tween.h"

namespace Runtime {

class TweenRunner;

/// A timeline of tweens, intervals and callbacks, owned by the object it animates: it is killed
/// when that object is destroyed. Plays on game time unless SetUpdate(TimeKind::Unscaled).
class Sequence : public std::enable_shared_from_this<Sequence> {
public:
    explicit Sequence(const Object& owner) : _owner(owner.lifeToken()) {}

    /// Adds after everything so far.
    Sequence& Append(TweenPtr tween);
    /// Plays alongside the last appended tween.
    Sequence& Join(TweenPtr tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& OnComplete(std::function<void()> callback);
    Sequence& SetUpdate(TimeKind kind);

    /// Stops; neither remaining callbacks nor OnComplete run.
    void Kill() { _killed = true; }
    bool IsActive() const { return !_killed && !_completed && _owner->alive; }
    double duration() const { return _duration; }
    TimeKind timeKind() const { return _kind; }

    /// Engine-facing: advances by dt; false once finished or killed.
    bool Advance(double dt);

private:
    struct Step {
        double start;
        TweenPtr tween;
        std::function<void()> callback;
        bool begun = false;
        bool done = false;
    };

    std::shared_ptr<LifeToken> _owner;
    std::vector<Step> _steps;
    double _duration = 0.0;
    double _lastStart = 0.0;
    double _elapsed = 0.0;
    TimeKind _kind = TimeKind::Game;
    std::function<void()> _onComplete;
    bool _killed = false;
    bool _completed = false;
};

using SequencePtr = std::shared_ptr<Sequence>;

/// Plays sequences once per frame on their clocks.
class TweenRunner {
public:
    explicit TweenRunner(const Clock& clock) : _clock(&clock) {}
    /// Starts playing from the next Step.
    void Play(SequencePtr sequence) { _playing.push_back(std::move(sequence)); }
    void Step();
    void Clear() { _playing.clear(); }
    std::size_t playing() const { return _playing.size(); }

private:
    const Clock* _clock;
    std::vector<SequencePtr> _playing;
};

} // namespace Runtime
