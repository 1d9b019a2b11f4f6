#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// The enchantments of skills.
class SkillEnhantManager final : public Manager<SkillEnhantManager> {
public:
    void LoadConfig(std::string_view, ByteView) { Unbuilt("SkillEnhantManager::LoadConfig"); }
};
