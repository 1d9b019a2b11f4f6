#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"

/// The skills on the shortcut slots.
class FightSkillShortCut final : public Manager<FightSkillShortCut> {
public:
    bool InitMgr() override {
        Unbuilt("FightSkillShortCut::InitMgr");
        return true;
    }
};
