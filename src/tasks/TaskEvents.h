#pragma once

#include "core/EventName.h"

/// Tasks, system unlocks, the guide, dialogs and cut scenes. A remark gives the arguments with which compiled code uses
/// the event; one without is used with none, or only by scripts.
namespace REFLECTED MessengerKeyDefine {

EVENT(Key_OpenSystem);    // int32_t
EVENT(Key_CloseSystem);   // int32_t
EVENT(Key_TargetReward);  // int32_t

EVENT(Key_TaskValueChange);

EVENT(Key_AddDialogData);    // DialogData
EVENT(Key_DisplayDialogUI);  // bool
EVENT(Key_CloseDialogUI);
EVENT(Key_HideMainRightBottom);  // bool

EVENT(Key_PushTaskTips);  // std::string

EVENT(Key_TaskRefresh);     // int32_t, int32_t, int32_t
EVENT(Key_TaskStepChange);  // int32_t, int32_t

EVENT(Key_NewbieGuideKeyWord);  // std::string
EVENT(Key_FinishNewbieGuide);
EVENT(Key_ActivateNewbieGuide);
EVENT(Key_NewbieGuideStepOver);
EVENT(Key_RefreshNewbieGuideContent);  // NewbieGuideContent
EVENT(Key_NewbieGuideAddItem);         // Item
EVENT(Key_CheckBySysNameOpen);         // std::string

EVENT(Key_CutScenePlay);  // bool
EVENT(Key_DoCloseCutSceneUI);

EVENT(Key_UpdateTaskProgress);

EVENT(Key_GuidEventBegin);           // int32_t
EVENT(Key_GuidEventEnd);             // int32_t
EVENT(Key_RefreshMainTaskItemTips);  // int32_t
EVENT(Key_OnClickTaskListItem);      // int32_t: a task of the task list window was chosen
EVENT(Key_NewTask);                  // int32_t
EVENT(Key_RefreshTarckTask);

}  // namespace REFLECTED MessengerKeyDefine
