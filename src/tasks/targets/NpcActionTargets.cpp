/*
 * Enters an NPC template in the owning task's exclusive dialogs while a target is undone, and
 * takes it out again on Close. InitTarget must come first, since Register and UnRegister both use
 * the template id it stores.
 */
#include "tasks/targets/NpcActionTargets.h"

#include "tasks/Task.h"
#include "tasks/targets/TargetParameters.h"

namespace {

using TargetHooks::TaskValue;

}  // namespace

// The task is held weakly, so once it is gone this does nothing.
void ExclusiveDialogTarget::Register() {
    if (const Ref<Task> owner = task.Lock()) owner->AddExclusiveDialog(mNpcTemplateId);
}

void ExclusiveDialogTarget::UnRegister() {
    if (const Ref<Task> owner = task.Lock()) owner->RemoveExclusiveDialog(mNpcTemplateId);
}

// ---- RescueNpc

void RescueNpc::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    mNpcTemplateId = parameters.Strict(0);
    mDynamicDesc = parameters.Text(6);
    mStaticDesc = parameters.Text(7);
    mDone = false;
}

int32_t RescueNpc::LoadTarget(int32_t groupId, int32_t startTaskId) {
    mDone = TaskValue(groupId, startTaskId) > 0;
    // Tests the flag set just above; a rescue already done must not claim the dialog.
    if (!mDone) Register();
    return 1;
}

void RescueNpc::Start() { TargetHooks::StartUndone(*this, mDone); }

// ---- WithProcessAnim and WithProcessStatic

void NpcProcessTarget::InitProcess(const List<std::string>& values, int32_t actionAt, int32_t trackerAt) {
    // Both kinds keep the need at place 7; only their texts swap places, 9 and 8 against 8 and 9.
    constexpr int32_t kNeededAt = 7;
    const TargetParameters parameters(values);
    mNpcTemplateId = parameters.Strict(0);
    mNeedCount = parameters.Strict(kNeededAt);
    mDynamicDesc = parameters.Text(actionAt);
    mStaticDesc = parameters.Text(trackerAt);
}

int32_t NpcProcessTarget::LoadTarget(int32_t groupId, int32_t startTaskId) {
    mCount = TaskValue(groupId, startTaskId);
    // With 2 of 3 done the dialog is claimed, with 3 of 3 it is not.
    if (!IsDone()) Register();
    return 1;
}

std::string NpcProcessTarget::GetStaticDesc() const { return Format("{0}[{1}/{2}]", mStaticDesc, mCount, mNeedCount); }
