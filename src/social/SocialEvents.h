/*
 * Gives compiled code and scripts one shared set of keys for the social events sent through
 * Messenger. A sender such as RelationsManager broadcasts under a key with fixed argument types,
 * and a listener has to register for the same key and the same types, so changing a payload means
 * changing both sides and the remark here. The longhand constants are those whose text differs
 * from their C++ name; the others give just the name to EVENT.
 */
#pragma once

#include "core/EventName.h"

/// Relations, mail, couples, weddings, the team and the family. A remark gives the arguments with which compiled code
/// uses the event; one without is used with none, or only by scripts.
namespace REFLECTED MessengerKeyDefine {

// The text ends in RequestAddFriend, not in the constant's name, so code that uses the text must
// spell it that way. RelationsManager sends true for each friend request it takes in, repeated
// ones included.
inline constexpr Symbol RelationNotify = "RelationMessages.RequestAddFriend";  // bool
// The number is the relation type, not a role. It is sent after the entry has left the store, so a
// listener can no longer look up who was removed.
inline constexpr Symbol DelRelation = "RelationMessages.DelRelation";          // int32_t
// Carries the relation type, once for each sync message and not once for each entry; listeners
// read the entries from the store.
inline constexpr Symbol AddRelation = "RelationMessages.AddRelation";          // int32_t
// RelationsManager sends it with the friend type after a batch of friend details has been written.
inline constexpr Symbol UpdateRelation = "RelationMessages.UpdateRelation";    // int32_t
// The record lies in the table under "msg". A failed search raises the event as well, so check
// isSucceed before the result.
EVENT(FindFriendResult);                                                       // LuaTable
// Same table form as FindFriendResult; the list under "msg" may be empty.
EVENT(FriendRecommends);                                                       // LuaTable
// Holds the online state and a flag but no name or role, so a listener that must know who it was
// has to read the relation store.
inline constexpr Symbol NotifyOnline = "RelationMessages.NotifyOnline";        // KRELATION_PROTO_S2C_NOTIFYONLINE
// For this and the four constants after it the text is the C++ name with "RelationMessages."
// before it.
inline constexpr Symbol NoneFriendApplications = "RelationMessages.NoneFriendApplications";
inline constexpr Symbol NotifyChatTips = "RelationMessages.NotifyChatTips";
inline constexpr Symbol UpdateRecentContacts = "RelationMessages.UpdateRecentContacts";
inline constexpr Symbol PrivateChatNumChange = "RelationMessages.PrivateChatNumChange";
inline constexpr Symbol NewRelation = "RelationMessages.NewRelation";

EVENT(SyncMailList);
EVENT(SyncMail);  // int32_t
EVENT(CheckNewMail);
EVENT(SyncNewMailText);
EVENT(SyncPullDown);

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

EVENT(Key_Msg_NotifyUIClosedByTrack);  // std::string
EVENT(Key_ActiveNotice);               // bool

EVENT(Key_UpdateTeammateInfo);
// Carries a number, unlike Key_UpdateTeammateInfo above, so one listener signature cannot serve
// both.
EVENT(Key_UpdateTeammateMiniInfo);  // int32_t
EVENT(Key_UpdateTeamSearch);        // int32_t
EVENT(Key_UpdateSearchPlayer);
EVENT(Key_NewTeammateApplyInfo);
EVENT(Key_OnTeamStateChange);
EVENT(Key_OnTeamCreatedSuccess);
EVENT(Key_UpdateTeamTargetInfo);
EVENT(Key_RefreshTeamVoteInfo);
EVENT(Key_SyncTeammateInfo);  // int32_t

EVENT(Key_DoBlackList);

EVENT(ProfileMsg_UpdateCustomTitle);

EVENT(Key_CoupleRingNoticeTips);
EVENT(Key_WeddingAppointmentState);
EVENT(Key_RefreshWeddingMainTips);
EVENT(Key_RefreshWeddingCandyPurchaseInfo);
EVENT(Key_NoticeWeddingStart);

EVENT(FamilyMsg_NewFamily);
EVENT(FamilyMsg_RefreshMainPage);
EVENT(FamilyMsg_NotifyInvited);      // int32_t
EVENT(FamilyMsg_NotifyApplication);  // int32_t
EVENT(FamilyMsg_ShowFamilyList);
EVENT(FamilyMsg_ShowApplications);  // list of FamilyApplicationData
EVENT(Key_MsgSelectItem);           // MSG_SelectItem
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
// Carries the whole map, where FamilyMag_UpdateCultivateSkillItem carries a single
// FamilyMilitarySkillData.
EVENT(FamilyMsg_ShowCultivateInfo);  // map from int to FamilyMilitarySkillData
EVENT(FamilyMsg_CultivateSucc);
// The prefix is FamilyMag_, so a search for FamilyMsg_ passes over this event.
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
// Written longhand because the text says DissmissGroupMember where the constant says
// ExpelGroupMember. Uses by text and uses by constant must both be looked for before either is
// changed.
inline constexpr Symbol FamilyMsg_MsgBox_ExpelGroupMember = "FamilyMsg_MsgBox_DissmissGroupMember";  // bool
EVENT(FamilyMsg_MsgBox_DissmissViceCaptain);                                                         // bool
EVENT(FamilyMsg_ApplyDonateRecord);
EVENT(FamilyMsg_ApplyFamilyExChange);
EVENT(FamilyMsg_ApplyFamilyDonate);
EVENT(FamilyMsg_ApplyFamilyClear);
EVENT(TongMemberListAll);       // int32_t, the selected row of the member list
// Two arguments, in this order; a listener that takes only one of them, or takes them the other
// way round, has a different signature.
EVENT(UITEmailItemSelectItem);  // bool, int32_t

EVENT(Key_FamilyBossUIOpen);
// The boss window events look alike but differ in payload: this one and Key_FamilyBossUI carry
// FamBossData, while One and Two each carry a rank type of their own.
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
// Passes the Npc itself and not an id, so a listener need not look it up.
EVENT(Key_FamilyTitleChange);     // Npc

}  // namespace REFLECTED MessengerKeyDefine
