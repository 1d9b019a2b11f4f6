#pragma once

#include <string>

#include "tasks/TaskTarget.h"

/// What the timers share: the server keeps the logic ticks left in the slot, and the texts show them as they were
/// at the last refresh.
class TimerTarget : public TaskTarget {
public:
    std::string GetName() const override = 0;
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    /// The whole time is left.
    void Start() override { mRestFrame = mTotalFrame; }
    bool IsDone() const override { return mRestFrame < 1; }

    /// Days and hours, hours and minutes, or minutes and seconds, by the string table's formats.
    static std::string TimeText(int32_t restFrame);

    int32_t mTotalFrame = 0;
    int32_t mRestFrame = 0;

protected:
    /// The time left, in the colour that "TaskTarget_0" opens.
    std::string Countdown() const;
};

/// Patrol until the time is up.
class TimerPatrol final : public TimerTarget {
public:
    std::string GetName() const override { return "TimerPatrol"; }
    void InitTarget(const List<std::string>& values) override;
    std::string GetTargetDesc() const override { return mDynamicDesc; }
    std::string GetStaticDesc() const override { return mStaticDesc + "\n" + Countdown(); }

    std::string mDynamicDesc;
    std::string mStaticDesc;
};

/// Wait until the time is up; the time is the action.
class TimerTask final : public TimerTarget {
public:
    std::string GetName() const override { return "TimerTask"; }
    void InitTarget(const List<std::string>& values) override;
    std::string GetTargetDesc() const override { return Countdown(); }
    std::string GetStaticDesc() const override { return mStaticDesc + "\n" + GetTargetDesc(); }

    std::string mStaticDesc;
};

/// A timer kept as a task value.
class timertaskvalue final : public TimerTarget {
public:
    std::string GetName() const override { return "timertaskvalue"; }
    void InitTarget(const List<std::string>& values) override;
    std::string GetTargetDesc() const override { return mDynamicDesc; }
    std::string GetStaticDesc() const override { return mStaticDesc + "\n" + Countdown(); }

    std::string mDynamicDesc;
    std::string mStaticDesc;
};
