#pragma once

#include <string>
#include <string_view>

#include "base/Marks.h"

/// A quest for the automatic task: the link of a target to follow, and the task and step it belongs to.
class REFLECTED AutoTaskInfo final : public Object {
public:
    std::string szInfo;
    int32_t taskID = -1;
    int32_t step = -1;

    AutoTaskInfo() = default;
    /// The target's name is not kept.
    AutoTaskInfo(std::string info, std::string_view /*targetName*/, int32_t taskId, int32_t stepOfTask)
        : szInfo(std::move(info)), taskID(taskId), step(stepOfTask) {}
};
