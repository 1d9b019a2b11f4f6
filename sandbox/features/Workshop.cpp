// The workshop: refining, sockets and gems, runes, and breaking items up. Each request is answered with its
// result; what it costs is taken first, and the items it changes are described again.

#include "sandbox/features/Workshop.h"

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
constexpr int32_t kMoneyTaskGroup = 5000;
constexpr uint32_t kOpenSocket = 1;
constexpr uint32_t kLockedSocket = 0;
constexpr int32_t kGemGenre = 26;
constexpr int32_t kWeaponDetail = 1;
constexpr int32_t kArmorDetail = 3;
constexpr int32_t kSuitDetails[] = {3, 7, 8, 9};
constexpr uint32_t kSuiteQualityState = 3;
constexpr int32_t kSuccess = 1;
constexpr int32_t kFailure = 0;

/// The gem actions that the request packs into its parameter.
enum class GemAction : uint8_t { Attach = 1, UnAttach = 2, OpenSlot = 3 };

struct Standing {
    int32_t vipLevel = 0;
};

int32_t Coins(Session& session) {
    return TaskValueOf(session, kMoneyTaskGroup, Underlying(eCurrencyType::EC_TYPE_TONGQIAN));
}

bool PayCoins(Session& session, int32_t amount) {
    if (Coins(session) < amount) return false;
    GiveMoney(session, eCurrencyType::EC_TYPE_TONGQIAN, -amount);
    return true;
}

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

void Develop(Session& session, const ITEM_ENHANCE_APPLY_SYNC& request) {
    bool success = false;
    switch (request.byMode) {
        case Mode::emENHANCE_MODE_SUCCINCT: success = Refine(session, request.dwEquipId, request.adwEquipIdEx1); break;
        case Mode::emENHANCE_MODE_MOUNTING: success = Mount(session, request); break;
        case Mode::emENHANCE_MODE_SUITE: success = AddRune(session, request.dwEquipId); break;
        // The sample's equipment has nothing to compose, inherit, ride or forge: those are refused.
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
