// A role's items and money: what it starts with, and moving and using them.

#include "sandbox/features/Bag.h"

#include "base/Numbers.h"
#include "core/values/ItemDefine.h"
#include "core/values/MagicAttribIds.h"
#include "engine/scene/Time.h"
#include "net/records/ItemRecords.h"
#include "sandbox/Characters.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Growth.h"

namespace sandbox {

// Holds each role's belongings as one list of stacks, where a stack has an id, a template, a count
// and a cell, and sends the client a message for nearly every change. Requests and other features
// look a stack up by cell or by id, and changes of count go through ChangeCount, which drops a
// stack once it is empty. Adding or dropping a stack can leave pointers into the list stale, so
// the order of steps matters wherever two stacks or a later read are involved. The table of kinds
// decides what may be worn and what may pile up. Ingots are kept beside the stacks, while other
// currencies are task values.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ItemExtras::Socket, status, gem)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ItemExtras::Famous, id, level, equipLevel)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ItemExtras, refine, enhance, rolls, rune, sockets, famous, bound)

namespace {

using enum S2CProto;
using namespace SampleItems;
using Slot = KE_EQUIP_POSITION;

constexpr int32_t kFullStack = 99;
// Currencies other than ingots are task values of this group, keyed by the number of the currency.
constexpr int32_t kMoneyTaskGroup = 5000;
constexpr int32_t kStartingCoins = 500;
constexpr int32_t kStartingPotions = 5;
constexpr int32_t kPotionLife = 300;
constexpr int32_t kPotionCooldownType = 1;
// In seconds of Time::PreciseReal; ViewOf turns what is left of it into ticks for the client.
constexpr double kPotionCooldown = 5;

struct Kind {
    ItemIndex index;
    const char* name;
    PropQuality quality;
    // NUM means that the item cannot be worn. The same test decides whether it piles up, so giving
    // a kind a slot also stops it from stacking.
    Slot slot = Slot::NUM;
};

constexpr Kind kKinds[] = {
    {kSword, "青鋒劍", PropQuality::Blue, Slot::WEAPON},
    {kClothArmor, "旅人布甲", PropQuality::Green, Slot::BODY},
    {kIronArmor, "山賊鐵甲", PropQuality::Purple, Slot::BODY},
    {kRing, "赤玉戒", PropQuality::Red2, Slot::RING},
    {kPotion, "金創藥", PropQuality::Green},
    {kHerb, "止血草", PropQuality::Normal},
    {kTusk, "野豬獠牙", PropQuality::Blue},
    {kLetter, "村長的書信", PropQuality::Normal},
    {kPetContract, "野豬契約", PropQuality::Green},
    {kPetFood, "豬飼料", PropQuality::Normal},
    {kChest, "山賊寶箱", PropQuality::Purple},
    {kChestKey, "寶箱鑰匙", PropQuality::Green},
    {kSuitHelm, "鎮山盔", PropQuality::Purple, Slot::HEAD},
    {kSuitBoots, "鎮山靴", PropQuality::Purple, Slot::FOOT},
    {kSuitBelt, "鎮山帶", PropQuality::Purple, Slot::BELT},
    {kFadedArmor, "褪色金甲", PropQuality::Orange, Slot::BODY},
    {kJadeGem, "翠玉", PropQuality::Green},
    {kRedGem, "赤玉", PropQuality::Blue},
    {kRefiningStone, "精煉石", PropQuality::Green},
    {kSaddle, "踏雲鞍", PropQuality::Purple, Slot::HORSE},
    {kBarding, "玄鐵馬鎧", PropQuality::Purple, Slot::MANTLE},
};

/// What a new piece of the ride's equipment has rolled, as the sample's "magicattrib_rideequip" names them.
constexpr std::array<int32_t, ItemExtras::kRolls> kFirstRideRolls{Underlying(MAGIC_ATTRIB::magic_lifemax_v), 1,
                                                                  Underlying(MAGIC_ATTRIB::magic_adddefense_v), 1};

// Throws for a template outside the table, so data from elsewhere has to pass IsSampleItem first.
// The reference points into the constant table and stays valid.
const Kind& KindOf(const ItemIndex& index) {
    const Kind* kind = std::ranges::find(kKinds, index, &Kind::index);
    if (kind == std::end(kKinds)) throw ArgumentError(Format("The sample has no item {0}", index));
    return *kind;
}

struct Stack {
    uint32_t id = 0;
    ItemIndex index;
    int32_t count = 0;
    ItemPos place;
    ItemExtras extras{};
};

struct Belongings {
    std::vector<Stack> stacks;
    // The id given last. It is raised before use, so ids start at 1 and an id is not given again
    // after its stack is gone. Zero marks a role that has never been given an item.
    uint32_t lastId = 0;
    int32_t ingots = 0;
    // The moment from which a potion works again. It is not among the fields written to JSON, so a
    // wait does not outlast the run.
    double nextPotion = 0;

