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

/// Where a reading of a task file writes. The records it is given may hold what an earlier reading left: every field
/// is written afresh, and the storage they hold is reused.
class TaskRecords {
public:
    /// The task's record, asked for once the file has parsed.
    virtual TaskData& Task() = 0;
    /// The record of a refer whose ids have been read; its award text is given, for the awards.
    virtual ReferData& Refer(int32_t referId, std::string_view awardText) = 0;

protected:
    ~TaskRecords() = default;
};

/// The same for a sub-task file.
class SubTaskRecords {
public:
    /// Asked for once the file has parsed; its steps come without targets, which `Target` adds.
    virtual SubTaskData& SubTask() = 0;
    /// One grid of step `step` (from 0), in file order.
    virtual void Target(SubTaskData& subTask, int32_t step, const Grid& grid) = 0;

protected:
    ~SubTaskRecords() = default;
};

/// Throws `FormatError` for a text that is no XML, before anything is written. A refer whose NPC ids are no decimal
/// numbers is logged and left out; a step without a list of targets is logged and kept, with none.
void ReadTask(int32_t taskId, std::string_view content, TaskRecords& records);
void ReadSubTask(int32_t subTaskId, std::string_view content, SubTaskRecords& records);

/// The same, into records of their own.
TaskFile ReadTask(int32_t taskId, std::string_view content);
SubTaskFile ReadSubTask(int32_t subTaskId, std::string_view content);

/// A stage description split at its markers "[stepdesc]".
TaskDesc SplitStepDescs(std::string_view text);
/// The same, into a description whose storage is reused.
void SplitStepDescs(std::string_view text, TaskDesc& desc);

}  // namespace TaskFiles
