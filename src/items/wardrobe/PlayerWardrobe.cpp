/*
 * Keeps one wardrobe part per kind of look and stands between the parts and the server. Incoming
 * records go through ProtocolProcess, which parses the message for its type and passes it to a
 * handler; the handler finds the part by kind and lets its methods make the change. The Apply
 * methods go the other way, as calls to the server's WardRobeCmd script, and leave the parts
 * untouched. The remaining methods mostly walk over the parts to redraw them, reset them or switch
 * their attributes.
 */
#include "items/wardrobe/PlayerWardrobe.h"

#include "items/wardrobe/LuaWardrobe.h"
#include "net/ProtoFactory.h"
#include "net/RemoteProcedureCall.h"
#include "proto/kprotocol.pb.h"

namespace {

namespace K = Kprotocol;

template <class... Rest>
void Request(std::string_view method, KE_WardrobeType type, uint32_t id, Rest... rest) {
    RemoteProcedureCall::CallServerScript("WardRobeCmd", method, static_cast<uint8_t>(type), id, rest...);
}

/// Following it fails the record, when there is no such kind.
Ref<WardrobeBase> PartOf(const PlayerWardrobe& wardrobe, const auto& message) {
    return wardrobe.GetWardrobe(KE_WardrobeType{message.wardrobe_type()});
}

void OnItem(const PlayerWardrobe& wardrobe, const K::KWARDROBE_PROTOCOL_ITEM& item) {
    // This one and OnHide skip a kind without a part, where the other changes would fail the
    // record.
    if (const Ref<WardrobeBase> part = PartOf(wardrobe, item.id_info())) part->InitItemFromSync(item);
}

// One handler for the changes that need just an id. The member pointer still calls virtually, so
// the overrides of WardrobeHorse and LuaWardrobe run.
template <bool (WardrobeBase::*change)(uint32_t)>
void OnChange(const PlayerWardrobe& wardrobe, const K::KWARDROBE_PROTOCOL_ID& look) {
    (*PartOf(wardrobe, look).*change)(look.id());
}

void OnColoration(const PlayerWardrobe& wardrobe, const K::KWARDROBE_PROTOCOL_COLORATION& dye) {
    PartOf(wardrobe, dye.id_info())->Coloration(dye.id_info().id(), dye.color(), dye.color2());
}

void OnTimeOut(const PlayerWardrobe& wardrobe, const K::KWARDROBE_PROTOCOL_TIMEOUT& renewal) {
    const KITEM_TIMEOUT limit{KE_ITEM_TIMEOUTTYPE{renewal.time_out_type()}, renewal.time_out()};
    PartOf(wardrobe, renewal.id_info())->SetTimeOut(renewal.id_info().id(), limit);
}

// The message is parsed, then dropped; no part changes.
void OnOldLevel(const PlayerWardrobe&, const K::KWARDROBE_PROTOCOL_LEVEL&) {}

void OnLevel(const PlayerWardrobe& wardrobe, const K::KWARDROBE_PROTOCOL_LEVEL& stars) {
    PartOf(wardrobe, stars.id_info())->SetLevel(stars.id_info().id(), static_cast<uint8_t>(stars.level()));
}

void OnHide(const PlayerWardrobe& wardrobe, const K::KWARDROBE_PROTOCOL_HIDE& hiding) {
    if (const Ref<WardrobeBase> part = PartOf(wardrobe, hiding)) part->Hide(hiding.hide() != 0);
}

}  // namespace

PlayerWardrobe::PlayerWardrobe() {
    AddWardrobe(New<WardrobeClothes>());
    AddWardrobe(New<WardrobeWeapon>());
    AddWardrobe(New<WardrobeHorse>());
    AddWardrobe(New<WardrobeHair>());
    AddWardrobe(New<WardrobeWing>());
    AddWardrobe(New<WardrobeMask>());
    AddWardrobe(New<WardrobeHead>());
    AddWardrobe(New<WardrobeBoat>());
}

