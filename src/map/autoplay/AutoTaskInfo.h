#pragma once

#include <string>
#include <string_view>

#include "base/Marks.h"

/// What the automatic task follows: the trace link of one step of one task.
struct REFLECTED AutoTaskInfo {
    /// The link that a click follows; "none" when there is nothing to do.
    std::string szInfo;
    int32_t taskID = -1;
    int32_t step = -1;

    AutoTaskInfo() = default;
    /// The target's name is only for those who read the call.
    AutoTaskInfo(std::string szInfo, std::string_view /*targetName*/, int32_t taskID, int32_t step)
        : szInfo(std::move(szInfo)), taskID(taskID), step(step) {}

    static AutoTaskInfo Empty() { return {}; }
    bool IsEmpty() const { return szInfo.empty(); }
    bool IsEquals(const AutoTaskInfo& other) const {
        return szInfo == other.szInfo && taskID == other.taskID && step == other.step;
    }
    /// A step of the main line.
    bool IsMainTask() const;
};
