#pragma once

#include "core/EventName.h"

/// The entities of the world, the own player and scene objects. A remark gives the arguments with which compiled code
/// uses the event; one without is used with none, or only by scripts.
namespace REFLECTED MessengerKeyDefine {

EVENT(Key_OnSyncCurPlayer);
EVENT(Key_PlayerChangeCurMap);  // int32_t, int32_t, int32_t
EVENT(Key_PlayerChangePos);
EVENT(Key_PlayerServerIdChange);
EVENT(Key_PlayerShowCampChange);  // Npc
EVENT(Key_PlayerDeadChange);
EVENT(Key_PlayerLifeChange);
EVENT(Key_PlayerStaminaChange);
EVENT(Key_PlayerManaChange);
EVENT(Key_PlayerBaseInfoReset);
EVENT(Key_PlayerLevelUp);
EVENT(Key_BattlePointChange);  // int32_t
EVENT(Key_VIPExpChange);       // int32_t
EVENT(Key_VIPLevelChange);     // int32_t
EVENT(Key_RideHorseSucess);
EVENT(Key_StopMainPlayerAI);  // bool
EVENT(StopAutoPath);
EVENT(Key_MainPlayerMove);
EVENT(Key_MainPlayerUseSkill);

EVENT(Key_AddNpc);      // Npc
EVENT(Key_SyncNpc);     // Npc
EVENT(Key_SyncPlayer);  // Npc
EVENT(Key_RemoveNpc);   // Npc
EVENT(Key_SetNPCTarget);

EVENT(Key_PlayerExpChange);  // int64_t, int32_t
EVENT(Key_RideExpChange);    // int64_t, int32_t

EVENT(Key_RefreshFightMode);
EVENT(Key_MSG_NpcCreated);

EVENT(Key_UIPropertyPanelUpdata);
EVENT(Key_NPCBloodChange);

EVENT(Key_AddObj);              // int32_t
EVENT(Key_RemoveObj);           // int32_t, Transform
EVENT(Key_AddDropItemName);     // Transform
EVENT(Key_RemoveDropItemName);  // Transform
EVENT(Key_PlayerFightModeType);
EVENT(Key_NpcFightModeChange);  // Npc

EVENT(Key_PlayerUpdateLevel);  // int32_t
EVENT(Key_NpcChat);            // Npc, std::string
EVENT(Key_RefreshAngerTransformTips);
EVENT(Key_AngerTransformUpgradeNotice);  // int32_t, int32_t
EVENT(Key_NewAngerTransformFight);

EVENT(Key_SyncPlayerSelf);
EVENT(Key_TargetTallkNpcIDChanged);

EVENT(Key_JumpwordFlyChar);  // Vector3, KNPC_SYNC_FLYCHAR: a floating text of the server's at a place

// What the server says of the own player's office, titles, sworn brothers, profile, points, money and rooms, and the
// areas that its entity enters.
EVENT(Key_PlayerCampPosChange);
EVENT(Key_PlayerHudTitleChange);  // Npc
EVENT(Key_UpdateABTitle);         // Npc
EVENT(Key_SwornDataChange);
EVENT(ProfileMsg_GetProfileInfo);  // LuaTable

EVENT(Key_PlayerMkpChange);
EVENT(Key_RemainFightSkillPoint);
EVENT(Key_OnECNumChange);      // int32_t, int32_t, int32_t
EVENT(Key_PlayerMoneyChange);  // eCurrencyType
EVENT(Key_UpdateBag);
EVENT(Key_UpdateDepot);

EVENT(Key_MapChangeMsg);         // std::string
EVENT(Key_SafeAreaStateChange);  // int32_t
EVENT(Key_WarAreaStateChange);   // int32_t

}  // namespace REFLECTED MessengerKeyDefine
