#pragma once

#include <functional>

#include "core/managers/ManagerBasic.h"
#include "map/MapPos.h"

class Npc;

/// Escorts a cart: while on, it walks the player to where the scripts say the cart is, and on their request it fights a
/// player of another camp who is in battle near the cart.
class REFLECTED AutoHuBiaoManager final : public Manager<AutoHuBiaoManager> {
public:
    /// The cart's NPC and where to walk to, in world units on the ground plane.
    struct BiaoCheMapPos {
        int32_t npcId = 0;
        int32_t mapId = 0;
        int32_t posX = 0;
        int32_t posY = 0;
    };

    static constexpr float FOLLOW_DISTANCE = 7;

    std::string GetName() const override { return "AutoHuBiaoManager"; }

    void SetBiaoCheMapPos(int32_t npcId, int32_t mapId, int32_t posX, int32_t posY);
    void ResetBiaoCheMapPos() { bcPos = {}; }
    void SetBiaoCheProtectDistance(int32_t fightDistance) { protectDistance = static_cast<float>(fightDistance); }
    void StartHuBiao();
    void StopHuBiao();
    /// Whether the player stands near enough to the cart to guard it.
    bool IsHuBiao() const { return bHuBiaoState; }
    /// Notes whether the player guards the cart, picks an enemy near it, and answers whether a fight for it is on.
    bool IsProtectBiaoChe();
    /// One decision of the fight for the cart; answers whether it acted.
    bool DoFight();
    void ClearFightData();
    void SetTargetEff(uint32_t targetId);
    /// Keeps the delay and the action; neither is used.
    NOT_REFLECTED void DelayCall(float time, std::function<void()> func);
    void AutoPathCB(int32_t /*param*/) {}

    void LogicUpdate() override;
    void OnLoginEnd() override { doStopHuBiao = true; }
    void OnLogout() override;

    bool doStopHuBiao = true;
    BiaoCheMapPos bcPos;
    MapPos mFromPos;
    float protectDistance = 10;
    bool isFightHuBiao = false;
    Ref<Npc> fightTargetNpc;
    /// Counts one second at a time; nothing reads it.
    float runTime = 0;
    MapPos mapPos;
    bool isTransmitting = false;
    float curTime = 0;
    bool bHuBiaoState = false;
    float totalTime = 0;
    NOT_REFLECTED std::function<void()> DelayFunc;
};
