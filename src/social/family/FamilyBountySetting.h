#pragma once

#include <string>

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Marks.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// A currency that a bounty task pays.
struct REFLECTED FamilyBountyMaterialReward {
    int32_t type = 0;
    int32_t count = 0;
};

/// An item that a bounty task pays.
struct REFLECTED FamilyBountyItemReward {
    int32_t type = 0;
    int32_t genre = 0;
    int32_t detailType = 0;
    int32_t particular = 0;
    int32_t level = 0;
    int32_t count = 0;
};

/// An item that reporting the bounty pays, whichever tasks were done.
struct REFLECTED FamilyBountyFinishReward {
    int32_t rewardItemType = 0;
    int32_t rewardItemGenre = 0;
    int32_t rewardItemDetailType = 0;
    int32_t rewardParticular = 0;
    int32_t rewardItemLevel = 0;
    int32_t rewardItemCount = 0;
};

/// One task of the bounty's pool.
class REFLECTED FamilyBountyTask final : public Object {
public:
    enum REFLECTED Kind : int32_t { Progress = 1, HandIn = 2 };

    int32_t taskPoolLevel = 0;
    int32_t taskId = 0;
    std::string taskName;
    int32_t taskType = 0;
    int32_t taskLevel = 0;
    int32_t taskCount = 0;
    /// The window that the row's go button opens.
    std::string openUI;
    int32_t openUI2 = 0;
    std::string openUI3;
    /// The item that a hand-in task needs.
    int32_t needItemType = 0;
    int32_t genre = 0;
    int32_t detailType = 0;
    int32_t particular = 0;
    int32_t level = 0;
    int32_t needItemCount = 0;
    List<FamilyBountyMaterialReward> material;
    List<FamilyBountyItemReward> item;
    /// The sprite of a progress task.
    std::string iconName;
};

/// The bounty's task pool and the rewards of reporting it.
class REFLECTED FamilyBountySetting final : public Singleton<FamilyBountySetting> {
public:
    Dictionary<int32_t, Ref<FamilyBountyTask>> taskSettings_;
    List<FamilyBountyFinishReward> finishRewards_;

    /// Loads "taskpool" and "FinishedReward", of those that the set holds.
    NOT_REFLECTED void StartLoad(const TableSet& tables);
    /// For the table list: either of the two tables.
    NOT_REFLECTED void OnLoadConfig(std::string_view name, ByteView bytes);
    NOT_REFLECTED void LoadTaskPool(ByteView bytes);
    NOT_REFLECTED void LoadFinishedReward(ByteView bytes);

    /// None for an id that the pool lacks.
    Ref<FamilyBountyTask> GetTask(int32_t id) const;
    const List<FamilyBountyFinishReward>& GetFinishReward() const { return finishRewards_; }
};
