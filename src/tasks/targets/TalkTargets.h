#pragma once

#include <string>

#include "core/values/ItemIndex.h"
#include "tasks/TaskTarget.h"
#include "tasks/targets/TargetParameters.h"

/// What the kinds that wait at an NPC share: until the target is done, NPCs of its template carry the task's menu
/// entry, on the map of the area for the own camp, or on every map when the area names none.
class NpcMenuTarget : public TaskTarget {
public:
    std::string GetName() const override = 0;
    /// Done once the slot is above 0.
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    void Start() override;
    bool IsDone() const override { return mDone; }
    std::string GetTargetDesc() const override { return mDynamicDesc; }
    std::string GetStaticDesc() const override { return mStaticDesc; }
    void Close(const std::string& /*reason*/) override { UnRegister(); }
    void Register() override;
    void UnRegister() override;

    int32_t mNpcTemplateId = 0;
    std::string szMapArea;
    std::string mDynamicDesc;
    std::string mStaticDesc;
    bool mDone = false;

protected:
    /// The NPC's template is parameter 0 for every kind; the other texts stand where each kind keeps them.
    void InitNpcMenu(const TargetParameters& parameters, int32_t areaAt, int32_t staticAt, int32_t dynamicAt);
};

/// Talk to an NPC.
class TalkWithNpc : public NpcMenuTarget {
public:
    std::string GetName() const override { return "TalkWithNpc"; }
    void InitTarget(const List<std::string>& values) override;

    std::string mOption;
    std::string mMsg;
};

/// Talk to an NPC to choose a task. It goes by the name of a plain talk.
class TalkSelectTask final : public NpcMenuTarget {
public:
    std::string GetName() const override { return "TalkWithNpc"; }
    void InitTarget(const List<std::string>& values) override;
};

/// Talk to an NPC once a cool-down is over. The server keeps the time left in the slot, and -1 once it is done.
class TalkWithNpc4CdTime final : public NpcMenuTarget {
public:
    std::string GetName() const override { return "TalkWithNpc4CdTime"; }
    void InitTarget(const List<std::string>& values) override;
    /// Done only at -1; any other value is the time left.
    int32_t LoadTarget(int32_t groupId, int32_t startTaskId) override;
    /// With a line of the cool-down's state below.
    std::string GetStaticDesc() const override;

    std::string mOption;
    std::string mMsg;
    int32_t mCdTaskGroup = 0;
    int32_t mCdTaskId = 0;
    /// Seconds.
    int32_t mTimeframe = 0;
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
class GiveItem final : public NpcMenuTarget {
public:
    std::string GetName() const override { return "GiveItem"; }
    void InitTarget(const List<std::string>& values) override;
    void UnRegister() override;

    /// From "{n,genre,detail,particular,level,n,count}"; a text of another form is logged and adds nothing.
    void InitGiveItems(std::string_view itemDesc);

    std::string mOption;
    std::string mMsg;
    std::string mItemDesc;
    List<ItemIndex> giveItems;
    /// Beside `giveItems`.
    List<int32_t> giveItemsCount;
};

/// Guard an NPC. While the server names the one under guard, the target leads to where it stands.
class ProtectNpc final : public NpcMenuTarget {
public:
    std::string GetName() const override { return "ProtectNpc"; }
    void InitTarget(const List<std::string>& values) override;
    std::string GetTargetDesc() const override;
};
