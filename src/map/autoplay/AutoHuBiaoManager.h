#pragma once

#include "base/Log.h"
#include "core/managers/ManagerBasic.h"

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
    /// Whether a fight in the cart's defence is on.
    bool IsProtectBiaoChe() {
        Unbuilt("AutoHuBiaoManager::IsProtectBiaoChe");
        return false;
    }

    Ref<Npc> fightTargetNpc;
};
