#pragma once

#include <string>
#include <string_view>

#include "base/List.h"
#include "tasks/TaskData.h"

/// Reads the two kinds of task file, as text, and touches no manager: the task manager builds its definitions from
/// what they give, and a server can read the same files.
namespace TaskFiles {

/// One target of a step, before it is made.
struct Grid {
    std::string className;
    List<std::string> parameters;
};

/// A refer, with its award text still to be evaluated.
struct Refer {
    ReferData data;
    std::string awardText;
};

struct TaskFile {
    TaskData task;
    /// Of every "Managed" element, in file order.
    List<Refer> refers;
};

struct SubTaskFile {
    /// Without targets: `steps` holds them.
    SubTaskData subTask;
    /// The grids of each step, in order.
    List<List<Grid>> steps;
};

/// Throws `FormatError` for a text that is no XML. A refer whose NPC ids are no decimal numbers is logged and left
/// out; a step without a list of targets is logged and kept, with none.
TaskFile ReadTask(int32_t taskId, std::string_view content);
SubTaskFile ReadSubTask(int32_t subTaskId, std::string_view content);

/// A stage description split at its markers "[stepdesc]".
TaskDesc SplitStepDescs(std::string_view text);

}  // namespace TaskFiles
