#pragma once

#include "base/Log.h"
#include "base/Ref.h"

struct MagicAttrib;

/// What an entity's attributes add to its skills.
class FightSkillAdditionManager final : public Object {
public:
    void AddMagicAddition(int32_t, const MagicAttrib&, bool) { Unbuilt("FightSkillAdditionManager::AddMagicAddition"); }
    void AddAllSkillAddition(const MagicAttrib&) { Unbuilt("FightSkillAdditionManager::AddAllSkillAddition"); }
};
