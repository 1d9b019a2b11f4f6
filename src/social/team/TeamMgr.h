#pragma once

#include <string_view>

#include "base/List.h"
#include "base/Log.h"
#include "core/Singleton.h"

class Npc;

/// One member of the team.
struct Teammate final : Object {
    int32_t PlayerId = 0;
    std::string PlayerName;
};

/// The player's team.
class TeamMgr final : public Singleton<TeamMgr> {
public:
    /// The captain first; empty outside a team.
    List<Ref<Teammate>> Teammates;

    bool IsTeammate(std::string_view /*name*/) const {
        Unbuilt("TeamMgr::IsTeammate");
        return false;
    }
    void UpdateTeamateInfo(const Ref<Npc>&) { Unbuilt("TeamMgr::UpdateTeamateInfo"); }

    bool IsInTheTeam() const {
        Unbuilt("TeamMgr::IsInTheTeam");
        return false;
    }
    Ref<Teammate> GetTeammate(int32_t /*playerId*/) const {
        Unbuilt("TeamMgr::GetTeammate");
        return nullptr;
    }
};
