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

    int32_t cullingMaskLayer = 21;
    int32_t hideShadow = 0;
    bool isLockTarget = false;
    void SetLockTarget(bool) { Unbuilt("SettingManager::SetLockTarget"); }

    bool isAutoSelectPlayer = false;
    bool isShowOtherPet = true;
    int32_t maxShowPlayerCount = 30;
    int32_t maxShowNpcCount = 30;

    bool isShowOtherEffect = true;
};
