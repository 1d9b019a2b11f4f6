#include "tasks/targets/TimerTargets.h"

#include "base/DateTime.h"
#include "core/GameUtils.h"
#include "tasks/targets/TargetParameters.h"

namespace {

using TargetHooks::TaskValue;
using TargetTexts::Of;

constexpr int32_t kHoursPerDay = 24;
constexpr int32_t kMinutesPerHour = 60;

/// The time left, in the colour that "TaskTarget_0" opens.
std::string Countdown(int32_t restFrame) { return Of("TaskTarget_0") + TaskTimers::TimeText(restFrame) + "[-]"; }

}  // namespace

std::string TaskTimers::TimeText(int32_t restFrame) {
    const int32_t seconds = restFrame / static_cast<int32_t>(GameUtils::TicksPerSecondInServer);
    if (seconds >= kSecondsPerDay)
        return Format(Of("TaskTarget_1"), seconds / kSecondsPerDay, seconds / kSecondsPerHour % kHoursPerDay);
    if (seconds / kSecondsPerHour >= 1)
        return Format(Of("TaskTarget_2"), seconds / kSecondsPerHour, seconds / kSecondsPerMinute % kMinutesPerHour);
    return Format(Of("TaskTarget_3"), seconds / kSecondsPerMinute % kMinutesPerHour, seconds % kSecondsPerMinute);
}

// ---- TimerPatrol

void TimerPatrol::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    mTotalFrame = parameters.Strict(1);
    mDynamicDesc = parameters.Text(2);
    mStaticDesc = parameters.Text(3);
}

int32_t TimerPatrol::LoadTarget(int32_t groupId, int32_t startTaskId) {
    mRestFrame = TaskValue(groupId, startTaskId);
    return 1;
}

std::string TimerPatrol::GetStaticDesc() const { return mStaticDesc + "\n" + Countdown(mRestFrame); }

// ---- TimerTask

void TimerTask::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    mTotalFrame = parameters.Strict(0);
    mStaticDesc = parameters.Text(3);
}

int32_t TimerTask::LoadTarget(int32_t groupId, int32_t startTaskId) {
    mRestFrame = TaskValue(groupId, startTaskId);
    return 1;
}

std::string TimerTask::GetTargetDesc() const { return Countdown(mRestFrame); }
std::string TimerTask::GetStaticDesc() const { return mStaticDesc + "\n" + GetTargetDesc(); }

// ---- timertaskvalue

void timertaskvalue::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    mTotalFrame = parameters.Strict(2);
    mStaticDesc = parameters.Text(3);
    mDynamicDesc = parameters.Text(4);
}

int32_t timertaskvalue::LoadTarget(int32_t groupId, int32_t startTaskId) {
    mRestFrame = TaskValue(groupId, startTaskId);
    return 1;
}

std::string timertaskvalue::GetStaticDesc() const { return mStaticDesc + "\n" + Countdown(mRestFrame); }
