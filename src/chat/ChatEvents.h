#pragma once

#include "core/EventName.h"

/// Chat, voice, red packets and music. A remark gives the arguments with which compiled code uses the event; one
/// without is used with none, or only by scripts.
namespace REFLECTED MessengerKeyDefine {

EVENT(Key_NewChatMsg);
EVENT(Key_NewHistoryInput);
EVENT(Key_MsgSendChatLog);     // std::string, int32_t
EVENT(Key_UpdateChatChannel);  // int32_t, std::string
// ChatInfo, ChatChannelInfo, bool: the record just filed, for the windows that show it, with its channel's description
// (none for a channel that the list does not describe) and whether the player shows that channel on the main screen.
EVENT(Key_NewChatInfo);
EVENT(Key_UpdateChatChannelCdTime);  // int32_t
EVENT(Key_ChangeChatChannel);
EVENT(Key_AddChatLink);                                                   // ChatInputLinkInfo
inline constexpr Symbol Key_AddChatHistoryInput = "Key_AddHistoryInput";  // ChatInputHistory
EVENT(Key_HideQuickChat);                                                 // bool
EVENT(Key_HideMainChat);                                                  // bool
EVENT(Key_HideChatLink);                                                  // bool
EVENT(Key_ShowChatSpeaker);                                               // bool
EVENT(Key_PrivateChatNumChange);
EVENT(Key_SetOnlyShowLastChat);  // bool
EVENT(Key_OnQuickChatClick);
EVENT(Key_OnSelectChannel);  // int32_t
EVENT(Key_ShowIMTips);       // bool

EVENT(Key_JoinVoiceChannel);  // int32_t
EVENT(Key_RefreshMicrophoneState);
EVENT(Key_RefreshVoiceSpeakerState);
EVENT(Key_RefreshAnchorInfo);
EVENT(Key_RefreshAnchorGiftRank);
EVENT(Key_NoticeOtherMicState);  // std::string, bool
EVENT(Key_OpenVoiceSet);
EVENT(Key_GetIMUserInfo);  // std::string

EVENT(Key_RedPacketRecordArrived);  // RedPacketMgr.RedPacketData
EVENT(Key_NewRedPacketArrived);
EVENT(Key_RefreshPacketList);
EVENT(Key_RedPacketTips);
EVENT(Key_RedPacketGotInfo);

EVENT(Key_MusicSearchResult);
EVENT(Key_MusicPlayListUpdated);
EVENT(Key_VoiceMusicPlayEnd);
EVENT(Key_VoiceMusicPlayFailed);
EVENT(Key_VoiceMusicPlayState);  // int32_t
EVENT(Key_SendAnchorChat);       // std::string, int32_t

}  // namespace REFLECTED MessengerKeyDefine
