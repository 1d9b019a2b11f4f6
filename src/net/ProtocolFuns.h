#pragma once

#include <string_view>

#include "base/List.h"
#include "base/Marks.h"
#include "base/Math.h"
#include "proto/WorldEnums.h"

struct ItemPos;

/// The frequent requests of the own character, one call each. Positions are the engine's.
class REFLECTED ProtocolFuns {
public:
    /// The two share a throttle of one request in 0.1 s, unless forced; one that is held back still gives true.
    static bool MoveTo(Vector3 curPos, Vector3 moveToPos, bool forceSendProtocol = false, float _time = 0);
    static bool SkillMoveTo(Vector3 curPos, Vector3 moveToPos, bool forceSendProtocol = false);
    /// Never held back.
    static bool StopMove(Vector3 curPos);
    static bool StopSkillMove(Vector3 curPos);
    static void SendFlyAnim(Vector3 curPos, int32_t flyPath, int32_t flyTime);

    static void RequestNpcData(uint32_t id);
    static void RequestNpcFeature(uint32_t id);

    /// At a point in server units.
    static void CastSkill(int32_t skillID, int32_t posX, int32_t posY);
    static void CastSkill(int32_t skillID, uint32_t npcID);
    static void SendClientCmdRevive(uint8_t reviveType);
    static void SwitchFightMode(FightModeType mode);

    static void ApplyItemRide(emRIDEMODE rideMode);
    static void UseItem(const ItemPos& pos, uint32_t target = 0, uint8_t useCnt = 1);
    /// Hands items, by their ids, to the server script that asked for them.
    static void GiveItem(const List<uint32_t>& items);
    static void SendDoRecipe(uint16_t recipeId, uint16_t nNum);
    static void RoomSize(int32_t nRoom, int32_t nExtendType);

    static void PlayerProfile(std::string_view szName);
    static void RequestRoleData();
    static void SendQuitGame();
    static void SyncTaskValueToServer(uint32_t taskId, int32_t taskValue);
};
