#pragma once

#include <string>

#include "engine/scene/Component.h"

class Task;
class TaskTarget;
class WidgetButton;
class WidgetLabel;
class WidgetSprite;
struct AutoTaskInfo;

/// One task that the player follows, as an entry of a task list: its title in the colour and with the icon of its
/// type, the descriptions of the current step's targets, and the first target that is not done, to which the red tip
/// and the automatic task point. It names its object after two sort numbers, by which its list orders it.
class UITaskItem : public Component {
public:
    Ref<WidgetLabel> TaskTitleLabel;
    Ref<WidgetSprite> TaskTagSpr;
    Ref<WidgetButton> TaskClickBtn;
    /// May be absent.
    Ref<SceneObject> RedTips;

    /// Binds the player's task; the two flags are for the main screen's entries.
    virtual void InitTask(int32_t taskId, bool isNewTask, bool isAutoTask);
    virtual void RefreshTaskTitle();
    virtual void RefreshTaskContent();
    virtual void ResetTaskInfo();
    /// What the automatic task follows for this entry; empty here.
    NOT_REFLECTED virtual AutoTaskInfo GetAutoTaskInfo();

    /// Reads the same task again.
    void Refresh();
    void SetRedTips();

    const Ref<Task>& CurTask() const { return mCurTask; }
    const Ref<TaskTarget>& CurTaskTaget() const { return mCurTaskTarget; }
    const std::string& CurTaskContent() const { return mCurTaskAllTargetsContent; }

protected:
    /// The current target's link, or the hand-in link of a finished task, or nothing.
    AutoTaskInfo TraceOfTask() const;
    void SetTitle(const std::string& title);

    Ref<Task> mCurTask;
    std::string mCurTaskAllTargetsContent;
    Ref<TaskTarget> mCurTaskTarget;

private:
    /// Picks up the first target that becomes undone, and the hand-in text of a finished task.
    void OnFrame() override;
    void NameAfterOrder();
    void ShowHandInHint();
    /// The reply NPC whose hand-in hint the content holds, so that each frame need not write it again.
    int32_t mHandInHintFor = 0;
};
