/*
 * Answers which systems are unlocked and which goal to show next, by joining two loaded tables
 * with the player's task values. The unlocked and rewarded states are not stored here: each query
 * reads them from the player, with the id of the system or goal as the task id within its group.
 * Value changes arrive in OnTaskValueChange and leave as messages, but only after OnLoginEnd has
 * set _mIsReady. The broadcast of kEverySystem at that point makes up for the changes that were
 * held back during login.
 */
#include "tasks/OpenSystemManager.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/Messenger.h"
#include "core/defines/ClientConfig.h"
#include "core/defines/ClientHooks.h"
#include "data/TabFileEx.h"
#include "items/tables/ItemSetting.h"
#include "tasks/TaskEvents.h"
#include "tasks/TaskValueMessenger.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "world/player/Player.h"

namespace {

using SystemItem = OpenSystemManager::SystemItem;

constexpr int32_t kFirstDataRow = 3;
/// An award is its group, an item's four numbers and a count. The short form passes for one, but names no item.
constexpr int32_t kAwardFields = 6;
constexpr int32_t kShortAwardFields = 3;

// Zero and negative values count as not set. A current player must exist.
bool IsSet(int32_t group, int32_t id) { return Player::me()->GetTaskValue(group, id) > 0; }

// Entries are parted by ';' and their fields by ','. From "2,1,10,5,0,3" the leading 2 is taken
// off as the award group, and the other five fields are parsed as the item. Entries of the same
// group gather in one list, in the order of the text; an entry with neither six nor three fields
// is skipped.
void ReadAwards(std::string_view text, SystemItem& goal) {
    for (const std::string& entry : Text::Split(text, ';')) {
        List<std::string> fields = Text::Split(entry, ',');
        if (fields.Count() != kAwardFields && fields.Count() != kShortAwardFields) continue;
        Guarded(Format("The award \"{0}\" of target reward {1}", entry, goal.index), [&] {
            const int32_t group = Parse<int32_t>(fields.TakeAt(0));
            const CommonMaterialData award = ItemSetting::ParseCommonMaterialData(fields);
            goal.awards.GetOrAdd(group).Add(award);
        });
    }
}

constexpr TabField<SystemItem, std::string> kGoalTexts[] = {
    {"szDetailContent", &SystemItem::sysDetailContent},
    {"szBgTexture", &SystemItem::sysBgTexutre},
    {"ResAbName", &SystemItem::ResAbName},
    {"ResName", &SystemItem::ResName},
    {"EffectAbName", &SystemItem::EffectAbName},
    {"EffectName", &SystemItem::EffectName},
    {"ShowName", &SystemItem::ShowName},
    {"BindPoint", &SystemItem::EffectBindPoint},
};

constexpr TabField<SystemItem, int32_t> kGoalNumbers[] = {
    {"ID", &SystemItem::index},
    {"nSysId", &SystemItem::sysId},
    {"ShowType", &SystemItem::ShowType},
    {"ContentType", &SystemItem::ContentType},
    {"ContentValue", &SystemItem::ContentValue},
};

/// The columns of the table of target rewards.
struct GoalColumns : TabColumns {
    using TabColumns::TabColumns;

    // The columns are looked up once per table, so that reading a row needs no search by name.
    FoundColumnsOf<kGoalTexts> texts = Find(kGoalTexts);
    FoundColumnsOf<kGoalNumbers> numbers = Find(kGoalNumbers);
    TabColumn reward = Find("szReward"), condition = Find("szCondition"), showAwardOutside = Find("ShowAwardOutside"),
              effectPosOffset = Find("EffectPosOffset"), upAndDown = Find("UpAndDown"), order = Find("nOrder");
};

// The numbers must be read before the awards, because ReadAwards names goal.index in its error
// text. The order column is not read here: LoadTargetRewardData puts it in _mDictOrder2Id.
Ref<SystemItem> ReadGoal(const TabRow& row, const GoalColumns& columns) {
    const Ref<SystemItem> goal = New<SystemItem>();
    ReadColumns(row, *goal, columns.numbers);
    ReadAwards(row.Text(columns.reward), *goal);
    // The table writes a line break as a backslash and an 'n', which become a real one here.
    goal->conditionDesc = Text::Replace(row.Text(columns.condition), "\\n", "\n");
    ReadColumns(row, *goal, columns.texts);
    goal->ShowAwardOutside = row.Int(columns.showAwardOutside) == 1;
    goal->EffectPosOffset = UIHelper::String2Vector3(row.Text(columns.effectPosOffset));
    goal->ResAnimMoveOffset = row.Float(columns.upAndDown);
    return goal;
}

}  // namespace

bool OpenSystemManager::InitMgr() {
    mSubscriptions.Add<TaskValueMessenger>({this, &OpenSystemManager::OnTaskValueChange},
                                           {PLAYER_TASK_GROUP_ID, TARGETREWARD_GROUP_ID});
    return true;
}

