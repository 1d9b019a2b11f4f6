/*
 * Draws integers and floats from one shared 64-bit Mersenne Twister, which is created on first
 * use.
 */
#include "engine/scene/Random.h"

#include <random>

namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator(std::random_device{}());
    return generator;
}

}  // namespace

void Random::Seed(uint64_t seed) { Generator().seed(seed); }

int32_t Random::Range(int32_t low, int32_t high) {
    if (low == high) return low;
    const auto span = static_cast<uint64_t>(std::abs(int64_t{high} - low));
    const auto offset = static_cast<int64_t>(Generator()() % span);
    // Range(5, 2) has a span of 3 and offsets 0 to 2, giving 5, 4 or 3.
    return static_cast<int32_t>(high > low ? low + offset : low - offset);
}

// The top 24 bits fit a float exactly, so the largest result is 1 - 2^-24 and rounding cannot
// reach 1.
float Random::Value() { return static_cast<float>(Generator()() >> 40) * 0x1p-24f; }
