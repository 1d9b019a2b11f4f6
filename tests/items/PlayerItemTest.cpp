/*
 * Feeds item and wardrobe messages to a sandbox world as a server would, then checks what the own
 * player gains and loses by them. OwnItems adds that player and notes the bare defence, so its
 * tests read just the part that worn things give; OwnWardrobe builds on it for looks. Items are
 * known in two places that have to agree, by id in the ItemManager registry and by cell in the
 * PlayerItem rooms. Both outlive one round of a looped test, so the loops clear what they filled
 * before going round again.
 */
#include "items/PlayerItem.h"

#include "items/Item.h"
#include "items/ItemEvents.h"
#include "items/ItemManager.h"
#include "items/ItemTestTables.h"
#include "items/wardrobe/PlayerWardrobe.h"
#include "items/wardrobe/WardrobeSetting.h"
#include "lua/LuaScriptMgr.h"
#include "proto/PlayerEnums.h"
#include "sandbox/features/Bag.h"
#include "support/game/WorldTest.h"
#include "world/npc/NpcFeature.h"
#include "world/player/Player.h"

namespace {

using enum S2CProto;
using enum KE_WardrobeType;
using namespace sandbox::SampleItems;
using testing::ElementsAre;

const ItemPos kBody(ITEM_ROOM::EQUIP, 1, 0);
const ItemPos kFirstCell(ITEM_ROOM::MAINBAG, 0, 0);
const ItemPos kSecondCell(ITEM_ROOM::MAINBAG, 1, 0);
// What kClothArmor gives when worn without enhancement or sockets.
constexpr int32_t kClothDefence = 20;

class OwnItems : public WorldTest {
protected:
    // The bare defence is read once the player exists and before anything is worn. Later
    // expectations are differences from it, so they do not depend on the player's base values.
    void SetUp() override {
        WorldTest::SetUp();
        own = world->AddOwnPlayer();
        mBareDefence = own->defend;
    }

    int32_t Defence() const { return own->defend - mBareDefence; }

    // Goes through world->Receive rather than calling PlayerItem, so the message handler is tested
    // along with the rooms. Sending an id that is already known describes or moves that same item.
    void Sync(const Kprotocol::KVIEWITEMINFO& view, const ItemPos& place) const {
        Kprotocol::KITEM_SYNC sync;
        *sync.mutable_item_info() = view;
        sync.mutable_ext_info()->set_room(Underlying(place.room));
        sync.mutable_ext_info()->set_x(place.x);
        sync.mutable_ext_info()->set_y(place.y);
        world->Receive(s2c_syncitem, sync);
    }

    void SetDurability(uint32_t id, uint32_t durability) const {
        Kprotocol::S2C_ITEM_DURABILITY_CHANGE change;
        change.set_dwitemid(id);
        change.set_wcurdur(durability);
        world->Receive(s2c_itemdurabilitychange, change);
    }

