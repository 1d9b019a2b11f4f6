/*
 * Drives two automatic tasks from the logic tick: the ordinary one, which follows a trace link
 * through LinkManager, and the dungeon one, which broadcasts requests for a goal. UpdateTask does
 * nothing on dungeon maps and UpdateDngTask ends its task off them, so they do not act together. A
 * task chosen late waits in autoTaskInfoNext until Promote makes it current, and no link is
 * followed meanwhile. Both share nextForceDirtyTime as the earliest moment for the next action.
 */
#include "map/autoplay/AutoTaskManager.h"

#include "base/Text.h"
#include "core/Messenger.h"
#include "core/defines/ClientHooks.h"
#include "data/StringsMgr.h"
#include "engine/scene/Time.h"
#include "hud/main/tips/UIProgressTips.h"
#include "map/LevelManager.h"
#include "map/MapEvents.h"
#include "map/MapManager.h"
#include "map/autoplay/AutoCollectManager.h"
#include "map/autoplay/AutoFightManager.h"
#include "map/autoplay/AutoHuBiaoManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/autoplay/AutoProtectManager.h"
#include "map/links/LinkManager.h"
#include "social/team/TeamFollowBattle.h"
#include "tasks/TaskEvents.h"
#include "tasks/TaskManager.h"
#include "tasks/cutscene/CutSceneMgr.h"
#include "tasks/guide/NewbieGuideManager.h"
#include "tasks/windows/UIDialog.h"
#include "tasks/windows/tracker/UITaskItem.h"
#include "ui/UIManager.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcAi.h"
#include "world/player/Player.h"

namespace {

namespace Key = MessengerKeyDefine;

constexpr int32_t kMainLine = 1;
constexpr float kAfterCutScene = 2;
constexpr float kDngRequestPeriod = 1;
constexpr std::string_view kNothingToDo = "none";

bool OnDngMap() { return MapManager::Instance().IsDngMap(LevelManager::Instance().currentMapId); }

bool IsPlayingCutScene() { return CutSceneMgr::Exists() && CutSceneMgr::Instance().IsPlaying(); }

}  // namespace

bool AutoTaskInfo::IsMainTask() const {
    return !IsEmpty() && static_cast<int32_t>(TaskManager::Instance().GetTaskType(taskID)) == kMainLine;
}

bool AutoTaskManager::InitMgr() {
    Messenger<int32_t, int32_t, int32_t>::AddListener(Key::Key_TaskRefresh, {this, &AutoTaskManager::OnTaskChange});
    return true;
}

void AutoTaskManager::UnInitMgr() {
    Messenger<int32_t, int32_t, int32_t>::RemoveListener(Key::Key_TaskRefresh, {this, &AutoTaskManager::OnTaskChange});
}

void AutoTaskManager::LogicUpdate() {
    if (!Player::me()->npc) return;
    UpdateDngTask();
    UpdateTask(true);
}

void AutoTaskManager::OnTaskChange(int32_t taskId, int32_t /*referId*/, int32_t /*param*/) {
    // The awaited stage counts as come once its task can be found. The update that follows may
    // click at once, but being no tick it cannot end the automatic task.
    if (TaskManager::Instance().GetTask(taskId)) mStageAwaited = false;
    UpdateTask(false);
}

void AutoTaskManager::AwaitOfferedStage() {
    // While the followed task can still be found there is nothing to wait for.
    if (autoTask && !TaskManager::Instance().GetTask(autoTaskInfo.taskID)) mStageAwaited = true;
}

// ---- The automatic task

void AutoTaskManager::StartTask(const AutoTaskInfo& info, bool resume) {
    if (TeamFollowBattle::Instance().IsFollowBattleWithMsg()) return;
    if (autoTask && autoTaskInfo.IsEquals(info) && !resume) return;
    if (info.IsEmpty()) return UIManager::PushScreenTip(StringsMgr::Get("TASK_NO_TRACE"));

    autoTaskInfo = info;
    // Has to be emptied before StopTaskLate below, whose Promote would otherwise put the queued
    // task in place of the one just chosen.
    autoTaskInfoNext = AutoTaskInfo::Empty();
    autoTask = true;
    mStageAwaited = false;
    AutoHuBiaoManager::Instance().StopHuBiao();
    AutoFightManager::Instance().StopFight();
    AutoCollectManager::Instance().StopCollect();
    AutoPathManager::Instance().OnStop("User");
    StopTaskLate();

    Messenger<int32_t>::Broadcast(Key::Key_TaskVipTipsCheck, info.taskID);
    Messenger<AutoTaskInfo>::Broadcast(Key::Key_StartAutoTask, info);
    Messenger<>::Broadcast(Key::Key_AutoTaskValueChange);
}

