/*
 * Keeps a list of listeners for each group and calls them when a task value changes. Native code
 * adds its callbacks directly. A script table gets one pooled object, which holds the script
 * interface and the set of groups it listens to, and which enters the same lists through a
 * callback of its own. A broadcast goes through the list of group 0 and then through that of the
 * value's own group, reading the list again after each call.
 */
#include "tasks/TaskValueMessenger.h"

#include "base/Log.h"
#include "core/CSPool.h"
#include "lua/LuaScriptMgr.h"

namespace {

using Listener = TaskValueMessenger::Listener;

constexpr int32_t kAllGroups = 0;

class ILuaTaskValueListener final : public LuaInterface {
public:
    void OnTaskValueChange(int32_t groupId, int32_t taskId, int32_t value) const {
        // The method's own name is the name of the script function that is called, so renaming the
        // method changes what scripts must define.
        Call(__func__, groupId, taskId, value);
    }
};

struct LuaTaskValueListener final : Object, IPoolObjectInterface {
    Ref<ILuaTaskValueListener> LuaClass;
    HashSet<int32_t> GroupIdListenerTable;

    // Made afresh for adding and for removing. Removal works because two callbacks on the same
    // LuaClass and method compare equal, so LuaClass must not change while groups are listed.
    Listener AsListener() const { return {LuaClass, &ILuaTaskValueListener::OnTaskValueChange}; }

    void ClearAllData() override { *this = {}; }
    void Destroy() override { LuaClass = nullptr; }
};

[[clang::no_destroy]] Dictionary<int32_t, List<Listener>> eventTable;
[[clang::no_destroy]] Dictionary<std::string, Ref<LuaTaskValueListener>> luaEventTable;

/// Listeners may add and remove each other meanwhile. Each that is listed gets one turn, even one that joins again.
void CallList(int32_t list, int32_t groupId, int32_t taskId, int32_t value) {
    // What has been called is taken off a fresh copy of the list each time. With A and B listed,
    // if A removes B, B is not called; if A adds C, C still gets its turn in this round. A
    // listener listed twice is struck off once per call made, so it is called twice.
    List<Listener> called;
    for (List<Listener> waiting = eventTable.GetOr(list); !waiting.IsEmpty();) {
        called.Add(waiting.First())(groupId, taskId, value);
        waiting = eventTable.GetOr(list);
        for (const Listener& done : called) waiting.Remove(done);
    }
}

}  // namespace

void TaskValueMessenger::AddListener(const Listener& callback, const List<int32_t>& taskGroupIds) {
    if (!callback) return Log::Error("TaskValueMessenger AddListener callback is null");
    if (taskGroupIds.IsEmpty()) return Log::Error("TaskValueMessenger AddListener taskGroupIds length is 0");
    for (const int32_t group : taskGroupIds) eventTable.GetOrAdd(group).Add(callback);
}

void TaskValueMessenger::RemoveListener(const Listener& callback, const List<int32_t>& taskGroupIds) {
    // A group without a list is passed over, and a list that becomes empty stays in the table.
    for (const int32_t group : taskGroupIds)
        if (List<Listener>* listeners = eventTable.Find(group)) listeners->Remove(callback);
}

void TaskValueMessenger::Broadcast(int32_t groupId, int32_t taskId, int32_t value) {
    CallList(kAllGroups, groupId, taskId, value);
    CallList(groupId, groupId, taskId, value);
}

void TaskValueMessenger::LuaAddListener(const std::string& luaTableName, const List<int32_t>& groupIds) {
    Ref<LuaTaskValueListener> script = luaEventTable.GetOr(luaTableName);
    if (!script) {
        const auto table = LuaScriptMgr::GetLuaMemberInPath<ILuaTaskValueListener>(luaTableName);
        if (!table) return Log::Error("Not find lua table:{0}", luaTableName);
        // Stored only after the script table was found, so a failed lookup leaves no entry and a
        // later call looks again.
        script = luaEventTable.Add(luaTableName, CSPool<LuaTaskValueListener>::GetInstance().Spawn());
        script->LuaClass = table;
    }
    for (const int32_t group : groupIds) {
        // The set lets a group in once per script table: for groups 3 and 3 the callback is added
        // once and the second 3 is logged. The other groups of the call still go through.
        if (script->GroupIdListenerTable.Add(group))
            AddListener(script->AsListener(), {group});
        else
            Log::Error("The group id:{0} of lua table:{1} is listened,why are you try to repeat listen.", group,
                       luaTableName);
    }
}

void TaskValueMessenger::LuaRemoveListener(const std::string& luaTableName, const List<int32_t>& groupIds) {
    const Ref<LuaTaskValueListener> script = luaEventTable.GetOr(luaTableName);
    if (!script) return Log::Error("Repeat remove listener({0})?", luaTableName);
    for (const int32_t group : groupIds) {
        if (script->GroupIdListenerTable.Remove(group))
            RemoveListener(script->AsListener(), {group});
        else
            Log::Error("The group id:{0} of lua table:{1} is not listened,why are you try to remove.", group,
                       luaTableName);
    }
    // The object returns to the pool only when its last group is gone, because until then the
    // event lists hold callbacks made from it. The local reference keeps it alive between leaving
    // the table and reaching the pool.
    if (!script->GroupIdListenerTable.IsEmpty()) return;
    luaEventTable.Remove(luaTableName);
    CSPool<LuaTaskValueListener>::GetInstance().Despawn(script);
}
