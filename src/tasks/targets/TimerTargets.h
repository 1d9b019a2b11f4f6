#pragma once

#include <string>

#include "tasks/TaskTarget.h"

/// What the timers share: the server keeps the logic ticks left in the slot, and the text shows them as they were at
/// the last refresh.
namespace TaskTimers {

/// Days and hours, hours and minutes, or minutes and seconds, by the string table's formats.
std::string TimeText(int32_t restFrame);

}  // namespace TaskTimers

/// Patrol until the time is up.
class TimerPatrol final : public TaskTarget {
public:
    std::string GetName() const override { return "TimerPatrol"; }
    void InitTarget(const List<std::string>& values) override;
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    void Start() override { mRestFrame = mTotalFrame; }
    bool IsDone() const override { return mRestFrame < 1; }
    std::string GetTargetDesc() const override { return mDynamicDesc; }
    std::string GetStaticDesc() const override;

    int32_t mTotalFrame = 0;
    int32_t mRestFrame = 0;
    std::string mDynamicDesc;
    std::string mStaticDesc;
};

/// Wait until the time is up; the time is the action.
class TimerTask final : public TaskTarget {
public:
    std::string GetName() const override { return "TimerTask"; }
    void InitTarget(const List<std::string>& values) override;
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    void Start() override { mRestFrame = mTotalFrame; }
    bool IsDone() const override { return mRestFrame < 1; }
    std::string GetTargetDesc() const override;
    std::string GetStaticDesc() const override;

    int32_t mTotalFrame = 0;
    int32_t mRestFrame = 0;
    std::string mStaticDesc;
};

/// A timer kept as a task value.
class timertaskvalue final : public TaskTarget {
public:
    std::string GetName() const override { return "timertaskvalue"; }
    void InitTarget(const List<std::string>& values) override;
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    void Start() override { mRestFrame = mTotalFrame; }
    bool IsDone() const override { return mRestFrame < 1; }
    std::string GetTargetDesc() const override { return mDynamicDesc; }
    std::string GetStaticDesc() const override;

    int32_t mTotalFrame = 0;
    int32_t mRestFrame = 0;
    std::string mDynamicDesc;
    std::string mStaticDesc;
};
