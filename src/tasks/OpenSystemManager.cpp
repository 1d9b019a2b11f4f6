#include "tasks/OpenSystemManager.h"

#include "app/GameClient.h"
#include "app/GameInit.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/Messenger.h"
#include "data/TabFileEx.h"
#include "items/tables/ItemSetting.h"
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

bool IsSet(int32_t group, int32_t id) { return Player::me()->GetTaskValue(group, id) > 0; }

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

Ref<SystemItem> ReadGoal(const TabRow& row) {
    const Ref<SystemItem> goal = New<SystemItem>();
    goal->index = row.Int("ID");
    goal->sysId = row.Int("nSysId");
    ReadAwards(row.String("szReward"), *goal);
    goal->conditionDesc = Text::Replace(row.String("szCondition"), "\\n", "\n");
    goal->sysDetailContent = row.String("szDetailContent");
    goal->sysBgTexutre = row.String("szBgTexture");
    goal->ShowType = row.Int("ShowType");
    goal->ShowAwardOutside = row.Int("ShowAwardOutside") == 1;
    goal->ContentType = row.Int("ContentType");
    goal->ContentValue = row.Int("ContentValue");
    goal->ResAbName = row.String("ResAbName");
    goal->ResName = row.String("ResName");
    goal->EffectAbName = row.String("EffectAbName");
    goal->EffectName = row.String("EffectName");
    goal->ShowName = row.String("ShowName");
    goal->EffectBindPoint = row.String("BindPoint");
    goal->EffectPosOffset = UIHelper::String2Vector3(row.String("EffectPosOffset"));
    goal->ResAnimMoveOffset = row.Float("UpAndDown");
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

void OpenSystemManager::OnTaskValueChange(int32_t groupId, int32_t taskId, int32_t val) {
    if (!_mIsReady || !GameClient::HasLoginEnded()) return;
    if (groupId == TARGETREWARD_GROUP_ID) Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_TargetReward, taskId);
    if (groupId == PLAYER_TASK_GROUP_ID && val == 1)
        Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_OpenSystem, taskId);
}

void OpenSystemManager::OnLoadConfig(std::string_view, ByteView data) {
    const TabFileEx table(data);
    for (const TabRow& row : table.Rows(kFirstDataRow)) {
        const OpenItem system{.sysId = row.Int("ID"),
                              .OpenLevel = row.Int("nLevel", 1),
                              .szUIName = row.String("szUIName"),
                              .szSysName = row.String("szSysName"),
                              .szSysIcon = row.String("szSysIcon"),
                              .IsAuditForbidden = row.Int("AuditForbidden") > 0};
        if (_mDictUIName2Id.ContainsKey(system.szUIName)) Log::Error("repeat szUIName:{0}", system.szUIName);
        _mDictUIName2Id.Set(system.szUIName, system.sysId);
        _mDictOpenItemDatas.Add(system.sysId, system);
    }
}

void OpenSystemManager::LoadTargetRewardData(std::string_view, ByteView data) {
    _mDictItemDatas.Clear();
    _mDictOrder2Id.clear();
    const TabFileEx table(data);
    for (const TabRow& row : table.Rows(kFirstDataRow)) {
        const Ref<SystemItem> goal = ReadGoal(row);
        _mDictItemDatas.Set(goal->index, goal);
        _mDictOrder2Id[row.Int("nOrder")] = goal->index;
    }
}

bool OpenSystemManager::IsOpened(int32_t nSystemId) const {
    const OpenItem* system = _mDictOpenItemDatas.Find(nSystemId);
    if (!system || (system->IsAuditForbidden && GameInit::Instance()->Forbidden)) return false;
    return IsSet(PLAYER_TASK_GROUP_ID, nSystemId);
}

bool OpenSystemManager::IsOpened(const std::string& uiClassName) const {
    if (uiClassName.empty()) return false;
    if (const int32_t* id = _mDictUIName2Id.Find(uiClassName)) return IsOpened(*id);
    const Ref<UISystemDetailInfo> window = UIManager::Instance().GetUISystemDetailInfo(uiClassName);
    if (!window) return IsOpened(0);
    const int32_t* id = _mDictUIName2Id.Find(window->ClassName);
    return !id || IsOpened(*id);
}

int32_t OpenSystemManager::GetOpenLevelById(int32_t id) const { return _mDictOpenItemDatas.GetOr(id).OpenLevel; }

std::optional<std::string> OpenSystemManager::TextOf(int32_t sysId, std::string OpenItem::*field) const {
    const OpenItem* system = _mDictOpenItemDatas.Find(sysId);
    return system ? std::optional(system->*field) : std::nullopt;
}

bool OpenSystemManager::IsRewarded(int32_t nID) const {
    return _mDictItemDatas.ContainsKey(nID) && IsSet(TARGETREWARD_GROUP_ID, nID);
}

Ref<SystemItem> OpenSystemManager::GetCurrentItem() const {
    for (const auto& [order, id] : _mDictOrder2Id) {
        const Ref<SystemItem>& goal = _mDictItemDatas[id];
        if (!IsRewarded(id) && (!IsOpened(goal->sysId) || !goal->awards.IsEmpty())) return goal;
    }
    return nullptr;
}
