/*
 * Keeps the attributes that worn equipment lends to the player's entity in step with the
 * equipment, passes on the server's answers about development, and dresses the entity's model.
 * AttributesOf picks what one group of an item contributes, Move applies or removes that group,
 * and MoveAll does so for all six. ModifyAttrib and s2cChangeDurability decide when this happens,
 * under one shared rule: a broken item contributes nothing. The wardrobe methods do not touch
 * attributes and only set resources and colours on the entity's feature object.
 */
#include "base/Log.h"
#include "base/Numbers.h"
#include "core/Messenger.h"
#include "items/Item.h"
#include "items/ItemEvents.h"
#include "items/ItemManager.h"
#include "items/PlayerItem.h"
#include "items/tables/ItemSetting.h"
#include "items/wardrobe/WardrobeItem.h"
#include "proto/kprotocol.pb.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcFeature.h"
#include "world/player/Player.h"

namespace {

using Part = ePlayerActorEquipPart;

// Joins two sources: washed dragon ball attributes whose state is above 0, looked up by magic id
// and level, and the base attributes of each gem set in a socket. Empty sockets add nothing.
List<MagicAttrib> SocketAttributes(const Item& item) {
    List<MagicAttrib> attributes;
    for (const DargonBallWashData& wash : item.DragonBallWashAtt)
        if (wash.state > 0) attributes.Add(ItemSetting::GetDragonBallWashMagic(wash.MagicId, wash.level));
    for (const EquipGemData& socket : item.gemData)
        if (socket.mGem) attributes.AddRange(socket.mGem->baseAtt);
    return attributes;
}

// Works for any slot type that carries an sMagicAttrib; the predicate decides which slots count at
// present.
template <class Slot, class Predicate>
List<MagicAttrib> AttributesWhere(const List<Slot>& slots, Predicate counts) {
    List<MagicAttrib> attributes;
    for (const Slot& slot : slots)
        if (counts(slot)) attributes.Add(slot.sMagicAttrib);
    return attributes;
}

// Max is a bound and not a part, so it is refused along with negative numbers.
bool IsModelPart(int32_t part) { return part >= 0 && part < Underlying(Part::Max); }

}  // namespace

// The list is worked out from the item's present state each time. Attributes must therefore be
// removed before its enhancement, gems or active flags change, or what is taken off will differ
// from what was put on.
List<MagicAttrib> PlayerItem::AttributesOf(const Item& item, Group group) {
    switch (group) {
        case Group::Base: return item.baseAtt;
        case Group::Color: return item.colorAtt;
        case Group::Enhance:
            // A slot opens once the item has been enhanced often enough: at enhance 5, slots with
            // nTimes up to 5 count and one with 6 does not.
            return AttributesWhere(item.enhanceAtt, [&](const auto& slot) { return slot.nTimes <= item.enhance; });
        case Group::Random: return AttributesWhere(item.randMaAtt, [](const auto& slot) { return slot.bActive; });
        case Group::FamousGeneral: return item.IsDragonBall() ? item.DragonBallAdditionAtt : item.famousGeneralAtt;
        case Group::Gem: return SocketAttributes(item);
    }
    return {};
}

// Applying and removing walk the same list with the same fromEquip flag, so that one undoes the
// other.
void PlayerItem::Move(Group group, Worn item, Wearer npc, bool apply) {
    if (!item->IsEquip()) return;
    for (const MagicAttrib& attribute : AttributesOf(*item, group)) {
        if (apply)
            npc->ApplyMagicAttrib(attribute, /*fromEquip=*/true);
        else
            npc->RemoveMagicAttrib(attribute, /*fromEquip=*/true);
    }
}

void PlayerItem::MoveAll(Worn item, Wearer npc, bool apply) {
    using enum Group;
    for (const Group group : {Base, Color, Enhance, Random, FamousGeneral, Gem}) Move(group, item, npc, apply);
}