    // Null for an empty cell. The pointer leads into the vector, so it must not be used after a
    // stack has been added or removed.
    Stack* At(const ItemPos& place) {
        const auto found = std::ranges::find(stacks, place, &Stack::place);
        return found == stacks.end() ? nullptr : &*found;
    }
};

/// New equipment comes with one open socket and one that is locked.
ItemExtras NewExtras(const ItemIndex& index) {
    ItemExtras extras;
    if (IsRideEquipment(index)) extras.rolls = kFirstRideRolls;
    // Items that cannot be worn and the ride's equipment leave here with all their sockets at the
    // default of 255, closed.
    if (KindOf(index).slot == Slot::NUM || IsRideEquipment(index)) return extras;
    extras.sockets[0].status = 1;
    // Needed although it is zero: an untouched socket is closed, not locked. Sockets 2 to 7 stay
    // closed.
    extras.sockets[1].status = 0;
    return extras;
}

Belongings& BelongingsOf(const Session& session) { return session.role->state.Get<Belongings>(); }

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Stack, id, index, count, place, extras)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Belongings, stacks, lastId, ingots)

bool IsInBag(const ItemPos& place) {
    return place.room == ITEM_ROOM::MAINBAG && place.x < ItemDefine::ROOM_MAINBAG_WIDTH &&
           place.y < ItemDefine::ROOM_MAINBAG_HEIGHT;
}

// Any stack may lie in any cell of the bag. Outside it, a piece fits only the equipment cell whose
// x is its own slot and whose y is 0, so a ring goes to (RING, 0) and a potion to none. Whether
// the cell is taken is for the caller to check.
bool Fits(const Stack& stack, const ItemPos& place) {
    const Slot slot = KindOf(stack.index).slot;
    return IsInBag(place) || (slot != Slot::NUM && place == ItemPos(ITEM_ROOM::EQUIP, Underlying(slot), 0));
}

/// What an earlier run kept, but the stacks that no client could have been given: of no template of the sample, of no
/// count, in no cell that takes them, in a cell or of an id that another has, or of an id that is still to be given.
Belongings Sound(Belongings kept) {
    std::vector<uint32_t> ids;
    std::vector<ItemPos> places;
    const size_t count = kept.stacks.size();
    std::erase_if(kept.stacks, [&](const Stack& stack) {
        // The template is checked first, as Fits would throw for one that the table lacks.
        const bool fits = IsSampleItem(stack.index) && Fits(stack, stack.place);
        // A potion stack of 99 passes and one of 100 does not; a sword must have a count of
        // exactly 1.
        const int32_t most = fits && KindOf(stack.index).slot == Slot::NUM ? kFullStack : 1;
        // With a kept lastId of 0 no id can pass, so the role ends up without stacks and
        // SendBelongings treats it as new.
        const bool sound = fits && stack.count >= 1 && stack.count <= most && stack.id >= 1 &&
                           stack.id <= kept.lastId && std::ranges::count(ids, stack.id) == 0 &&
                           std::ranges::count(places, stack.place) == 0;
        // Noted for rejected stacks too, so a later stack that shares an id or a cell with a
        // rejected one is dropped as well. Among duplicates only the first can stay.
        ids.push_back(stack.id);
        places.push_back(stack.place);
        return !sound;
    });
    if (kept.stacks.size() < count) Log::Warning("Sandbox: {0} kept stacks are left out", count - kept.stacks.size());
    kept.ingots = std::max(kept.ingots, 0);
    return kept;
}

