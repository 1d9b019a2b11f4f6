#pragma once

#include "base/Log.h"
#include "core/managers/ManagerBasic.h"

class AutoTaskInfo;

/// Follows tasks automatically.
class AutoTaskManager final : public Manager<AutoTaskManager> {
public:
    void LoadCheckUIConfig(std::string_view /*windows*/) { Unbuilt("AutoTaskManager::LoadCheckUIConfig"); }

    bool dngAutoTask = false;
    bool autoTask = false;

    void StopTask(bool /*all*/) { Unbuilt("AutoTaskManager::StopTask"); }
    void StopDngTask(bool /*broadCastMsg*/) { Unbuilt("AutoTaskManager::StopDngTask"); }
    void StopDngTaskForSeconds(float /*seconds*/) { Unbuilt("AutoTaskManager::StopDngTaskForSeconds"); }

    Ref<AutoTaskInfo> GetAutoTaskInfo() const {
        Unbuilt("AutoTaskManager::GetAutoTaskInfo");
        return nullptr;
    }
    void StartTask(const Ref<AutoTaskInfo>&, bool) { Unbuilt("AutoTaskManager::StartTask"); }
    /// Follows the quest's link, as a click on the tracker does.
    bool OnDoTask(const AutoTaskInfo& /*info*/) {
        Unbuilt("AutoTaskManager::OnDoTask");
        return false;
    }
    /// Nothing is to be done for it.
    void StopAutoMainTask(int32_t /*taskId*/) {}
};
