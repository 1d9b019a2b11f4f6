/*
 * Gives scripts plain, non-template names for a bus that is built from templates. Each
 * broadcasting function fixes the argument types by its own parameters and passes them to Raise,
 * which picks the bus of exactly those types. Listening goes the other way: a kind's name selects
 * the types, and the singleton's dictionary remembers how to undo each subscription. An event is
 * heard only where the types of both sides agree.
 */
#pragma once

#include <optional>
#include <string>

#include "activities/ActivityEvents.h"
#include "chat/RedPacketMgr.h"
#include "core/Messenger.h"
#include "core/Singleton.h"
#include "core/values/CostData.h"
#include "lua/LuaValues.h"

// These types are named only inside Ref here, so their headers are not needed.
class ActivityInfo;
class FamBossData;
class FamfamilyRank;
class Familyrank;
class Item;
class Npc;
class RankMenuTemplate;
class Transform;
class UIBase;

namespace Chat {
class ChatInputHistory;
class ChatInputLinkInfo;
}  // namespace Chat

/// The scripts' side of the event bus. The bus matches argument types exactly, so a script names them: by the kind of
/// its listener, and by the function with which it raises an event.
class REFLECTED LuaMessenger final : public Singleton<LuaMessenger> {
public:
    using Table = Ref<LuaTable>;

    // The kind is not part of the key, so a table can hear an event through one kind at a time.
    // "Key_AddItem" with the table "Bag.View" gives "Key_AddItem.Bag.View".
    static std::string MakeKey(std::string_view eventType, const std::optional<std::string>& tableName);
    /// Has the function `funcName` of the table at the path `tableName` hear the event. `funcName` is also the kind.
    static void AddListener(Symbol eventType, const std::optional<std::string>& tableName, std::string_view funcName);
    /// Throws `CastError`, and keeps the listener, when it was added as another kind.
    static void RemoveListener(Symbol eventType, const std::optional<std::string>& tableName,
                               std::string_view funcName);

