#pragma once

#include <cstdint>

#include "base/Marks.h"

/// The game's one source of chance, for the main thread. It starts from a fresh seed unless given one.
class REFLECTED Random {
public:
    static void Seed(uint64_t seed);

    /// From `low` up to but not including `high`; `low` when they are equal. A reversed range counts down.
    static int32_t Range(int32_t low, int32_t high);
    static float Range(float low, float high) { return low + (high - low) * Value(); }
    /// In [0, 1).
    static float Value();
};