    Ref<Npc> own;

private:
    int32_t mBareDefence = 0;
};

// The same id is sent four times, and the defence has to follow the latest accepted description.
// Enhancement 5 lifts the armour from 20 to 30; if the old attributes were not taken off first,
// the sum would be 50.
TEST_F(OwnItems, ASecondDescriptionReplacesTheFirst) {
    for (const Symbol& event : {MessengerKeyDefine::Key_AddItem, MessengerKeyDefine::Key_SyncItem})
        Messenger<Ref<Item>>::AddListener(event,
                                          [this, event](const Ref<Item>&) { events.emplace_back(event.Text()); });
    Kprotocol::KVIEWITEMINFO armor = ViewOf(5, kClothArmor);
    Sync(armor, kBody);
    EXPECT_EQ(Defence(), kClothDefence);
    armor.set_enhance(5);
    Sync(armor, kBody);
    EXPECT_EQ(Defence(), 30);

    // No item has this index, so the description is refused with an error. The armour worn under
    // the same id keeps its 30 and no event is raised, which is why the list at the end holds
    // three events for four messages.
    ExpectError("Item not find");
    Sync(ViewOf(5, {1, 3, 99, 1}), kBody);
    EXPECT_EQ(Defence(), 30);

    // A new place for a worn id takes it off: the body cell is emptied and the attributes go with
    // it.
    Sync(armor, kFirstCell);
    EXPECT_EQ(Defence(), 0);
    EXPECT_FALSE(PlayerItem::GetItemByPos(kBody));
    EXPECT_THAT(events, ElementsAre("Key_AddItem", "Key_SyncItem", "Key_SyncItem"));
}

// Runs the same switches through ItemSwitch one at a time and through ItemSwitches at once, from
// the same start, and compares the two outcomes. Taken as plain swaps, the first case turns 1, 2,
// 3 in a, b, c into 3, 1, 2.
TEST_F(OwnItems, SwitchesMadeTogetherLeaveWhatSwitchesMadeOneByOneLeave) {
    const ItemPos a(ITEM_ROOM::MAINBAG, 0, 0), b(ITEM_ROOM::MAINBAG, 1, 0), c(ITEM_ROOM::MAINBAG, 2, 0);
    const ItemPos empty(ITEM_ROOM::MAINBAG, 3, 0), outside(ITEM_ROOM::MAINBAG, 0, 999);
    const ItemPos stray(ITEM_ROOM::MAINBAG, 4, 0);  // holds an id that was written into it, not placed
    constexpr uint32_t kStrayId = 9;
    using Switches = std::vector<std::pair<ItemPos, ItemPos>>;
    // A chain through one cell; an empty cell and a cell switched with itself; one past the room, which is left to
    // the switches one by one; the stray id, which has no place to update until a switch gives it one.
    const Switches cases[] = {{{a, b}, {b, c}, {c, a}, {a, b}},
                              {{a, empty}, {empty, b}, {b, b}},
                              {{a, b}, {b, outside}},
                              {{stray, a}, {a, b}}};
    // Both stores are cleared, registry and rooms, so that the second run does not start from what
    // the first one left.
    const auto fill = [&] {
        ItemManager::Instance().Clear();
        PlayerItem::Clear();
        for (const auto& [id, cell] : {std::pair{1u, a}, {2u, b}, {3u, c}}) Sync(ViewOf(id, kHerb), cell);
        // Written straight into the cell, with no message behind it: the room holds the id while
        // the registry has no such item.
        PlayerItem::GetRoom(ITEM_ROOM::MAINBAG)->SetCell(kStrayId, stray.x, stray.y);
    };
    // Looks at the room from both sides, the id in a cell and the cell of an id, plus the count of
    // used cells. A batch that updated one side and forgot another would differ in at least one
    // entry.
    const auto state = [&] {
        const Ref<ItemRoom> room = PlayerItem::GetRoom(ITEM_ROOM::MAINBAG);
        std::vector<std::string> seen{std::to_string(room->UsedCount())};
        for (const ItemPos& cell : {a, b, c, empty, stray})
            seen.push_back(std::to_string(room->GetCell(cell.x, cell.y)));
        for (const uint32_t id : {1u, 2u, 3u, kStrayId}) {
            const ItemPos place = PlayerItem::GetItemPos(id);
            seen.push_back(std::to_string(place.x) + "," + std::to_string(place.y));
        }
        return seen;
    };
    for (const Switches& switches : cases) {
        fill();
        for (const auto& [from, to] : switches) PlayerItem::ItemSwitch(from, to);
        const std::vector<std::string> oneByOne = state();
        fill();
        PlayerItem::ItemSwitches(switches);
        // The subtraction gives the index of the failing case. It needs the loop variable to be a
        // reference into the array; a copy would have an unrelated address.
        EXPECT_EQ(state(), oneByOne) << &switches - cases;
    }
}

// Looking up a list of ids has to give, position by position, what single lookups give, including
// an empty entry for an unknown id and the same item again for a repeated one.
TEST_F(OwnItems, ItemsFoundTogetherAreThoseFoundOneByOne) {
    // Ids that differ only above their lowest byte, in cells of their own.
    constexpr int32_t kHeld = 40;
    // Held ids are multiples of 256, from 256 to 10240, so 99 cannot be one of them.
    constexpr uint32_t kUnknown = 99;
    std::vector<uint32_t> all;
    for (int32_t k = 1; k <= kHeld; ++k) {
        all.push_back(static_cast<uint32_t>(k) << 8);
        // Five cells to a row: k = 1 lands in (1, 0), k = 5 in (0, 1) and k = 40 in (0, 8), so no
        // item pushes another out.
        Sync(ViewOf(all.back(), kHerb), {ITEM_ROOM::MAINBAG, k % 5, k / 5});
    }
    std::vector<uint32_t> many(all.rbegin(), all.rend());
    // The list grows to 43 entries in descending order, with 1280 (all[4]) present three times, so
    // neither the order nor the length matches the registry.
    many.insert(many.begin() + 3, {kUnknown, all[4], all[4]});
    // None; a few, which are looked up; many of the registry, which is walked, with an unknown id and repeats.
    const std::vector<uint32_t> cases[] = {{}, {all[2], kUnknown, all[2]}, many};
    const ItemManager& registry = ItemManager::Instance();
    for (const std::vector<uint32_t>& ids : cases) {
        const std::vector<Ref<Item>> found = registry.GetItemsByID(ids);
        ASSERT_EQ(found.size(), ids.size());
        for (size_t k = 0; k < ids.size(); ++k) {
            EXPECT_EQ(found[k], registry.GetItemByID(ids[k])) << ids.size() << " " << k;
            // The comparison above would also pass if both lookups wrongly came back empty; this
            // pins down which entries hold an item.
            EXPECT_EQ(static_cast<bool>(found[k]), ids[k] != kUnknown) << ids.size() << " " << k;
        }
    }
}

// Wearing can end by messages, by a switch with an empty cell, by clearing the registry or by
// durability reaching zero. Whichever it is, the 20 has to come off once.
TEST_F(OwnItems, WhateverEndsWearingTakesTheAttributesOff) {
    const std::function<void()> endings[] = {
        [&] {
            world->Receive(Bytes{99, 4, 0, 0x08, 5});
        },
        [&] { Sync(ViewOf(6, kHerb), kBody); },
        [&] { Sync(ViewOf(5, kClothArmor), ItemPos(99, 0, 0)); },
        [&] { PlayerItem::ItemSwitch(kFirstCell, kBody); },
        [&] { ItemManager::Instance().Clear(); },
        [&] { SetDurability(5, 0); },
    };
    for (const auto& end : endings) {
        Sync(ViewOf(5, kClothArmor), kBody);
        ASSERT_EQ(Defence(), kClothDefence);
        end();
        EXPECT_EQ(Defence(), 0) << &end - endings;
        // Clearing after the item has already stopped counting must not subtract again, or the
        // defence would be -20.
        ItemManager::Instance().Clear();
        ASSERT_EQ(Defence(), 0) << &end - endings;
    }
}

// Armour that starts out giving nothing gets its attributes back when its durability changes: 20
// of its own and 5 from the socket.
TEST_F(OwnItems, RepairGivesBackEveryGroupThatCounts) {
    Kprotocol::KVIEWITEMINFO armor = ViewOf(5, kClothArmor);
    armor.set_time_out(1);
    armor.add_socket()->set_particular(1);
    armor.mutable_socket(0)->set_level(1);
    Sync(armor, kBody);
    EXPECT_EQ(Defence(), 0);
    SetDurability(5, 10);
    // The armour already counts by now, so a further change above zero must add nothing: the sum
    // stays 25, not 50.
    SetDurability(5, 9);
    EXPECT_EQ(Defence(), kClothDefence + 5);
}

// Bag counts add up stacks, 3 + 4 = 7 herbs, and leave out the 50 in the repository.
TEST_F(OwnItems, OnlyTheBagIsCountedAndOnlyAPlacedItemIsUsed) {
    Sync(ViewOf(1, kSword), ItemPos(ITEM_ROOM::EQUIP, 0, 0));
    Sync(ViewOf(2, kHerb, 3), kSecondCell);
    Sync(ViewOf(3, kHerb, 4), ItemPos(ITEM_ROOM::MAINBAG, 0, 3));
    Sync(ViewOf(4, kHerb, 50), ItemPos(ITEM_ROOM::REPOSITORY, 0, 0));
    const ItemManager& items = ItemManager::Instance();
    EXPECT_EQ(items.GetItemNumInBag(kHerb), 7);
    // Id 3 at (0, 3) is found ahead of id 2 at (1, 0), although id 2 arrived first.
    EXPECT_EQ(items.GetItemByIndex(kHerb, ITEM_ROOM::MAINBAG)->id, 3u);
    EXPECT_TRUE(items.IsEquippedEquipment(true));

    // The potion takes the cell of herb 2 and pushes it out of the bag, so 4 herbs remain. Using
    // id 2 then fails just as it does for 77, an id that was not sent at all.
    Sync(ViewOf(7, kPotion), kSecondCell);
    EXPECT_EQ(items.GetItemNumInBag(kHerb), 4);
    EXPECT_FALSE(PlayerItem::ApplyUseItem(2));
    EXPECT_FALSE(PlayerItem::ApplyUseItem(77));
}

TEST_F(OwnItems, ACooldownGoesOnWhereTheServerLeftIt) {
    Messenger<int32_t>::AddListener(MessengerKeyDefine::Key_CDTypeTimeOver, [this](int32_t type) {
        events.push_back(ToText(type));
        // Changes the cooldown from within its own notification, so the update that raises the
        // event has to cope with its data being written meanwhile.
        PlayerItem::SetCDTypeTime(type, 0);
    });
    Kprotocol::KVIEWITEMINFO potion = ViewOf(1, kPotion);
    potion.set_time_out(9);
    Sync(potion, kFirstCell);
    EXPECT_FLOAT_EQ(PlayerItem::GetItemByPos(kFirstCell)->CurCDTime(), 0.5f);
    // Stops at the first event. The limit of 30 steps turns an event that does not come into a
    // failed check rather than an endless loop.
    for (int32_t step = 0; step < 30 && events.empty(); ++step) PlayerItem::FixedUpdate();
    EXPECT_THAT(events, ElementsAre("1"));
    EXPECT_FLOAT_EQ(PlayerItem::GetCDTypeTime(1), 5) << "the listener started it again";
}

// Owning the robe gives 10 defence and wearing it another 15, so an active, worn robe reads 25.
// Tests act either on the wardrobe object directly or through server records sent with Send.
class OwnWardrobe : public OwnItems {
protected:
    static constexpr uint32_t kPlain = 1, kRobe = 3;
    static constexpr int32_t kOwned = 10, kWorn = 15;

