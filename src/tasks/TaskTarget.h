#pragma once

#include <string>
#include <string_view>

#include "base/List.h"
#include "base/Marks.h"
#include "base/Ref.h"
#include "engine/scene/Routine.h"

class RunningRoutine;
class Task;

/// One objective of a task's step. A target belongs to its step's definition, which every task that reaches the step
/// shares: the task binds it through `task` each time it makes the step current. Its progress is only ever read from
/// the task's values, which the server keeps.
class REFLECTED TaskTarget : public Object {
public:
    /// The task whose current step holds the target.
    WeakRef<Task> task;

    /// A new target of the kind of exactly that class name; "TaskTarget" is the base, which is never done. Empty for a
    /// name of no kind.
    static Ref<TaskTarget> Create(std::string_view className);

    virtual std::string GetName() const { return "TaskTarget"; }
    /// Once, right after the target is made.
    virtual void InitTarget(const List<std::string>& /*values*/) {}
    /// Reads the progress from the values of the group from `startTaskId` on, and answers how many it used.
    virtual int32_t LoadTarget(int32_t /*groupId*/, int32_t /*startTaskId*/) { return 1; }
    /// Begins without saved progress.
    virtual void Start() {}
    virtual bool IsDone() const { return false; }
    /// Whether the tracker starts the automatic task for it on its own.
    virtual bool IsAutoTask() const { return false; }
    virtual bool CheckTaskTarget(int32_t /*targetId*/) const { return false; }
    /// The action, as a text with links that the automatic task and a click on the tracker follow.
    virtual std::string GetTargetDesc() const { return "TaskTarget Desc"; }
    /// The tracker's line, with colours.
    virtual std::string GetStaticDesc() const { return "TaskTarget StaticDesc"; }
    /// The step is being left.
    virtual void Close(const std::string& /*reason*/) {}
    /// Hooks the target into its task: NPC entries, exclusive dialogs, the automatic task.
    virtual void Register() {}
    virtual void UnRegister() {}
    /// Whether the tracker marks it with a red tip.
    virtual bool HasTips() const { return false; }

    /// Ends the routine that the target last started, if it still runs.
    void StopTargetRoutine();

protected:
    /// Runs on the persistent root, once per frame, in place of the one that the target started before.
    void StartTargetRoutine(Routine routine);

private:
    Ref<RunningRoutine> mRoutine;
};
