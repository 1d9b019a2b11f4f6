/*
 * Keeps the remaining ticks of timed targets and turns them into text. LoadTarget only copies the
 * slot, with no hooks to call, and being done follows from that number. The kinds differ in
 * parameter positions and in which text carries the countdown.
 */
#include "tasks/targets/TimerTargets.h"

#include "base/DateTime.h"
#include "core/GameUtils.h"
#include "tasks/targets/TargetParameters.h"

namespace {

using TargetTexts::Of;

}  // namespace

std::string TimerTarget::TimeText(int32_t restFrame) {
    // Whole seconds only; a started second is dropped.
    const int32_t seconds = restFrame / static_cast<int32_t>(GameUtils::TicksPerSecondInServer);
    // The largest unit picks the format, and smaller ones are cut off. 93784 seconds show 1 day
    // and 2 hours, 3725 show 1 hour and 2 minutes, and 65 show 1 minute and 5 seconds.
    if (seconds >= kSecondsPerDay)
        return Format(Of("TaskTarget_1"), seconds / kSecondsPerDay, seconds / kSecondsPerHour % kHoursPerDay);
    if (seconds / kSecondsPerHour >= 1)
        return Format(Of("TaskTarget_2"), seconds / kSecondsPerHour, seconds / kSecondsPerMinute % kMinutesPerHour);
    return Format(Of("TaskTarget_3"), seconds / kSecondsPerMinute % kMinutesPerHour, seconds % kSecondsPerMinute);
}

int32_t TimerTarget::LoadTarget(int32_t groupId, int32_t startTaskId) {
    mRestFrame = TargetHooks::TaskValue(groupId, startTaskId);
    return 1;
}

std::string TimerTarget::Countdown() const { return Of("TaskTarget_0") + TimeText(mRestFrame) + "[-]"; }

void TimerPatrol::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    mTotalFrame = parameters.Strict(1);
    mDynamicDesc = parameters.Text(2);
    mStaticDesc = parameters.Text(3);
}

void TimerTask::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    mTotalFrame = parameters.Strict(0);
    mStaticDesc = parameters.Text(3);
}

void timertaskvalue::InitTarget(const List<std::string>& values) {
    const TargetParameters parameters(values);
    mTotalFrame = parameters.Strict(2);
    mStaticDesc = parameters.Text(3);
    mDynamicDesc = parameters.Text(4);
}
