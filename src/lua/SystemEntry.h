/*
 * Gives compiled code a typed view of the scripts' entry table, and a messenger that holds this
 * view to pass events on to it. Most methods of the view use `__func__` as the key, so their C++
 * names must equal the names in the script table, and renaming one changes what is looked up.
 */
#pragma once

#include "core/Messenger.h"
#include "core/values/ItemDefine.h"
#include "lua/LuaScriptMgr.h"

class Item;
// The fixed underlying type makes the enumeration complete, so it can be passed by value without
// its enumerators.
enum class eLevelLoadState : int32_t;

/// The global script table `SystemEntry`.
class ILuaSystemEntry final : public LuaInterface {
public:
    void OnCreate() const { Call(__func__); }
    void OnDispose() const { Call(__func__); }
    void OnFrame() const { Call(__func__); }
    void OnFixedStep() const { Call(__func__); }
    // The result is an owned string, since `LuaResult` refuses a `std::string_view`.
    std::string CopyTable(std::string_view className) const { return Call<std::string>(__func__, className); }
    void DestroyCopyedTable(std::string_view copyName) const { Call(__func__, copyName); }
    void OnConfigLoad(std::string_view config, ByteView bytes) const { Call(__func__, config, bytes); }
    // Reads a field instead of calling a function; a nil field reads as false.
    bool IsLoginEnd() const { return Get<bool>(__func__); }
    // The key is spelled out because `__func__` would give "SetIsLoginEnd", not the field that
    // `IsLoginEnd` reads.
    void SetIsLoginEnd(bool isLoginEnd) const { Table()->Set("IsLoginEnd", isLoginEnd); }
    void OnAddItem(const Ref<Item>& item) const { Call(__func__, item); }
    void OnRemoveItem(ITEM_ROOM room, const Ref<Item>& item) const { Call(__func__, room, item); }
    void OnSyncItemCount(const Ref<Item>& item) const { Call(__func__, item); }
    void OnSwitchItem(const ItemPos& from, const ItemPos& to) const { Call(__func__, from, to); }
    void OnLoginEnd() const { Call(__func__); }
    void OnLevelLoad(std::string_view levelName, eLevelLoadState loadState) const {
        Call(__func__, levelName, loadState);
    }
    void OnLevelUp() const { Call(__func__); }
};

/// Forwards the events that every part of the scripts needs to the entry table. Those are the features' events, so
/// the client names them (`ClientHooks::forwardToScriptEntry`).
class LuaScriptMgr::LuaCommonMessenger final : public Object {
public:
    explicit LuaCommonMessenger(Ref<ILuaSystemEntry> entry) : CommonMessengerEntry(std::move(entry)) {}

    void RegisterEvent();
    void UnRegisterEvent() { mSubscriptions.RemoveAll(); }

    // Holding the view by `Ref` keeps the script table referenced for as long as the messenger
    // lives.
    Ref<ILuaSystemEntry> CommonMessengerEntry;

private:
    Subscriptions mSubscriptions;
};
