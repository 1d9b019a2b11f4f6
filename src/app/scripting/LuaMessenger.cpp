/*
 * Connects script tables to the typed event bus, where the argument types are known only as text.
 * AddListener looks the kind up in a table whose rows each carry a function compiled for one list
 * of argument types. That function subscribes a handler and returns a callback that undoes it. The
 * callback is stored under a key made of the event and the table path, and RemoveListener and
 * Release run it to take the handler off the bus.
 */
#include "app/scripting/LuaMessenger.h"

#include "base/Log.h"
#include "core/values/ItemDefine.h"
#include "lua/LuaScriptMgr.h"
#include "net/records/RelationRecords.h"

class DialogData;
class HorseMsg;
class RankDataCache;
// The fixed underlying type lets these enums be passed by value without their enumerators; it must
// agree with the full definitions.
enum class eHeadPortraitOpt : int32_t;
enum class eLevelLoadState : int32_t;
namespace Kprotocol {
class KPROTO_IBSHOP_S2C_SYNWARELIST;
}

namespace {

/// Adds a listener of one kind, and gives what removes it.
template <class... Args>
Callback<> Listen(Symbol eventType, const Ref<LuaTable>& table, std::string_view kind) {
    // The handler keeps its own copy of the Ref, but only a view of `kind`, so that text must
    // outlive the subscription. The script function receives `name` ahead of the event's
    // arguments.
    const typename Messenger<Args...>::LuaHandler handler =
        [table, kind](std::string_view name, const Args&... arguments) { table->CallMethod(kind, name, arguments...); };
    Messenger<Args...>::AddLuaListener(eventType, handler);
    // The handler that was added is captured too, so that removal names the same event and the
    // same handler.
    return [eventType, handler] { Messenger<Args...>::RemoveLuaListener(eventType, handler); };
}

struct ListenerKind {
    std::string_view name;
    // The argument types are fixed inside each instantiation, so rows with different types share
    // one pointer type.
    Callback<> (*listen)(Symbol eventType, const Ref<LuaTable>& table, std::string_view kind);
};

// A row's name is both the script function to call and the choice of argument types.
// "Int_BoolCallBack" subscribes on Messenger<int32_t, bool>, so an event raised with two integers
// does not reach it. A new combination of types needs a row here before scripts can hear it.
constexpr ListenerKind kKinds[] = {
    {"CallBack", Listen<>},
    {"BoolCallBack", Listen<bool>},
    {"IntCallBack", Listen<int32_t>},
    {"StringCallBack", Listen<std::string>},
    {"LuaTableCallBack", Listen<Ref<LuaTable>>},
    {"IntArrayCallBack", Listen<List<int32_t>>},
    {"UIntArrayCallBack", Listen<List<uint32_t>>},
    {"ItemCallBack", Listen<Ref<Item>>},
    {"ItemIndexCallBack", Listen<ItemIndex>},
    {"NpcCallBack", Listen<Ref<Npc>>},
    {"TransformCallBack", Listen<Ref<Transform>>},
    {"ECurrency_CallBack", Listen<eCurrencyType>},
    {"DialogDataCallBack", Listen<Ref<DialogData>>},
    {"HorseMsgCallBack", Listen<Ref<HorseMsg>>},
    {"RankDataCacheCallBack", Listen<Ref<RankDataCache>>},
    {"RankMenuTemplateCallBack", Listen<Ref<RankMenuTemplate>>},
    {"ChatLinkCallBack", Listen<Ref<Chat::ChatInputLinkInfo>>},
    {"ChatHistoryCallBack", Listen<Ref<Chat::ChatInputHistory>>},
    {"RedPacketDataCallBack", Listen<Ref<RedPacketMgr::RedPacketData>>},
    {"RedPacketTypeCallBack", Listen<RedPacketMgr::eRedPacketType>},
    {"RelationNotifyOnlineCallBack", Listen<Ref<Relations::KRELATION_PROTO_S2C_NOTIFYONLINE>>},
    {"IBShopWareListCallBack", Listen<const Kprotocol::KPROTO_IBSHOP_S2C_SYNWARELIST*>},
    {"Int_BoolCallBack", Listen<int32_t, bool>},
    {"Int_IntCallBack", Listen<int32_t, int32_t>},
    {"Int_StringCallBack", Listen<int32_t, std::string>},
    {"Int_LuaTableCallBack", Listen<int32_t, Ref<LuaTable>>},
    {"Int_TransformCallBack", Listen<int32_t, Ref<Transform>>},
    {"Int_byteCallBack", Listen<int32_t, uint8_t>},
    {"Long_IntCallBack", Listen<int64_t, int32_t>},
    {"String_IntCallBack", Listen<std::string, int32_t>},
    {"String_LongCallBack", Listen<std::string, int64_t>},
    {"String_BoolCallBack", Listen<std::string, bool>},
    {"String_StringCallBack", Listen<std::string, std::string>},
    {"String_LuaTableCallBack", Listen<std::string, Ref<LuaTable>>},
    {"String_LevelLoadStateCallBack", Listen<std::string, eLevelLoadState>},
    {"String_HeadPortraitOptCallBack", Listen<std::string, eHeadPortraitOpt>},
    {"ItemPos_ItemPosCallBack", Listen<ItemPos, ItemPos>},
    {"ItemRoom_ItemCallBack", Listen<ITEM_ROOM, Ref<Item>>},
    {"Item_UIBaseCallBack", Listen<Ref<Item>, Ref<UIBase>>},
    {"UInt_UIBaseCallBack", Listen<uint32_t, Ref<UIBase>>},
    {"CommonMaterialData_IntCallBack", Listen<CommonMaterialData, int32_t>},
    {"LuaTable_LuaTableCallBack", Listen<Ref<LuaTable>, Ref<LuaTable>>},
    {"IntIntLuaTable_CallBack", Listen<int32_t, int32_t, Ref<LuaTable>>},
    {"Int_Int_IntCallBack", Listen<int32_t, int32_t, int32_t>},
};

// The result points into the constant table, so it stays valid for the whole run; an unknown name
// gives null. The match is exact, including case and underscores.
const ListenerKind* FindKind(std::string_view name) {
    const auto found = std::ranges::find(kKinds, name, &ListenerKind::name);
    return found == std::end(kKinds) ? nullptr : found;
}

}  // namespace

