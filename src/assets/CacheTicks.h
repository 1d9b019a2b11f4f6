#pragma once

#include "engine/scene/Time.h"

/// The local time in units of 100 ns since the start of the year 1. As the query of an address, it keeps caches from
/// answering.
inline int64_t CacheTicks() {
    constexpr int64_t kMillisecondsBefore1970 = 62'135'596'800'000;
    constexpr int64_t kTicksPerMillisecond = 10'000;
    return (Time::LocalNow().UnixMilliseconds() + kMillisecondsBefore1970) * kTicksPerMillisecond;
}
