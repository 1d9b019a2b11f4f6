/*
 * Checks the requests and answers of equipment development, and the rule that picks equipment to
 * break up by itself. The wire tests compare the exact bytes that the static PlayerItem requests
 * send, and the result test hands answers to the S2C handlers and records the messages raised. The
 * last fixture puts worn armour on an own player, feeds items in as sync records and asks
 * DecomposeEquip for a verdict. That verdict draws on the stored preference, the VIP level, the
 * worn items and a Lua function.
 */
#include <gmock/gmock.h>

#include "engine/storage/Preferences.h"
#include "items/Item.h"
#include "items/ItemEvents.h"
#include "items/ItemManager.h"
#include "items/ItemTestTables.h"
#include "items/PlayerItem.h"
#include "items/tables/ItemSetting.h"
#include "lua/LuaScriptMgr.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/features/Bag.h"
#include "support/game/WireTest.h"
#include "support/game/WorldTest.h"
#include "world/player/Player.h"

namespace {

using namespace sandbox::SampleItems;
using testing::ElementsAre;
using testing::IsEmpty;
using enum PropQuality;

class DevelopmentWire : public WireTest {};

TEST_F(DevelopmentWire, EachRequestPacksItsModeIdsAndParameter) {
    EnterGame();
    std::vector<int32_t> options;
    Messenger<int32_t>::AddListener(MessengerKeyDefine::GemOption, [&](int32_t option) { options.push_back(option); });
    PlayerItem::CurRefineMaterailId = 0;
    // Two length bytes follow the opcode and count themselves but not the opcode: 0x12 is 18 of
    // the 19 bytes. Then come the mode, 13, and the ids, four bytes each with the lowest first.
    // The last byte packs two arguments as nibbles: 2 * 16 + Attach, which is 1, gives 21 in hex.
    EXPECT_THAT(SentBy([] { PlayerItem::ApplyGemOption(7, 9, eGemOption::Attach, 2); }),
                ElementsAre("7D 12 00 13 07 00 00 00 09 00 00 00 00 00 00 00 00 00 21"));
    EXPECT_THAT(options, ElementsAre(1));
    // A refine sends its second id first. That id, 9, is also what stays in CurRefineMaterailId,
    // hence the reset to zero above.
    EXPECT_THAT(SentBy([] { PlayerItem::ApplyRefine(7, 9, 1, 2); }),
                ElementsAre("7D 12 00 12 09 00 00 00 07 00 00 00 00 00 00 00 00 00 12"));
    EXPECT_EQ(PlayerItem::CurRefineMaterailId, 9u);
    // The ids of a list follow the fixed part, whose last but one byte is their count. Two ids add
    // 8 bytes, so the length grows from 0x12 to 0x1A. The id 5 fills both id fields.
    EXPECT_THAT(SentBy([] {
                    PlayerItem::ApplyComposeEquip(5, {11, 12});
                }),
                ElementsAre("7D 1A 00 03 05 00 00 00 05 00 00 00 00 00 00 00 00 02 00 0B 00 00 00 0C 00 00 00"));
    // 300 and 513 are 0x12C and 0x201, but their places are one byte wide, so just 2C and 01 go
    // out.
    EXPECT_THAT(SentBy([] {
                    PlayerItem::ApplyInherit(PlayerItem::MONEYTYPE::emNORMAL_MONEY, 3, 4);
                    PlayerItem::ApplyRideEquipSoulBindWear(300, 513);
                    PlayerItem::ApplyEnhanceRideEquip(6, {});
                    PlayerItem::ApplyAddRune(8);
                }),
                ElementsAre("7D 12 00 0B 03 00 00 00 04 00 00 00 00 00 00 00 01 00 00",
                            "7D 12 00 18 00 00 00 00 00 00 00 00 00 00 00 00 2C 00 01",
                            "7D 12 00 15 00 00 00 00 00 00 00 00 00 00 00 00 00 00 06",
                            "7D 12 00 14 08 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
    EXPECT_THAT(SentBy([] { PlayerItem::ApplyBreakUp({4, 5}); }), ElementsAre("7E 0B 00 02 04 00 00 00 05 00 00 00"));
}

TEST_F(DevelopmentWire, ARequestSaysWhetherItLeftAndALongListStaysBehind) {
    EnterGame();
    // The count has a single byte, which 256 would wrap to 0. Such a request is refused whole,
    // while 255 ids still go out.
    const List<uint32_t> tooMany = List<uint32_t>::Filled(256, 1);
    bool sent = true;
    ExpectError("A request names 256 items");
    // The second call runs because the first returns false, so sent ends up false only if both
    // refuse.
    EXPECT_THAT(SentBy([&] { sent = PlayerItem::ApplyBreakUp(tooMany) || PlayerItem::ApplyComposeEquip(5, tooMany); }),
                IsEmpty());
    EXPECT_FALSE(sent);
    EXPECT_EQ(SentBy([&] { sent = PlayerItem::ApplyBreakUp(List<uint32_t>::Filled(255, 1)); }).size(), 1u);
    EXPECT_TRUE(sent);
}

// Each enhance answer raises Key_EquipDevelop with its mode and result. Modes 24 and 25 then raise
// a message of their own with the result alone, and 26 does not. A break-up answer raises no
// Key_EquipDevelop.
TEST(DevelopmentResults, OnlyTheSoulBindModesSayMoreThanTheDevelopment) {
    std::vector<std::string> heard;
    Messenger<int32_t, int32_t>::AddListener(MessengerKeyDefine::Key_EquipDevelop, [&](int32_t mode, int32_t result) {
        heard.push_back(Format("develop {0} {1}", mode, result));
    });
    for (const Symbol event :
         {MessengerKeyDefine::Key_RideEquipSoulBindWearRet, MessengerKeyDefine::Key_RideEquipSoulBindActiveRet,
          MessengerKeyDefine::Key_EquipBreakUpResult})
        Messenger<int32_t>::AddListener(
            event, [&, event](int32_t result) { heard.push_back(Format("{0} {1}", event.Text(), result)); });
    for (const uint32_t mode : {24, 25, 26}) {
        Kprotocol::KITEM_S2C_ENHANCE_RESULT_SYNC answer;
        answer.set_mode(mode);
        answer.set_result(7);
        PlayerItem::S2CEnhanceResult(answer);
    }
    Kprotocol::KITEM_S2C_BREAKUP_RESULT_SYNC broken;
    broken.set_result(2);
    PlayerItem::S2CBreakUpResult(broken);
    EXPECT_THAT(heard, ElementsAre("develop 24 7", "Key_RideEquipSoulBindWearRet 7", "develop 25 7",
                                   "Key_RideEquipSoulBindActiveRet 7", "develop 26 7", "Key_EquipBreakUpResult 2"));
}

/// The own player wearing the cloth armour, with the scripts' rule that keeps nothing.
class AutoDecompose : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        own = world->AddOwnPlayer();
        Player::me()->vipLevel = 6;
        LuaScriptMgr::Instance()->DoString(
            "uiEquipDevelop = {HasRefinementAtt = function(worn, new) return new.refineLevel > 1 end}");
        Sync(ViewOf(1, kClothArmor), ItemPos(ITEM_ROOM::EQUIP, Underlying(KE_EQUIP_POSITION::BODY), 0));
    }

    Ref<Item> Sync(const Kprotocol::KVIEWITEMINFO& view, const ItemPos& place) const {
        Kprotocol::KITEM_SYNC sync;
        *sync.mutable_item_info() = view;
        sync.mutable_ext_info()->set_room(Underlying(place.room));
        sync.mutable_ext_info()->set_x(place.x);
        sync.mutable_ext_info()->set_y(place.y);
        world->Receive(S2CProto::s2c_syncitem, sync);
        return ItemManager::Instance().GetItemByID(view.id());
    }
    // The cell comes from the id, the remainder across and the quotient down, so items with
    // different ids never push each other out.
    Ref<Item> InBag(const Kprotocol::KVIEWITEMINFO& view) const {
        const auto cell = static_cast<int32_t>(view.id());
        return Sync(view, ItemPos(ITEM_ROOM::MAINBAG, cell % ItemDefine::ROOM_MAINBAG_WIDTH,
                                  cell / ItemDefine::ROOM_MAINBAG_WIDTH));
    }

    Ref<Npc> own;
};

// One number per role holds the whole choice. Bit 30 is the switch, and selecting Orange sets bits
// 4 and 5 together, so Orange2 follows it; clearing Orange clears both and leaves 1 << 30. Purple
// counts as selected before the test has chosen anything.
TEST_F(AutoDecompose, TheChoiceIsKeptPerRoleAndOrangeTakesItsNeighbour) {
    const std::string name = PlayerItem::GetEquipAutoDecomposeStateString();
    EXPECT_EQ(name, Format("AutoDec_0_{0}", own->name));
    EXPECT_TRUE(PlayerItem::IsSelPropQuality(Purple));
    EXPECT_FALSE(PlayerItem::CanEquipAutoDecompose(Purple)) << "the switch is off";

    PlayerItem::SetIsAutoDecomposeEquip(true);
    EXPECT_TRUE(PlayerItem::CanEquipAutoDecompose(Purple));
    EXPECT_FALSE(PlayerItem::CanEquipAutoDecompose(Orange));
    PlayerItem::SetEquipAutoDecomposeState(Orange, true);
    EXPECT_EQ(Preferences::GetInt(name), 1 << 30 | 1 << 4 | 1 << 5);
    EXPECT_TRUE(PlayerItem::CanEquipAutoDecompose(Orange2));
    PlayerItem::SetEquipAutoDecomposeState(Orange, false);
    EXPECT_EQ(Preferences::GetInt(name), 1 << 30);
    PlayerItem::SetEquipAutoDecomposeState(Red1, true);
    EXPECT_TRUE(PlayerItem::IsSelPropQuality(Red1));

    Player::me()->vipLevel = 5;
    EXPECT_FALSE(PlayerItem::CanEquipAutoDecompose(Purple)) << "below the VIP level";

    // The bit number is taken modulo 32: 35 acts as 3 and gives 8, while -1 acts as 31, the sign
    // bit, and gives INT32_MIN.
    for (const auto& [value, bit, state, result] :
         {std::tuple{0, 3, true, 8}, {0xFF, 3, false, 0xF7}, {0, 35, true, 8}, {0, -1, true, INT32_MIN}})
        EXPECT_EQ(PlayerItem::GetBitValue(value, bit, state), result) << bit;
}

// The preference's name contains the entity's name, so without an entity there is nowhere to read
// or write. The switch-off made meanwhile is dropped, and the earlier choice is still there once
// the entity is back.
TEST_F(AutoDecompose, WithoutAnEntityNothingIsReadOrKept) {
    PlayerItem::SetIsAutoDecomposeEquip(true);
    const std::string name = PlayerItem::GetEquipAutoDecomposeStateString();
    Player::me()->npc = nullptr;
    EXPECT_EQ(PlayerItem::GetEquipAutoDecomposeStateString(), "");
    EXPECT_FALSE(PlayerItem::IsAutoDecomposeEquip());
    EXPECT_FALSE(PlayerItem::IsSelPropQuality(Green));
    PlayerItem::SetIsAutoDecomposeEquip(false);
    Player::me()->npc = own;
    EXPECT_TRUE(PlayerItem::IsAutoDecomposeEquip());
}

TEST_F(AutoDecompose, OnlyWeakerUnrefinedEquipmentGoes) {
    PlayerItem::SetIsAutoDecomposeEquip(true);
    PlayerItem::SetEquipAutoDecomposeState(Orange, true);
    Kprotocol::KVIEWITEMINFO refined = ViewOf(4, kFadedArmor);
    refined.set_point(1);
    Kprotocol::KVIEWITEMINFO polished = ViewOf(5, kFadedArmor);
    polished.set_point(2);
    // The setup puts on body armour alone, so the ring has no worn piece to be weighed against,
    // and the herb is no equipment. Either view with a point set is kept.
    const std::tuple<Kprotocol::KVIEWITEMINFO, bool> cases[] = {
        {ViewOf(2, kFadedArmor), true}, {ViewOf(3, kIronArmor), false}, {refined, false}, {polished, false},
        {ViewOf(6, kRing), false},      {ViewOf(7, kHerb), false},
    };
    for (const auto& [view, breaks] : cases) EXPECT_EQ(PlayerItem::DecomposeEquip(InBag(view)), breaks) << view.id();

    LuaScriptMgr::Instance()->DoString("uiEquipDevelop = nil");
    EXPECT_FALSE(PlayerItem::DecomposeEquip(InBag(ViewOf(8, kFadedArmor)))) << "without the scripts' word";
}

TEST_F(AutoDecompose, TheFactionAndTheSlotComeBeforeStrength) {
    PlayerItem::SetIsAutoDecomposeEquip(true);
    const auto faction = static_cast<int32_t>(own->factionId);
    const int32_t other = faction + 1;
    // Requirement type 6 names a faction. The second row asks for another faction just as the
    // first does, but lists type 9 before it, which ends the walk and keeps the item. The third
    // has the same value of 10, meets the own faction first and goes as the weaker piece.
    ItemSetting::OnLoadConfig(
        "armor", TableOf(Format("Genre|DetailType|ParticularType|Level|NameColor|ItemValue|ReqProp1Type|ReqProp1Value|"
                                "ReqProp2Type|ReqProp2Value\n"
                                "1|3|7|1|blue|500|6|{0}||\n"
                                "1|3|8|1|blue|10|9|0|6|{0}\n"
                                "1|3|9|1|blue|10|6|{1}|9|0\n",
                                other, faction)));
    ItemSetting::OnLoadConfig("pendant", TableOf("Genre|DetailType|ParticularType|Level|NameColor|ItemValue\n"
                                                 "1|11|7|1|blue|100\n"
                                                 "1|11|8|1|blue|10\n"));
    const std::tuple<ItemIndex, bool> cases[] = {
        {{1, 3, 7, 1}, true},   // stronger, but for another faction
        {{1, 3, 8, 1}, false},  // a fake requirement before the faction's
        {{1, 3, 9, 1}, true},   // the own faction ends the walk before the fake one
    };
    uint32_t id = 10;
    for (const auto& [index, breaks] : cases)
        EXPECT_EQ(PlayerItem::DecomposeEquip(InBag(ViewOf(++id, index))), breaks) << index.nParticular;

    // The worn pendant is worth 100 and the one in the bag 10, so by value alone the second would
    // go.
    Sync(ViewOf(20, {1, 11, 7, 1}), ItemPos(ITEM_ROOM::EQUIP, Underlying(KE_EQUIP_POSITION::PENDANT), 0));
    EXPECT_FALSE(PlayerItem::DecomposeEquip(InBag(ViewOf(21, {1, 11, 8, 1})))) << "the pendant is never weighed";
}

}  // namespace
