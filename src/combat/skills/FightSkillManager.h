#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

class FightSkill;
class FightSkillTemplate;

/// The skill tables.
class FightSkillManager final : public Manager<FightSkillManager> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("FightSkillManager::OnLoadConfig"); }

    int32_t attackFrameMin = 0;
    int32_t attackFrameMax = 0;
    int32_t freshPlayerProtectLevel = 0;
    Ref<FightSkill> GetSkill(int32_t, int32_t) {
        Unbuilt("FightSkillManager::GetSkill");
        return nullptr;
    }
    Ref<FightSkillTemplate> GetOriginalTemplate(int32_t) {
        Unbuilt("FightSkillManager::GetOriginalTemplate");
        return nullptr;
    }

    bool ContainsProtectMapType(std::string_view /*mapType*/) const {
        Unbuilt("FightSkillManager::ContainsProtectMapType");
        return false;
    }

    Ref<FightSkillTemplate> GetSkillLevelTemplate(int32_t /*skillId*/, int32_t /*level*/) {
        Unbuilt("FightSkillManager::GetSkillLevelTemplate");
        return nullptr;
    }
};
