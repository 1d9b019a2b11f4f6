/*
 * Sends the tower's requests as calls to one server script, loads its three tables and answers
 * questions about the level awards. The tables say what each award gives and which level it needs;
 * whether it has been claimed is not kept here but read from the player's task values at every
 * question. Each loader replaces what an earlier load left.
 */
#include "activities/tower/LockMonsterTowerSetting.h"

#include "core/Utils.h"
#include "data/TabFileEx.h"
#include "net/RemoteProcedureCall.h"
#include "world/player/Player.h"

namespace {

constexpr std::string_view kCommand = "RepressionTowerCmd";
constexpr int32_t kFirstRow = 2;
/// The room table's second row describes the columns.
constexpr int32_t kFirstRoomRow = 3;
constexpr int32_t kClaimable = 1;

constexpr TabField<LockMonsterDefine, int32_t> kDefineColumns[] = {
    {"passneedvip", &LockMonsterDefine::nPassNeedVip}, {"freepassneedvip", &LockMonsterDefine::nFreeNeedVip},
    {"costtype", &LockMonsterDefine::nCostMoneyType},  {"costNum", &LockMonsterDefine::nCostMoneyNum},
    {"npcbuffId", &LockMonsterDefine::nBuffId},
};

// The strings must match the table's column names exactly as spelled, RecommedFightPower included.
// Only whole numbers go through this list; the two award cells are parsed separately.
constexpr TabField<LockMonsterMissionInfo, int32_t> kRoomColumns[] = {
    {"RoomLevel", &LockMonsterMissionInfo::nId},        {"RecommedFightPower", &LockMonsterMissionInfo::nFightPower},
    {"NpcId", &LockMonsterMissionInfo::nBossId},        {"NpcLevel", &LockMonsterMissionInfo::nBossLevel},
    {"NeedLevel", &LockMonsterMissionInfo::nNeedLevel},
};

/// Adds the item to the list, to the entry of the same item where there is one.
void Merge(List<CommonMaterialData>& list, const CommonMaterialData& item) {
    // Entries are matched by itemIndex alone, and only the amount changes: 5 of an item followed
    // by 3 of the same item become one entry of 8.
    if (CommonMaterialData* same =
            list.Find([&](const CommonMaterialData& entry) { return entry.itemIndex == item.itemIndex; }))
        same->materialNum += item.materialNum;
    else
        list.Add(item);
}

std::optional<List<CommonMaterialData>> ItemsOrNone(std::string_view cell) {
    List<CommonMaterialData> items = Utils::String2CommonMaterialDatas(cell);
    if (items.IsEmpty()) return std::nullopt;
    return items;
}

// The needed level itself counts: an award for level 10 is reached at 10.
bool Reached(const LockMonsterDaily& row, int32_t level) { return row.needMission <= level; }

int32_t TowerValue(int32_t number) { return Player::me()->GetTaskValue(LockMonsterTowerMgr::TaskGroupId2, number); }

}  // namespace

// ---- Requests

void LockMonsterTowerMgr::Challenge() { RemoteProcedureCall::CallServerScript(kCommand, "Challenge"); }
void LockMonsterTowerMgr::Exit() { RemoteProcedureCall::CallServerScript(kCommand, "Exit"); }
void LockMonsterTowerMgr::GetReward(int32_t nId) {
    RemoteProcedureCall::CallServerScript(kCommand, "GetLevelAward", nId);
}
void LockMonsterTowerMgr::DoSweep() { RemoteProcedureCall::CallServerScript(kCommand, "Sweep"); }

// ---- Tables

void LockMonsterTowerSetting::LoadDailyConfig(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    dicLockMonsterDailyInfo.Clear();
    // Cleared together with the rows, or a second load would add its amounts on top of the first.
    LockMonsterDailyInfoList.Clear();
    const TabColumn id = table.Column("nAwardId"), roomLevel = table.Column("nRoomLevel"),
                    freeItems = table.Column("FreeAwardItems"), moneyItems = table.Column("MoneyAwardItems");
    for (const TabRow& row : table.Rows(kFirstRow)) {
        const Ref<LockMonsterDaily> daily = New<LockMonsterDaily>();
        daily->nId = row.Int(id);
        daily->needMission = row.Int(roomLevel);
        daily->rewardList = Utils::String2CommonMaterialDatas(row.String(freeItems));
        // Each paid item goes to two places: unmerged to its own row, and merged into the sum over
        // all rows.
        for (const CommonMaterialData& item : Utils::String2CommonMaterialDatas(row.String(moneyItems))) {
            daily->moneyRewardList.Add(item);
            Merge(LockMonsterDailyInfoList, item);
        }
        dicLockMonsterDailyInfo.Add(daily->nId, daily);
    }
}

