/*
 * Makes the changes to the looks of one kind and keeps three things in step: the owned items, the
 * attributes they give, and the part of the model. Each item holds its own applied attributes, one
 * set for owning and one for wearing, so a change takes them off while the old item, status or
 * level is still in place and puts back what still applies afterwards. Many changes end with an
 * event for listeners. WardrobeHorse adds the effects of riding on top of the base versions.
 */
#include "items/wardrobe/WardrobeBase.h"

#include "base/Numbers.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "items/ItemEvents.h"
#include "items/PlayerItem.h"
#include "items/wardrobe/WardrobeSetting.h"
#include "proto/kprotocol.pb.h"
#include "ui/UIManager.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using enum WardrobeStatusType;

void Announce(const Symbol& event, uint32_t id) { Messenger<int32_t>::Broadcast(event, id); }

void Announce(const Symbol& event, KE_WardrobeType kind, uint32_t id) {
    Messenger<int32_t, int32_t>::Broadcast(event, Underlying(kind), id);
}

bool IsRiding() { return Player::me()->npc && Player::me()->npc->IsRideHorse(); }
bool IsEscorting() { return Player::me()->npc && Player::me()->npc->IsInBiaoCheState(); }

}  // namespace

void WardrobeBase::SetHide(bool hide) {
    mHide = hide;
    Messenger<int32_t, bool>::Broadcast(MessengerKeyDefine::Key_PlayerWardrobeHideChanged, Underlying(mType), hide);
}

void WardrobeBase::ShowOnModel() {
    const int32_t part = Underlying(GetEquipResPart());
    if (mCurEquipItem && !mHide)
        PlayerItem::ApplyWardrobeItemRes(part, mCurEquipItem);
    else
        PlayerItem::RemoveWardrobeItemRes(part);
}

Ref<WardrobeItem> WardrobeBase::MakeItem(uint32_t id) const {
    const Ref<KWardrobeData> look = WardrobeSetting::GetData(mType, id);
    if (!look) return nullptr;
    const auto item = New<WardrobeItem>();
    item->id = id;
    item->mType = mType;
    // The settings' time limit stands until the server sends one.
    item->SetTimeOut(look->sTimeOut);
    item->InitRes(look);
    return item;
}

void WardrobeBase::InitItemFromSync(const Kprotocol::KWARDROBE_PROTOCOL_ITEM& message) {
    const uint32_t id = message.id_info().id();
    const Ref<WardrobeItem> item = MakeItem(id);
    if (!item) return;
    item->SetStatus(static_cast<WardrobeStatusType>(message.status()));
    item->SetTimeOut({static_cast<KE_ITEM_TIMEOUTTYPE>(message.time_out_type()), message.time_out()});
    item->SetColorScheme(message.change_color_scheme());
    item->SetColorScheme2(message.change_color_cheme2());
    item->SetLevel(static_cast<uint8_t>(message.level()));

    // Both calls must reach the old item; after the replacement its attributes for owning would
    // stay applied with nothing left to remove them.
    UnEquipAttrib(id);
    UnActivateAttrib(id);
    mDicWardrobeItems.Set(id, item);
    // EquipAttrib applies to the dictionary's item but UnEquipAttrib removes from mCurEquipItem,
    // so both must be the same object.
    if (IsEquipped(id)) mCurEquipItem = item;
    ActivateAttrib(id);
    EquipAttrib(id);
}

bool WardrobeBase::Activation(uint32_t id) {
    const Ref<WardrobeItem> item = MakeItem(id);
    // An id that is already owned is refused and keeps its item.
    if (!item || !mDicWardrobeItems.TryAdd(id, item)) return false;
    ActivateAttrib(id);
    Announce(MessengerKeyDefine::Key_WardrobeActive, mType, id);
    return true;
}

bool WardrobeBase::UnActivation(uint32_t id) {
    if (!Owns(id) || !WardrobeSetting::GetData(mType, id)) return false;
    // UnEquip needs the item to be owned still, and UnActivateAttrib finds it in the dictionary,
    // so the removal comes last.
    if (IsEquipped(id)) UnEquip(id);
    UnActivateAttrib(id);
    mDicWardrobeItems.Remove(id);
    Announce(MessengerKeyDefine::Key_WardrobeUnActive, mType, id);
    return true;
}

bool WardrobeBase::Equip(uint32_t id) {
    const Ref<WardrobeItem> item = GetItem(id);
    if (!item) return false;
    if (GetEquipResPart() == ePlayerActorEquipPart::Horse && IsEscorting()) {
        UIManager::Instance().PushScreenTip(StringsMgr::Get("PlayerIsInYaBiaoCarState"));
        return false;
    }
    // The old look goes first. With 5 worn, Equip(7) strips the attributes of 5 and announces its
    // removal, then puts on 7; wearing 5 anew does the same with 5.
    if (mCurEquipItem) UnEquip(mCurEquipItem->id);
    mCurEquipItem = item;
    if (!mHide) ShowOnModel();
    EquipAttrib(id);
    Announce(MessengerKeyDefine::Key_WardrobeEquip, id);
    return true;
}

