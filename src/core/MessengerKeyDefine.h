#pragma once

#include "base/Marks.h"
#include "base/Symbol.h"

/// The names of the events on the bus. A remark gives the arguments with which compiled code uses the event;
/// one without is used with none, or only by scripts.
namespace REFLECTED MessengerKeyDefine {

#define EVENT(name) inline constexpr Symbol name = #name

// Application flow
EVENT(Key_ConfigLoadFinish);
EVENT(Key_LevelLoadState);  // std::string, eLevelLoadState
EVENT(Key_UIOpened);        // std::string
EVENT(Key_UIClosed);        // std::string
EVENT(Key_CloseAllUI);
EVENT(Key_OpenUITab);  // std::string
EVENT(Key_OpenUI);     // std::string
EVENT(Key_CloseUI);    // UIBase
EVENT(Key_Logout);
EVENT(Key_PlayerLoginEnd);
EVENT(Key_SetPlayerLoginEndState);  // bool
EVENT(Key_AccountLoginResult);
EVENT(Key_AuthSuccess);
EVENT(Key_RefreshToken);
EVENT(Key_PlayerCreateRole);  // CreateRoleResponse
EVENT(Key_NetDisconnect);
EVENT(Key_NetConnect);  // ConnectEndEventArgs
EVENT(Key_ExchangeServer);
EVENT(Key_ExchangeServerOver);
EVENT(Key_MsgBoxDisconnect);
EVENT(Key_MsgBoxReconnect);
EVENT(Key_SdkLoginSucc);
EVENT(Key_GetSvrLstState);  // bool
EVENT(Key_BackToSelectSever);
EVENT(Key_ChooseRoleState);        // std::string
EVENT(Key_HideMainUI);             // bool
EVENT(Key_OpenSystem);             // int32_t
EVENT(Key_CloseSystem);            // int32_t
EVENT(Key_TargetReward);           // int32_t
EVENT(Key_MainSystemTipChange);    // std::string, bool
EVENT(Key_CustomSystemTipChange);  // std::string, bool
EVENT(Key_SetMainSystemTipState);  // std::string, bool
EVENT(Key_SetMainSystemState);     // std::string, bool

// The own player
EVENT(Key_OnSyncCurPlayer);
EVENT(Key_TaskValueChange);
EVENT(Key_PlayerChangeCurMap);  // int32_t, int32_t, int32_t
EVENT(Key_PlayerChangePos);
EVENT(Key_PlayerServerIdChange);
EVENT(Key_PlayerShowCampChange);  // Npc
EVENT(Key_PlayerDeadChange);
EVENT(Key_PlayerLifeChange);
EVENT(Key_PlayerStaminaChange);
EVENT(Key_PlayerManaChange);
EVENT(Key_PlayerLevelUp);
EVENT(Key_PlayerBaseInfoReset);
EVENT(Key_BattlePointChange);  // int32_t
EVENT(Key_VIPExpChange);       // int32_t
EVENT(Key_VIPLevelChange);     // int32_t
EVENT(Key_RideHorseSucess);
EVENT(Key_StopMainPlayerAI);  // bool
EVENT(Key_MainPlayerMove);
EVENT(Key_MainPlayerUseSkill);
EVENT(Key_StartDngTask);

// Items, item tips and the old-server notice
EVENT(Key_AddItem);                // Item
EVENT(Key_YouChooseTheOldServer);  // bool
EVENT(Key_SyncItem);               // Item
EVENT(Key_SyncItemCount);          // Item
EVENT(Key_RemoveItem);             // ITEM_ROOM, Item
EVENT(Key_SwitchItem);             // ItemPos, ItemPos
EVENT(Key_ShowItemTipsById);       // uint32_t, UIBase
EVENT(Key_ShowItemTipsByItem);     // Item, UIBase

// Cooldown types and dialogs
EVENT(Key_CDTypeTimeBegin);       // int32_t
EVENT(Key_CDTypeTimeOver);        // int32_t
EVENT(Key_AddDialogData);         // DialogData
EVENT(Key_GetDialogAudioLength);  // float
EVENT(Key_DisplayDialogUI);       // bool
EVENT(Key_CloseDialogUI);

// Message boxes, screen tips, floating texts and marquee
EVENT(Key_NewMsgBoxInfo);         // MsgBoxInfo
EVENT(Key_RemoveMsgBoxInfo);      // std::string
EVENT(Key_NewSpecialMsgBoxInfo);  // SpecialMsgBoxInfo
EVENT(Key_JumpwordNpc_state);     // Npc, NPC_STATE
EVENT(Key_JumpwordFlyChar);       // Vector3, KNPC_SYNC_FLYCHAR
EVENT(Key_PushScreenTips);        // std::string
EVENT(Key_PushFlyThreeTips);
EVENT(Key_PushConnectTips);         // std::string
EVENT(Key_PushScreenTipsWithItem);  // std::string, uint32_t
EVENT(Key_AddHorseMsg);             // HorseMsg
EVENT(Key_OpenSkillTips);
EVENT(Key_NewItemTipInfo);  // ItemTipInfo
EVENT(Key_BarrageMsg);      // std::string
EVENT(Key_PushTaskTips);    // std::string

// Chat
EVENT(Key_NewChatMsg);
EVENT(Key_NewHistoryInput);
EVENT(Key_MsgSendChatLog);           // std::string, int32_t
EVENT(Key_UpdateChatChannel);        // int32_t, std::string
EVENT(Key_NewChatInfo);              // ChatInfo: the record just filed, for the windows that show it
EVENT(Key_UpdateChatChannelCdTime);  // int32_t
EVENT(Key_ChangeChatChannel);
EVENT(Key_AddChatLink);                                                   // ChatInputLinkInfo
inline constexpr Symbol Key_AddChatHistoryInput = "Key_AddHistoryInput";  // ChatInputHistory
EVENT(Key_HideQuickChat);                                                 // bool
EVENT(Key_HideMainChat);                                                  // bool
EVENT(Key_HideChatLink);                                                  // bool
EVENT(BZShowGoCamp);         // std::string: a link leads into another camp, which the player must first travel to
EVENT(Key_ShowChatSpeaker);  // bool
EVENT(Key_PrivateChatNumChange);
EVENT(Key_SetOnlyShowLastChat);  // bool
EVENT(Key_OnQuickChatClick);
EVENT(Key_OnSelectChannel);  // int32_t
EVENT(Key_ShowIMTips);       // bool

// Voice and instant messages
EVENT(Key_JoinVoiceChannel);  // int32_t
EVENT(Key_RefreshMicrophoneState);
EVENT(Key_RefreshVoiceSpeakerState);
EVENT(Key_RefreshAnchorInfo);
EVENT(Key_RefreshAnchorGiftRank);
EVENT(Key_NoticeOtherMicState);  // std::string, bool
EVENT(Key_OpenVoiceSet);
EVENT(Key_GetIMUserInfo);  // std::string

// Entities, scene and tasks
EVENT(Key_AddNpc);                 // Npc
EVENT(Key_SyncNpc);                // Npc
EVENT(Key_SyncPlayer);             // Npc
EVENT(Key_RemoveNpc);              // Npc
EVENT(Key_SwitchMainTaskAndTeam);  // int32_t
EVENT(MainTaskTeamSetShowType);    // int32_t: the page that the task and team panel shows next
EVENT(Key_SetSceneChangedShowType);
EVENT(Key_TaskRefresh);    // int32_t, int32_t, int32_t
EVENT(Key_StartAutoTask);  // AutoTaskInfo
EVENT(Key_StopAutoTask);
EVENT(Key_TaskStepChange);  // int32_t, int32_t
EVENT(Key_CdProgressTip);
EVENT(Key_SetNPCTarget);

// Titles, skills and skill cooldowns
EVENT(Key_UpdateHUDTitle);
EVENT(Key_RefreshSklLvInfo);  // int32_t
EVENT(Key_OnSkillChange);
EVENT(Key_LateSkillChange);
EVENT(Key_ChangeSkillLv);  // int32_t, int32_t
EVENT(Key_RemainFightSkillPoint);
EVENT(Key_SetSpinWithMoutTarget);
EVENT(Key_UpdatePlayerSkillSetting);
EVENT(Key_SkillCommonCD);       // float
EVENT(Key_SklCooldown);         // int32_t, int32_t
EVENT(Key_SklCooldownDec);      // int32_t, int32_t
EVENT(Key_SklCooldownskillfx);  // int32_t

// Head portraits, bosses, fight switch, money, functions, experience and titles
EVENT(Key_QueryHeadPortraitData);  // std::string, eHeadPortraitOpt
EVENT(Key_HeadPortraitAuditStateChange);
EVENT(Key_HeavenBossApplyInfo);
EVENT(Key_AutoTweenTips);  // std::string
EVENT(Key_SwitchFight);
EVENT(Key_SwitchFightUI);       // bool
EVENT(Key_PlayerMoneyChange);   // eCurrencyType
EVENT(Key_OnECNumChange);       // int32_t, int32_t, int32_t
EVENT(Key_NoticeSwitchFunc);    // bool
EVENT(Key_UIMainRBFuncSwitch);  // bool
EVENT(Key_ShowTopRightFunc);
EVENT(Key_PlayerExpChange);       // int64_t, int32_t
EVENT(Key_RideExpChange);         // int64_t, int32_t
EVENT(Key_PlayerABTitleChange);   // int32_t
EVENT(Key_PlayerHudTitleChange);  // Npc
EVENT(Key_UIMainBatchUse);

// Relations and the scene-loaded notice
inline constexpr Symbol RelationNotify = "RelationMessages.RequestAddFriend";  // bool
inline constexpr Symbol DelRelation = "RelationMessages.DelRelation";          // int32_t
EVENT(Key_OnSceneLoaded);
inline constexpr Symbol AddRelation = "RelationMessages.AddRelation";        // int32_t
inline constexpr Symbol UpdateRelation = "RelationMessages.UpdateRelation";  // int32_t
EVENT(FindFriendResult);                                                     // LuaTable
EVENT(FriendRecommends);                                                     // LuaTable
inline constexpr Symbol NotifyOnline = "RelationMessages.NotifyOnline";      // KRELATION_PROTO_S2C_NOTIFYONLINE
inline constexpr Symbol NoneFriendApplications = "RelationMessages.NoneFriendApplications";
inline constexpr Symbol NotifyChatTips = "RelationMessages.NotifyChatTips";
inline constexpr Symbol UpdateRecentContacts = "RelationMessages.UpdateRecentContacts";
inline constexpr Symbol PrivateChatNumChange = "RelationMessages.PrivateChatNumChange";
inline constexpr Symbol NewRelation = "RelationMessages.NewRelation";

// Mail
EVENT(SyncMailList);
EVENT(SyncMail);  // int32_t
EVENT(CheckNewMail);
EVENT(SyncNewMailText);
EVENT(SyncPullDown);

// Couple
EVENT(Key_CoupleGift_GetInfo);
EVENT(Key_CoupleGift_BuyCallBack);
EVENT(Key_CoupleGift_GetRewardCallBack);
EVENT(Key_CoupleSendGiftCallBack);
EVENT(Key_CoupleTreeCostInfo);
EVENT(Key_CoupleGetFruitInfo);
EVENT(Key_CoupleGetFruitCallBack);
EVENT(Key_CoupleCreateFruitCallBack);
EVENT(Key_CoupleTreeLevelUpCallBack);
EVENT(Key_CoupleFruitTimePass);

// Cards and other notices
EVENT(Key_CardImgLoadOver);
EVENT(Key_CardTips);
EVENT(Key_CardDataUpdate);             // int32_t
EVENT(Key_CardActive);                 // int32_t
EVENT(Key_CardLevelUp);                // int32_t
EVENT(Key_Msg_NotifyUIClosedByTrack);  // std::string
EVENT(Key_RefreshFightMode);
EVENT(Key_ActiveNotice);   // bool
EVENT(Key_MsgSelectItem);  // MSG_SelectItem
EVENT(Key_MSG_NpcCreated);
EVENT(Key_ProduceResult);

// Wardrobe, make-up, equipment, achievements and activities
EVENT(Key_WardrobeActive);        // int32_t, int32_t
EVENT(Key_WardrobeUnActive);      // int32_t, int32_t
EVENT(Key_WardrobeEquip);         // int32_t
EVENT(Key_WardrobeUnequip);       // int32_t
EVENT(Key_WardrobeContinueTime);  // int32_t
EVENT(Key_WardrobeSetLevel);      // int32_t, int32_t
EVENT(Key_WardrobeLevelChange);
EVENT(Key_SystemTabTips);  // std::string, bool
EVENT(Key_PlayerMkpChange);
EVENT(Key_UpdateSuitRuneAttrib);
EVENT(Key_EquipDevelop);  // int32_t, int32_t
EVENT(GemOption);         // int32_t, the gem action
EVENT(Key_EquipItemGC);
EVENT(Key_EquipDevelopTips);
EVENT(Key_UIAchieve_getReward);
EVENT(Key_Msg_ActivityNotice);  // bool
EVENT(Key_ActListUpdate);
EVENT(SetActivityRedNootice);     // int32_t, bool
EVENT(Key_EnterActiveEvent);      // ActivityInfo
EVENT(Key_GemQuickUpgradePrice);  // ItemIndex

// Team and shared mount
EVENT(Key_UpdateTeammateInfo);
EVENT(Key_UpdateTeammateMiniInfo);  // int32_t
EVENT(Key_UpdateTeamSearch);        // int32_t
EVENT(Key_UpdateSearchPlayer);
EVENT(Key_NewTeammateApplyInfo);
EVENT(Key_OnTeamStateChange);
EVENT(Key_OnTeamCreatedSuccess);
EVENT(Key_UpdateTeamTargetInfo);
EVENT(Key_RefreshTeamVoteInfo);
EVENT(Key_SyncTeammateInfo);  // int32_t
EVENT(Key_MutiPlayerMountStateChange);
EVENT(StopAutoPath);

// Item shop and blacklist
EVENT(Key_IBShop_SYNWARELIST);  // KPROTO_IBSHOP_S2C_SYNWARELIST
EVENT(Key_IBShop_BUYSUCCESS);
EVENT(IBShopMsg_GetWareItemData);
EVENT(IBShopMsg_OnServerWareData);
EVENT(IBShopMsg_OnGetServerWareData);
EVENT(Key_DoBlackList);

// Pets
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

// Selections, titles, card shop, world bosses, bag and depot, newbie guide
EVENT(Key_OpenPropSel);    // PropSelectionInfo
EVENT(Key_TaskPropSel);    // List<uint32_t>
EVENT(Key_UpdateABTitle);  // Npc
EVENT(Key_UIPropertyPanelUpdata);
EVENT(Key_NPCBloodChange);
EVENT(Key_CardShopDataRefresh);       // int32_t
EVENT(Key_CardS2cApplyOpenOfficial);  // int32_t
EVENT(Key_CardOfficialUnloadCard);    // int32_t
EVENT(Key_CardS2cApplySeekOfficial);
EVENT(Key_CardS2cApplyOfficialLoadCard);  // int32_t
EVENT(Key_GetWorldBossStateInfo);
EVENT(Key_GetSmallWorldBossStateInfo);
EVENT(Key_GetHomeWorldBossGlbStateInfo);
EVENT(Key_GetHomeWorldBossStateInfo);
EVENT(Key_UpdateBag);
EVENT(Key_UpdateDepot);
EVENT(Key_CheckBagIsFilled);
EVENT(Key_EquipBreakUpResult);  // int32_t
EVENT(Key_NewbieGuideKeyWord);  // std::string
EVENT(Key_FinishNewbieGuide);
EVENT(Key_ActivateNewbieGuide);
EVENT(Key_NewbieGuideStepOver);
EVENT(Key_RefreshNewbieGuideContent);  // NewbieGuideContent
EVENT(Key_NewbieGuideAddItem);         // Item
EVENT(Key_CheckBySysNameOpen);         // std::string
EVENT(Key_EquipInheritOpt);

// Profile, red packets, scene objects and drops, bosses, cut scenes, camera and HUD
EVENT(ProfileMsg_UpdateCustomTitle);
EVENT(ProfileMsg_GetProfileInfo);   // LuaTable
EVENT(Key_RedPacketRecordArrived);  // RedPacketMgr.RedPacketData
EVENT(Key_NewRedPacketArrived);
EVENT(Key_RefreshPacketList);
EVENT(Key_RedPacketTips);
EVENT(Key_RedPacketGotInfo);
EVENT(Key_AddObj);              // int32_t
EVENT(Key_RemoveObj);           // int32_t, Transform
EVENT(Key_AddDropItemName);     // Transform
EVENT(Key_RemoveDropItemName);  // Transform
EVENT(Key_ShowleftTopShrink);   // bool
EVENT(Key_PlayerFightModeType);
EVENT(Key_RefreshBossDamageRankUI);  // bool
EVENT(Key_NpcFightModeChange);       // Npc
EVENT(Key_GetWorldBossDamageList);   // Object
EVENT(RankMenuItemOnClick);          // RankMenuTemplate
EVENT(RankFirstEnter);               // RankMenuTemplate
EVENT(RankSELECT_MENU);              // RankMenuTemplate
EVENT(Key_BuyTimes);
EVENT(Key_ContinueTreasure);
EVENT(Key_CutScenePlay);  // bool
EVENT(Key_DoCloseCutSceneUI);
EVENT(Key_CameraModeChange);     // int32_t
EVENT(Key_HideMainRightBottom);  // bool
EVENT(Key_HudTitleImgLoadOver);
EVENT(Key_UIAchieveComplete);

// Exchange market and guessing game
EVENT(Key_ExchangeQuerySelfCommodities);
EVENT(Key_ExchangeQueryPublishCommodityInfo);
EVENT(Key_ExchangeQuerySelfFavorite);  // int32_t
EVENT(Key_ExchangeQueryCommodities);   // int32_t
EVENT(Key_ExchangeQueryCommodity);     // eCommodityStatus
EVENT(Key_ExchangeFavoriteOperation);  // int32_t
EVENT(Key_ExchangePublishCommodity);
EVENT(Key_ExchangeRevokeCommodity);  // bool
EVENT(Key_ExchangeBuyCommodity);     // int32_t, bool
EVENT(Key_ExchangeCallBuyTips);
EVENT(Key_ExchangeQuerySelfTransactions);
EVENT(Key_ExchangeUpdateSearchHistoryList);
EVENT(Key_ChamberPriceChange);
EVENT(Key_ChamberBuyResult);   // int32_t commodity, int32_t result
EVENT(Key_ChamberSellResult);  // int32_t commodity, int32_t result
EVENT(Key_MoneyExchangeSuccess);
EVENT(Key_ECNumNotEnough);
EVENT(Key_GameGuessInfo);
EVENT(Key_GameGuessAnswer);  // int32_t, int32_t
EVENT(Key_GameGuessRankInfo);
EVENT(Key_GameGuessBoxAward);

// Level, welfare, auction, wedding, territory, server list, carnival, anger transformation, camp
EVENT(Key_PlayerUpdateLevel);  // int32_t
EVENT(Key_RefreshWealList);    // std::string
EVENT(Key_CoupleRingNoticeTips);
EVENT(Key_AuctionNewGoodNotify);
EVENT(Key_AuctionGroupRedTip);
EVENT(Key_AuctionGoodList);  // int32_t, int32_t
EVENT(Key_SailingOptMessage);
EVENT(Key_AuctionCompeteResult);  // std::string
EVENT(Key_AuctionOneTimeResult);  // std::string
EVENT(Key_WeddingAppointmentState);
EVENT(Key_RefreshWeddingMainTips);
EVENT(Key_RefreshWeddingCandyPurchaseInfo);
EVENT(Key_NoticeWeddingStart);
EVENT(Key_TransmitTip);  // LuaTable
EVENT(Key_NobilityUpgrade);
EVENT(Key_SkytowerGetReward);
EVENT(Key_GetuiBossDamageRankInLua);  // LuaTable
EVENT(Key_UpdateTaskProgress);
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
EVENT(Key_GetServerList);
EVENT(Key_RightTopOpenSysTips);
EVENT(Key_NpcChat);  // Npc, std::string
EVENT(Key_SyncPlayerEnd);
EVENT(Key_CarnivalTaskProgessChanged);
EVENT(Key_CarnivalMainRedTips);
EVENT(Key_NewbieGuideShowTopRightFunc);  // bool
EVENT(Key_GameQuilityChange);
EVENT(Key_RefreshAngerTransformTips);
EVENT(Key_AngerTransformUpgradeNotice);  // int32_t, int32_t
EVENT(Key_NewAngerTransformFight);
EVENT(Key_ShowCampViewInfo);  // LuaTable

// Sub-packages, guide events, reconnection, riding, queue, scene, towers, music, state change, frame rate, loading
// screen, tasks
EVENT(Key_SubPackageDownloadBegin);
EVENT(Key_SubPackageDownloadOver);
EVENT(Key_SubPackageVerifyOver);
EVENT(Key_AssetPackDownloadStart);
EVENT(Key_AssetPackSizeReady);
EVENT(Key_AssetPackDownloadStatusChange);
EVENT(Key_AssetPackDownloadEnd);
EVENT(Key_UnloadAssetBundle);
EVENT(Key_HideNationActDes);
EVENT(Key_GuidEventBegin);        // int32_t
EVENT(Key_GuidEventEnd);          // int32_t
EVENT(Key_NoticeReconnectState);  // bool
EVENT(Key_RefreshRideWashData);
EVENT(Key_ShakeCameraOver);
EVENT(Key_AutoTaskValueChange);
EVENT(Key_CardS2cApplyOfficialAccept);
EVENT(Key_ShowEnterGameQueue);
EVENT(Key_CancelEnterGame);
EVENT(Key_SceneObjLoad);         // std::string, std::string
EVENT(Key_MapChangeMsg);         // std::string
EVENT(Key_WarAreaStateChange);   // int32_t
EVENT(Key_SafeAreaStateChange);  // int32_t
EVENT(Key_GoldSilverTowerApplyAwardId);
EVENT(Key_GoldSilverTowerRecordList);  // LuaTable
EVENT(Key_GoldSilverTowerNoticePrize);
EVENT(Key_MusicSearchResult);
EVENT(Key_MusicPlayListUpdated);
EVENT(Key_VoiceMusicPlayEnd);
EVENT(Key_VoiceMusicPlayFailed);
EVENT(Key_VoiceMusicPlayState);  // int32_t
EVENT(Key_SyncPlayerSelf);
EVENT(Key_PlayerCampPosChange);
EVENT(Key_TargetTallkNpcIDChanged);
EVENT(Key_isShowFriendBloodChanged);
EVENT(Key_ShowMsgBoxTipsEx);  // LuaTable
EVENT(Key_RideEquipRefineRet);
EVENT(Key_RideEquipRefineSaveRet);
EVENT(Key_RideEquipSoulBindWearRet);    // int32_t
EVENT(Key_RideEquipSoulBindActiveRet);  // int32_t
EVENT(Key_RideEquipSoulBindUplevelRet);
EVENT(Key_ActorFly);                   // bool
EVENT(Key_PlayerWardrobeHideChanged);  // int32_t, bool
EVENT(Key_StateChange);                // std::string
EVENT(Key_TaskVipTipsCheck);           // int32_t
EVENT(Key_SendAnchorChat);             // std::string, int32_t
EVENT(Key_SetTempFrameRate);           // int32_t
EVENT(Key_SetFrameRate);               // int32_t
EVENT(Key_LoadingProgress);            // int32_t
EVENT(Key_LoadingFakeProgress);        // int32_t, int32_t
EVENT(Key_LoadingState);               // bool
EVENT(Key_LoadingTips);                // std::string
EVENT(Key_BoxTipsIconSet);             // std::string
EVENT(Key_RefreshMainTaskItemTips);    // int32_t
EVENT(Key_OnClickTaskListItem);        // int32_t: a task of the task list window was chosen
EVENT(Key_NewTask);                    // int32_t
EVENT(Key_RefreshTarckTask);
/// A window has closed; raised by the scripts.
EVENT(UIClose);                       // std::string
EVENT(Key_MutiPlayerMountInviteAdd);  // std::string, int32_t
EVENT(Key_ChangeNationalWarModel);    // bool
/// The scripts have the national war's boss lives.
EVENT(Key_NationalWarApplyWarBattleInfo);
EVENT(Key_SwornDataChange);

// Family
EVENT(FamilyMsg_NewFamily);
EVENT(FamilyMsg_RefreshMainPage);
EVENT(FamilyMsg_NotifyInvited);      // int32_t
EVENT(FamilyMsg_NotifyApplication);  // int32_t
EVENT(FamilyMsg_ShowFamilyList);
EVENT(FamilyMsg_ShowApplications);  // list of FamilyApplicationData
EVENT(FamilyMsg_ShowInvitedList);
EVENT(FamilyMsg_PublishAnnounce);
EVENT(FamilyAnnounceSuccess);
EVENT(FamilyMsg_ShowHistory);  // std::string
EVENT(FamilyMsg_RemoveMember);
EVENT(FamilyMsg_FamilyDataChange);
EVENT(FamilyMsg_MoveFamilyCaptain);
EVENT(FamilyMsg_ExpelGroupMember);
EVENT(FamilyMsg_OpenChangeGroupNameTips);
EVENT(FamilyMsg_OpenChangeSuffixTips);  // Transform
EVENT(FamilyMsg_AcceptAllApplication);
EVENT(FamilyMsg_RefuseAllApplication);
EVENT(FamilyMsg_SendFamilyMail);
EVENT(FamilyMsg_ShowDonateInfo);
EVENT(FamilyMsg_Donate);
EVENT(FamilyMsg_NotifyDonateCount);  // int32_t
EVENT(FamilyMsg_QuitFamily);
EVENT(FamilyMsg_ShowLordInfo);  // FamilyBattleLordInfo
EVENT(FamilyMsg_BuildSuccess);
EVENT(FamilyMsg_ShowCultivateInfo);  // map from int to FamilyMilitarySkillData
EVENT(FamilyMsg_CultivateSucc);
EVENT(FamilyMag_UpdateCultivateSkillItem);  // FamilyMilitarySkillData
EVENT(FamilyMsg_CultivateNotice);
EVENT(FamilyMsg_OpenSinglePage);   // std::string
EVENT(FamilyMsg_EditGroupMember);  // bool
EVENT(FamilyMsg_UpgradeBuildNotice);
EVENT(FamilyMsg_ShowFamilyBattleCity);
EVENT(FamilyMsg_FamilyCompeteResult);  // int32_t
EVENT(FamilyMsg_FamilyBattleActivityTime);
EVENT(FamilyMsg_FamilyBattleProgress);
EVENT(FamilyMsg_CanGetBankBouns);
EVENT(FamilyMsg_MsgBox_QuitFamily);
EVENT(FamilyMsg_MsgBox_DissloveFamily);
EVENT(FamilyMsg_MsgBox_DissmissGroupLeader);                                                         // bool
inline constexpr Symbol FamilyMsg_MsgBox_ExpelGroupMember = "FamilyMsg_MsgBox_DissmissGroupMember";  // bool
EVENT(FamilyMsg_MsgBox_DissmissViceCaptain);                                                         // bool
EVENT(FamilyMsg_ApplyDonateRecord);
EVENT(FamilyMsg_ApplyFamilyExChange);
EVENT(FamilyMsg_ApplyFamilyDonate);
EVENT(FamilyMsg_ApplyFamilyClear);
EVENT(TongMemberListAll);       // int32_t, the selected row of the member list
EVENT(UITEmailItemSelectItem);  // bool, int32_t

// Reconnection, family boss, bounty and party
EVENT(Key_PlayerReconnectSuccess);
EVENT(Key_FamilyBossUIOpen);
EVENT(Key_FamilyBossUIThree);  // FamBossData
EVENT(Key_FamilyBossUIClose);
EVENT(Key_FamilyBossUI);     // FamBossData
EVENT(Key_FamilyBossUIOne);  // Familyrank
EVENT(Key_FamilyBossUITwo);  // FamfamilyRank
EVENT(Key_FamilyBossUIMsg2);
EVENT(Key_FamilyBountySeekList);
EVENT(Key_FamilyBountyForHelp);
EVENT(Key_FamilyBountyTaskList);
EVENT(Key_FamilyBountyUpdateTask);   // int32_t
EVENT(Key_FamilyBountySeekSucceed);  // int32_t
EVENT(Key_FamilyBountyGetReward);
EVENT(Key_UIFamilyBoite);
EVENT(Key_ParamChange);
EVENT(Key_FamilyPartyDoDice);
EVENT(Key_UIFamilyReplyGroupInvite);
EVENT(Key_UIFamilyShowBankBonusInfo);
EVENT(Key_FamilyBountySurePost);  // bool
EVENT(Key_FamilyTitleChange);     // Npc

#undef EVENT

}  // namespace REFLECTED MessengerKeyDefine
