#pragma once

#include <string>

#include "base/List.h"
#include "base/Marks.h"

/// One award of a task.
struct REFLECTED TaskAward {
    /// "item", "exp", "money" or the name of another resource.
    std::string type;
    /// The four numbers of an item's index, or else the amount.
    List<int32_t> values;
    /// The names of script functions that must all agree to the award. An empty name always does.
    List<std::string> conditions;
    int32_t itemCnt = 0;
};