    // With no arguments this uses Messenger<>, which the kind "CallBack" hears.
    static void Broadcast(Symbol event) { Raise(event); }
    static void Broadcast_String(Symbol event, std::string a) { Raise(event, a); }
    static void Broadcast_LuaTable(Symbol event, Table a) { Raise(event, a); }
    static void Broadcast_Bool(Symbol event, bool a) { Raise(event, a); }
    // The parameter's type decides who hears it, not the value: 1 raised here reaches
    // "IntCallBack", while Broadcast_Bool with true reaches "BoolCallBack".
    static void Broadcast_Int(Symbol event, int32_t a) { Raise(event, a); }
    static void BroadCast_IntArray(Symbol event, List<int32_t> a) { Raise(event, a); }
    static void BroadCast_UIntArray(Symbol event, List<uint32_t> a) { Raise(event, a); }
    static void Broadcast_Npc(Symbol event, Ref<Npc> a) { Raise(event, a); }
    static void Broadcast_RankMenuTemplate(Symbol event, Ref<RankMenuTemplate> a) { Raise(event, a); }
    static void BroadCast_ChatLink(Symbol event, Ref<Chat::ChatInputLinkInfo> a) { Raise(event, a); }
    // Has the same argument type as BroadCast_ChatLink, so for the same event both reach the same
    // "ChatLinkCallBack" listeners.
    static void Broadcast_ChatInputLinkInfo(Symbol event, Ref<Chat::ChatInputLinkInfo> a) { Raise(event, a); }
    static void BroadCast_ChatHistory(Symbol event, Ref<Chat::ChatInputHistory> a) { Raise(event, a); }
    static void BroadCast_RedPacketData(Symbol event, Ref<RedPacketMgr::RedPacketData> a) { Raise(event, a); }
    // The enum is a type of its own on the bus, so this reaches "RedPacketTypeCallBack" and not
    // "IntCallBack".
    static void BroadCast_RedPacketType(Symbol event, RedPacketMgr::eRedPacketType a) { Raise(event, a); }
    static void BroadCast_Transform(Symbol event, Ref<Transform> a) { Raise(event, a); }
    // The kinds that AddListener accepts have no entry for this argument type, nor for those of
    // the next two functions. These events reach listeners that were put on the bus directly with
    // the matching type.
    static void Broadcast_FamBossData(Symbol event, Ref<FamBossData> a) { Raise(event, a); }
    static void Broadcast_Familyrank(Symbol event, Ref<Familyrank> a) { Raise(event, a); }
    static void Broadcast_FamfamilyRank(Symbol event, Ref<FamfamilyRank> a) { Raise(event, a); }
    // The unsigned first argument matters: "UInt_UIBaseCallBack" listens on a bus separate from
    // that of signed integers.
    static void Broadcast_UInt_UIBase(Symbol event, uint32_t a, Ref<UIBase> b) { Raise(event, a, b); }
    static void Broadcast_Item_UIBase(Symbol event, Ref<Item> a, Ref<UIBase> b) { Raise(event, a, b); }
    static void Broadcast_Int_Bool(Symbol event, int32_t a, bool b) { Raise(event, a, b); }
    static void Broadcast_Int_Int(Symbol event, int32_t a, int32_t b) { Raise(event, a, b); }
    static void Broadcast_Int_LuaTable(Symbol event, int32_t a, Table b) { Raise(event, a, b); }
    static void BroadCast_Int_String(Symbol event, int32_t a, std::string b) { Raise(event, a, b); }
    static void BroadCast_Int_Transform(Symbol event, int32_t a, Ref<Transform> b) { Raise(event, a, b); }
    static void Broadcast_String_Int(Symbol event, std::string a, int32_t b) { Raise(event, a, b); }
    // A 64-bit value stays 64-bit even when it is small, so it reaches "String_LongCallBack" and
    // never "String_IntCallBack".
    static void Broadcast_String_Long(Symbol event, std::string a, int64_t b) { Raise(event, a, b); }
    static void Broadcast_Long_Int(Symbol event, int64_t a, int32_t b) { Raise(event, a, b); }
    static void Broadcast_String_Bool(Symbol event, std::string a, bool b) { Raise(event, a, b); }
    static void Broadcast_String_LuaTable(Symbol event, std::string a, Table b) { Raise(event, a, b); }
    static void BroadCast_String_String(Symbol event, std::string a, std::string b) { Raise(event, a, b); }
    static void Broadcast_CommonMaterialData_Int(Symbol event, CommonMaterialData a, int32_t b) { Raise(event, a, b); }
    static void Broadcast_LuaTable_LuaTable(Symbol event, Table a, Table b) { Raise(event, a, b); }
    static void Broadcast_Int_Int_LuaTable(Symbol event, int32_t a, int32_t b, Table c) { Raise(event, a, b, c); }
    static void BroadCast_Int_Int_Int(Symbol event, int32_t a, int32_t b, int32_t c) { Raise(event, a, b, c); }
    /// Always raises "Key_EnterActiveEvent".
    static void BroadCast_ActivityInfo(Symbol, Ref<ActivityInfo> a) {
        Raise(MessengerKeyDefine::Key_EnterActiveEvent, a);
    }

    /// Takes every script's listener off the bus.
    NOT_REFLECTED void Release() override;

private:
    // `kind` views a name in the constant table of kinds, so it needs no storage of its own.
    // `remove` carries the event and the handler, and with them the Ref to the script table.
    struct Listener {
        std::string_view kind;
        Callback<> remove;
    };

    // The bus is deduced from the types passed in, so conversions must happen before this point,
    // in the parameters of the broadcasting functions. Changing such a parameter's type moves the
    // event to another bus without a compile error.
    template <class... Args>
    static void Raise(Symbol event, const Args&... arguments) {
        Messenger<Args...>::Broadcast(event, arguments...);
    }

    // Keyed by MakeKey. Each entry stands for one handler on the bus, so an entry must not be
    // dropped without running its `remove`.
    Dictionary<std::string, Listener> mMessengerDic;
};