/// The stack as the client is told it, its own or another player's.
Kprotocol::KVIEWITEMINFO ViewOf(Session& session, const Stack& stack) {
    Kprotocol::KVIEWITEMINFO view;
    view.set_id(stack.id);
    view.set_genre(stack.index.nGenre);
    view.set_detail(stack.index.nDetailType);
    view.set_particular(stack.index.nParticular);
    view.set_level(stack.index.nLevel);
    view.set_count(stack.count);
    // Made from the ids of the role and the stack alone, so describing a stack again gives the
    // same seed.
    view.set_rand_seed(session.role->id + stack.id);
    view.set_point(stack.extras.refine);
    view.set_enhance(stack.extras.enhance);
    if (IsRideEquipment(stack.index))
        for (const int32_t roll : stack.extras.rolls) view.add_gen_info(roll);
    view.set_suite_quality(Underlying(stack.extras.rune));
    view.set_famous_id(stack.extras.famous.id);
    view.set_famous_level(stack.extras.famous.level);
    view.set_famous_stage(stack.extras.famous.equipLevel);
    view.set_bind(stack.extras.bound ? 1 : 0);
    // Sockets are sent for whatever can be worn, closed ones included, so the client gets all
    // eight in order. Of a gem only the particular and the level are sent.
    if (KindOf(stack.index).slot != Slot::NUM)
        for (const ItemExtras::Socket& socket : stack.extras.sockets) {
            Kprotocol::KVIEWITEMINFO::EquipSocketData& sent = *view.add_socket();
            sent.set_status(socket.status);
            sent.set_particular(socket.gem.nParticular);
            sent.set_level(socket.gem.nLevel);
        }
    // Only potions carry a wait, and only while one is running. Rounding up keeps a last fraction
    // of a tick from being sent as 0.
    if (const double wait = BelongingsOf(session).nextPotion - Time::PreciseReal(); wait > 0 && stack.index == kPotion)
        view.set_time_out(CeilToInt(wait * kTicksPerSecond));
    return view;
}

void SendStack(Session& session, const Stack& stack, KE_ADD_ITEM_WAY way) {
    Kprotocol::KITEM_SYNC sync;
    Kprotocol::KITEM_EXTINFO& place = *sync.mutable_ext_info();
    place.set_room(Underlying(stack.place.room));
    place.set_x(stack.place.x);
    place.set_y(stack.place.y);
    place.set_way(Underlying(way));
    *sync.mutable_item_info() = ViewOf(session, stack);
    session.Send(s2c_syncitem, sync);
}

// The stack must be one of this role's own list. A count that falls to zero or below removes it,
// and the reference is then dead; the upper limit of a stack is left to the callers.
void ChangeCount(Session& session, Stack& stack, int32_t change, KE_ADD_ITEM_WAY way) {
    // Copied because the erasure below moves other stacks into this one's place while the id is
    // still being compared, and the removal message needs it afterwards.
    const uint32_t id = stack.id;
    // Five potions less one leave 4, which sends the new count; one less one leaves 0, which goes
    // on to the removal.
    if ((stack.count += change) > 0) {
        Kprotocol::KITEM_COUNT_SYNC sync;
        sync.set_id(id);
        sync.set_count(stack.count);
        sync.set_way(Underlying(way));
        return session.Send(s2c_itemcountsync, sync);
    }
    std::erase_if(BelongingsOf(session).stacks, [id](const Stack& each) { return each.id == id; });
    Kprotocol::KITEM_REMOVE_SYNC removal;
    removal.set_id(id);
    session.Send(s2c_removeitem, removal);
}

