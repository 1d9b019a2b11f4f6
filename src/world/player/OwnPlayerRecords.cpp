/*
 * Splits the server's messages between the own player's record and the interface. Task values,
 * gold and room sizes are stored through Player::me() first and announced after, so a listener
 * that reads the record back finds the new value. A profile is not stored: it is turned into a
 * script table and broadcast for a window to show.
 */
#include "world/player/OwnPlayerRecords.h"

#include "core/Messenger.h"
#include "core/values/ItemDefine.h"
#include "data/StringsMgr.h"
#include "items/CurrencyMgr.h"
#include "items/Item.h"
#include "lua/LuaScriptMgr.h"
#include "net/ProtoFactory.h"
#include "proto/kprotocol.pb.h"
#include "social/InteractBtnManager.h"
#include "tasks/TaskValueMessenger.h"
#include "ui/UIManager.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace K = Kprotocol;
namespace Event = MessengerKeyDefine;

namespace {

void AddLook(LuaTable& table, const K::NPC_FEATURE_SYNC& look) {
    List<uint16_t> makeUp;
    // The scripts get the raw message and also this list, whose ids are cut to 16 bits: 65537
    // would arrive as 1.
    for (const uint32_t id : look.feature_res_id()) makeUp.Add(static_cast<uint16_t>(id));
    table.Set("feature", look);
    table.Set("makeData", makeUp);
}

/// Made afresh for the window that shows them, and no one's to keep.
List<Ref<Item>> ViewedItems(const K::KPLAYER_EQUIPVIEW& equipment) {
    List<Ref<Item>> items;
    // An entry for which CreateItem gives nothing is left out, so positions in the list need not
    // match those in the message.
    for (const K::KVIEWITEMINFO& view : equipment.as_info())
        if (Ref<Item> item = Item::CreateItem(view)) items.Add(std::move(item));
    return items;
}

// An optional part that the message lacks gets no key, so a script reads nil there and has to test
// for it.
Ref<LuaTable> ProfileTable(const K::KPLAYER_PROFILE_S2C_PROFILE_INFO& profile) {
    const Ref<LuaTable> table = LuaScriptMgr::GloablLuaEnv()->NewTable();
    table->Set("OnThisServer", profile.on_this_server());
    table->Set("PlayerName", profile.player_name());
    if (profile.has_basedata()) table->Set("BaseData", profile.basedata());
    table->Set("HaveRealData", profile.have_real_data());
    if (profile.has_realdata()) table->Set("RealData", profile.realdata());
    table->Set("CoupleName", profile.couple_name());
    if (profile.has_titledata()) table->Set("Titledata", profile.titledata());
    if (profile.has_equip()) {
        table->Set("Equip", profile.equip());
        table->Set("EquipItems", ViewedItems(profile.equip()));
    }
    if (profile.has_npc_feature()) AddLook(*table, profile.npc_feature());

    // Set in either case, so that scripts can test it before they read the sworn keys, which exist
    // only for a value above 0.
    table->Set("IsSwornTitleEquiped", profile.sworn_equip() > 0);
    if (profile.sworn_equip() > 0) {
        table->Set("SwornName", profile.sworn_name());
        table->Set("SwornNickName", profile.sworn_nick_name());
        table->Set("SwornPosition", profile.sworn_position());
        table->Set("SwornLoyaltyValue", profile.sworn_loyalty());
    }
    return table;
}

}  // namespace

void OwnPlayerRecords::OnSyncTaskValue(const K::PLAYER_TASKVALUE_SYNC& message) {
    // Has to run before the currency event, whose listeners may read the amount back through
    // GetMyECNum.
    const bool isNew = Player::me()->StoreTaskValue(message.task_id(), message.task_value());
    const eCurrencyType currency = CurrencyMgr::Instance().GetCurrencyType(message.task_id());
    // Sent even when the value is unchanged, unlike the announcement below.
    if (currency != eCurrencyType::EC_UnKnown)
        Messenger<eCurrencyType>::Broadcast(Event::Key_PlayerMoneyChange, currency);
    if (isNew) TaskValueMessenger::Announce(message.task_id(), message.task_value());
}

void OwnPlayerRecords::OnSyncAllTaskValue(const K::PLAYER_ALL_TASKVALUE_SYNC& message) {
    // Each value is announced as soon as it is stored, so a listener may still read old values for
    // entries further on. Currencies get no event of their own here.
    for (const K::PLAYER_TASKVALUE_SYNC& entry : message.task_values())
        if (Player::me()->StoreTaskValue(entry.task_id(), entry.task_value()))
            TaskValueMessenger::Announce(entry.task_id(), entry.task_value());
}

void OwnPlayerRecords::OnS2CSendCoin(const K::KITEM_JBCOIN_SYC& message) {
    Player::me()->OnChangeGoldMoney(message.coin_change(), message.coin_total());
}

void OwnPlayerRecords::RoomSizeBag(const K::KITEM_ROOM_RESIZE& message) {
    const auto room = static_cast<ITEM_ROOM>(message.room());
    if (room == ITEM_ROOM::MAINBAG) {
        Player::me()->SetBagExtendCount(message.extend_count(), message.extend_vip_count());
        // Sent whether or not SetBagExtendCount accepted the counts.
        Messenger<>::Broadcast(Event::Key_UpdateBag);
    } else if (room == ITEM_ROOM::REPOSITORY) {
        Player::me()->SetRepExtendCount(message.extend_count(), message.extend_vip_count());
        Messenger<>::Broadcast(Event::Key_UpdateDepot);
    }
}

void OwnPlayerRecords::OnPlayerProfile(ByteView body) {
    using enum KPLAYER_PROFILE_PROTOCOL_S2C;
    // Takes the sub-id off the front, so that `body` holds just the message for Read. Sub-ids
    // other than the two below are ignored.
    const auto kind = TakeSubId<KPLAYER_PROFILE_PROTOCOL_S2C>(body);
    if (kind == emKPLAYER_PROFILE_PROTOCOL_S2C_PLAYER_PROFILE_ALL) {
        const auto profile = ProtoFactory::Read<K::KPLAYER_PROFILE_S2C_PROFILE_INFO>(body);
        Messenger<Ref<LuaTable>>::Broadcast(Event::ProfileMsg_GetProfileInfo, ProfileTable(*profile));
    } else if (kind == emKPLAYER_PROFILE_PROTOCOL_S2C_INFO_CODE) {
        const int32_t code = ProtoFactory::Read<K::KPLAYER_PROFILE_S2C_INFO_CODE>(body)->error_code();
        // Other codes are dropped without a word to the player.
        if (code == Underlying(KPLAYER_PROFILE_INFO_CODE::emKPLAYER_PROFILE_INFO_CODE_NO_DATA))
            UIManager::PushScreenTip(StringsMgr::Get("PlayerProfile_NotOnLine"));
    }
}

void OwnPlayerRecords::OnQueryPlayerInteractInfo(const K::KQueryInteractionInfoResult& message) {
    InteractBtnManager::Instance().PushInteractInfo(message);
}
