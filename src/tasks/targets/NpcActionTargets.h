#pragma once

#include <string>

#include "tasks/TaskTarget.h"

/// Rescue an NPC, who holds the task's exclusive dialog until it is done.
class RescueNpc final : public TaskTarget {
public:
    std::string GetName() const override { return "RescueNpc"; }
    void InitTarget(const List<std::string>& values) override;
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    void Start() override;
    bool IsDone() const override { return mDone; }
    std::string GetTargetDesc() const override { return mDynamicDesc; }
    std::string GetStaticDesc() const override { return mStaticDesc; }
    void Close(const std::string& /*reason*/) override { UnRegister(); }
    void Register() override;
    void UnRegister() override;

    int32_t mNpcTemplateId = 0;
    std::string mDynamicDesc;
    std::string mStaticDesc;
    bool mDone = false;
};

/// Work at an NPC so many times, with an animation; the NPC holds the task's exclusive dialog until it is done.
class WithProcessAnim final : public TaskTarget {
public:
    std::string GetName() const override { return "WithProcessAnim"; }
    void InitTarget(const List<std::string>& values) override;
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    bool IsDone() const override { return mCount >= mNeedCount; }
    std::string GetTargetDesc() const override { return mDynamicDesc; }
    /// "[count/needed]" after the tracker text.
    std::string GetStaticDesc() const override;
    void Close(const std::string& /*reason*/) override { UnRegister(); }
    void Register() override;
    void UnRegister() override;

    int32_t mNpcTemplateId = 0;
    int32_t mCount = 0;
    int32_t mNeedCount = 0;
    std::string mDynamicDesc;
    std::string mStaticDesc;
};

/// The same without an animation. Its two texts stand in the other order among the parameters.
class WithProcessStatic final : public TaskTarget {
public:
    std::string GetName() const override { return "WithProcessStatic"; }
    void InitTarget(const List<std::string>& values) override;
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    bool IsDone() const override { return mCount >= mNeedCount; }
    std::string GetTargetDesc() const override { return mDynamicDesc; }
    std::string GetStaticDesc() const override;
    void Close(const std::string& /*reason*/) override { UnRegister(); }
    void Register() override;
    void UnRegister() override;

    int32_t mNpcTemplateId = 0;
    int32_t mCount = 0;
    int32_t mNeedCount = 0;
    std::string mDynamicDesc;
    std::string mStaticDesc;
};
