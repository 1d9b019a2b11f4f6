#pragma once

#include "core/EventName.h"

/// Maps and their areas, auto-play, the camera and scenery. A remark gives the arguments with which compiled code uses
/// the event; one without is used with none, or only by scripts.
namespace REFLECTED MessengerKeyDefine {

EVENT(BZShowGoCamp);  // std::string: a link leads into another camp, which the player must first travel to

EVENT(Key_SetSceneChangedShowType);
EVENT(Key_StartAutoTask);  // AutoTaskInfo
EVENT(Key_StopAutoTask);
EVENT(Key_AutoTaskValueChange);
EVENT(Key_StartDngTask);
EVENT(Key_TaskVipTipsCheck);  // int32_t

EVENT(Key_AutoTweenTips);  // std::string
EVENT(Key_SwitchFight);
EVENT(Key_SwitchFightUI);  // bool

EVENT(Key_OnSceneLoaded);

EVENT(Key_CameraModeChange);  // int32_t

EVENT(Key_TransmitTip);  // LuaTable

EVENT(Key_GetDialogAudioLength);  // float: the length of a dialog's voice, once it has loaded

EVENT(Key_ShakeCameraOver);
EVENT(Key_SceneObjLoad);            // std::string, std::string
EVENT(Key_ChangeNationalWarModel);  // bool
/// The scripts have the national war's boss lives.
EVENT(Key_NationalWarApplyWarBattleInfo);

}  // namespace REFLECTED MessengerKeyDefine
