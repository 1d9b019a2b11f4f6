#pragma once

#include <string>

#include "core/values/ItemIndex.h"
#include "tasks/TaskTarget.h"

class RunningRoutine;

/// Talk to an NPC. Until it is done, NPCs of its template carry the task's menu entry.
class TalkWithNpc : public TaskTarget {
public:
    std::string GetName() const override { return "TalkWithNpc"; }
    void InitTarget(const List<std::string>& values) override;
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    void Start() override;
    bool IsDone() const override { return mDone; }
    std::string GetTargetDesc() const override { return mDynamicDesc; }
    std::string GetStaticDesc() const override { return mStaticDesc; }
    void Close(const std::string& reason) override;
    void Register() override;
    void UnRegister() override;

    int32_t mNpcTemplateId = 0;
    std::string szMapArea;
    std::string mOption;
    std::string mMsg;
    std::string mDynamicDesc;
    std::string mStaticDesc;
    bool mDone = false;
};

/// Talk to an NPC to choose a task. It goes by the name of a plain talk.
class TalkSelectTask final : public TaskTarget {
public:
    std::string GetName() const override { return "TalkWithNpc"; }
    void InitTarget(const List<std::string>& values) override;
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    void Start() override;
    bool IsDone() const override { return mDone; }
    std::string GetTargetDesc() const override { return mDynamicDesc; }
    std::string GetStaticDesc() const override { return mStaticDesc; }
    void Close(const std::string& reason) override;
    void Register() override;
    void UnRegister() override;

    int32_t mNpcTemplateId = 0;
    std::string szMapArea;
    std::string mDynamicDesc;
    std::string mStaticDesc;
    bool mDone = false;
};

/// Talk to an NPC once a cool-down is over. The server keeps the time left in the slot, and -1 once it is done.
class TalkWithNpc4CdTime final : public TaskTarget {
public:
    std::string GetName() const override { return "TalkWithNpc4CdTime"; }
    void InitTarget(const List<std::string>& values) override;
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    void Start() override;
    bool IsDone() const override { return mDone; }
    std::string GetTargetDesc() const override { return mDynamicDesc; }
    /// With a line of the cool-down's state below.
    std::string GetStaticDesc() const override;
    void Close(const std::string& reason) override;
    void Register() override;
    void UnRegister() override;

    int32_t mNpcTemplateId = 0;
    std::string szMapArea;
    std::string mOption;
    std::string mMsg;
    std::string mDynamicDesc;
    std::string mStaticDesc;
    int32_t mCdTaskGroup = 0;
    int32_t mCdTaskId = 0;
    /// Seconds.
    int32_t mTimeframe = 0;
    bool mDone = false;
    int32_t mTimeType = 0;
};

/// A talk that leads into a mission: while it waits, it preloads the mission's cut scenes once the player is in a
/// dungeon, or once the NPC is near.
class TalkWithNpc4Mission final : public TalkWithNpc {
public:
    std::string GetName() const override { return "TalkWithNpc4Mission"; }
    void InitTarget(const List<std::string>& values) override;
    void Register() override;
    void UnRegister() override;

    std::string mMission;
    std::string mTalkType;

private:
    static Routine PreloadCutScene(Ref<TalkWithNpc4Mission> self);
};

/// Hand items to an NPC.
class GiveItem final : public TaskTarget {
public:
    std::string GetName() const override { return "GiveItem"; }
    void InitTarget(const List<std::string>& values) override;
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    void Start() override;
    bool IsDone() const override { return mDone; }
    std::string GetTargetDesc() const override { return mDynamicDesc; }
    std::string GetStaticDesc() const override { return mStaticDesc; }
    void Close(const std::string& reason) override;
    void Register() override;
    void UnRegister() override;

    /// From "{n,genre,detail,particular,level,n,count}"; a text of another form is logged and adds nothing.
    void InitGiveItems(std::string_view itemDesc);

    int32_t mNpcTemplateId = 0;
    std::string szMapArea;
    std::string mOption;
    std::string mMsg;
    std::string mItemDesc;
    std::string mDynamicDesc;
    std::string mStaticDesc;
    bool mDone = false;
    List<ItemIndex> giveItems;
    /// Beside `giveItems`.
    List<int32_t> giveItemsCount;
};

/// Guard an NPC. While the server names the one under guard, the target leads to where it stands.
class ProtectNpc final : public TaskTarget {
public:
    std::string GetName() const override { return "ProtectNpc"; }
    void InitTarget(const List<std::string>& values) override;
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    void Start() override;
    bool IsDone() const override { return mDone; }
    std::string GetTargetDesc() const override;
    std::string GetStaticDesc() const override { return mStaticDesc; }
    void Close(const std::string& reason) override;
    void Register() override;
    void UnRegister() override;

    int32_t mNpcTemplateId = 0;
    std::string szMapArea;
    std::string mDynamicDesc;
    std::string mStaticDesc;
    bool mDone = false;
};
