/*
 * Packs the role's equipment development choices into requests for the server and decides whether
 * an item should be broken up for its materials. The Apply methods for development differ only in
 * their mode and in which fields they fill, and they all go through SendDevelopment; ApplyBreakUp
 * sends a message of its own. DecomposeEquip weighs an item against the one worn in the same slot
 * and ends in ApplyBreakUp. The settings it obeys are bits of one integer in Preferences, stored
 * under a key for the server and role, and the setters read that integer, change a bit and write
 * it back.
 */
#include "base/Log.h"
#include "base/Numbers.h"
#include "core/Messenger.h"
#include "core/defines/ClientHooks.h"
#include "core/defines/ServerInfo.h"
#include "engine/storage/Preferences.h"
#include "items/Item.h"
#include "items/ItemEvents.h"
#include "items/ItemManager.h"
#include "items/PlayerItem.h"
#include "lua/LuaScriptMgr.h"
#include "map/ConstDefineMgr.h"
#include "net/DovNetAgent.h"
#include "net/records/ItemRecords.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using Mode = ENHANCE_MODE;

// Shares the stored integer with the quality bits, so no quality may have the number 30. It is the
// highest bit below the sign: switched on alone, the integer is 1073741824.
constexpr int32_t kMasterSwitchBit = 30;
constexpr int32_t kParamShift = 4;  // a second number in the high half of the parameter byte
// Stands in for the role's faction in DecomposeEquip while the player has no entity to ask.
constexpr uint32_t kFactionWithoutEntity = 1;
/// Only what is worn from the head down to the necklace is weighed against new equipment.
constexpr KE_EQUIP_POSITION kLastComparedSlot = KE_EQUIP_POSITION::NECKLACE;
// Path of the Lua function that DecomposeEquip calls with the worn item and the new one, in that
// order. A true answer keeps the new item.
constexpr std::string_view kKeepsNewItem = "uiEquipDevelop.HasRefinementAtt";

// Drops everything above eight bits: 300 becomes 44. Callers must keep their numbers below 256 for
// them to arrive whole.
uint8_t LowByte(auto value) { return static_cast<uint8_t>(value); }

// A list of exactly kMostRequestIds still passes. A longer one is logged and refused whole, not
// cut short.
bool RefusesLongList(const List<uint32_t>& ids) {
    if (ids.Count() <= PlayerItem::kMostRequestIds) return false;
    Log::Error("A request names {0} items; at most {1} fit", ids.Count(), PlayerItem::kMostRequestIds);
    return true;
}

// Two items compete for the same slot when their detail types map to the same position, which is
// how DecomposeEquip finds the rival of a new item.
KE_EQUIP_POSITION SlotOf(const Item& item) {
    return ItemManager::GetEquipPos(static_cast<ITEM_EQUIP_DETAILTYPE>(item.index.nDetailType));
}

int32_t StoredChoice(const std::string& name) { return Preferences::GetInt(name); }

// The shift binds tighter than the mask, so the bit is moved to the lowest place and then
// isolated: with value 5, bit 2 gives true and bit 1 gives false.
bool IsSet(int32_t value, int32_t bit) { return (value >> (bit % 32) & 1) != 0; }

}  // namespace

// The mode decides what the other fields mean: first and second are not always equipment and
// material, and moneyType and param may carry unrelated small numbers. Returns false without
// sending when the material list is too long, otherwise what Send reports.
bool PlayerItem::SendDevelopment(Mode mode, uint32_t first, uint32_t second, uint8_t moneyType, uint8_t param,
                                 const List<uint32_t>& materials) {
    if (RefusesLongList(materials)) return false;
    ITEM_ENHANCE_APPLY_SYNC request;
    request.byMode = mode;
    request.dwEquipId = first;
    request.adwEquipIdEx1 = second;
    request.byMoneyType = moneyType;
    request.byParam = param;
    request.adwItemId = materials;
    return DovNetAgent::Instance()->Send(request);
}

// The parameter byte holds the option in its low half and the slot in its high half: option 1 on
// slot 2 gives 1 | 32 = 33. Both must stay below 16, or they overlap or lose bits. The broadcast
// goes out even when sending failed, so listeners learn of the choice, not of its success.
bool PlayerItem::ApplyGemOption(uint32_t equipId, uint32_t gemId, eGemOption type, int32_t slotIndex) {
    const bool sent = SendDevelopment(Mode::emENHANCE_MODE_MOUNTING, equipId, gemId, 0,
                                      LowByte(Underlying(type) | slotIndex << kParamShift));
    Messenger<int32_t>::Broadcast(MessengerKeyDefine::GemOption, Underlying(type));
    return sent;
}