void SendBelongings(Session& session) {
    const Belongings& own = BelongingsOf(session);
    for (const Stack& stack : own.stacks) SendStack(session, stack, KE_ADD_ITEM_WAY::emKADDITEM_LOAD);
    // Giving nothing still sends the total, which is how the client learns of kept ingots.
    if (own.ingots > 0) GiveMoney(session, eCurrencyType::EC_TYPE_YUANBAO, 0);
    // Tests the last id and not the list, so a role that has used up or lost all its items does
    // not get the starting ones again.
    if (own.lastId != 0) return;
    // Each gift sends its own message, so a new role's items are not sent twice: the loop above
    // found no stacks.
    GiveItem(session, kPotion, kStartingPotions, KE_ADD_ITEM_WAY::emKADDITEM_LOAD);
    for (const ItemIndex& index : {kClothArmor, kSword}) GiveItem(session, index, 1, KE_ADD_ITEM_WAY::emKADDITEM_LOAD);
    GiveMoney(session, eCurrencyType::EC_TYPE_TONGQIAN, kStartingCoins);
}

void Move(Session& session, const ItemSwitch& request) {
    const Switch& move = request.move;
    const ItemPos from(move.byPickRoom, move.byPickX, move.byPickY);
    const ItemPos to(move.byDropRoom, move.byDropX, move.byDropY);
    // Both stacks are found before either is moved; once one has its new place, a search by cell
    // could return the wrong one.
    Stack* picked = BelongingsOf(session).At(from);
    Stack* displaced = BelongingsOf(session).At(to);

    Kprotocol::KITEM_S2C_SWITCH_SYNC answer;
    // A swap must suit both sides. Dragging a worn sword onto a potion in the bag fails, since the
    // potion cannot go to the weapon's cell, while dragging it onto an empty cell of the bag
    // works.
    answer.set_success(picked && Fits(*picked, to) && (!displaced || Fits(*displaced, from)));
    // The cells are echoed on failure too, so the answer always names the move that it is about.
    answer.set_pick_room(move.byPickRoom);
    answer.set_pick_x(from.x);
    answer.set_pick_y(from.y);
    answer.set_drop_room(move.byDropRoom);
    answer.set_drop_x(to.x);
    answer.set_drop_y(to.y);
    if (answer.success()) picked->place = to;
    if (answer.success() && displaced) displaced->place = from;
    session.Send(s2c_switchitem, answer);
}

void Use(World& world, Session& session, const UseItem& request) {
    Belongings& own = BelongingsOf(session);
    Stack* stack = own.At(ItemPos(request.byRoom, request.byX, request.byY));
    Kprotocol::KPLAYER_USEITEM_RESULT answer;
    answer.set_cd_type(kPotionCooldownType);
    // An empty cell, an item other than the potion or a potion still cooling down gives a failed
    // answer and changes nothing.
    answer.set_result(stack && stack->index == kPotion && Time::PreciseReal() >= own.nextPotion);
    if (answer.result()) {
        // Read now, because taking the last potion below removes the stack.
        answer.set_id(stack->id);
        own.nextPotion = Time::PreciseReal() + kPotionCooldown;
        Entity& user = world.EntityOf(session);
        // Healing stops at the maximum: 900 of 1000 becomes 1000, not 1200.
        user.sync.set_current_life(
            std::min<int64_t>(user.sync.current_life() + kPotionLife, user.sync.current_life_max()));
        session.Send(s2c_synccurplayernormal, PoolsOf(user));
        // Comes after the last use of the stack, which may be gone once this returns.
        ChangeCount(session, *stack, -1, KE_ADD_ITEM_WAY::emKADDITEM_NONE);
    }
    session.Send(s2c_useitem_result, answer);
}

