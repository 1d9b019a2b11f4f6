#pragma once

#include "core/EventName.h"

/// The notices that the window manager announces (message boxes, screen tips, the marquee, item tips, the item
/// selection and the boss's damage list), the main screen's timed bar, tab tips and welfare windows. A remark gives the
/// arguments with which compiled code uses the event; one without is used with none, or only by scripts.
namespace REFLECTED MessengerKeyDefine {

EVENT(Key_NewMsgBoxInfo);         // MsgBoxInfo
EVENT(Key_RemoveMsgBoxInfo);      // std::string
EVENT(Key_NewSpecialMsgBoxInfo);  // SpecialMsgBoxInfo
EVENT(Key_PushScreenTips);        // std::string
EVENT(Key_PushFlyThreeTips);
EVENT(Key_PushConnectTips);         // std::string
EVENT(Key_PushScreenTipsWithItem);  // std::string, uint32_t
EVENT(Key_AddHorseMsg);             // HorseMsg
EVENT(Key_NewItemTipInfo);          // ItemTipInfo
EVENT(Key_ShowItemTipsById);        // uint32_t, UIBase
EVENT(Key_ShowItemTipsByItem);      // Item, UIBase
EVENT(Key_OpenPropSel);             // PropSelectionInfo
EVENT(Key_GetWorldBossDamageList);  // Object
EVENT(Key_BarrageMsg);              // std::string

EVENT(Key_CdProgressTip);

EVENT(Key_SystemTabTips);  // std::string, bool

EVENT(Key_RefreshWealList);  // std::string

EVENT(Key_ShowMsgBoxTipsEx);  // LuaTable

// Windows that cover others hide the main screen.
EVENT(Key_HideMainUI);  // bool

}  // namespace REFLECTED MessengerKeyDefine
