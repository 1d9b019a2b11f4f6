#pragma once

#include "base/DateTime.h"
#include "base/Marks.h"

/// The server's clock, kept as an offset to the device's.
class REFLECTED ServerTime {
public:
    static void Init(int64_t serverTime);
    static int64_t GetCurTime();
    static DateTime GetCurDateTime();

private:
    static inline int64_t mTimeDelta = 0;
};
