/*
 * Keeps a ring of per-frame costs, overwriting the oldest once full, and reduces it on demand to a
 * mean and a worst.
 */
#include "app/studio/frame_timings.h"

#include <algorithm>

#include "runtime/core/game_loop.h"

namespace Karvo::App {

void FrameTimings::Take(const Runtime::GameLoop& engine) {
    const double physics = engine.lastPhysicsSeconds();
    // Update time includes physics: 5 ms with 2 ms of physics is stored as 3 and 2, never below
    // zero.
    _samples[_next] = {std::max(0.0, engine.lastUpdateSeconds() - physics), physics, engine.lastRenderSeconds()};
    _next = (_next + 1) % kFrames;
    _count = std::min(_count + 1, kFrames);
}

FrameTimings::Sample FrameTimings::Mean() const {
    Sample mean;
    for (std::size_t i = 0; i < _count; ++i) {
        mean.update += At(i).update;
        mean.physics += At(i).physics;
        mean.render += At(i).render;
    }
    if (_count > 0) {
        const double n = static_cast<double>(_count);
        mean = {mean.update / n, mean.physics / n, mean.render / n};
    }
    return mean;
}

// Parts peak independently, so total() of the result can exceed that of any real frame.
FrameTimings::Sample FrameTimings::Worst() const {
    Sample worst;
    for (std::size_t i = 0; i < _count; ++i) {
        worst.update = std::max(worst.update, At(i).update);
        worst.physics = std::max(worst.physics, At(i).physics);
        worst.render = std::max(worst.render, At(i).render);
    }
    return worst;
}

} // namespace Karvo::App
