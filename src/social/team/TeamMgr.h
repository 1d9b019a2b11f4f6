#pragma once

#include <string_view>

#include "base/Log.h"
#include "core/Singleton.h"

class Npc;

/// The player's team.
class TeamMgr final : public Singleton<TeamMgr> {
public:
    bool IsTeammate(std::string_view /*name*/) const {
        Unbuilt("TeamMgr::IsTeammate");
        return false;
    }
    void UpdateTeamateInfo(const Ref<Npc>&) { Unbuilt("TeamMgr::UpdateTeamateInfo"); }
};
