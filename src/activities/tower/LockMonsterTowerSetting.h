#pragma once

#include <optional>

#include "base/Bytes.h"
#include "base/Dictionary.h"
#include "base/List.h"
#include "core/Singleton.h"
#include "core/values/CostData.h"
#include "engine/scene/Component.h"

class WidgetLabel;
class UIPropItem;

/// The requests of the lock-monster tower. The tower window's scripts send them, and read the replies themselves.
class REFLECTED LockMonsterTowerMgr final {
public:
    /// The tower's own group, which the scripts read.
    static constexpr int32_t TaskGroupId = 4438;
    /// The group of the level awards' states.
    static constexpr int32_t TaskGroupId2 = 4439;

    static void Challenge();
    static void Exit();
    static void GetReward(int32_t nId);
    static void DoSweep();
};

/// A level award: what reaching a room level gives, free and paid.
class REFLECTED LockMonsterDaily final : public Object {
public:
    int32_t nId = 0;
    /// The room level that must be reached.
    int32_t needMission = 0;
    List<CommonMaterialData> rewardList;
    List<CommonMaterialData> moneyRewardList;
};

/// One room of the tower.
class REFLECTED LockMonsterMissionInfo final : public Object {
public:
    /// The room level.
    int32_t nId = 0;
    int32_t nFightPower = 0;
    /// The boss's entity template.
    int32_t nBossId = 0;
    int32_t nNeedLevel = 0;
    int32_t nBossLevel = 0;
    /// None where the cell gives no item.
    std::optional<List<CommonMaterialData>> firstRewardList;
    std::optional<List<CommonMaterialData>> rewardList;
};

/// The tower's constants.
struct REFLECTED LockMonsterDefine {
    int32_t nPassNeedVip = 0;
    int32_t nFreeNeedVip = 0;
    int32_t nCostMoneyType = 0;
    int32_t nCostMoneyNum = 0;
    int32_t nBuffId = 0;
};

/// The three tables of the tower, and the answers about its level awards that the tower window asks. `level` is the
/// highest room level that the player has reached. The award rows are walked in table order.
class REFLECTED LockMonsterTowerSetting final : public Singleton<LockMonsterTowerSetting> {
public:
    LockMonsterDefine mMonsterDefine;
    Dictionary<int32_t, Ref<LockMonsterDaily>> dicLockMonsterDailyInfo;
    /// The paid awards of every row, one entry for each item.
    List<CommonMaterialData> LockMonsterDailyInfoList;
    Dictionary<int32_t, Ref<LockMonsterMissionInfo>> dicLockMonsterMissionInfo;

    void LoadDailyConfig(std::string_view name, ByteView bytes);
    void LoadMonsterDefine(std::string_view name, ByteView bytes);
    void LoadMissionConfig(std::string_view name, ByteView bytes);

    const Dictionary<int32_t, Ref<LockMonsterDaily>>& GetAllDailyInfo() const { return dicLockMonsterDailyInfo; }
    const List<CommonMaterialData>& GetLockMonsterDailyInfoList() const { return LockMonsterDailyInfoList; }
    Ref<LockMonsterMissionInfo> GetMissionInfo(int32_t nId) const { return dicLockMonsterMissionInfo.GetOr(nId); }
    /// The first reached row whose free award is not yet taken, else the next row to reach.
    Ref<LockMonsterDaily> GetDailyInfo(int32_t level) const;
    /// The first row beyond `nId`.
    Ref<LockMonsterDaily> GetNextDailyInfo(int32_t nId) const;
    bool GetFreeAwardState(int32_t level) const;
    bool GetMoneyAwardState(int32_t level) const;
    /// The paid awards of the reached rows, added up by item; none when there are none.
    std::optional<List<CommonMaterialData>> GetTotalAwardByLevel(int32_t level) const;
    List<Ref<LockMonsterDaily>> GetPreviousInfosByLevel(int32_t level) const;

    /// The state of the row's free or paid award: 0 not yet, 1 can be claimed, above 1 claimed.
    static int32_t FreeAwardValue(const LockMonsterDaily& row);
    static int32_t MoneyAwardValue(const LockMonsterDaily& row);
};

/// One row of rewards in the tower window, which the scripts fill.
class BattleLvRewardItem final : public Component {
public:
    Ref<WidgetLabel> namLab;
    Ref<WidgetLabel> expLab;
    List<Ref<UIPropItem>> rewardItems;
};
