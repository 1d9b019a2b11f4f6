#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

class Npc;

/// Escorts a cart automatically.
class AutoHuBiaoManager final : public Manager<AutoHuBiaoManager> {
public:
    bool InitMgr() override {
        Unbuilt("AutoHuBiaoManager::InitMgr");
        return true;
    }

    bool bHuBiaoState = false;
    bool IsHuBiao() const { return bHuBiaoState; }

    void StopHuBiao() { Unbuilt("AutoHuBiaoManager::StopHuBiao"); }

    Ref<Npc> fightTargetNpc;
};