bool WardrobeBase::UnEquip(uint32_t id) {
    if (!Owns(id)) return false;
    // UnEquipAttrib checks the worn item, so it must run before that is cleared; ShowOnModel must
    // run after, to clear the model's part.
    if (mCurEquipItem) UnEquipAttrib(mCurEquipItem->id);
    mCurEquipItem = nullptr;
    ShowOnModel();
    Announce(MessengerKeyDefine::Key_WardrobeUnequip, id);
    return true;
}

bool WardrobeBase::Coloration(uint32_t id, uint32_t color, uint32_t color2) {
    const Ref<WardrobeItem> item = GetItem(id);
    if (!item) return false;
    item->SetColorScheme(color);
    item->SetColorScheme2(color2);
    if (IsEquipped(id) && !mHide) ShowOnModel();
    return true;
}

bool WardrobeBase::SetTimeOut(uint32_t id, KITEM_TIMEOUT timeOut) {
    const Ref<WardrobeItem> item = GetItem(id);
    if (!item) return false;
    item->SetTimeOut(timeOut);
    // Attributes go on only when the status changes, so renewing an active look does not apply
    // them twice.
    if (!item->IsActive()) {
        item->SetStatus(emWARDROBE_STATUS_ACTIVE);
        ActivateAttrib(id);
    }
    Announce(MessengerKeyDefine::Key_WardrobeContinueTime, id);
    return true;
}

bool WardrobeBase::SetLevel(uint32_t id, uint8_t nLevel) {
    const Ref<WardrobeItem> item = GetItem(id);
    if (!item) return false;
    // A horse put on during a ride has its attributes applied twice. The count is read before they
    // all come off: 2 becomes 0, then 1 at the new level, and the extra call restores 2.
    const bool countsTwice = item->forWearing.Count() > 1;
    UnEquipAttrib(id);
    UnActivateAttrib(id);
    item->SetLevel(nLevel);
    ActivateAttrib(id);
    EquipAttrib(id);
    if (countsTwice) EquipAttrib(id);
    Announce(MessengerKeyDefine::Key_WardrobeSetLevel, mType, id);
    return true;
}

bool WardrobeBase::Hide(bool bHide) {
    if (mHide == bHide) return false;
    SetHide(bHide);
    if (bHide || mCurEquipItem) ShowOnModel();
    return true;
}

bool WardrobeBase::Expired(uint32_t id) {
    const Ref<WardrobeItem> item = GetItem(id);
    if (!item) return false;
    // UnActivateAttrib acts only on an active item, so the status changes after it. The item stays
    // owned and can be renewed by SetTimeOut.
    UnActivateAttrib(id);
    item->SetStatus(emWARDROBE_STATUS_EXPIRED);
    if (IsEquipped(id)) UnEquip(id);
    return true;
}

void WardrobeBase::Clear() {
    mDicWardrobeItems.Clear();
    mCurEquipItem = nullptr;
    mHide = false;
}

void WardrobeBase::ActivateAttrib(uint32_t id) {
    if (Owns(id) && GetItem(id)->IsActive()) ApplyActiveMagicAttrib(id);
}

void WardrobeBase::UnActivateAttrib(uint32_t id) {
    if (Owns(id) && GetItem(id)->IsActive()) GetItem(id)->forOwning.RemoveAll();
}

void WardrobeBase::EquipAttrib(uint32_t id) {
    if (IsEquipped(id)) ApplyEquipMagicAttrib(id);
}

void WardrobeBase::UnEquipAttrib(uint32_t id) {
    if (IsEquipped(id)) mCurEquipItem->forWearing.RemoveAll();
}

Ref<KWardrobeMagicData> WardrobeBase::MagicOf(uint32_t id) const {
    const Ref<KWardrobeData> look = WardrobeSetting::GetData(mType, id);
    return look && Owns(id) ? WardrobeSetting::GetMagicData(look->nMagicType, GetItem(id)->GetLevel()) : nullptr;
}

void WardrobeBase::ApplyActiveMagicAttrib(uint32_t id) {
    // One attribute array serves both uses: its first entries are for owning and its last for
    // wearing.
    if (const Ref<KWardrobeMagicData> magic = MagicOf(id))
        GetItem(id)->forOwning.Apply(std::span(magic->sMagicAttrib).first<KWardrobeMagicData::kOwnedAttributes>());
}

void WardrobeBase::ApplyEquipMagicAttrib(uint32_t id) {
    if (const Ref<KWardrobeMagicData> magic = MagicOf(id))
        GetItem(id)->forWearing.Apply(std::span(magic->sMagicAttrib).last<KWardrobeMagicData::kWornAttributes>());
}

void WardrobeBase::RemoveActiveMagicAttrib(uint32_t id) {
    if (Owns(id)) GetItem(id)->forOwning.RemoveOnce();
}

void WardrobeBase::RemoveEquipMagicAttrib(uint32_t id) {
    if (Owns(id)) GetItem(id)->forWearing.RemoveOnce();
}

bool WardrobeHorse::Equip(uint32_t id) {
    if (!WardrobeBase::Equip(id)) return false;
    // This second application is what SetLevel detects by the count.
    if (IsRiding()) ApplyEquipMagicAttrib(id);
    return true;
}

bool WardrobeHorse::UnEquip(uint32_t id) {
    if (!WardrobeBase::UnEquip(id)) return false;
    // Changing horses also comes through here, because the base Equip calls UnEquip virtually.
    if (IsRiding()) Player::me()->npc->SetRideHorse(emRIDEMODE::RM_NULL);
    return true;
}
