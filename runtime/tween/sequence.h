#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/tween/tween.h"

namespace Runtime {

class TweenRunner;

/// A timeline of tweens, intervals and callbacks, owned by the object it animates: it is killed
/// when that object is destroyed. Plays on game time unless SetUpdate says otherwise. Time is counted in whole microseconds so
/// long runs of frame deltas do not drift. Main thread only.
class Sequence : public std::enable_shared_from_this<Sequence> {
public:
    explicit Sequence(const Object& owner) : _owner(owner.lifeToken()) {}

    /// Adds after everything so far.
    Sequence& Append(TweenPtr tween);
    /// Plays alongside the last appended or inserted tween.
    Sequence& Join(TweenPtr tween);
    /// Starts `tween` at `seconds` from the start of the sequence; later Joins join it.
    Sequence& Insert(double seconds, TweenPtr tween);
    /// Waits `seconds` after everything so far.
    Sequence& AppendInterval(double seconds);
    /// Runs `callback` once everything so far has played.
    Sequence& AppendCallback(std::function<void()> callback);
    /// Runs `callback` at `seconds` from the start of the sequence.
    Sequence& InsertCallback(double seconds, std::function<void()> callback);
    /// Runs once after the last loop; not when killed.
    Sequence& OnComplete(std::function<void()> callback);
    Sequence& SetUpdate(TimeKind kind);
    /// Plays `loops` times (-1 forever), each loop restarting from the values captured on the first.
    Sequence& SetLoops(int loops);

    /// Stops; neither remaining callbacks nor OnComplete run.
    void Kill() { _killed = true; }
    bool IsActive() const { return !_killed && !_completed && _owner->alive; }
    /// Seconds of one loop.
    double duration() const { return static_cast<double>(_duration) / kTicksPerSecond; }
    TimeKind timeKind() const { return _kind; }
    /// Loops finished so far.
    int completedLoops() const { return _loopsDone; }

    /// Loop-facing: advances by dt seconds; false once finished or killed.
    bool Advance(double dt);

private:
    using Ticks = std::int64_t;
    static constexpr double kTicksPerSecond = 1e6;
    static Ticks ToTicks(double seconds);

    struct Step {
        Ticks start;
        Ticks length;
        TweenPtr tween;
        std::function<void()> callback;
        bool begun = false;
        bool done = false;
    };

    void AddTween(Ticks start, TweenPtr tween);
    void RunSteps();

    std::shared_ptr<LifeToken> _owner;
    std::vector<Step> _steps;
    Ticks _duration = 0;
    Ticks _lastStart = 0;
    Ticks _elapsed = 0;
    TimeKind _kind = TimeKind::Game;
    int _loops = 1;
    int _loopsDone = 0;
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
    std::vector<SequencePtr> _stepping;
};

namespace Tweens {

/// A new sequence owned by `owner`, already playing on the running engine (fill it in the same frame).
SequencePtr NewSequence(const Object& owner);
/// Plays one tween owned by `owner` on the running engine; the returned sequence can be killed.
SequencePtr Play(const Object& owner, TweenPtr tween);

} // namespace Tweens

} // namespace Runtime
