#pragma once
#include <array>
#include <cstddef>

namespace Runtime {
class GameLoop;
} // namespace Runtime

namespace Karvo::App {

/// The wall-clock cost of the last frames, split into update (everything before the render but
/// the physics), physics and render, read from the loop after each frame.
class FrameTimings {
public:
    struct Sample {
        double update = 0.0;
        double physics = 0.0;
        double render = 0.0;
        double total() const { return update + physics + render; }
    };
    static constexpr std::size_t kFrames = 120;

    /// Takes the last finished frame's figures.
    void Take(const Runtime::GameLoop& engine);
    /// The `i`-th sample from the oldest kept (i < count()).
    const Sample& At(std::size_t i) const { return _samples[(_next + kFrames - _count + i) % kFrames]; }
    std::size_t count() const { return _count; }
    /// The mean and the worst of the kept samples.
    Sample Mean() const;
    Sample Worst() const;

private:
    std::array<Sample, kFrames> _samples{};
    std::size_t _next = 0;
    std::size_t _count = 0;
};

} // namespace Karvo::App
