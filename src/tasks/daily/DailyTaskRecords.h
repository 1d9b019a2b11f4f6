#pragma once

#include <optional>
#include <string>

#include "base/List.h"
#include "base/Marks.h"
#include "base/Object.h"
#include "core/values/CostData.h"

/// A row of "dailytask": one daily task type.
struct REFLECTED DailyTaskData final : Object {
    std::string taskName;
    int32_t taskMainId = 0;
    /// The daily's own sub-task, whose steps the server draws.
    int32_t taskSubId = 0;
    /// The task-value group that holds the drawn steps, from number 10 on.
    int32_t taskGroup = 0;
    int32_t activityId = 0;
    int32_t stepCount = 0;
    int32_t awardId = 0;
};

/// A row of "taskgroup": a step the server may draw, or a stage of its own.
struct REFLECTED TaskGroup {
    int32_t nTaskId = 0;
    bool bSingleTask = false;
    std::string szDesc;
    /// From one to five target ids.
    List<int32_t> targets;
};

/// The first fields of a row of "tasktarget".
struct REFLECTED TaskTargetBase : Object {
    int32_t nId = 0;
    /// The step's name.
    std::string szName;
    /// The class name of the target's kind.
    std::string szTargetName;
    int32_t nNpcId = 0;
    std::string szMapArea;
};

/// A whole row of "tasktarget".
struct REFLECTED TaskTargetConfig final : TaskTargetBase {
    int32_t nPosX = 0;
    int32_t nPosY = 0;
    std::string szMapName;
    std::string szItemId;
    int32_t nRequireGroupId = 0;
    int32_t nRequireTaskId = 0;
    int32_t nRequireTaskValue = 0;
    int32_t nAutoTaskMark = 0;
    float nItemDropPro = 0;
    int32_t nNum = 0;
    std::string szOption;
    std::string szMsg;
    std::string szStaticDesc;
    std::string szDynamicDesc;
    std::string szMission;
    int32_t nParam = 1;
    std::string szPos;
    float nIntervalTime = 0;
    std::string szProcessInfo;
    std::string szSucMsg;
    std::string szFailedMsg;
    int32_t nNeedCount = 0;
    std::string szCompleteDesc;
    std::string szMeAnim;
    float nReviveTime = 0;
    std::string szAnim;
    float nAnimTime = 0;
    int32_t nTimeType = 0;
};

/// What one kind of award of a daily task gives, by the player's level.
struct REFLECTED DailyTaskAward final : Object {
    struct REFLECTED nLevelData final : Object {
        int32_t nPlayerLevelMin = 0;
        int32_t nPlayerLevelMax = 0;
        std::string nValue;
        float nProbability = 0;
    };

    int32_t nId = 0;
    int32_t nAwardType = 0;
    List<Ref<nLevelData>> nData;

    DailyTaskAward() = default;
    DailyTaskAward(int32_t id, int32_t type) : nId(id), nAwardType(type) {}

    /// The first row that holds the level, or none.
    Ref<nLevelData> GetdataByLevel(int32_t level) const;
};

/// A row of "dailykillmonster".
struct REFLECTED DailyKillMonsterInfo final : Object {
    int32_t nTaskType = 0;
    int32_t nTaskID = 0;
    std::string szShowStar;
    int32_t nShowStarCount = 0;
    int32_t nExpAwardRate = 0;
    List<CurrencyData> AwardMoney;
    int32_t nFamilyMoney = 0;
    int32_t nUnAbleUpdate = 0;
};

/// A row of "dailykillmonsteronestep": what one step gives and costs at a range of levels.
struct REFLECTED DailyKillMonsterStepInfo final : Object {
    int32_t nTaskType = 0;
    int32_t nLevelLow = 0;
    /// Below 0 for no upper bound.
    int32_t nLevelHigh = 0;
    int32_t nExpAwardRate = 0;
    CurrencyData AwardMoney;
    int32_t nFamilyMoney = 0;
    CurrencyData mCost;
};

/// A row of "dailykillmonsterdefine": the costs and the award for finishing every step, from a level on.
struct REFLECTED DailyKillMonsterDefineInfo final : Object {
    int32_t nTaskType = 0;
    int32_t nLevel = 0;
    std::optional<CurrencyData> mRefreshCost;
    std::optional<CurrencyData> mQuickFinishCost;
    std::optional<CurrencyData> mDoubleAwardCost;
    List<CurrencyData> mAllFinishAwardMoney;
    List<CommonMaterialData> mAllFinishItem;

    /// The items, then one item for each currency, standing for it.
    List<CommonMaterialData> GetAllFinishItems() const;
};
