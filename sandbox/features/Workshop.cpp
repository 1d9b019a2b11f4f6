// The workshop: refining, sockets and gems, runes, composing, inheriting, the ride's equipment and soul binds, a
// famous general's forging, and breaking items up. Each request is answered with its result; what it costs is taken
// first, and the items it changes are described again.

#include "sandbox/features/Workshop.h"

#include <map>
#include <random>

#include "base/Numbers.h"
#include "core/values/MagicAttribIds.h"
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
constexpr int32_t kMaxRideEnhance = 3;
constexpr int32_t kWashIngots = 10;
constexpr int32_t kWashedSlots = 2;
constexpr uint32_t kWashSeedStep = 7919;
/// The random attributes of the ride's equipment, each with three levels in the sample's "magicattrib_rideequip".
constexpr MAGIC_ATTRIB kRideMagics[] = {MAGIC_ATTRIB::magic_lifemax_v, MAGIC_ATTRIB::magic_adddefense_v,
                                        MAGIC_ATTRIB::magic_vitality_v};
constexpr uint32_t kRideMagicLevels = 3;
constexpr int32_t kMaxSoulBindLevel = 3;
constexpr int32_t kSuccess = 1;
constexpr int32_t kFailure = 0;

/// The gem actions that the request packs into its parameter.
enum class GemAction : uint8_t { Attach = 1, UnAttach = 2, OpenSlot = 3 };