bool PlayerItem::ApplyAddRune(uint32_t equipId) {
    return SendDevelopment(Mode::emENHANCE_MODE_SUITE, equipId, 0, 0, 0);
}

// Names the equipment by its position, carried in the parameter byte, and leaves both id fields at
// 0.
bool PlayerItem::ApplyEnhanceRideEquip(uint8_t equipPos, const List<uint32_t>& materials) {
    return SendDevelopment(Mode::emENHANCE_MODE_RIDE, 0, 0, 0, equipPos, materials);
}

// The same equipment id fills both id fields; the materials travel in the list.
bool PlayerItem::ApplyComposeEquip(uint32_t equipId, const List<uint32_t>& materials) {
    return SendDevelopment(Mode::emENHANCE_MODE_COMPOSE, equipId, equipId, 0, 0, materials);
}

// The first id is the equipment that gives and the second the one that receives; swapping them
// reverses the transfer.
bool PlayerItem::ApplyInherit(MONEYTYPE money, uint32_t fromEquipId, uint32_t toEquipId) {
    return SendDevelopment(Mode::emENHANCE_MODE_INHERIT, fromEquipId, toEquipId, Underlying(money), 0);
}

// Here the material goes first and the equipment second, the reverse of ApplyMakeFamous. The byte
// packs the material index low and the equipment index high: material 3 and equipment 1 give 3 |
// 16 = 19.
bool PlayerItem::ApplyRefine(uint32_t equipId, uint32_t materialId, int32_t equipIndex, int32_t materialIndex) {
    const bool sent = SendDevelopment(Mode::emENHANCE_MODE_SUCCINCT, materialId, equipId, 0,
                                      LowByte(materialIndex | equipIndex << kParamShift));
    // Remembered whatever Send returned, so it names the last material tried, not the last one
    // accepted.
    CurRefineMaterailId = materialId;
    return sent;
}

bool PlayerItem::ApplyRideEquipRefine(uint32_t equipId, uint32_t autoBuy) {
    return SendDevelopment(Mode::emENHANCE_MODE_RIDESUCCINCT, equipId, 0, 0, LowByte(autoBuy));
}

bool PlayerItem::ApplyRideEquipRefineSave(uint32_t equipId) {
    return SendDevelopment(Mode::emENHANCE_MODE_RIDESUCCINCT_SAVE, equipId, 0, 0, 0);
}

bool PlayerItem::ApplyMakeFamous(uint32_t equipId, uint32_t materialId) {
    return SendDevelopment(Mode::emENHANCE_MODE_MAKEFAMOUS, equipId, materialId, 0, 0);
}

bool PlayerItem::ApplyMakeFamousSave(uint32_t equipId) {
    return SendDevelopment(Mode::emENHANCE_MODE_MAKEFAMOUS_SAVE, equipId, 0, 0, 0);
}

// With no equipment id to send, the task number travels in the money type byte and the soul bind
// number in the parameter byte. Activation and levelling use the same layout under their own
// modes. S2CEnhanceResult passes on the answers to wearing and activating under keys of their own.
bool PlayerItem::ApplyRideEquipSoulBindWear(uint32_t nTaskId, uint32_t nSoulBindId) {
    return SendDevelopment(Mode::emENHANCE_MODE_RIDESOUL_WEAR, 0, 0, LowByte(nTaskId), LowByte(nSoulBindId));
}

bool PlayerItem::ApplyRideEquipSoulBindActive(uint32_t nTaskId, uint32_t nSoulBindId) {
    return SendDevelopment(Mode::emENHANCE_MODE_RIDESOUL_ACTIVE, 0, 0, LowByte(nTaskId), LowByte(nSoulBindId));
}

bool PlayerItem::ApplyRideEquipSoulBindUplevel(uint32_t nTaskId, uint32_t nSoulBindId) {
    return SendDevelopment(Mode::emENHANCE_MODE_RIDESOUL_UPLEVE, 0, 0, LowByte(nTaskId), LowByte(nSoulBindId));
}

bool PlayerItem::ApplyBreakUp(const List<uint32_t>& itemIds) {
    // This message does not pass through SendDevelopment, so it needs its own check of the length.
    if (RefusesLongList(itemIds)) return false;
    ITEM_BREAKUP_APPLY_SYNC request;
    request.itemIds = itemIds;
    return DovNetAgent::Instance()->Send(request);
}

// ---- Breaking up weaker equipment as it arrives

