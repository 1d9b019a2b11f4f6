#pragma once

#include "base/Log.h"
#include "core/managers/ManagerBasic.h"
#include "data/TableHandler.h"

/// Follows the team's captain.
class TeamFollowBattle final : public Manager<TeamFollowBattle> {
public:
    void LoadFile(std::string_view, ByteView) { Unbuilt("TeamFollowBattle::LoadFile"); }

    void CheckFollowingState(uint32_t /*npcId*/) { Unbuilt("TeamFollowBattle::CheckFollowingState"); }

    void StopFollow() { Unbuilt("TeamFollowBattle::StopFollow"); }

    bool IsFollowBattle() const {
        Unbuilt("TeamFollowBattle::IsFollowBattle");
        return false;
    }
    /// The same, telling the player so when it is.
    bool IsFollowBattleWithMsg() const {
        Unbuilt("TeamFollowBattle::IsFollowBattleWithMsg");
        return false;
    }
};