// A broken item is skipped in both directions. Its attributes already came off when it broke, so
// removing them again on taking it off would subtract them twice.
void PlayerItem::ModifyAttrib(Worn item, bool equip) {
    const Ref<Npc> npc = Player::me()->npc;
    if (item && npc && !item->IsEquipBroken()) MoveAll(item, npc, equip);
}

void PlayerItem::s2cChangeDurability(const Kprotocol::S2C_ITEM_DURABILITY_CHANGE& change, Wearer npc) {
    const Ref<Item> item = ItemManager::Instance().GetItemByID(change.dwitemid());
    if (!item) return;
    // Must be read before SetDurability, which can change the answer.
    const bool wasBroken = item->IsEquipBroken();
    item->SetDurability(change.wcurdur(), change.wcurmaxdur());
    // The new durability is kept even for an item outside the player's own, but such an item moves
    // no attributes and is not announced.
    if (!allItems().ContainsKey(item->id)) return;
    // Acts only when the broken state flips, and wasBroken then doubles as the direction: a
    // repaired item was broken, so true applies; one that just broke gives false, which removes.
    // MoveAll is called directly because ModifyAttrib would skip an item that is now broken.
    if (IsWorn(item->id) && npc && wasBroken != item->IsEquipBroken()) MoveAll(item, npc, wasBroken);
    Messenger<Ref<Item>>::Broadcast(MessengerKeyDefine::Key_SyncItem, item);
}

// Every answer goes out under the general key first; wearing and activating a soul bind are then
// announced again under their own keys, with the result alone.
void PlayerItem::S2CEnhanceResult(const Kprotocol::KITEM_S2C_ENHANCE_RESULT_SYNC& answer) {
    const int32_t mode = answer.mode();
    const int32_t result = answer.result();
    Messenger<int32_t, int32_t>::Broadcast(MessengerKeyDefine::Key_EquipDevelop, mode, result);
    if (mode == Underlying(ENHANCE_MODE::emENHANCE_MODE_RIDESOUL_WEAR))
        Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_RideEquipSoulBindWearRet, result);
    else if (mode == Underlying(ENHANCE_MODE::emENHANCE_MODE_RIDESOUL_ACTIVE))
        Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_RideEquipSoulBindActiveRet, result);
}

void PlayerItem::S2CBreakUpResult(const Kprotocol::KITEM_S2C_BREAKUP_RESULT_SYNC& answer) {
    Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_EquipBreakUpResult, static_cast<int32_t>(answer.result()));
}

// The overload with the number runs first and checks the part, so the colour calls below are
// reached only with a valid one. A scheme of 0 leaves that colour alone. Nothing changes while the
// entity is in the BiaoChe state.
bool PlayerItem::ApplyWardrobeItemRes(int32_t part, const Ref<WardrobeItem>& item) {
    const Ref<Npc> npc = Player::me()->npc;
    if (!npc || npc->IsInBiaoCheState() || !ApplyWardrobeItemRes(part, item->GetResourceID(npc->sex))) return false;
    if (const uint32_t scheme = item->GetColorScheme()) npc->npcFeature->SetPartColorScheme(Part{part}, scheme);
    if (const uint32_t scheme = item->GetColorScheme2()) npc->npcFeature->SetPartColorScheme2(Part{part}, scheme);
    return true;
}

// Sets the resource without asking about the BiaoChe state; only the overload that takes an item
// does that.
bool PlayerItem::ApplyWardrobeItemRes(int32_t part, int32_t id) {
    const Ref<Npc> npc = Player::me()->npc;
    if (!IsModelPart(part) || !npc) return false;
    npc->npcFeature->SetPartResourceId(Part{part}, npc->sex, id);
    return true;
}

// Returns true even when there is no entity to colour.
bool PlayerItem::ApplyHairItemRes(int32_t part, uint32_t color) {
    if (const Ref<Npc> npc = Player::me()->npc) npc->npcFeature->SetPartColorScheme(Part{part}, color);
    return true;
}
