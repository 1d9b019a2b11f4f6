#pragma once

#include "core/values/CostData.h"
#include "tasks/windows/tracker/UITaskItem.h"

/// An entry of the task list window, which also shows the task's fixed award.
class UITaskListItem final : public UITaskItem {
public:
    static constexpr std::string_view kSelectedSprite = "task_title_frame2";
    static constexpr std::string_view kUnselectedSprite = "tiaomubg_anhua";

    List<CommonMaterialData> commonMaterialData;
    std::string resourceAward;

    const List<CommonMaterialData>& mCommonMaterialData() const { return commonMaterialData; }
    const std::string& mResourceAward() const { return resourceAward; }
    std::string TaskName() const;

    void InitTask(int32_t taskId, bool isNewTask, bool isAutoTask) override;
    void RefreshTaskTitle() override;
    NOT_REFLECTED AutoTaskInfo GetAutoTaskInfo() override;

    void SelectThis(bool selected);
    /// Tells the task list window, which the scripts keep.
    void OnClickTask(const Ref<SceneObject>& obj);

private:
    void OnCreate() override;
    void RefreshAwards();
};
