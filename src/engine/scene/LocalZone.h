#pragma once

#include <cstdint>

#include "base/DateTime.h"

/// The device's zone at other times than now. A clock that stands in for the system's has one offset for all time.
namespace LocalZone {

/// How far the zone was, or will be, ahead of UTC at that instant.
int32_t OffsetSecondsAt(DateTime utc);

/// The instant at which the device's clock shows `local`.
inline DateTime ToUtc(DateTime local) {
    const DateTime guess = local.AddSeconds(-OffsetSecondsAt(local));
    return local.AddSeconds(-OffsetSecondsAt(guess));
}

/// The local time at which Unix time began. Counting on from it ignores summer time and later changes of the zone.
inline DateTime Epoch() { return DateTime().AddSeconds(OffsetSecondsAt(DateTime())); }

}  // namespace LocalZone