    static Ref<WardrobeBase> clothes() { return Player::me()->mWardrobe->GetWardrobe(emWARDROBE_CLOTHES); }
    // Reads the body part the figure is meant to show: 101 for look 1, 103 for look 3, and 0 when
    // no look is worn.
    int32_t Body() const { return own->npcFeature->Wanted(ePlayerActorEquipPart::Body).nResId; }

    void Send(WARDROBE_SYNC_TYPE change, const ProtoMessage& message) const {
        world->Receive(sandbox::MessageRecord(s2c_synplayer_extend, {KE_PLAYER_PROTOCOL::emPLAYER_S2C_WARDROBE, change},
                                              &message));
    }

    void SyncRobe(WardrobeStatusType status, uint32_t level = 0) const {
        Kprotocol::KWARDROBE_PROTOCOL_ITEM item;
        item.mutable_id_info()->set_id(kRobe);
        item.set_status(Underlying(status));
        item.set_level(level);
        Send(WARDROBE_SYNC_TYPE::emWARDROBE_SYNC_ITEM_DATA, item);
    }
};

// Starts each round with the robe owned and worn, applies one change, and then gives the robe up.
// Whatever the change did to the attributes, giving it up has to bring the defence back to 0.
TEST_F(OwnWardrobe, ExactlyWhatWasAppliedIsRemoved) {
    using enum WardrobeStatusType;
    // Change, expected defence, expected body. Repeating an activation or an equip leaves 25, not
    // 50, and level 1 gives 18 + 25 = 43. Level 9 gives no attributes though the robe stays on.
    // UnEquip takes off the worn robe even when it names another look. Renewing an expired robe
    // restores the 10 for owning it but does not put it back on.
    const std::tuple<std::function<void()>, int32_t, int32_t> changes[] = {
        {[&] { SyncRobe(emWARDROBE_STATUS_ACTIVE); }, kOwned + kWorn, 103},
        {[&] { SyncRobe(emWARDROBE_STATUS_ACTIVE, 1); }, 18 + 25, 103},
        {[&] { clothes()->SetLevel(kRobe, 9); }, 0, 103},
        {[&] { clothes()->Equip(kRobe); }, kOwned + kWorn, 103},
        {[&] { clothes()->Equip(kPlain); }, kOwned, 101},
        {[&] { clothes()->UnEquip(kPlain); }, kOwned, 0},
        {[&] { clothes()->UnActivation(kRobe); }, 0, 0},
        {[&] { clothes()->Expired(kRobe), clothes()->SetTimeOut(kRobe, {}); }, kOwned, 0},
        {[&] { SyncRobe(emWARDROBE_STATUS_UNACTIVE), clothes()->SetTimeOut(kRobe, {}); }, kOwned + kWorn, 103},
    };
    // Stays owned through all the rounds so that one of them can change into it. It adds no
    // defence itself, or the check for 0 at the end of a round would fail.
    clothes()->Activation(kPlain);
    for (const auto& step : changes) {
        const auto& [change, defence, body] = step;
        // Activation has to start the robe at its base level again: the round after the one that
        // sets level 9 expects 25.
        ASSERT_TRUE(clothes()->Activation(kRobe) && clothes()->Equip(kRobe));
        change();
        EXPECT_EQ(Defence(), defence) << &step - changes;
        EXPECT_EQ(Body(), body) << &step - changes;
        clothes()->UnActivation(kRobe);
        ASSERT_EQ(Defence(), 0) << &step - changes;
    }
}

// A reconnection sends the player's data anew and then the looks. The bonus must be there exactly
// once afterwards: neither lost with the old values nor counted twice as 140.
TEST_F(OwnWardrobe, AReconnectionKeepsWhatTheLooksGive) {
    WardrobeSetting::GetMagicData(1, 0)->sMagicAttrib[1] = {MAGIC_ATTRIB::magic_lifemax_v, 70, 0, 0};
    // Synced once before measuring, so that bareLife and the later values both follow a player
    // sync.
    Player::me()->S2CSyncCurPlayer({});
    const auto bareLife = own->lifeMax;
    SyncRobe(WardrobeStatusType::emWARDROBE_STATUS_ACTIVE);

    Player::me()->S2CSyncCurPlayer({});
    SyncRobe(WardrobeStatusType::emWARDROBE_STATUS_ACTIVE);
    EXPECT_EQ(own->lifeMax, bareLife + 70);
    clothes()->Expired(kRobe);
    EXPECT_EQ(own->lifeMax, bareLife);
}

// A worn horse gives double while it is ridden: 10 + 15 * 2 = 40, against 25 on foot. The riding
// state may change before it is taken off, so the amount removed has to be the amount given.
// Judged by the state at the end, the first pair would keep 15 too many and the second would lose
// 15 too many.
TEST_F(OwnWardrobe, AHorseTakesOffAsMuchAsItGave) {
    const Ref<WardrobeBase> horses = New<WardrobeHorse>();
    for (const auto& [isRidingAtFirst, isRidingAtLast] : {std::pair{true, false}, {false, true}, {true, true}}) {
        own->SetRideHorse(isRidingAtFirst ? emRIDEMODE::RM_SINGLE : emRIDEMODE::RM_NULL);
        // From the second round on the horse is already owned; the 10 for owning it must not be
        // added again.
        horses->Activation(kPlain);
        ASSERT_TRUE(horses->Equip(kPlain));
        EXPECT_EQ(Defence(), kOwned + kWorn * (isRidingAtFirst ? 2 : 1));
        own->SetRideHorse(isRidingAtLast ? emRIDEMODE::RM_SINGLE : emRIDEMODE::RM_NULL);
        horses->UnEquip(kPlain);
        EXPECT_EQ(Defence(), kOwned);
        EXPECT_FALSE(own->IsRideHorse());
    }
}

// The first record leaves its wardrobe type unset and so reaches the clothes. Type 8 and change 11
// match nothing and are passed over without a log line.
TEST_F(OwnWardrobe, RecordsOfNoKindChangeNothingAndLogoutUnhides) {
    Kprotocol::KWARDROBE_PROTOCOL_HIDE hiding;
    hiding.set_hide(1);
    Send(WARDROBE_SYNC_TYPE::emWARDROBE_SYNC_HIDE, hiding);
    EXPECT_TRUE(clothes()->IsHide());
    hiding.set_wardrobe_type(8);
    Send(WARDROBE_SYNC_TYPE::emWARDROBE_SYNC_HIDE, hiding);
    Send(WARDROBE_SYNC_TYPE{11}, hiding);
    EXPECT_TRUE(log.Take().empty());
    // An equip change that carries the hide message is not passed over: it is reported as an
    // error.
    ExpectError("s2c_synplayer_extend failed");
    Send(WARDROBE_SYNC_TYPE::emWARDROBE_SYNC_EQUIP, hiding);

    Player::me()->mWardrobe->Clear();
    EXPECT_FALSE(clothes()->IsHide());
}

// The eighth tag hands kind 7 to the script, since Lua counts from 1. Functions the script defines
// answer for the wardrobe; calling one it lacks, such as Expired, raises a LuaError.
TEST_F(OwnWardrobe, AScriptCanServeAKind) {
    LuaScriptMgr::Instance()->DoString(R"(
        WardrobeBehavior = {Equip = function(_, part, id) return part.mType == 7 and id == 12 end}
        Host.PlayerWardrobe.WardrobeFixedTag = {0, 0, 0, 0, 0, 0, 0, 1})");
    // Made after the script has run, so the tags are already in place when the wardrobe is built.
    const Ref<WardrobeBase> boats = New<PlayerWardrobe>()->GetWardrobe(emWARDROBE_BOAT);
    EXPECT_TRUE(boats->Equip(12));
    EXPECT_THROW(boats->Expired(12), LuaError);
}

// A condition that is met reads "true"; one that is not gives a number in red. Type 1 shows what
// the player has, 50 when 51 is asked, while types 3 and 9 show what is asked: 5 herbs when 4 are
// held.
TEST_F(OwnWardrobe, ConditionsSayHowFarThePlayerIs) {
    Player::me()->StoreTaskValue(WardrobeSetting::GodSystemGroupId << 16 | WardrobeSetting::GodWingLevelTaskId, 21);
    Sync(ViewOf(1, kHerb, 4), kFirstCell);
    const std::tuple<int32_t, std::string, std::string> cases[] = {{1, "50", "true"},
                                                                   {1, "51", "[ff0000]50[-]"},
                                                                   {3, "18,1,1,1,4", "true"},
                                                                   {3, "18,1,1,1,5", "[ff0000]5[-]"},
                                                                   {9, "3", "true"},
                                                                   {9, "4", "[FF0000]4[-]"},
                                                                   {5, "3", "[ff0000]0[-]"},
                                                                   {7, "", "[ff0000]0[-]"},
                                                                   {16, "", ""},
                                                                   {17, "", "true"},
                                                                   {1, "many", ""}};
    // An argument that is not a number is logged and gives an empty text instead of an exception.
    ExpectError("many");
    for (const auto& [type, argument, text] : cases)
        EXPECT_EQ(WardrobeSetting::GetNumString({KE_WardrobeReqActiveType{type}, argument}), text) << type;

    // The script supplies the sentence, and {0} is filled in from the condition: the look's name
    // for type 5, the item's coloured name followed by the count for type 3. An unknown item logs
    // an error and yields an empty text.
    LuaScriptMgr::Instance()->DoString("WardrobeSetting = {GetConitionDesc = function() return '需要{0}' end}");
    const auto describe = [](int32_t type, std::string argument) {
        return WardrobeSetting::GetAdditionDescString({KE_WardrobeReqActiveType{type}, argument});
    };
    EXPECT_EQ(describe(5, "3"), "需要紫霞袍");
    EXPECT_EQ(describe(3, "17,1,1,1,2"), "需要[1E8A3CFF]金創藥[-]2");
    ExpectError("9,9,9,9");
    EXPECT_EQ(describe(3, "9,9,9,9,2"), "");
}

// Look 3 is worn and look 2 merely owned, so they come before look 1, which is neither.
TEST_F(OwnWardrobe, ListsPutTheWornAndTheReadyFirst) {
    const auto ids = [](const WardrobeSetting::Looks& looks) {
        std::vector<int32_t> numbers;
        for (const auto& look : looks) numbers.push_back(look->nId);
        return numbers;
    };
    for (const uint32_t id : {2, 3}) clothes()->Activation(id);
    clothes()->Equip(3);
    EXPECT_THAT(
        ids(WardrobeSetting::Sort(*WardrobeSetting::GetWardrobeList(emWARDROBE_CLOTHES, 1), emWARDROBE_CLOTHES)),
        ElementsAre(3, 2, 1));

    WardrobeSetting::Looks masks;
    // Type, argument and rank of masks 1 to 6. Masks 5 and 4, which ask "1,0", come first with the
    // higher rank ahead; 2 and 1, which ask "1,5", come last with the lower rank ahead. Mask 6
    // lacks the second number, so it is reported and left out.
    const std::tuple<int32_t, std::string, int32_t> rows[] = {{14, "1,5;", 2}, {14, "1,5", 1}, {11, "3", 0},
                                                              {14, "1,0", 1},  {14, "1,0", 2}, {14, "1", 0}};
    for (const auto& [type, argument, rank] : rows) {
        const auto mask = masks.Add(New<KWardrobeData>());
        // Counted after the add, so ids start at 1 and follow the order of the rows.
        mask->nId = masks.Count();
        mask->Rank = rank;
        mask->sReqActiveCond[0] = {KE_WardrobeReqActiveType{type}, argument};
    }
    ExpectError("the mask 6");
    EXPECT_THAT(ids(WardrobeSetting::SortMask(masks)), ElementsAre(5, 4, 3, 2, 1));
}

}  // namespace
