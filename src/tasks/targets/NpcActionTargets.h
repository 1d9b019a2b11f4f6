#pragma once

#include <string>

#include "tasks/TaskTarget.h"

/// What the kinds that work at an NPC share: until the target is done, NPCs of its template hold the task's
/// exclusive dialog.
class ExclusiveDialogTarget : public TaskTarget {
public:
    std::string GetName() const override = 0;
    void Close(const std::string& /*reason*/) override { UnRegister(); }
    void Register() override;
    void UnRegister() override;

    int32_t mNpcTemplateId = 0;
};

/// Rescue an NPC.
class RescueNpc final : public ExclusiveDialogTarget {
public:
    std::string GetName() const override { return "RescueNpc"; }
    void InitTarget(const List<std::string>& values) override;
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    void Start() override;
    bool IsDone() const override { return mDone; }
    std::string GetTargetDesc() const override { return mDynamicDesc; }
    std::string GetStaticDesc() const override { return mStaticDesc; }

    std::string mDynamicDesc;
    std::string mStaticDesc;
    bool mDone = false;
};

/// Work at an NPC so many times; the server counts in the slot.
class NpcProcessTarget : public ExclusiveDialogTarget {
public:
    std::string GetName() const override = 0;
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    bool IsDone() const override { return mCount >= mNeedCount; }
    std::string GetTargetDesc() const override { return mDynamicDesc; }
    /// "[count/needed]" after the tracker text.
    std::string GetStaticDesc() const override;

    int32_t mCount = 0;
    int32_t mNeedCount = 0;
    std::string mDynamicDesc;
    std::string mStaticDesc;

protected:
    /// The two kinds keep their texts in the places `actionAt` and `trackerAt`.
    void InitProcess(const List<std::string>& values, int32_t actionAt, int32_t trackerAt);
};

/// Work at an NPC with an animation.
class WithProcessAnim final : public NpcProcessTarget {
public:
    std::string GetName() const override { return "WithProcessAnim"; }
    void InitTarget(const List<std::string>& values) override { InitProcess(values, 9, 8); }
};

/// Work at an NPC without one. Its two texts stand in the other order among the parameters.
class WithProcessStatic final : public NpcProcessTarget {
public:
    std::string GetName() const override { return "WithProcessStatic"; }
    void InitTarget(const List<std::string>& values) override { InitProcess(values, 8, 9); }
};