void LockMonsterTowerSetting::LoadMonsterDefine(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    // A fresh struct is filled and then assigned whole, so nothing of an earlier load remains.
    LockMonsterDefine define;
    ReadColumns(TabRow(table, kFirstRow), define, FindColumns(table, kDefineColumns));
    mMonsterDefine = define;
}

void LockMonsterTowerSetting::LoadMissionConfig(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    dicLockMonsterMissionInfo.Clear();
    const auto columns = FindColumns(table, kRoomColumns);
    const TabColumn dailyAward = table.Column("DailyAward"), firstAward = table.Column("FirstAward");
    for (const TabRow& row : table.Rows(kFirstRoomRow)) {
        const Ref<LockMonsterMissionInfo> room = New<LockMonsterMissionInfo>();
        ReadColumns(row, *room, columns);
        room->rewardList = ItemsOrNone(row.String(dailyAward));
        room->firstRewardList = ItemsOrNone(row.String(firstAward));
        dicLockMonsterMissionInfo.Add(room->nId, room);
    }
}

// ---- Level awards

int32_t LockMonsterTowerSetting::FreeAwardValue(const LockMonsterDaily& row) { return TowerValue(2 * row.nId + 1); }
int32_t LockMonsterTowerSetting::MoneyAwardValue(const LockMonsterDaily& row) { return TowerValue(2 * row.nId + 2); }

// A reached row counts while its state is 0 or 1, so one that cannot be claimed yet is also
// returned. With rows for levels 5, 10 and 15, level 12 and the first two claimed, the answer is
// the row for 15. It is null when every row is reached and claimed.
Ref<LockMonsterDaily> LockMonsterTowerSetting::GetDailyInfo(int32_t level) const {
    for (const Ref<LockMonsterDaily>& row : dicLockMonsterDailyInfo.Values())
        if (Reached(*row, level) && FreeAwardValue(*row) <= kClaimable) return row;
    return GetNextDailyInfo(level);
}

// Despite its name, the argument is compared with the needed level, not with the row's id. The
// comparison is strict, so level 10 skips the row for 10. The first match in table order is
// returned, which is the nearest one only if the levels ascend.
Ref<LockMonsterDaily> LockMonsterTowerSetting::GetNextDailyInfo(int32_t nId) const {
    for (const Ref<LockMonsterDaily>& row : dicLockMonsterDailyInfo.Values())
        if (row->needMission > nId) return row;
    return nullptr;
}

// Stricter than GetDailyInfo: only state 1 counts, so a reached row still at 0 does not.
bool LockMonsterTowerSetting::GetFreeAwardState(int32_t level) const {
    for (const Ref<LockMonsterDaily>& row : dicLockMonsterDailyInfo.Values())
        if (Reached(*row, level) && FreeAwardValue(*row) == kClaimable) return true;
    return false;
}

bool LockMonsterTowerSetting::GetMoneyAwardState(int32_t level) const {
    for (const Ref<LockMonsterDaily>& row : dicLockMonsterDailyInfo.Values())
        if (Reached(*row, level) && MoneyAwardValue(*row) == kClaimable) return true;
    return false;
}

// The claim states are not consulted, so paid awards already taken are included. With rows for
// levels 5, 10 and 15 giving 3, 2 and 4 of one item, level 10 yields a single entry of 5. The walk
// stops early, so the sum is complete only if the levels ascend.
std::optional<List<CommonMaterialData>> LockMonsterTowerSetting::GetTotalAwardByLevel(int32_t level) const {
    List<CommonMaterialData> total;
    for (const Ref<LockMonsterDaily>& row : dicLockMonsterDailyInfo.Values()) {
        // A row without a paid award never ends the walk, even beyond the level.
        if (!row->moneyRewardList.IsEmpty() && !Reached(*row, level)) break;
        for (const CommonMaterialData& item : row->moneyRewardList) Merge(total, item);
    }
    if (total.IsEmpty()) return std::nullopt;
    return total;
}

List<Ref<LockMonsterDaily>> LockMonsterTowerSetting::GetPreviousInfosByLevel(int32_t level) const {
    List<Ref<LockMonsterDaily>> reached;
    for (const Ref<LockMonsterDaily>& row : dicLockMonsterDailyInfo.Values()) {
        // Here any unreached row ends the walk, with or without a paid award; a reached row placed
        // after it would be left out.
        if (!Reached(*row, level)) break;
        reached.Add(row);
    }
    return reached;
}