void GiveStack(Session& session, const ItemIndex& index, int32_t count, KE_ADD_ITEM_WAY way) {
    Belongings& own = BelongingsOf(session);
    constexpr int32_t kColumns = ItemDefine::ROOM_MAINBAG_WIDTH;
    // Goes through the bag row by row, so cell kColumns is x 0, y 1. When no cell is free the loop
    // runs out: nothing is added or sent, and no id is spent.
    for (int32_t cell = 0; cell < kColumns * ItemDefine::ROOM_MAINBAG_HEIGHT; ++cell) {
        const ItemPos place(ITEM_ROOM::MAINBAG, cell % kColumns, cell / kColumns);
        if (own.At(place)) continue;
        // May move the whole vector, so callers must not hold on to pointers to other stacks
        // across this call.
        own.stacks.push_back({++own.lastId, index, count, place, NewExtras(index)});
        return SendStack(session, own.stacks.back(), way);
    }
}

const Feature kBag("Bag", [](Sandbox& sandbox) {
    sandbox.roles.Keep("bag", {[](Role& role) { return nlohmann::json(role.state.Get<Belongings>()); },
                               [](Role& role, const nlohmann::json& kept) {
                                   // Kept data becomes the role's only after Sound has filtered
                                   // it, so the code above can count on known templates and on one
                                   // stack to a cell.
                                   role.state.Get<Belongings>() = Sound(kept.get<Belongings>());
                               }});
    sandbox.game.When(GameServer::Moment::CharacterSent, SendBelongings);
    sandbox.game.On<ItemSwitch>(Move);
    // The world is bound by reference, since potions must heal the entity in the running world.
    sandbox.game.On<UseItem>(std::bind_front(Use, std::ref(sandbox.game.TheWorld())));
});

}  // namespace

void GiveItem(Session& session, const ItemIndex& index, int32_t count, KE_ADD_ITEM_WAY way) {
    Belongings& own = BelongingsOf(session);
    const bool stacks = KindOf(index).slot == Slot::NUM;
    // The whole count must fit onto one stack, as it is not split: 5 more onto 97 would make 102,
    // so they go into a new stack. Worn kinds never merge, because each piece has extras of its
    // own.
    for (Stack& stack : own.stacks)
        if (stacks && stack.index == index && stack.count + count <= kFullStack)
            return ChangeCount(session, stack, count, way);

    GiveStack(session, index, count, way);
}

void GiveStack(Session& session, const ItemIndex& index, int32_t count) {
    GiveStack(session, index, count, KE_ADD_ITEM_WAY::emKADDITEM_PICK);
}

// Stops at a full stack and leaves the rest where it was.
bool PourStack(Session& session, const ItemPos& from, const ItemPos& onto) {
    Belongings& own = BelongingsOf(session);
    Stack* poured = own.At(from);
    Stack* filled = own.At(onto);
    // Pouring a stack onto itself is refused, since one count would be both raised and lowered.
    if (!poured || !filled || poured == filled || poured->index != filled->index ||
        KindOf(poured->index).slot != Slot::NUM || filled->count >= kFullStack)
        return false;
    // Pouring 60 onto 70 moves 29, leaving 31 and 99.
    const int32_t moved = std::min(poured->count, kFullStack - filled->count);
    // The filled stack must come first. It only grows and stays in the list, whereas emptying the
    // poured one erases it and could leave the other pointer stale.
    ChangeCount(session, *filled, moved, KE_ADD_ITEM_WAY::emKADDITEM_NONE);
    ChangeCount(session, *poured, -moved, KE_ADD_ITEM_WAY::emKADDITEM_NONE);
    return true;
}

