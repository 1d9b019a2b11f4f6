#pragma once

#include <cstdint>

/// How much of a bar `part` of `whole` fills; none when the whole is not above 0.
inline float BarFill(int64_t part, int64_t whole) {
    return whole > 0 ? static_cast<float>(static_cast<double>(part) / static_cast<double>(whole)) : 0;
}
