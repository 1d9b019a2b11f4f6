#pragma once

#include <cstdint>

#include "proto/WorldEnums.h"

class Npc;

/// Announces each change in the own player's place and condition, so that windows need not poll.
class PlayerDataMonitor {
public:
    void FixedUpdate();
    void Compare();
    void Clear() { mData = {}; }

private:
    /// What was last announced.
    struct CompareData {
        int32_t mapId = 0, currentServerId = 0;
        int32_t posX = 0, posY = 0;  // in whole units
        bool isDead = false;
        int64_t currentLife = 0, currentLifeMax = 0;
        int32_t currentStamina = 0, currentStaminaMax = 0;
        int32_t currentMana = 0, currentManaMax = 0;
        uint32_t level = 0;
        FightModeType fightModeType{};
        bool isShowCamp = false;
    };

    void CompareMap();
    void CompareCondition(const Npc& npc);
    void ComparePosition(const Npc& npc);

    CompareData mData;
};
