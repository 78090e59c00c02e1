#pragma once
#include <cstdint>

namespace Runtime {

/// The one seedable random generator of the process (main thread only).
class Random {
public:
    static void Seed(std::uint64_t seed);
    /// Uniform in [0, 1].
    static float value();
    /// Uniform float in [min, max].
    static float Range(float min, float max);
    /// Uniform int in [min, max) (max exclusive); min when max <= min.
    static int Range(int min, int max);
    /// A raw 64-bit draw: the seed of a run within the run (a match).
    static std::uint64_t Bits64();
};

} // namespace Runtime
