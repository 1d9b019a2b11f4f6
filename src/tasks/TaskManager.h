#pragma once

#include "base/Log.h"
#include "core/managers/ManagerBasic.h"
#include "data/TableHandler.h"
#include "tasks/TaskSetting.h"

/// The task definitions and the player's tasks.
class TaskManager final : public Manager<TaskManager> {
public:
    Ref<TaskSetting> taskSetting = New<TaskSetting>();

    /// For "task_def".
    void OnLoadConfig(std::string_view, ByteView data) { taskSetting->LoadTaskDef(data); }
    void LoadTaskModelDisplaySetting(std::string_view, ByteView) {
        Unbuilt("TaskManager::LoadTaskModelDisplaySetting");
    }
    void LoadTaskConfig(const TableSet&) { Unbuilt("TaskManager::LoadTaskConfig"); }
    void ProtoProcess(ByteView) override { Unbuilt("TaskManager::ProtoProcess"); }

    bool CheckExclusiveDialogOnNpc(uint32_t) {
        Unbuilt("TaskManager::CheckExclusiveDialogOnNpc");
        return false;
    }

    int32_t CheckTaskOnNpc(uint32_t /*npcTempId*/, int32_t& /*taskId*/) {
        Unbuilt("TaskManager::CheckTaskOnNpc");
        return 0;
    }
    int32_t GetTaskType(int32_t /*taskId*/) const {
        Unbuilt("TaskManager::GetTaskType");
        return 0;
    }

    void OnTaskGiveItem(int32_t /*nTaskId*/) { Unbuilt("TaskManager::OnTaskGiveItem"); }
};
