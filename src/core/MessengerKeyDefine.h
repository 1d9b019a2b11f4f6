#pragma once

#include "core/EventName.h"

/// The application's flow: configuration, scenes, windows, login and logout, connection, server switches, downloads,
/// settings, states and the loading screen. A remark gives the arguments with which compiled code uses the event; one
/// without is used with none, or only by scripts.
namespace REFLECTED MessengerKeyDefine {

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
EVENT(Key_SyncPlayerEnd);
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
EVENT(Key_ChooseRoleState);  // std::string

EVENT(Key_YouChooseTheOldServer);  // bool

EVENT(Key_GetServerList);
EVENT(Key_GameQuilityChange);

EVENT(Key_SubPackageDownloadBegin);
EVENT(Key_SubPackageDownloadOver);
EVENT(Key_SubPackageVerifyOver);
EVENT(Key_AssetPackDownloadStart);
EVENT(Key_AssetPackSizeReady);
EVENT(Key_AssetPackDownloadStatusChange);
EVENT(Key_AssetPackDownloadEnd);
EVENT(Key_UnloadAssetBundle);
EVENT(Key_NoticeReconnectState);  // bool
EVENT(Key_ShowEnterGameQueue);
EVENT(Key_CancelEnterGame);
EVENT(Key_isShowFriendBloodChanged);
EVENT(Key_StateChange);          // std::string
EVENT(Key_SetTempFrameRate);     // int32_t
EVENT(Key_SetFrameRate);         // int32_t
EVENT(Key_LoadingProgress);      // int32_t
EVENT(Key_LoadingFakeProgress);  // int32_t, int32_t
EVENT(Key_LoadingState);         // bool
EVENT(Key_LoadingTips);          // std::string
/// A window has closed; raised by the scripts.
EVENT(UIClose);  // std::string

EVENT(Key_PlayerReconnectSuccess);

}  // namespace REFLECTED MessengerKeyDefine