bool SwapCells(Session& session, const ItemPos& first, const ItemPos& second) {
    // Both cells must be in the bag, where every stack fits, so no slot has to be checked here.
    if (!IsInBag(first) || !IsInBag(second)) return false;
    Belongings& own = BelongingsOf(session);
    // Both lookups come before either change, as in Move. An empty cell on one side makes this a
    // plain move, and two empty ones still count as success.
    Stack* one = own.At(first);
    Stack* other = own.At(second);
    if (one) one->place = second;
    if (other) other->place = first;
    return true;
}

bool TakeItem(Session& session, uint32_t itemId, const ItemIndex& index, int32_t count) {
    Belongings& own = BelongingsOf(session);
    const auto stack = std::ranges::find(own.stacks, itemId, &Stack::id);
    // The template is compared as well as the id, so an id that belongs to some other item takes
    // nothing.
    if (stack == own.stacks.end() || stack->index != index || stack->count < count) return false;
    ChangeCount(session, *stack, -count, KE_ADD_ITEM_WAY::emKADDITEM_PICK);
    return true;
}

// Goes over the whole list, which includes what the role wears, so a worn sword is counted too.
int32_t CountItems(Session& session, const ItemIndex& index) {
    int32_t count = 0;
    for (const Stack& stack : BelongingsOf(session).stacks)
        if (stack.index == index) count += stack.count;
    return count;
}

bool TakeItems(Session& session, const ItemIndex& index, int32_t count) {
    // Checked before anything is taken, so a shortfall leaves all stacks as they were.
    if (CountItems(session, index) < count) return false;
    // An emptied stack leaves the list, so the stacks are found again by id.
    std::vector<uint32_t> ids;
    for (const Stack& stack : BelongingsOf(session).stacks)
        if (stack.index == index) ids.push_back(stack.id);
    // Drains the stacks in list order. Taking 120 from stacks of 99 and 40 removes the first and
    // leaves 19 in the second.
    for (const uint32_t id : ids) {
        std::vector<Stack>& stacks = BelongingsOf(session).stacks;
        // The search succeeds for each id, because a pass can only remove the stack that it is
        // working on.
        const auto stack = std::ranges::find(stacks, id, &Stack::id);
        const int32_t taken = std::min(count, stack->count);
        ChangeCount(session, *stack, -taken, KE_ADD_ITEM_WAY::emKADDITEM_NONE);
        if ((count -= taken) == 0) break;
    }
    return true;
}

PropQuality QualityOf(const ItemIndex& index) { return KindOf(index).quality; }

// The check to make before KindOf, QualityOf or IsRideEquipment, which throw for an unknown
// template.
bool IsSampleItem(const ItemIndex& index) { return std::ranges::find(kKinds, index, &Kind::index) != std::end(kKinds); }

std::vector<Kprotocol::KVIEWITEMINFO> WornItems(Session& session) {
    std::vector<Kprotocol::KVIEWITEMINFO> views;
    for (const Stack& stack : BelongingsOf(session).stacks)
        if (stack.place.room == ITEM_ROOM::EQUIP) views.push_back(ViewOf(session, stack));
    return views;
}

// New stacks go to the end and moving one changes only its cell, so the order of the list is the
// order of giving.
std::vector<uint32_t> ItemIdsOf(Session& session, const ItemIndex& index) {
    std::vector<uint32_t> ids;
    for (const Stack& stack : BelongingsOf(session).stacks)
        if (stack.index == index) ids.push_back(stack.id);
    return ids;
}

// The caller may write through the pointer until a stack is next added or removed. The client is
// not told of such changes until ResendItem is called.
ItemExtras* ExtrasOf(Session& session, uint32_t itemId) {
    std::vector<Stack>& stacks = BelongingsOf(session).stacks;
    const auto stack = std::ranges::find(stacks, itemId, &Stack::id);
    return stack == stacks.end() ? nullptr : &stack->extras;
}

