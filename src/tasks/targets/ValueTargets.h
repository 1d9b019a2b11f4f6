#pragma once

#include <string>

#include "tasks/TaskTarget.h"

/// Wait for the server to set a task value. A window of the game can set it instead, by offering the target's
/// function id; a forced target hands its link to the automatic task at once.
class RequireTaskValue : public TaskTarget {
public:
    std::string GetName() const override { return "RequireTaskValue"; }
    void InitTarget(const List<std::string>& values) override;
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    void Start() override;
    bool IsDone() const override { return mDone; }
    std::string GetTargetDesc() const override { return mDynamicDesc; }
    std::string GetStaticDesc() const override { return mStaticDesc; }
    void Close(const std::string& /*reason*/) override { UnRegister(); }
    void Register() override;
    void UnRegister() override;

    /// Sets the required value to 1 when the id is the target's own function id.
    void TryComplete(int32_t funcId);

    int32_t mTaskGroupId = 0;
    int32_t mTaskId = 0;
    std::string mDynamicDesc;
    std::string mStaticDesc;
    int32_t mExtendFuncId = 0;
    int32_t mExtendForceTask = 0;
    bool mDone = false;
};

/// Wait for a task value to reach a needed value, shown as its progress; it may mark an NPC.
class RequireTaskValueEx final : public RequireTaskValue {
public:
    std::string GetName() const override { return "RequireTaskValueEx"; }
    void InitTarget(const List<std::string>& values) override;
    bool IsAutoTask() const override { return mAutotask == 1; }
    bool CheckTaskTarget(int32_t targetId) const override { return targetId == nId; }
    /// The tracker text as a format of the current and the needed value.
    std::string GetStaticDesc() const override;
    void Register() override;
    void UnRegister() override;

    int32_t mNeedValue = 0;
    int32_t mAutotask = 0;
    int32_t nId = 0;
    int32_t mNpcTempId = 0;
    std::string szMapArea;
};

/// A step of the emperor war, with the player's scores below its line.
class EmperorWar final : public RequireTaskValue {
public:
    static constexpr int32_t kScoreGroup = 2008;
    static constexpr int32_t kScoreNumber = 16;
    static constexpr int32_t kBestScoreNumber = 17;

    std::string GetName() const override { return "EmperorWar"; }
    void InitTarget(const List<std::string>& values) override;
    bool IsAutoTask() const override { return mAutotask == 1; }
    bool CheckTaskTarget(int32_t targetId) const override { return targetId == nId; }
    std::string GetStaticDesc() const override;
    void Register() override {}
    void UnRegister() override {}
    /// What the scripts say of a score award to take.
    bool HasTips() const override;

    int32_t mAutotask = 0;
    int32_t nId = 0;
};

/// Press a shortcut; the action is a link of kind "shortcut".
class UseShortcut final : public TaskTarget {
public:
    std::string GetName() const override { return "UseShortcut"; }
    void InitTarget(const List<std::string>& values) override;
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    void Start() override;
    bool IsDone() const override { return mDone; }
    std::string GetTargetDesc() const override;
    std::string GetStaticDesc() const override { return mStaticDesc; }
    void Close(const std::string& /*reason*/) override { UnRegister(); }

    uint32_t mShortcutNo = 0;
    std::string mStaticDesc;
    bool mDone = false;
};

/// The move into a new world, which is done as soon as the step is.
class Send2NewWorld final : public TaskTarget {
public:
    std::string GetName() const override { return "Send2NewWorld"; }
    bool IsDone() const override { return true; }
};