void OpenSystemManager::UnInitMgr() { mSubscriptions.RemoveAll(); }

void OpenSystemManager::OnLoginEnd() {
    _mIsReady = true;
    Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_OpenSystem, kEverySystem);
}

// For group 4402, task 7 turning 1 announces system 7, while any other value announces nothing.
// For group 4403 every change is announced, whatever the value.
void OpenSystemManager::OnTaskValueChange(int32_t groupId, int32_t taskId, int32_t val) {
    if (!_mIsReady || !Hooks().hasLoginEnded()) return;
    if (groupId == TARGETREWARD_GROUP_ID) Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_TargetReward, taskId);
    if (groupId == PLAYER_TASK_GROUP_ID && val == 1)
        Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_OpenSystem, taskId);
}

void OpenSystemManager::OnLoadConfig(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const TabColumn id = table.Column("ID"), level = table.Column("nLevel"), window = table.Column("szUIName"),
                    name = table.Column("szSysName"), icon = table.Column("szSysIcon"),
                    forbidden = table.Column("AuditForbidden");
    for (const TabRow& row : table.Rows(kFirstDataRow)) {
        const OpenItem system{.sysId = row.Int(id),
                              .OpenLevel = row.Int(level, 1),
                              .szUIName = row.String(window),
                              .szSysName = row.String(name),
                              .szSysIcon = row.String(icon),
                              .IsAuditForbidden = row.Int(forbidden) > 0};
        // A repeated window name is logged but still accepted: the later row takes over the
        // look-up by name.
        if (_mDictUIName2Id.ContainsKey(system.szUIName)) Log::Error("repeat szUIName:{0}", system.szUIName);
        _mDictUIName2Id.Set(system.szUIName, system.sysId);
        _mDictOpenItemDatas.Add(system.sysId, system);
    }
}

// Both maps are emptied first, so a reload keeps no goal of the earlier table. They are filled
// together, so that every id in _mDictOrder2Id has its goal. Where two rows share an order, the
// later one takes the place in the sequence, and the earlier goal can be found only by its id.
void OpenSystemManager::LoadTargetRewardData(std::string_view, ByteView data) {
    _mDictItemDatas.Clear();
    _mDictOrder2Id.clear();
    const TabFileEx table(data);
    const GoalColumns columns(table);
    for (const TabRow& row : table.Rows(kFirstDataRow)) {
        const Ref<SystemItem> goal = ReadGoal(row, columns);
        _mDictItemDatas.Set(goal->index, goal);
        _mDictOrder2Id[row.Int(columns.order)] = goal->index;
    }
}

bool OpenSystemManager::IsOpened(int32_t nSystemId) const {
    const OpenItem* system = _mDictOpenItemDatas.Find(nSystemId);
    // A system without a row is closed, even if its task value is set.
    if (!system || (system->IsAuditForbidden && EditionSettings::Forbidden)) return false;
    return IsSet(PLAYER_TASK_GROUP_ID, nSystemId);
}

bool OpenSystemManager::IsOpened(const std::string& uiClassName) const {
    if (uiClassName.empty()) return false;
    if (const int32_t* id = _mDictUIName2Id.Find(uiClassName)) return IsOpened(*id);
    const Ref<UISystemDetailInfo> window = UIManager::Instance().GetUISystemDetailInfo(uiClassName);
    // A name that UIManager does not know either is decided as system 0, which is open only if the
    // table has such a row and its value is set.
    if (!window) return IsOpened(0);
    const int32_t* id = _mDictUIName2Id.Find(window->ClassName);
    return !id || IsOpened(*id);
}

int32_t OpenSystemManager::GetOpenLevelById(int32_t id) const { return _mDictOpenItemDatas.GetOr(id).OpenLevel; }

// The member pointer picks the text, so the three getters share one look-up. None means that the
// id has no row; a row with an empty text gives an empty string.
std::optional<std::string> OpenSystemManager::TextOf(int32_t sysId, std::string OpenItem::*field) const {
    const OpenItem* system = _mDictOpenItemDatas.Find(sysId);
    return system ? std::optional(system->*field) : std::nullopt;
}

bool OpenSystemManager::IsRewarded(int32_t nID) const {
    return _mDictItemDatas.ContainsKey(nID) && IsSet(TARGETREWARD_GROUP_ID, nID);
}

// The map is sorted, so goals are tried by ascending order. A goal is passed over once it is
// rewarded, or once its system is open and it has no awards to take. If order 1 is rewarded, order
// 2 is open without awards and order 3 is open with awards not yet taken, order 3 is returned.
// Null means that nothing is left to show.
Ref<SystemItem> OpenSystemManager::GetCurrentItem() const {
    for (const auto& [order, id] : _mDictOrder2Id) {
        const Ref<SystemItem>& goal = _mDictItemDatas[id];
        if (!IsRewarded(id) && (!IsOpened(goal->sysId) || !goal->awards.IsEmpty())) return goal;
    }
    return nullptr;
}
