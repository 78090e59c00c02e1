#pragma once
#include <functional>
#include <memory>

#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/tween/ease.h"

namespace Runtime {

/// One animated value over a duration. Built by the factories in transform_tweens.h and ui_tweens.h; Start captures the
/// start value when the tween begins playing (so relative moves add to where the object is then).
class Tween {
public:
    using Applier = std::function<void(float eased)>;
    using Starter = std::function<Applier()>;

    Tween(double duration, Starter starter) : _duration(duration), _starter(std::move(starter)) {}

    Tween& SetEase(Ease ease) {
        _ease = ease;
        return *this;
    }
    double duration() const { return _duration; }

    /// Loop-facing: called by the owning sequence.
    void Begin() { _apply = _starter(); }
    void Apply(float progress) {
        if (_apply) {
            _apply(Evaluate(_ease, progress));
        }
    }

private:
    double _duration;
    Starter _starter;
    Applier _apply;
    Ease _ease = Ease::Linear;
};

using TweenPtr = std::shared_ptr<Tween>;

} // namespace Runtime
