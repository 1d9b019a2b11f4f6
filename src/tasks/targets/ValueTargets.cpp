/*
 * Handles targets that wait for a number in the player's task values, and the shortcut target.
 * Loading compares the slot with 0 and runs the matching hook, which may drive the automatic task,
 * mark an NPC or do nothing, depending on the kind. The descriptions read task values afresh on
 * each call, so they can be newer than the done flag.
 */
#include "tasks/targets/ValueTargets.h"

#include "lua/LuaScriptMgr.h"
#include "map/autoplay/AutoTaskInfo.h"
#include "map/autoplay/AutoTaskManager.h"
#include "tasks/Task.h"
#include "tasks/targets/TargetParameters.h"
#include "world/player/Player.h"

namespace {

using namespace TargetHooks;

constexpr std::string_view kScoreAwardPath = "EmperorWarMgr.CanGetScoreAward";

}  // namespace

// ---- RequireTaskValue

void RequireTaskValue::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    mTaskGroupId = parameters.Strict(0);
    mTaskId = parameters.Strict(1);
    mDynamicDesc = parameters.Text(4);
    mStaticDesc = parameters.Text(5);
    // Lenient reading forgives a text that is no number, giving 0, which switches the feature off.
    // The position itself must still exist.
    mExtendFuncId = parameters.Lenient(6);
    mExtendForceTask = parameters.Lenient(7);
    mDone = false;
}

int32_t RequireTaskValue::LoadTarget(int32_t groupId, int32_t startTaskId) {
    return LoadDone(*this, mDone, groupId, startTaskId);
}

void RequireTaskValue::Start() { StartUndone(*this, mDone); }

void RequireTaskValue::Register() {
    const Ref<Task> owner = task.Lock();
    // Only a force value of 1 or more starts the automatic task, and the task must still exist to
    // supply its id and step.
    if (mExtendForceTask < 1 || !owner) return;
    AutoTaskManager::Instance().OnDoTask(AutoTaskInfo(mDynamicDesc, GetName(), owner->taskId, owner->curStep));
}

void RequireTaskValue::UnRegister() {
    if (const Ref<Task> owner = task.Lock()) AutoTaskManager::Instance().StopAutoMainTask(owner->taskId);
}

void RequireTaskValue::TryComplete(int32_t funcId) {
    // The test above 0 keeps a target without a function id from matching an offered 0. Only the
    // task value is written; mDone stays as it is until the next LoadTarget.
    if (mExtendFuncId > 0 && mExtendFuncId == funcId) Player::me()->SetTaskValue(mTaskGroupId, mTaskId, 1);
}

// ---- RequireTaskValueEx

void RequireTaskValueEx::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    mTaskGroupId = parameters.Strict(0);
    mTaskId = parameters.Strict(1);
    mNeedValue = parameters.Strict(2);
    mDynamicDesc = parameters.Text(3);
    mStaticDesc = parameters.Text(4);
    mAutotask = parameters.Lenient(7);
    nId = parameters.Lenient(8);
    // The count is checked because even a lenient read throws on a missing position. A list of
    // nine entries, 0 to 8, is enough and leaves no NPC and no area.
    mNpcTempId = parameters.Count() > 9 ? parameters.Lenient(9) : 0;
    szMapArea = parameters.TextIfAny(10);
    mDone = false;
}

std::string RequireTaskValueEx::GetStaticDesc() const {
    // The needed value serves only this text; the inherited LoadTarget decides completion from the
    // slot being above 0.
    return Format(mStaticDesc, TaskValue(mTaskGroupId, mTaskId), mNeedValue);
}

void RequireTaskValueEx::Register() {
    // This replaces the base's automatic task hook. An empty area means no NPC is marked, and
    // UnRegister makes the same test so that the two stay paired.
    if (!szMapArea.empty()) AddNpcMenu(task.Lock(), mNpcTempId, szMapArea);
}

void RequireTaskValueEx::UnRegister() {
    if (!szMapArea.empty()) RemoveNpcMenu(task.Lock(), mNpcTempId);
}

// ---- EmperorWar

void EmperorWar::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    // The inherited group and id are not read here and stay 0; the scores come from the class's
    // own constants.
    mDynamicDesc = parameters.Text(3);
    mStaticDesc = parameters.Text(4);
    mAutotask = parameters.Lenient(7);
    nId = parameters.Lenient(8);
    mDone = false;
}

std::string EmperorWar::GetStaticDesc() const {
    return mStaticDesc + "\n" +
           Format(TargetTexts::Of("EmperorWarDesc"), TaskValue(kScoreGroup, kScoreNumber),
                  TaskValue(kScoreGroup, kBestScoreNumber));
}

bool EmperorWar::HasTips() const {
    const Ref<LuaFunction> canGetAward = LuaScriptMgr::GetLuaMemberInPath<LuaFunction>(kScoreAwardPath);
    // If the scripts do not provide the function, there is no tip.
    return canGetAward && canGetAward->Call<bool>();
}

// ---- UseShortcut

void UseShortcut::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    mShortcutNo = parameters.StrictUnsigned(0);
    mStaticDesc = parameters.Text(1);
    mDone = false;
}

int32_t UseShortcut::LoadTarget(int32_t groupId, int32_t startTaskId) {
    return LoadDone(*this, mDone, groupId, startTaskId);
}

void UseShortcut::Start() { StartUndone(*this, mDone); }

// Number 3 gives "<shortcut=3>".
std::string UseShortcut::GetTargetDesc() const { return Format("<shortcut={0}>", mShortcutNo); }
