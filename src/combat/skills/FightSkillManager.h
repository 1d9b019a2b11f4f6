#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// The skill tables.
class FightSkillManager final : public Manager<FightSkillManager> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("FightSkillManager::OnLoadConfig"); }
};
