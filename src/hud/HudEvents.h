#pragma once

#include "core/EventName.h"

/// The main screen and portraits. A remark gives the arguments with which compiled code uses the event; one without is
/// used with none, or only by scripts.
namespace REFLECTED MessengerKeyDefine {

EVENT(Key_MainSystemTipChange);    // std::string, bool
EVENT(Key_CustomSystemTipChange);  // std::string, bool
EVENT(Key_SetMainSystemTipState);  // std::string, bool
EVENT(Key_SetMainSystemState);     // std::string, bool

EVENT(Key_SwitchMainTaskAndTeam);  // int32_t
EVENT(MainTaskTeamSetShowType);    // int32_t: the page that the task and team panel shows next

EVENT(Key_QueryHeadPortraitData);  // std::string, eHeadPortraitOpt
EVENT(Key_HeadPortraitAuditStateChange);
EVENT(Key_NoticeSwitchFunc);    // bool
EVENT(Key_UIMainRBFuncSwitch);  // bool
EVENT(Key_ShowTopRightFunc);
EVENT(Key_UIMainBatchUse);

EVENT(Key_ShowleftTopShrink);  // bool

EVENT(Key_RightTopOpenSysTips);

// The icon of the box tips, set by a timed bar and by a ride or a transfer.
EVENT(Key_BoxTipsIconSet);  // std::string

}  // namespace REFLECTED MessengerKeyDefine