bool AutoTaskManager::StartTask(int32_t taskType) { return StartTaskByTaskType && StartTaskByTaskType(taskType); }

void AutoTaskManager::StopTask(bool all) {
    if ((!all && OnDngMap()) || !autoTask) return;
    AutoFightManager::Instance().StopFight();
    AutoPathManager::Instance().OnStop("User");
    EndTask();
}

void AutoTaskManager::EndTask() {
    autoTask = false;
    mStageAwaited = false;
    // Comes before autoTaskInfo is cleared, because Promote may move a queued task into it; the
    // clearing then drops that one too.
    StopTaskLate();
    mStopTaskTime = 0;
    autoTaskInfo = AutoTaskInfo::Empty();
    Messenger<>::Broadcast(Key::Key_StopAutoTask);
    Messenger<>::Broadcast(Key::Key_AutoTaskValueChange);
}

// These cases only hold back the click and leave a walk under way alone, unlike the pausing
// windows in IsReadyToClick. Protecting counts because AutoProtectManager then steers the player
// itself.
bool AutoTaskManager::MustWait() const {
    if (!autoTaskInfoNext.IsEmpty() || autoTaskInfo.IsEmpty()) return true;
    if (UIProgressTips::IsEnabled || UIDialog::IsDialog) return true;
    return AutoCollectManager::Instance().autoCollect || AutoFightManager::Instance().autoFight ||
           AutoProtectManager::Instance().protecting();
}

void AutoTaskManager::UpdateTask(bool onTick) {
    if (!autoTask || NewbieGuideManager::Instance().IsPauseAuto || OnDngMap()) return;
    const Ref<MapSettingInfo>& map = LevelManager::Instance().loadMapInfo;
    if (map && !MapManager::Instance().CheckCanCallOut(map->mapType)) return StopTask(false);
    if (!IsReadyToClick()) return;
    if (TaskManager::Instance().GetTask(autoTaskInfo.taskID)) {
        OnDoTask(autoTaskInfo);
        return;
    }
    // The stage was handed in, and its link leads back to the one who took it: followed, it would talk to him on every
    // tick. A next stage of the chain comes with the answer to the hand-in, as an offer that the dialog waits out, and
    // once taken, as a row of the tracker a round trip later; the notice that ends the stage may come before that offer
    // is read. With neither, once idle, there is nothing left to do. A walk under way then is the player's, asked for
    // as the dialog went.
    if (onTick && !mStageAwaited) EndTask();
}

bool AutoTaskManager::IsReadyToClick() {
    if (MustWait()) return false;
    if (IsPlayingCutScene()) {
        // Pushed ahead on every check during the scene, so the delay runs from its end: if the
        // last check falls at 10, the next click comes at 12 or later.
        nextForceDirtyTime = Time::Now() + kAfterCutScene;
        return false;
    }
    if (CheckPauseTaskUI() || isStopTask) {
        AutoPathManager::Instance().OnStop("User");
        return false;
    }
    const Ref<Npc> me = Player::me()->npc;
    // Running counts as idle, so the link is followed again during a walk and not just after it.
    const bool idle = me && (me->doing == NPC_DOING::do_stand || me->doing == NPC_DOING::do_run);
    return idle && Time::Now() >= nextForceDirtyTime;
}

bool AutoTaskManager::OnDoTask(const AutoTaskInfo& info) {
    // The order matters: the link is clicked only if there is something to do and the player is
    // not following in battle.
    if (info.szInfo == kNothingToDo || TeamFollowBattle::Instance().IsFollowBattle() ||
        !LinkManager::Instance().ProcessLinkClick(info.szInfo)) {
        // UpdateTask passes autoTaskInfo itself as info, and stopping clears it, so info must not
        // be read after this.
        StopTask(false);
        // Needed besides StopTask, which returns without halting the walk on a dungeon map or when
        // no automatic task runs.
        AutoPathManager::Instance().OnStop("User");
        return false;
    }
    if (OnDngMap()) StartDngTask();
    return true;
}

// ---- The late click of a rebuilt tracker entry

void AutoTaskManager::StartTaskLate(const Ref<UITaskItem>& taskitem, bool isNewTask) {
    if (!autoTask) return;
    const Ref<Component> root = Hooks().root();
    // At most one late click is pending; a newer one replaces it.
    if (mLateClick) root->StopRoutine(std::exchange(mLateClick, nullptr));
    mLateClick = root->StartRoutine(LateClick(taskitem, isNewTask));
}

Routine AutoTaskManager::LateClick(Ref<UITaskItem> taskitem, bool isNewTask) {
    if (isNewTask) CloseAllAuto();
    const AutoTaskInfo info = taskitem->GetAutoTaskInfo();
    // The rebuilt entry stands for the task already followed, so the current walk goes on
    // undisturbed.
    if (!info.IsEmpty() && info.IsEquals(autoTaskInfo)) {
        mLateClick = nullptr;
        co_await NextFrame();
        co_return;
    }
    if (!info.IsEmpty()) {
        AutoPathManager::Instance().OnStop("User");
        autoTaskInfoNext = info;
    }
    Promote();
}