struct Standing {
    int32_t vipLevel = 0;
    /// What the last forging of each piece gave, until it is kept.
    std::map<uint32_t, ItemExtras::Famous> forged;
    /// What the last washing of each piece of the ride's equipment rolled, until it is kept; and how many there were.
    std::map<uint32_t, std::array<int32_t, ItemExtras::kRolls>> washed;
    uint32_t washes = 0;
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

Standing& OwnStanding(Session& session) { return session.role->state.Get<Standing>(); }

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

/// The refine level goes over to a piece of the same place that has less; the sample's bound money is its bound ingots.
bool Inherit(Session& session, uint8_t moneyType, uint32_t fromId, uint32_t toId) {
    const std::optional<ItemIndex> from = ItemIndexOf(session, fromId);
    const std::optional<ItemIndex> to = ItemIndexOf(session, toId);
    if (fromId == toId || !IsEquipment(from) || !IsEquipment(to) || from->nDetailType != to->nDetailType) return false;
    ItemExtras& giver = *ExtrasOf(session, fromId);
    ItemExtras& taker = *ExtrasOf(session, toId);
    const eCurrencyType currency =
        moneyType == kBoundMoney ? eCurrencyType::EC_TYPE_BANGYUAN : eCurrencyType::EC_TYPE_TONGQIAN;
    if (giver.refine <= taker.refine || !Pay(session, currency, kInheritCost)) return false;
    taker.refine = std::exchange(giver.refine, 0);
    ResendItem(session, fromId);
    ResendItem(session, toId);
    return true;
}

/// Gives the piece what it was last offered, once; false when nothing is on offer.
template <class Offer>
bool KeepOffer(Session& session, uint32_t equipId, std::map<uint32_t, Offer>& offers, Offer ItemExtras::*kept) {
    const auto offer = offers.find(equipId);
    ItemExtras* extras = ExtrasOf(session, equipId);
    if (offer == offers.end() || !extras) return false;
    extras->*kept = offer->second;
    offers.erase(offer);
    ResendItem(session, equipId);
    return true;
}

/// The worn piece of the ride's equipment in that cell of the equipment room; none when it holds none.
std::optional<uint32_t> RidePieceAt(Session& session, uint8_t equipPos) {
    const std::optional<uint32_t> id = ItemIdAt(session, ItemPos(ITEM_ROOM::EQUIP, equipPos, 0));
    return id && IsRideEquipment(*ItemIndexOf(session, *id)) ? id : std::nullopt;
}

/// As the sample's "enhanceinfo" has it: each level of the ride's equipment takes as many refining stones.
bool EnhanceRideEquip(Session& session, uint8_t equipPos, const List<uint32_t>& adwItemId) {
    const std::optional<uint32_t> piece = RidePieceAt(session, equipPos);
    if (!piece) return false;
    ItemExtras& extras = *ExtrasOf(session, *piece);
    const int32_t next = extras.enhance + 1;
    if (next > kMaxRideEnhance || adwItemId.Count() != next ||
        !std::ranges::all_of(adwItemId.Span(),
                             [&](uint32_t id) { return ItemIndexOf(session, id) == kRefiningStone; }) ||
        !TakeItems(session, kRefiningStone, next))
        return false;
    extras.enhance = next;
    ResendItem(session, *piece);
    return true;
}

/// A washing rolls the piece's random attributes again for a refining stone, or, when it may buy one, for ingots;
/// the piece keeps what it had until the new roll is kept.
bool WashRideEquip(Session& session, uint32_t equipId, uint8_t autoBuy) {
    const std::optional<ItemIndex> piece = ItemIndexOf(session, equipId);
    if (!IsEquipment(piece) || !IsRideEquipment(*piece)) return false;
    if (!TakeItems(session, kRefiningStone, 1) &&
        (autoBuy == 0 || !Pay(session, eCurrencyType::EC_TYPE_YUANBAO, kWashIngots)))
        return false;
    Standing& standing = OwnStanding(session);
    std::minstd_rand roll(session.role->id * kWashSeedStep + ++standing.washes);
    std::array<int32_t, ItemExtras::kRolls> rolls{};
    for (int32_t slot = 0; slot < kWashedSlots; ++slot) {
        rolls[2 * slot] = Underlying(kRideMagics[roll() % std::size(kRideMagics)]);
        rolls[2 * slot + 1] = static_cast<int32_t>(roll() % kRideMagicLevels) + 1;
    }
    standing.washed[equipId] = rolls;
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
    OwnStanding(session).forged[equipId] = {kFamousGeneral, famous.level + 1, equipment->nLevel};
    return true;
}

/// A soul bind is made active, and raised, for a refining stone each time; only an active one is worn. The client
/// names the task value that keeps the answer: a bind's own number for its level, and the ride's worn bind.
bool SoulBind(Session& session, Mode mode, uint8_t taskNumber, uint8_t soulBind) {
    if (soulBind < 1 || soulBind > kSoulBinds) return false;
    const int32_t level = TaskValueOf(session, kRideSoulGroup, soulBind);
    if (mode == Mode::emENHANCE_MODE_RIDESOUL_WEAR) {
        if (taskNumber != kWornSoulBind || level == 0) return false;
        SetTaskValue(session, kRideSoulGroup, kWornSoulBind, soulBind);
        return true;
    }
    const bool raises = mode == Mode::emENHANCE_MODE_RIDESOUL_UPLEVE;
    if (taskNumber != soulBind || raises != (level > 0) || level >= kMaxSoulBindLevel ||
        !TakeItems(session, kRefiningStone, 1))
        return false;
    SetTaskValue(session, kRideSoulGroup, soulBind, level + 1);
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
        case Mode::emENHANCE_MODE_RIDESUCCINCT:
            success = WashRideEquip(session, request.dwEquipId, request.byParam);
            break;
        case Mode::emENHANCE_MODE_RIDESUCCINCT_SAVE:
            success = KeepOffer(session, request.dwEquipId, OwnStanding(session).washed, &ItemExtras::rolls);
            break;
        case Mode::emENHANCE_MODE_MAKEFAMOUS: success = Forge(session, request.dwEquipId, request.adwEquipIdEx1); break;
        case Mode::emENHANCE_MODE_MAKEFAMOUS_SAVE:
            success = KeepOffer(session, request.dwEquipId, OwnStanding(session).forged, &ItemExtras::famous);
            break;
        case Mode::emENHANCE_MODE_RIDESOUL_WEAR:
        case Mode::emENHANCE_MODE_RIDESOUL_ACTIVE:
        case Mode::emENHANCE_MODE_RIDESOUL_UPLEVE:
            success = SoulBind(session, request.byMode, request.byMoneyType, request.byParam);
            break;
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
    sync.set_value(OwnStanding(session).vipLevel);
    session.Send(s2c_SyncPlayer_Value, sync);
}

const Feature kWorkshop("Workshop", [](Sandbox& sandbox) {
    // A forging or a washing not yet kept lasts only as long as the sandbox.
    sandbox.roles.Keep("workshop",
                       {[](Role& role) {
                            const Standing& standing = role.state.Get<Standing>();
                            return nlohmann::json{{"vipLevel", standing.vipLevel}, {"washes", standing.washes}};
                        },
                        [](Role& role, const nlohmann::json& kept) {
                            const auto vipLevel = kept.value("vipLevel", 0);
                            const auto washes = kept.value("washes", 0u);
                            Standing& standing = role.state.Get<Standing>();
                            standing.vipLevel = std::max(vipLevel, 0);
                            standing.washes = washes;
                        }});
    sandbox.game.When(GameServer::Moment::CharacterSent, [](Session& session) {
        if (OwnStanding(session).vipLevel > 0) SendVipLevel(session);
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
    OwnStanding(session).vipLevel = level;
    SendVipLevel(session);
}

}  // namespace sandbox
