#pragma once

#include <string>

#include "base/Marks.h"

/// Where a teaching task stands among the others, and what it tells.
struct REFLECTED SortmyTeachTask {
    int32_t nSort = 0;
    int32_t nTeachTaskId = 0;
    int32_t nLevel = 0;
    std::string szInfo;
};