void ResendItem(Session& session, uint32_t itemId) {
    std::vector<Stack>& stacks = BelongingsOf(session).stacks;
    const auto stack = std::ranges::find(stacks, itemId, &Stack::id);
    if (stack != stacks.end()) SendStack(session, *stack, KE_ADD_ITEM_WAY::emKADDITEM_NONE);
}

std::optional<ItemIndex> ItemIndexOf(Session& session, uint32_t itemId) {
    const Belongings& own = BelongingsOf(session);
    const auto stack = std::ranges::find(own.stacks, itemId, &Stack::id);
    return stack == own.stacks.end() ? std::nullopt : std::optional<ItemIndex>(stack->index);
}

std::optional<ItemIndex> ItemIndexAt(Session& session, const ItemPos& place) {
    const Stack* stack = BelongingsOf(session).At(place);
    return stack ? std::optional(stack->index) : std::nullopt;
}

std::optional<ItemPos> PlaceOf(Session& session, uint32_t itemId) {
    const Belongings& own = BelongingsOf(session);
    const auto stack = std::ranges::find(own.stacks, itemId, &Stack::id);
    return stack == own.stacks.end() ? std::nullopt : std::optional(stack->place);
}

std::optional<uint32_t> ItemIdAt(Session& session, const ItemPos& place) {
    const Stack* stack = BelongingsOf(session).At(place);
    return stack ? std::optional(stack->id) : std::nullopt;
}

bool IsRideEquipment(const ItemIndex& index) {
    const Slot slot = KindOf(index).slot;
    return slot == Slot::HORSE || slot == Slot::MASK || slot == Slot::MANTLE || slot == Slot::CHOP;
}

std::optional<ItemIndex> TakeItemAt(Session& session, const ItemPos& place) {
    Stack* stack = BelongingsOf(session).At(place);
    if (!stack) return std::nullopt;
    // Copied first, since taking the last one removes the stack.
    const ItemIndex index = stack->index;
    ChangeCount(session, *stack, -1, KE_ADD_ITEM_WAY::emKADDITEM_NONE);
    return index;
}

void GiveMoney(Session& session, eCurrencyType currency, int32_t amount) {
    const int32_t task = Underlying(currency);
    if (currency != eCurrencyType::EC_TYPE_YUANBAO)
        return SetTaskValue(session, kMoneyTaskGroup, task, TaskValueOf(session, kMoneyTaskGroup, task) + amount);
    Kprotocol::KITEM_JBCOIN_SYC sync;
    sync.set_coin_change(amount);
    // Changes the kept total and sends the result in one step, so the client's total matches the
    // role's.
    sync.set_coin_total(BelongingsOf(session).ingots += amount);
    session.Send(s2c_syncjbcoin, sync);
}

int32_t MoneyOf(Session& session, eCurrencyType currency) {
    if (currency == eCurrencyType::EC_TYPE_YUANBAO) return BelongingsOf(session).ingots;
    return TaskValueOf(session, kMoneyTaskGroup, Underlying(currency));
}

WorldObject& DropItem(World& world, uint32_t mapId, int32_t x, int32_t y, const ItemIndex& index) {
    const Kind& kind = KindOf(index);
    WorldObject& drop = DropLoot(world, mapId, x, y, LootKind::Item, kind.name, kind.quality);
    // The template is captured by value because the grant runs when the drop is picked up, long
    // after the caller's reference may have ended. It goes through GiveItem, so it joins a stack
    // that has room.
    drop.state.Get<LootReward>().grant = [index](Session& session) { GiveItem(session, index); };
    return drop;
}

WorldObject& DropCoins(World& world, uint32_t mapId, int32_t x, int32_t y, int32_t amount) {
    WorldObject& drop = DropLoot(world, mapId, x, y, LootKind::Money, "銅錢");
    drop.state.Get<LootReward>().grant = [amount](Session& session) {
        GiveMoney(session, eCurrencyType::EC_TYPE_TONGQIAN, amount);
    };
    return drop;
}

}  // namespace sandbox