// Cancels the routine but not its choice: a task already queued becomes the current one at once.
void AutoTaskManager::StopTaskLate() {
    if (mLateClick) Hooks().root()->StopRoutine(mLateClick);
    Promote();
}

void AutoTaskManager::Promote() {
    if (!autoTaskInfoNext.IsEmpty()) {
        autoTaskInfo = std::exchange(autoTaskInfoNext, AutoTaskInfo::Empty());
        // Fighting and gathering belong to the old task, and MustWait would hold back the new
        // one's clicks while they last.
        CloseAllAuto();
    }
    mLateClick = nullptr;
}

// ---- The dungeon's automatic task

bool AutoTaskManager::StartDngTask(const List<std::string>& /*val*/) {
    const Ref<Npc> me = Player::me()->npc;
    if (!me || TeamFollowBattle::Instance().IsFollowBattle()) return false;
    // A repeated start drops the current fight and gathering, then asks for a goal again, unless
    // the player still has a target.
    if (dngAutoTask) {
        CloseAllAuto();
        if (me->ai->Target()) return false;
    }
    dngAutoTask = true;
    Messenger<>::Broadcast(Key::Key_StartDngTask);
    Messenger<bool>::Broadcast(Key::Key_SwitchFightUI, true);
    return true;
}

void AutoTaskManager::StopDngTask(bool broadCastMsg) {
    dngAutoTask = false;
    // Clearing the time makes this a lasting stop; otherwise UpdateDngTask would start the task
    // again once the time is reached.
    mStopDngTaskTime = 0;
    if (broadCastMsg) Messenger<bool>::Broadcast(Key::Key_SwitchFightUI, false);
}

// Pauses a running task, or counts a pause under way afresh from now: 5 seconds asked at 100 end
// at 105, and 5 more asked at 103 end at 108. A task that is neither running nor paused stays
// stopped.
void AutoTaskManager::StopDngTaskForSeconds(float fSecond) {
    if (dngAutoTask) {
        dngAutoTask = false;
        mStopDngTaskTime = Time::Now() + fSecond;
    } else if (mStopDngTaskTime > Time::Now()) {
        mStopDngTaskTime = Time::Now() + fSecond;
    }
}

void AutoTaskManager::UpdateDngTask() {
    if (NewbieGuideManager::Instance().IsPauseAuto) return;
    if (!dngAutoTask) {
        // The time stays, so that a refused start is tried again on every tick.
        if (mStopDngTaskTime > 0 && Time::Now() >= mStopDngTaskTime) StartDngTask();
        return;
    }
    if (!OnDngMap()) return StopDngTask(true);
    if (UIProgressTips::IsEnabled || IsPlayingCutScene()) return;
    AutoFightManager& fight = AutoFightManager::Instance();
    // Fighting comes before walking: once a fight is taken up, the walk stops and no new goal is
    // requested on this tick.
    if (fight.CheckFightFirst() && fight.DoFight()) return AutoPathManager::Instance().OnStop("User");
    // Used without a null check because LogicUpdate returns early when the player has no npc.
    const Ref<Npc> me = Player::me()->npc;
    // With no target, a goal is requested at most once per kDngRequestPeriod, not on every tick.
    if (!me->ai->Target() && Time::Now() >= nextForceDirtyTime) {
        Messenger<>::Broadcast(Key::Key_StartDngTask);
        nextForceDirtyTime = Time::Now() + kDngRequestPeriod;
    }
}

// ---- Pausing windows

void AutoTaskManager::LoadCheckUIConfig(std::string_view uiNameStr) { uiNameArray = Text::Split(uiNameStr, '|'); }

bool AutoTaskManager::CheckPauseTaskUI() {
    // The names are looked up once and the result is kept, so LoadCheckUIConfig has to come before
    // the first check. Names without a window may give null entries, which are passed over.
    if (!uiInfoArray) uiInfoArray = UIManager::Instance().GetUIInfos(uiNameArray);
    return std::ranges::any_of(*uiInfoArray, [](const Ref<UIInfo>& info) { return info && info->IsOpenOrLoading(); });
}

// Walking is not touched; callers that want it ended call OnStop themselves, as LateClick does.
void AutoTaskManager::CloseAllAuto() {
    AutoFightManager::Instance().StopFight();
    AutoCollectManager::Instance().StopCollect();
}

void AutoTaskManager::RestoreAutoTask() {
    if (mStopTaskTime > Time::Now()) mStopTaskTime = Time::Now();
}
