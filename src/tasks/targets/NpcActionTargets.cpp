#include "tasks/targets/NpcActionTargets.h"

#include "tasks/Task.h"
#include "tasks/targets/TargetParameters.h"

namespace {

using TargetHooks::TaskValue;

std::string Progress(const std::string& text, int32_t count, int32_t needed) {
    return Format("{0}[{1}/{2}]", text, count, needed);
}

}  // namespace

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
    if (!mDone) Register();
    return 1;
}

void RescueNpc::Start() {
    mDone = false;
    Register();
}

void RescueNpc::Register() { task.Lock()->AddExclusiveDialog(mNpcTemplateId); }
void RescueNpc::UnRegister() { task.Lock()->RemoveExclusiveDialog(mNpcTemplateId); }

// ---- WithProcessAnim

void WithProcessAnim::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    mNpcTemplateId = parameters.Strict(0);
    mNeedCount = parameters.Strict(7);
    mStaticDesc = parameters.Text(8);
    mDynamicDesc = parameters.Text(9);
}

int32_t WithProcessAnim::LoadTarget(int32_t groupId, int32_t startTaskId) {
    mCount = TaskValue(groupId, startTaskId);
    if (!IsDone()) Register();
    return 1;
}

std::string WithProcessAnim::GetStaticDesc() const { return Progress(mStaticDesc, mCount, mNeedCount); }
void WithProcessAnim::Register() { task.Lock()->AddExclusiveDialog(mNpcTemplateId); }
void WithProcessAnim::UnRegister() { task.Lock()->RemoveExclusiveDialog(mNpcTemplateId); }

// ---- WithProcessStatic

void WithProcessStatic::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    mNpcTemplateId = parameters.Strict(0);
    mNeedCount = parameters.Strict(7);
    mDynamicDesc = parameters.Text(8);
    mStaticDesc = parameters.Text(9);
}

int32_t WithProcessStatic::LoadTarget(int32_t groupId, int32_t startTaskId) {
    mCount = TaskValue(groupId, startTaskId);
    if (!IsDone()) Register();
    return 1;
}

std::string WithProcessStatic::GetStaticDesc() const { return Progress(mStaticDesc, mCount, mNeedCount); }
void WithProcessStatic::Register() { task.Lock()->AddExclusiveDialog(mNpcTemplateId); }
void WithProcessStatic::UnRegister() { task.Lock()->RemoveExclusiveDialog(mNpcTemplateId); }