std::string LuaMessenger::MakeKey(std::string_view eventType, const std::optional<std::string>& tableName) {
    // A missing table name is logged, but a key is still made and the caller carries on.
    if (!tableName) Log::Error("LuaMessenger Listener tableName Is Null");
    return Format("{0}.{1}", eventType, tableName.value_or(""));
}

void LuaMessenger::AddListener(Symbol eventType, const std::optional<std::string>& tableName,
                               std::string_view funcName) {
    const std::string key = MakeKey(eventType, tableName);
    const ListenerKind* kind = FindKind(funcName);
    // A repeated key or an unknown kind returns quietly, before the table is looked up, so neither
    // can throw. If "IntCallBack" is already there for an event and table, adding "BoolCallBack"
    // for the same pair changes nothing.
    if (Instance().mMessengerDic.ContainsKey(key) || !kind) return;
    const Ref<LuaTable> table = LuaScriptMgr::GetLuaMemberInPath<LuaTable>(tableName.value_or(""));
    if (!table)
        throw LuaError(Format("There is no script table \"{0}\" to hear {1}", tableName.value_or(""), eventType));
    // The stored view is `kind->name`, not `funcName`: the first is a literal, while the caller's
    // text may be gone after this call.
    Instance().mMessengerDic.Add(key, {kind->name, kind->listen(eventType, table, kind->name)});
}

void LuaMessenger::RemoveListener(Symbol eventType, const std::optional<std::string>& tableName,
                                  std::string_view funcName) {
    const std::string key = MakeKey(eventType, tableName);
    const Listener* listener = Instance().mMessengerDic.Find(key);
    if (!listener || !FindKind(funcName)) return;
    if (listener->kind != funcName) throw CastError(Format("{0} is a {1}, not a {2}", key, listener->kind, funcName));
    // The callback must run before the entry is erased, because `listener` points to the stored
    // value.
    listener->remove();
    Instance().mMessengerDic.Remove(key);
}

void LuaMessenger::Release() {
    // The dictionary is emptied before the first callback runs, so the loop walks a separate copy
    // that changes to the member cannot disturb.
    for (const auto& entry : std::exchange(mMessengerDic, {})) entry.second.remove();
    Singleton::Release();
}
