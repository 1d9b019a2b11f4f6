/*
 * Keeps a player's numbers in one dictionary per group, keyed by full id, and checks the
 * definition on each single read or write. Groups are created on the first stored change, and
 * emptied ones go to a pool shared by all stores.
 */
#include "world/player/PlayerTaskValue.h"

#include "base/Log.h"
#include "net/ProtocolFuns.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskSetting.h"

namespace {

Ref<TaskProp> Definition(uint32_t id) {
    const Ref<TaskProp> prop = TaskManager::Instance().taskSetting->GetTaskProp(id);
    return prop && prop->mDefFlag != 0 ? prop : nullptr;
}

}  // namespace

int32_t PlayerTaskValue::GetTaskValueEx(uint32_t id) const {
    if (!Definition(id)) {
        Log::Error("GetTaskNoDefine : GroupId:{0}, TaskId:{1}", GroupOf(id), NumberOf(id));
        return 0;
    }
    const Group* group = mDicSave.Find(GroupOf(id));
    // An id never written reads as 0, just as an undefined one does, but without the log.
    return group ? group->GetOr(id) : 0;
}

void PlayerTaskValue::SetTaskValueEx(uint32_t id, int32_t value, bool sync) {
    const Ref<TaskProp> definition = Definition(id);
    if (!definition)
        return Log::Error("SetTaskNoDefine : GroupId:{0}, TaskId:{1}, Value:{2}", GroupOf(id), NumberOf(id), value);
    // Also stops a first write of 0, which then neither makes a group nor reaches the server.
    if (GetTaskValueEx(id) == value) return;

    if (!mDicSave.ContainsKey(GroupOf(id))) mDicSave.Add(GroupOf(id), SpawnDic());
    mDicSave[GroupOf(id)].Set(id, value);
    if (sync && (definition->mFlag & TaskProp::kClientWrites)) ProtocolFuns::SyncTaskValueToServer(id, value);
}

// Group 3 and number 5 make the id 0x30005, or 196613.
void PlayerTaskValue::SetTaskValue(int32_t group, int32_t number, int32_t value, int32_t syncMode) {
    if (syncMode == kLocal || syncMode == kSynchronised)
        SetTaskValueEx(IdOf(group, number), value, syncMode == kSynchronised);
}

void PlayerTaskValue::ClearTaskGroup(int32_t group) {
    // The values must move to the pool before Remove drops the entry.
    if (Group* values = mDicSave.Find(group)) DespawnDic(std::move(*values));
    mDicSave.Remove(group);
}

void PlayerTaskValue::Clear() {
    for (auto& [group, values] : mDicSave) DespawnDic(std::move(values));
    mDicSave.Clear();
}

PlayerTaskValue::Group PlayerTaskValue::SpawnDic() { return _dicPool.IsEmpty() ? Group() : _dicPool.TakeLast(); }

void PlayerTaskValue::DespawnDic(Group dic) {
    dic.Clear();
    _dicPool.Add(std::move(dic));
}
