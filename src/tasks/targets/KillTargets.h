#pragma once

#include <string>

#include "tasks/TaskTarget.h"
#include "tasks/targets/NpcActionTargets.h"

/// Kill so many monsters of a template. Until it is done, they hold the task's exclusive dialog.
class KillNpc final : public ExclusiveDialogTarget {
public:
    std::string GetName() const override { return "KillNpc"; }
    void InitTarget(const List<std::string>& values) override;
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    bool IsDone() const override { return mCount >= mNeedCount; }
    bool IsAutoTask() const override { return mAutotask == 1; }
    std::string GetTargetDesc() const override;
    /// "[count/needed]" after the template's name, coloured.
    std::string GetStaticDesc() const override;

    int32_t mCount = 0;
    int32_t mNeedCount = 0;
    std::string mNameDesc;
    int32_t mAutotask = 0;
};

/// Kill so many monsters of a level on a map. The server keeps the count in number 5 of the task's group and what
/// the player took on beyond the base in number 6, whatever the target's own number; it uses none of its own.
class KillNpcCount final : public TaskTarget {
public:
    static constexpr int32_t kCountNumber = 5;
    static constexpr int32_t kExtraNumber = 6;

    std::string GetName() const override { return "KillNpcCount"; }
    void InitTarget(const List<std::string>& values) override;
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    bool IsDone() const override { return mCount >= mNeedCount; }
    std::string GetTargetDesc() const override;
    std::string GetStaticDesc() const override;

    int32_t mLevel = 0;
    std::string szMapArea;
    int32_t mBaseNeedCount = 0;
    int32_t mCount = 0;
    int32_t mNeedCount = 0;
    std::string mNameDesc;
    std::string mStaticDesc;
    std::string mMapName;
};

/// Defeat so many players.
class KillPlayer final : public TaskTarget {
public:
    std::string GetName() const override { return "KillPlayer"; }
    void InitTarget(const List<std::string>& values) override;
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    bool IsDone() const override { return mCount >= mNeedCount; }
    std::string GetTargetDesc() const override;
    std::string GetStaticDesc() const override;

    int32_t mCount = 0;
    int32_t mNeedCount = 0;
    std::string mNameDesc;
};

/// Kill monsters of a template until they have dropped so many of an item.
class TargetKillNpc4Item final : public TaskTarget {
public:
    /// The item's index is this genre and detail, the number of the parameter, and this level.
    static constexpr int32_t kItemGenre = 20;
    static constexpr int32_t kItemDetail = 1;
    static constexpr int32_t kItemLevel = 1;

    std::string GetName() const override { return "TargetKillNpc4Item"; }
    void InitTarget(const List<std::string>& values) override;
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    void Start() override;
    bool IsDone() const override { return mCount >= mNeedCount; }
    std::string GetTargetDesc() const override;
    std::string GetStaticDesc() const override;

    std::string szMapArea;
    std::string szItemName;
    std::string mMapName;
    std::string mNpcName;
    int32_t mCount = 0;
    int32_t mNeedCount = 0;
    std::string mNameDesc;
    std::string mStaticDesc;

private:
    /// The map's name and "KillNpc_1", when the area names a map of the own camp.
    std::string MapPart() const;
};

/// Strike a boss.
class HitBoss final : public TaskTarget {
public:
    std::string GetName() const override { return "HitBoss"; }
    void InitTarget(const List<std::string>& values) override;
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    void Start() override { mDone = false; }
    bool IsDone() const override { return mDone; }
    std::string GetTargetDesc() const override { return mDynamicDesc; }
    std::string GetStaticDesc() const override { return mStaticDesc; }
    void Close(const std::string& /*reason*/) override { UnRegister(); }

    std::string mNpcName;
    bool mDone = false;
    std::string mDynamicDesc;
    std::string mStaticDesc;
};

/// Reach a level.
class PlayerLevelUp final : public TaskTarget {
public:
    std::string GetName() const override { return "PlayerLevelUp"; }
    void InitTarget(const List<std::string>& values) override;
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    void Start() override;
    bool IsDone() const override { return mDone; }
    std::string GetTargetDesc() const override { return mDynamicDesc; }
    std::string GetStaticDesc() const override { return mStaticDesc; }
    void Close(const std::string& /*reason*/) override { UnRegister(); }
    void UnRegister() override;

    int32_t mLevel = 0;
    std::string mDynamicDesc;
    std::string mStaticDesc;
    bool mDone = false;
};
