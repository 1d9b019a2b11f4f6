#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

/// The options of this device.
class SettingManager final : public Manager<SettingManager> {
public:
    bool InitMgr() override {
        Unbuilt("SettingManager::InitMgr");
        return true;
    }
    void SetTextureSize(int32_t /*level*/) { Unbuilt("SettingManager::SetTextureSize"); }
    void RestoreTextureSize() { Unbuilt("SettingManager::RestoreTextureSize"); }
};
