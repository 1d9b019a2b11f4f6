#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

/// Fights automatically.
class AutoFightManager final : public Manager<AutoFightManager> {
public:
    static inline int32_t m_nFightLen = 0;
    bool InitMgr() override {
        Unbuilt("AutoFightManager::InitMgr");
        return true;
    }

    static constexpr int32_t NoFightSkillId = 813;
    bool autoFight = false;
    void StopFight(bool, bool) { Unbuilt("AutoFightManager::StopFight"); }

    void StopFightForSeconds(float /*seconds*/) { Unbuilt("AutoFightManager::StopFightForSeconds"); }
};
