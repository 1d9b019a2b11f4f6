#pragma once

#include "core/managers/ManagerBasic.h"
#include "map/MapPos.h"

class Npc;

/// Keeps the player near the NPC that a running task has him protect.
class REFLECTED AutoProtectManager final : public Manager<AutoProtectManager> {
public:
    static constexpr float FOLLOW_DISTANCE = 7;

    std::string GetName() const override { return "AutoProtectManager"; }

    /// The automatic task runs, and the player has someone to protect.
    bool protecting() const;
    bool FiltEnemy(const Ref<Npc>& /*enemy*/) const { return false; }
    void AutoPathCB(int32_t /*param*/) {}

    void LogicUpdate() override;
    void OnLoginEnd() override { mIsReady = true; }
    void OnLogout() override { mIsReady = false; }

private:
    bool mIsReady = false;
    MapPos mFromPos;
};