bool PlayerItem::DecomposeEquip(const Ref<Item>& item) {
    if (!item->IsEquip() || !item->CanBeAdvanced() || !CanEquipAutoDecompose(item->info->mPropQuality)) return false;
    // Without a worn item in the same slot there is nothing to compare with, and the new one is
    // kept.
    const Ref<Item> worn = GetItemByPos(ItemPos(ITEM_ROOM::EQUIP, Underlying(SlotOf(*item)), 0));
    if (!worn || SlotOf(*worn) > kLastComparedSlot) return false;

    const Ref<LuaFunction> keeps = LuaScriptMgr::GetLuaMemberInPath<LuaFunction>(kKeepsNewItem);
    // If the Lua function cannot be found the item is kept, since breaking it up on a missing
    // answer would lose it.
    if (!keeps || keeps->Call<bool>(worn, item)) return false;

    const auto equipment = item->info.As<BASICPROP_EQUIPMENT>();
    bool fake = false;
    // The first fake or faction requirement settles the loop, so their order in the list matters:
    // a fake one standing first keeps the item before any faction is looked at.
    for (const BPT_EQUIP_REQATTR& requirement : equipment ? equipment->aryReq : List<BPT_EQUIP_REQATTR>()) {
        if (requirement.eType == KE_ITEM_REQUIREMENT::emEQUIP_REQ_FAKE) {
            fake = true;
            break;
        }
        if (requirement.eType != KE_ITEM_REQUIREMENT::emEQUIP_REQ_FACTION) continue;
        const Ref<Npc> own = Player::me()->npc;
        const uint32_t faction = own ? own->factionId : kFactionWithoutEntity;
        // What the role can never wear goes, however strong it is.
        if (static_cast<uint32_t>(requirement.nValue) != faction) return ApplyBreakUp({item->id});
        break;
    }
    // Only a strictly stronger item is kept for its strength: against a worn 500, a new 501 stays
    // and a new 500 goes. Refined and fake items stay at any strength.
    if (worn->baseBattlePoint < item->baseBattlePoint || item->refineLevel > 0 || fake) return false;
    return ApplyBreakUp({item->id});
}

// All three must hold: the VIP level, the master switch and the quality's own selection.
bool PlayerItem::CanEquipAutoDecompose(PropQuality quality) {
    return Player::me()->curVipLevel() >= ConstDefineMgr::Instance().EquipAutoDecomposeVip && IsAutoDecomposeEquip() &&
           IsSelPropQuality(quality);
}

// The key holds the server id and the role's name, as in AutoDec_3_Name, so roles do not share
// settings. It is empty while the entity or the server is missing; readers then answer false and
// setters write nothing.
std::string PlayerItem::GetEquipAutoDecomposeStateString() {
    const Ref<Npc> own = Player::me()->npc;
    const Ref<ServerInfo> server = Hooks().currentServer();
    return own && server ? Format("AutoDec_{0}_{1}", server->ServerId, own->name) : std::string();
}

bool PlayerItem::IsSelPropQuality(PropQuality quality) {
    using enum PropQuality;
    const std::string name = GetEquipAutoDecomposeStateString();
    if (name.empty()) return false;
    // These three count as selected whatever the stored bits say; the remaining qualities need
    // their bit set.
    if (quality == Green || quality == Blue || quality == Purple) return true;
    return IsSet(StoredChoice(name), Underlying(quality));
}

bool PlayerItem::IsAutoDecomposeEquip() {
    const std::string name = GetEquipAutoDecomposeStateString();
    return !name.empty() && IsSet(StoredChoice(name), kMasterSwitchBit);
}

void PlayerItem::SetIsAutoDecomposeEquip(bool on) {
    const std::string name = GetEquipAutoDecomposeStateString();
    if (name.empty()) return;
    const int32_t before = StoredChoice(name);
    StoreAutoDecompose(name, before, GetBitValue(before, kMasterSwitchBit, on));
}

void PlayerItem::SetEquipAutoDecomposeState(PropQuality quality, bool state) {
    const std::string name = GetEquipAutoDecomposeStateString();
    if (name.empty()) return;
    const int32_t before = StoredChoice(name);
    int32_t after = GetBitValue(before, Underlying(quality), state);
    // Both orange qualities follow one choice. It works in this direction only: setting Orange2
    // changes just its own bit.
    if (quality == PropQuality::Orange) after = GetBitValue(after, Underlying(PropQuality::Orange2), state);
    StoreAutoDecompose(name, before, after);
}

void PlayerItem::StoreAutoDecompose(const std::string& name, int32_t before, int32_t after) {
    // An unchanged value skips the write and the save.
    if (after == before) return;
    Preferences::SetInt(name, after);
    Preferences::Save();
}

int32_t PlayerItem::GetBitValue(int32_t val, int32_t bitIndex, bool state) {
    // The shift is done unsigned so that bit 31 is well defined too. With val 5, switching bit 1
    // on gives 7 and switching bit 0 off gives 4.
    const auto bit = static_cast<int32_t>(1u << (static_cast<uint32_t>(bitIndex) % 32));
    return state ? val | bit : val & ~bit;
}
