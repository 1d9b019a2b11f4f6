// The workshop: refining, sockets and gems, runes, composing, inheriting, the ride's equipment and soul binds, a
// famous general's forging, and breaking items up. Each request is answered with its result; what it costs is taken
// first, and the items it changes are described again.

#include "sandbox/features/Workshop.h"

#include <map>

#include "base/Numbers.h"
#include "net/records/ItemRecords.h"
#include "proto/PlayerEnums.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Growth.h"

namespace sandbox {
namespace {

using enum S2CProto;
using namespace SampleItems;
using Mode = ENHANCE_MODE;

constexpr int32_t kMaxRefine = 3;
constexpr int32_t kRefineBaseCost = 100;
constexpr int32_t kOpenSocketCost = 50;
constexpr uint32_t kOpenSocket = 1;
constexpr uint32_t kLockedSocket = 0;
constexpr int32_t kGemGenre = 26;
constexpr int32_t kWeaponDetail = 1;
constexpr int32_t kArmorDetail = 3;
constexpr int32_t kSuitDetails[] = {3, 7, 8, 9};
constexpr uint32_t kSuiteQualityState = 3;
constexpr uint8_t kBoundMoney = 0;
constexpr int32_t kInheritCost = 100;
constexpr int32_t kForgeCost = 300;
constexpr int32_t kFamousGeneral = 1;
constexpr int32_t kMaxFamousLevel = 2;
constexpr int32_t kRideEquipPositions = 4;
constexpr int32_t kMaxSoulBindLevel = 3;
constexpr int32_t kSuccess = 1;
constexpr int32_t kFailure = 0;

/// The gem actions that the request packs into its parameter.
enum class GemAction : uint8_t { Attach = 1, UnAttach = 2, OpenSlot = 3 };

struct Standing {
    int32_t vipLevel = 0;
    /// What the last forging of each piece gave, until it is kept.
    std::map<uint32_t, ItemExtras::Famous> forged;
    /// The enhancement level of each place of the ride's equipment.
    std::array<int32_t, kRideEquipPositions> rideEquip{};
    /// The ride's soul binds that were made active, with their levels; and the one worn in each place.
    std::map<uint8_t, int32_t> soulBindLevels;
    std::map<uint8_t, uint8_t> wornSoulBinds;
};

/// As the sample's "equipcompose" has it: a cloth armour, another of its kind, two refining stones and 200 coins
/// make an iron armour.
struct Composition {
    ItemIndex from;
    ItemIndex to;
    int32_t needDetail;
    int32_t needParticular;
    int32_t needNum;
    int32_t stones;
    int32_t coins;
};
constexpr Composition kCompositions[] = {
    {kClothArmor, kIronArmor, kClothArmor.nDetailType, kClothArmor.nParticular, 1, 2, 200},
};

int32_t Coins(Session& session) { return MoneyOf(session, eCurrencyType::EC_TYPE_TONGQIAN); }

bool Pay(Session& session, eCurrencyType currency, int32_t amount) {
    if (MoneyOf(session, currency) < amount) return false;
    GiveMoney(session, currency, -amount);
    return true;
}

bool PayCoins(Session& session, int32_t amount) { return Pay(session, eCurrencyType::EC_TYPE_TONGQIAN, amount); }

bool IsEquipment(const std::optional<ItemIndex>& index) { return index && index->nGenre == 1; }

void Answer(Session& session, Mode mode, bool success) {
    Kprotocol::KITEM_S2C_ENHANCE_RESULT_SYNC result;
    result.set_mode(Underlying(mode));
    result.set_result(success ? kSuccess : kFailure);
    session.Send(s2c_enhance_result, result);
}

bool Refine(Session& session, uint32_t materialId, uint32_t equipId) {
    ItemExtras* extras = ExtrasOf(session, equipId);
    if (!IsEquipment(ItemIndexOf(session, equipId)) || ItemIndexOf(session, materialId) != kRefiningStone ||
        extras->refine >= kMaxRefine || Coins(session) < RefineCost(extras->refine + 1))
        return false;
    PayCoins(session, RefineCost(extras->refine + 1));
    TakeItem(session, materialId, kRefiningStone, 1);
    ++extras->refine;
    ResendItem(session, equipId);
    return true;
}

bool Fits(const ItemIndex& gem, const ItemIndex& equipment) {
    return gem.nGenre == kGemGenre &&
           equipment.nDetailType == (gem.nParticular == kRedGem.nParticular ? kWeaponDetail : kArmorDetail);
}

bool Mount(Session& session, const ITEM_ENHANCE_APPLY_SYNC& request) {
    const std::optional<ItemIndex> equipment = ItemIndexOf(session, request.dwEquipId);
    const auto action = static_cast<GemAction>(request.byParam & 0xF);
    const int32_t slot = request.byParam >> 4;
    if (!IsEquipment(equipment) || slot >= ItemExtras::kSockets) return false;
    ItemExtras::Socket& socket = ExtrasOf(session, request.dwEquipId)->sockets[slot];
    const std::optional<ItemIndex> gem = ItemIndexOf(session, request.adwEquipIdEx1);
    switch (action) {
        case GemAction::Attach:
            if (socket.status != kOpenSocket || socket.gem != ItemIndex() || !gem || !Fits(*gem, *equipment))
                return false;
            TakeItem(session, request.adwEquipIdEx1, *gem, 1);
            socket.gem = *gem;
            break;
        case GemAction::UnAttach:
            if (socket.gem == ItemIndex()) return false;
            GiveItem(session, std::exchange(socket.gem, {}));
            break;
        case GemAction::OpenSlot:
            if (socket.status != kLockedSocket || !PayCoins(session, kOpenSocketCost)) return false;
            socket.status = kOpenSocket;
            break;
        default: return false;
    }
    ResendItem(session, request.dwEquipId);
    return true;
}

bool AddRune(Session& session, uint32_t equipId) {
    const std::optional<ItemIndex> equipment = ItemIndexOf(session, equipId);
    if (!IsEquipment(equipment) || std::ranges::find(kSuitDetails, equipment->nDetailType) == std::end(kSuitDetails) ||
        QualityOf(*equipment) <= PropQuality::Blue)
        return false;
    ItemExtras& extras = *ExtrasOf(session, equipId);
    if (extras.rune >= eRuneLevel::Advance) return false;
    const auto next = static_cast<eRuneLevel>(Underlying(extras.rune) + 1);
    const int32_t material = next == eRuneLevel::General ? kGeneralRuneMaterial : kAdvancedRuneMaterial;
    const int32_t held = TaskValueOf(session, kRuneMaterialGroup, material);
    if (held < 1) return false;
    SetTaskValue(session, kRuneMaterialGroup, material, held - 1);
    extras.rune = next;
    Kprotocol::ITEM_STATE_SYNC state;
    state.set_child(kSuiteQualityState);
    state.set_id(equipId);
    state.set_data(Underlying(next));
    session.Send(s2c_syncitem_state, state);
    return true;
}

bool Compose(Session& session, uint32_t equipId, const List<uint32_t>& adwItemId) {
    const std::optional<ItemIndex> source = ItemIndexOf(session, equipId);
    const Composition* composition =
        source ? std::ranges::find(kCompositions, *source, &Composition::from) : std::end(kCompositions);
    if (composition == std::end(kCompositions) || adwItemId.Count() != composition->needNum) return false;
    const bool materialsFit = std::ranges::all_of(adwItemId.Span(), [&](uint32_t id) {
        const std::optional<ItemIndex> material = ItemIndexOf(session, id);
        return id != equipId && IsEquipment(material) && material->nDetailType == composition->needDetail &&
               material->nParticular == composition->needParticular;
    });
    if (!materialsFit || CountItems(session, kRefiningStone) < composition->stones ||
        !PayCoins(session, composition->coins))
        return false;
    TakeItems(session, kRefiningStone, composition->stones);
    for (const uint32_t id : adwItemId) TakeItem(session, id, *ItemIndexOf(session, id), 1);
    TakeItem(session, equipId, *source, 1);
    GiveItem(session, composition->to, 1, KE_ADD_ITEM_WAY::emKADDITEM_BYSCRIPT);
    return true;
}

/// The refine level goes over to a piece of the same place that has less; the sample's bound money is silver.
bool Inherit(Session& session, uint8_t moneyType, uint32_t fromId, uint32_t toId) {
    const std::optional<ItemIndex> from = ItemIndexOf(session, fromId);
    const std::optional<ItemIndex> to = ItemIndexOf(session, toId);
    if (fromId == toId || !IsEquipment(from) || !IsEquipment(to) || from->nDetailType != to->nDetailType) return false;
    ItemExtras& giver = *ExtrasOf(session, fromId);
    ItemExtras& taker = *ExtrasOf(session, toId);
    const eCurrencyType currency =
        moneyType == kBoundMoney ? eCurrencyType::EC_TYPE_YINDING : eCurrencyType::EC_TYPE_TONGQIAN;
    if (giver.refine <= taker.refine || !Pay(session, currency, kInheritCost)) return false;
    taker.refine = std::exchange(giver.refine, 0);
    ResendItem(session, fromId);
    ResendItem(session, toId);
    return true;
}

/// Each refining stone raises that place of the ride's equipment by one.
bool EnhanceRideEquip(Session& session, uint8_t equipPos, const List<uint32_t>& adwItemId) {
    if (equipPos >= kRideEquipPositions || adwItemId.IsEmpty() ||
        !std::ranges::all_of(adwItemId.Span(),
                             [&](uint32_t id) { return ItemIndexOf(session, id) == kRefiningStone; }) ||
        CountItems(session, kRefiningStone) < adwItemId.Count())
        return false;
    for (const uint32_t id : adwItemId) TakeItem(session, id, kRefiningStone, 1);
    session.role->state.Get<Standing>().rideEquip[equipPos] += adwItemId.Count();
    return true;
}

/// A forging takes a refining stone and the coins of "famousgeneralcost", and offers the next level of the sample's
/// famous general; the piece is marked only once the offer is kept.
bool Forge(Session& session, uint32_t equipId, uint32_t materialId) {
    const std::optional<ItemIndex> equipment = ItemIndexOf(session, equipId);
    if (!IsEquipment(equipment) || equipment->nDetailType != kWeaponDetail ||
        ItemIndexOf(session, materialId) != kRefiningStone)
        return false;
    const ItemExtras::Famous& famous = ExtrasOf(session, equipId)->famous;
    if (famous.level >= kMaxFamousLevel || !PayCoins(session, kForgeCost)) return false;
    TakeItem(session, materialId, kRefiningStone, 1);
    session.role->state.Get<Standing>().forged[equipId] = {kFamousGeneral, famous.level + 1, equipment->nLevel};
    return true;
}

bool KeepForging(Session& session, uint32_t equipId) {
    auto& forged = session.role->state.Get<Standing>().forged;
    const auto offer = forged.find(equipId);
    ItemExtras* extras = ExtrasOf(session, equipId);
    if (offer == forged.end() || !extras) return false;
    extras->famous = offer->second;
    forged.erase(offer);
    ResendItem(session, equipId);
    return true;
}

/// A soul bind is made active, and raised, for a refining stone each time; only an active one is worn.
bool SoulBind(Session& session, Mode mode, uint8_t place, uint8_t soulBind) {
    Standing& standing = session.role->state.Get<Standing>();
    const auto active = standing.soulBindLevels.find(soulBind);
    const bool isActive = active != standing.soulBindLevels.end();
    if (mode == Mode::emENHANCE_MODE_RIDESOUL_WEAR) {
        if (!isActive || place >= kRideEquipPositions) return false;
        standing.wornSoulBinds[place] = soulBind;
        return true;
    }
    const bool raises = mode == Mode::emENHANCE_MODE_RIDESOUL_UPLEVE;
    if (raises != isActive || (raises && active->second >= kMaxSoulBindLevel) || !TakeItems(session, kRefiningStone, 1))
        return false;
    ++standing.soulBindLevels[soulBind];
    return true;
}

void Develop(Session& session, const ITEM_ENHANCE_APPLY_SYNC& request) {
    bool success = false;
    switch (request.byMode) {
        case Mode::emENHANCE_MODE_SUCCINCT: success = Refine(session, request.dwEquipId, request.adwEquipIdEx1); break;
        case Mode::emENHANCE_MODE_MOUNTING: success = Mount(session, request); break;
        case Mode::emENHANCE_MODE_SUITE: success = AddRune(session, request.dwEquipId); break;
        case Mode::emENHANCE_MODE_COMPOSE: success = Compose(session, request.dwEquipId, request.adwItemId); break;
        case Mode::emENHANCE_MODE_INHERIT:
            success = Inherit(session, request.byMoneyType, request.dwEquipId, request.adwEquipIdEx1);
            break;
        case Mode::emENHANCE_MODE_RIDE: success = EnhanceRideEquip(session, request.byParam, request.adwItemId); break;
        case Mode::emENHANCE_MODE_MAKEFAMOUS: success = Forge(session, request.dwEquipId, request.adwEquipIdEx1); break;
        case Mode::emENHANCE_MODE_MAKEFAMOUS_SAVE: success = KeepForging(session, request.dwEquipId); break;
        case Mode::emENHANCE_MODE_RIDESOUL_WEAR:
        case Mode::emENHANCE_MODE_RIDESOUL_ACTIVE:
        case Mode::emENHANCE_MODE_RIDESOUL_UPLEVE:
            success = SoulBind(session, request.byMode, request.byMoneyType, request.byParam);
            break;
        // The sample's ride has no equipment items to refine: that is refused.
        default: break;
    }
    Answer(session, request.byMode, success);
}

/// Each piece of equipment gives a refining stone; anything else in the list refuses the whole request.
void BreakUp(Session& session, const ITEM_BREAKUP_APPLY_SYNC& request) {
    const bool valid = !request.itemIds.IsEmpty() && std::ranges::all_of(request.itemIds.Span(), [&](uint32_t id) {
        return IsEquipment(ItemIndexOf(session, id));
    });
    if (valid)
        for (const uint32_t id : request.itemIds) {
            TakeItem(session, id, *ItemIndexOf(session, id), 1);
            GiveItem(session, kRefiningStone, 1, KE_ADD_ITEM_WAY::emKADDITEM_RECYCLE);
        }
    Kprotocol::KITEM_S2C_BREAKUP_RESULT_SYNC result;
    result.set_result(valid ? kSuccess : kFailure);
    session.Send(s2c_breakup_result, result);
}

void SendVipLevel(Session& session) {
    Kprotocol::KSYNC_PLAYER_VALUE sync;
    sync.set_child_type(Underlying(emSYNC_PLAYER_VALUE::SPV_VIP_LEVEL));
    sync.set_value(session.role->state.Get<Standing>().vipLevel);
    session.Send(s2c_SyncPlayer_Value, sync);
}

const Feature kWorkshop("Workshop", [](Sandbox& sandbox) {
    sandbox.game.When(GameServer::Moment::CharacterSent, [](Session& session) {
        if (session.role->state.Get<Standing>().vipLevel > 0) SendVipLevel(session);
    });
    sandbox.game.On<ITEM_ENHANCE_APPLY_SYNC>(Develop);
    sandbox.game.On<ITEM_BREAKUP_APPLY_SYNC>(BreakUp);
});

}  // namespace

int32_t RefineCost(int32_t nextRefine) {
    // As the sample's "succinctinfo" has it: the full cost up to the second refine, half as much again at the third.
    return nextRefine <= 2 ? kRefineBaseCost : kRefineBaseCost * 3 / 2;
}

void SetVipLevel(Session& session, int32_t level) {
    session.role->state.Get<Standing>().vipLevel = level;
    SendVipLevel(session);
}

}  // namespace sandbox
