/*
 * Declares the lookup of an enchantment by two integers and the map of skill items it yields; the
 * calls report to Unbuilt and their return values are null or empty.
 */
#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

struct EnhantSkillItem final : Object {};

/// One enchantment at one level.
class FightSkillEnhanct final : public Object {
public:
    Dictionary<int32_t, Ref<EnhantSkillItem>> GetEnhantSkillMap() const {
        Unbuilt("FightSkillEnhanct::GetEnhantSkillMap");
        return {};
    }
};

/// The enchantments of skills.
class SkillEnhantManager final : public Manager<SkillEnhantManager> {
public:
    void LoadConfig(std::string_view, ByteView) { Unbuilt("SkillEnhantManager::LoadConfig"); }

    // The result can be null, so check it before asking for its skill map.
    Ref<FightSkillEnhanct> GetEnhant(int32_t, int32_t) {
        Unbuilt("SkillEnhantManager::GetEnhant");
        return nullptr;
    }
};
