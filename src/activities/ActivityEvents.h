#pragma once

#include "core/EventName.h"

/// Activities, pets, cards, titles, camps, bosses, ranks, achievements and mini-games. A remark gives the arguments
/// with which compiled code uses the event; one without is used with none, or only by scripts.
namespace REFLECTED MessengerKeyDefine {

EVENT(Key_UpdateHUDTitle);

EVENT(Key_HeavenBossApplyInfo);
EVENT(Key_PlayerABTitleChange);  // int32_t

EVENT(Key_CardImgLoadOver);
EVENT(Key_CardTips);
EVENT(Key_CardDataUpdate);  // int32_t
EVENT(Key_CardActive);      // int32_t
EVENT(Key_CardLevelUp);     // int32_t

EVENT(Key_UIAchieve_getReward);
EVENT(Key_Msg_ActivityNotice);  // bool
EVENT(Key_ActListUpdate);
EVENT(SetActivityRedNootice);  // int32_t, bool
EVENT(Key_EnterActiveEvent);   // ActivityInfo

EVENT(Pets_LotteryPetsShow);  // int32_t, List<int32_t>
EVENT(Key_GetOhterPlayerPetAllInfo);
EVENT(Key_CheckPetCurLife);  // bool
EVENT(Key_GetOnePetInfo);    // int32_t
EVENT(Key_GetPetBattleQueue);
EVENT(Key_PutPetInBattleQueue);  // int32_t
EVENT(Key_RemovePetFromBattleQueue);
EVENT(Key_ChangePetAIMode);
EVENT(Key_PetSetSommon);
EVENT(Key_PetSetAutoSommon);
EVENT(Key_AddPetExperence);  // int32_t, int32_t
EVENT(Key_AddPetPotency);
EVENT(Key_ResetPetPotency);
EVENT(Key_PetGetRefreshInfo);
EVENT(Key_PetDoRefresh);  // int32_t
EVENT(Key_PetSaveRefreshInfo);
EVENT(Key_PetGetSkillLearnInfo);
EVENT(Key_PetLearnSkill);
EVENT(Key_PetUseItem);   // int32_t
EVENT(Key_PetDead);      // int32_t
EVENT(Key_ChatPetTips);  // LuaTable
EVENT(Key_PetFlagWeaponUpgrade);
EVENT(Key_PetFlagActive);
EVENT(Key_PetFlagUnActive);
EVENT(Key_PetFlagUpGrade);
EVENT(Key_PetFlagCombine);
EVENT(Key_PetDelete);
EVENT(Key_PetBatchDelete);

EVENT(Key_CardShopDataRefresh);       // int32_t
EVENT(Key_CardS2cApplyOpenOfficial);  // int32_t
EVENT(Key_CardOfficialUnloadCard);    // int32_t
EVENT(Key_CardS2cApplySeekOfficial);
EVENT(Key_CardS2cApplyOfficialLoadCard);  // int32_t
EVENT(Key_GetWorldBossStateInfo);
EVENT(Key_GetSmallWorldBossStateInfo);
EVENT(Key_GetHomeWorldBossGlbStateInfo);
EVENT(Key_GetHomeWorldBossStateInfo);

EVENT(Key_RefreshBossDamageRankUI);  // bool
EVENT(RankMenuItemOnClick);          // RankMenuTemplate
EVENT(RankFirstEnter);               // RankMenuTemplate
EVENT(RankSELECT_MENU);              // RankMenuTemplate
EVENT(Key_BuyTimes);
EVENT(Key_ContinueTreasure);
EVENT(Key_HudTitleImgLoadOver);
EVENT(Key_UIAchieveComplete);

EVENT(Key_GameGuessInfo);
EVENT(Key_GameGuessAnswer);  // int32_t, int32_t
EVENT(Key_GameGuessRankInfo);
EVENT(Key_GameGuessBoxAward);

EVENT(Key_SailingOptMessage);
EVENT(Key_NobilityUpgrade);
EVENT(Key_SkytowerGetReward);
EVENT(Key_GetuiBossDamageRankInLua);  // LuaTable
EVENT(Key_TerritoryTax);
EVENT(Key_TerritoryBaseInfoRefresh);
EVENT(Key_TerritoryRefreshName);
EVENT(Key_TerritoryDispatch);
EVENT(Key_TerritoryLadyBuildingTips);
EVENT(Key_TerritoryLadyToggleTips);
EVENT(Key_TerritoryLadyGiftTips);
EVENT(Key_TerritoryLadyTaskBegin);
EVENT(Key_TerritoryLadySleep);
EVENT(Key_GetMaterialFBAddInfo);
EVENT(Key_CarnivalTaskProgessChanged);
EVENT(Key_CarnivalMainRedTips);
EVENT(Key_ShowCampViewInfo);  // LuaTable

EVENT(Key_HideNationActDes);
EVENT(Key_CardS2cApplyOfficialAccept);
EVENT(Key_GoldSilverTowerApplyAwardId);
EVENT(Key_GoldSilverTowerRecordList);  // LuaTable
EVENT(Key_GoldSilverTowerNoticePrize);

EVENT(Key_NewbieGuideShowTopRightFunc);  // bool

}  // namespace REFLECTED MessengerKeyDefine
