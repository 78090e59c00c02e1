/*
 * Draws every number from one shared 64-bit Mersenne Twister with a fixed starting seed, so the
 * same calls in the same order repeat their results from one run to the next.
 */
#include "runtime/core/random.h"

#include <random>

namespace Runtime {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 g{0x4B4152564FULL};
    return g;
}

} // namespace

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

float Random::value() { return std::uniform_real_distribution<float>(0.0F, 1.0F)(Generator()); }

float Random::Range(float min, float max) {
    if (max <= min) {
        return min;
    }
    return std::uniform_real_distribution<float>(min, max)(Generator());
}

std::uint64_t Random::Bits64() { return Generator()(); }

int Random::Range(int min, int max) {
    if (max <= min + 1) {
        return min;
    }
    // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

} // namespace Runtime