void PlayerWardrobe::AddWardrobe(const Ref<WardrobeBase>& part) {
    const KE_WardrobeType kind = part->mType;
    // The tag is read just once per wardrobe, here. For a scripted kind the given part only lends
    // its kind and is then dropped.
    const bool isScripted = WardrobeFixedTag[Underlying(kind)] > 0;
    mDicWardrobe.Add(kind, isScripted ? Ref<WardrobeBase>(New<LuaWardrobe>(kind)) : part);
}

bool PlayerWardrobe::IsActive(KE_WardrobeType type, uint32_t id) const {
    const Ref<WardrobeBase> part = GetWardrobe(type);
    // Owns guards GetItem, which gives an empty reference for an id that is not there.
    return part && part->Owns(id) && part->GetItem(id)->IsActive();
}

void PlayerWardrobe::ProtocolProcess(ByteView body) {
    const auto type = TakeSubId<WARDROBE_SYNC_TYPE>(body);
    // The message type is deduced from the handler's second parameter, so each case below names
    // only its handler.
    const auto read = [&]<class Message>(void (*handler)(const PlayerWardrobe&, const Message&)) {
        handler(*this, *ProtoFactory::Read<Message>(body));
    };
    // A type without a case is ignored.
    switch (type) {
        using enum WARDROBE_SYNC_TYPE;
        case emWARDROBE_SYNC_ITEM_DATA: return read(OnItem);
        case emWARDROBE_SYNC_ACTIVATION: return read(OnChange<&WardrobeBase::Activation>);
        case emWARDROBE_SYNC_EQUIP: return read(OnChange<&WardrobeBase::Equip>);
        case emWARDROBE_SYNC_UNEQUIP: return read(OnChange<&WardrobeBase::UnEquip>);
        case emWARDROBE_SYNC_COLORATION: return read(OnColoration);
        case emWARDROBE_SYNC_TIMEOUT: return read(OnTimeOut);
        case emWARDROBE_SYNC_EXPIRED: return read(OnChange<&WardrobeBase::Expired>);
        case emWARDROBE_SYNC_OLDLEVEL: return read(OnOldLevel);
        case emWARDROBE_SYNC_LEVEL: return read(OnLevel);
        case emWARDROBE_SYNC_UNACTIVATION: return read(OnChange<&WardrobeBase::UnActivation>);
        case emWARDROBE_SYNC_HIDE: return read(OnHide);
    }
}

void PlayerWardrobe::RestoreFeature() {
    // Kinds with nothing to show take part too, because ShowOnModel then clears their part of the
    // model.
    for (const auto& [kind, part] : mDicWardrobe) part->ShowOnModel();
}

void PlayerWardrobe::SetAttributesInEffect(bool inEffect) const {
    for (const auto& [kind, part] : mDicWardrobe) {
        // Items that are not worn count as well, since owning alone can give attributes.
        for (const auto& [id, item] : part->mDicWardrobeItems) {
            item->forOwning.SetInEffect(inEffect);
            item->forWearing.SetInEffect(inEffect);
        }
    }
}

void PlayerWardrobe::Clear() {
    for (const auto& [kind, part] : mDicWardrobe) part->Clear();
}

void PlayerWardrobe::ApplyActivation(KE_WardrobeType type, uint32_t id, uint32_t color, uint32_t color2) const {
    // Other kinds send two zeros in place of the given colours, so the server script gets the same
    // number of arguments either way.
    if (type == KE_WardrobeType::emWARDROBE_CLOTHES)
        Request("ApplyActivation", type, id, color, color2);
    else
        Request("ApplyActivation", type, id, int32_t{0}, int32_t{0});
}

void PlayerWardrobe::ApplyEquip(KE_WardrobeType type, uint32_t id) const { Request("ApplyEquip", type, id); }
void PlayerWardrobe::ApplyUnEquip(KE_WardrobeType type, uint32_t id) const { Request("ApplyUnEquip", type, id); }
void PlayerWardrobe::ApplySetTimeOut(KE_WardrobeType type, uint32_t id) const { Request("ApplySetTimeOut", type, id); }

void PlayerWardrobe::ApplyStarUpgrade(KE_WardrobeType type, uint32_t id) const {
    // The server's name for this request differs from the method's.
    Request("ApplyUpgradeLevel", type, id);
}
