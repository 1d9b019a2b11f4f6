#include <limits>

#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/PlayerItem.h"
#include "net/records/ItemRecords.h"
#include "sandbox/Characters.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Growth.h"
#include "sandbox/features/Workshop.h"
#include "support/base/Hex.h"
#include "support/game/ClientTest.h"
#include "ui/UIManager.h"
#include "widgets/Panel.h"
#include "widgets/Widget.h"
#include "widgets/controls/WidgetButton.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using namespace sandbox::SampleItems;
using testing::Contains;
using testing::HasSubstr;

constexpr int32_t kStones = 2;
constexpr int32_t kHelmDefence = 8, kBootsDefence = 6;
constexpr int32_t kTwoPieceDefence = 10, kThreePieceLife = 100, kFourPieceDefence = 30;
/// What the sandbox takes for opening a socket.
constexpr int32_t kOpenSocketCost = 50;
/// The least room that a button leaves between itself and the edge of its page, in the page's units.
constexpr float kClearance = 12;

class WorkshopJourney : public ClientTest {
protected:
    static int32_t Stones() { return ItemManager::Instance().GetItemNumInBag(kRefiningStone); }

    void OpenWorkshop() {
        AwaitEntryEnd();
        TapFunction("Workshop");
        AwaitShown("UIWorkshop/Pick");
    }
    /// The workshop's cell of a carried piece, which lists the bag's equipment in the bag's order.
    std::string CarriedCellOf(const ItemIndex& index) {
        return CarriedCellWhere([&](const Item& item) { return item.index == index; });
    }
    std::string CarriedCellOf(uint32_t id) {
        return CarriedCellWhere([&](const Item& item) { return item.id == id; });
    }
    std::string CarriedCellWhere(const std::function<bool(const Item&)>& wanted) {
        int32_t number = 0;
        for (const Ref<Item>& item : PlayerItem::GetAllItems(ITEM_ROOM::MAINBAG)) {
            if (!item->IsEquip()) continue;
            ++number;
            if (wanted(*item)) return Format("UIWorkshop/Carried{0}", number);
        }
        throw StateError("No such piece in the bag");
    }
    /// The development request that `act` sends, in hexadecimal.
    std::string SentBy(const std::function<void()>& act) {
        const size_t before = servers.game.received.size();
        act();
        Await("the request", [&] { return servers.game.received.size() > before; });
        std::vector<std::string> sent;
        for (size_t record = before; record < servers.game.received.size(); ++record)
            if (servers.game.received[record].front() == Underlying(C2SProto::c2s_applyenhance))
                sent.push_back(ToHex(servers.game.received[record]));
        return sent.size() == 1 ? sent.front() : Format("{0} development requests", sent.size());
    }
    /// Waits for the defence to change by so much after `act`.
    void AwaitDefenceChange(int32_t change, const std::function<void()>& act) {
        const int32_t before = own()->currentDefend;
        act();
        Await(Format("a defence of {0}", before + change), [&] { return own()->currentDefend == before + change; });
        RunSeconds(0.5);
        EXPECT_EQ(own()->currentDefend, before + change) << "counted once";
    }
    /// How far the widget keeps from the edges of the page that holds it, at its nearest, in the page's units.
    float Clearance(std::string_view page, std::string_view widget) {
        const Ref<Widget> outer = Get<Widget>(page);
        const Rect bounds = outer->LocalRect();
        float least = std::numeric_limits<float>::max();
        for (const Vector3& corner : Get<Widget>(widget)->WorldCorners()) {
            const Vector3 local = outer->GetTransform()->InverseTransformPoint(corner);
            least = std::min(
                {least, local.x - bounds.x, bounds.Max().x - local.x, local.y - bounds.y, bounds.Max().y - local.y});
        }
        return least;
    }
    void PutOn(const ItemIndex& index) {
        Tap("UIBag/" + CarriedCellInBag(index));
        Tap("裝備");
    }
    std::string CarriedCellInBag(const ItemIndex& index) {
        for (const Ref<Item>& item : PlayerItem::GetAllItems(ITEM_ROOM::MAINBAG))
            if (item->index == index) {
                const ItemPos place = PlayerItem::GetItemPos(item->id);
                return Format("Cell{0}", place.y * ItemDefine::ROOM_MAINBAG_WIDTH + place.x);
            }
        throw StateError(Format("No {0} in the bag", index));
    }
};

JOURNEY(WorkshopJourney, Workshop) {
    EnterWorld();
    sandbox::GiveItem(session(), kRefiningStone, kStones);
    sandbox::GiveItem(session(), kRedGem);
    Await("the stones", [] { return Stones() == kStones; });
    OpenWorkshop();

    // Refining takes a stone and the table's coins, and the sword's strength grows by the refine level's step.
    const Ref<Item> sword = ItemManager::Instance().GetItemByIndexInAllRoom(kSword);
    const int32_t strength = sword->baseAtt[0].value[0];
    Tap(CarriedCellOf(kSword));
    ASSERT_THAT(TextOf("UIWorkshop/Tip/Text"), HasSubstr(Format("力量 +{0}", strength)));
    EXPECT_THAT(TextOf("UIWorkshop/Refine/Cost"), HasSubstr("精煉到 +1"));
    const int32_t coins = Coins();
    EXPECT_THAT(TextOf("UIWorkshop/Refine/Cost"),
                HasSubstr(Format("<coin> {0}（有 {1}）", sandbox::RefineCost(1), coins)));
    Tap("開始精煉");
    ASSERT_TRUE(WaitForText("青鋒劍 +1"));
    ASSERT_TRUE(WaitForText("精煉成功"));
    EXPECT_THAT(TextOf("UIWorkshop/Tip/Text"), HasSubstr(Format("力量 +{0}", strength + 5)));
    EXPECT_EQ(Coins(), coins - sandbox::RefineCost(1));
    EXPECT_EQ(Stones(), kStones - 1);
    const auto& asked = servers.game.Received<ITEM_ENHANCE_APPLY_SYNC>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].byMode, ENHANCE_MODE::emENHANCE_MODE_SUCCINCT);
    EXPECT_EQ(asked[0].adwEquipIdEx1, ItemManager::Instance().GetItemByIndexInAllRoom(kSword)->id);

    // The red gem goes into the first open socket, and shows in the tip; the locked one opens for its coins.
    Tap("鑲嵌");
    Tap("Gem1");
    Tap("鑲嵌寶石");
    ASSERT_TRUE(WaitForText("孔一：赤玉 力量 +3"));
    EXPECT_EQ(ItemManager::Instance().GetItemNumInBag(kRedGem), 0);
    const int32_t purse = Coins();
    EXPECT_THAT(TextOf("UIWorkshop/Gems/Text"),
                HasSubstr(Format("開孔二：<coin> {0}（有 {1}）", kOpenSocketCost, purse)))
        << "the cost is shown before the socket is opened";
    TakePicture("workshop-gems");
    Tap("開孔");
    ASSERT_TRUE(WaitForText("孔二：空"));
    EXPECT_TRUE(WaitForText("開孔完成"));
    EXPECT_FALSE(ShowsText("鑲嵌完成")) << "what was done is named, not what was done before";
    EXPECT_EQ(Coins(), purse - kOpenSocketCost);
    // With both sockets open, the greyed 開孔 says why.
    EXPECT_TRUE(WaitForText("孔都已開啟，沒有可開的孔"));
    EXPECT_FALSE(Get<WidgetButton>("UIWorkshop/Gems/Open")->IsEnabled());
    RunSeconds(3);
    TakePicture("workshop");

    // A stone picked up meanwhile flies to the main screen's bag, and so beneath the window that covers that screen.
    sandbox::GiveItem(session(), kRefiningStone);
    ASSERT_TRUE(WaitFor("精煉石"));
    const auto rank = [&](std::string_view what) { return Get(what)->GetComponentInParent<Panel>()->Rank(); };
    EXPECT_LT(rank("精煉石"), rank("UIWorkshop/Frame")) << "the stone flies over the workshop";
    TakePicture("workshop-picked-up");

    // The sword is worn, but the suit counts the worn pieces that carry a rune, and says so.
    EXPECT_THAT(TextOf("UIWorkshop/Tip/Text"), HasSubstr("破軍套裝（附符文 0/4 件）"));
    // The blue sword is below the quality that takes a rune, which the rune page says rather than that no more runes
    // go on.
    Tap("符文");
    EXPECT_TRUE(WaitForText("紫色以上的裝備才能附加符文。"));
    EXPECT_FALSE(ShowsText("這件裝備不能再附加符文。"));
    EXPECT_FALSE(Get<WidgetButton>("UIWorkshop/Rune/Do")->IsEnabled());
    // The red ring is above purple, and its suit is one whose runes the workshop does not add, which it says.
    sandbox::GiveItem(session(), kRing);
    Await("the ring", [] { return CountInBag(kRing) == 1; });
    Tap(CarriedCellOf(kRing));
    EXPECT_TRUE(WaitForText("工坊還不能替破軍套裝的裝備附加符文。"));
    EXPECT_FALSE(Get<WidgetButton>("UIWorkshop/Rune/Do")->IsEnabled());
    // Neither piece has a recipe to compose, and the page names those that have one.
    Tap("合成");
    EXPECT_TRUE(WaitForText("這件裝備沒有合成的配方"));
    Tap(CarriedCellOf(kSword));
    EXPECT_TRUE(WaitForText("這件裝備沒有合成的配方"));
    sandbox::GiveItem(session(), kClothArmor);
    EXPECT_TRUE(WaitForText("能合成的：旅人布甲"));
    TakePicture("workshop-no-recipe");

    // Breaking up is for a VIP level that a new role does not have: a tap on the switch leaves it off, and says why.
    Tap("分解");
    ASSERT_TRUE(WaitForText("VIP 6 起可用"));
    Tap("UIWorkshop/Decompose/Switch");
    AwaitTip("VIP 6 起才能自動分解");
    EXPECT_FALSE(IsShown("UIWorkshop/Decompose/Switch/Mark")) << "the switch stays off";
    EXPECT_FALSE(PlayerItem::IsAutoDecomposeEquip());
    TakePicture("workshop-decompose");
    Tap("UIWorkshop/Close");

    // Four pieces of the defence suit, each with a general rune.
    const ItemIndex pieces[] = {kIronArmor, kSuitHelm, kSuitBelt, kSuitBoots};
    for (const ItemIndex& piece : pieces) {
        sandbox::GiveItem(session(), piece);
        const uint32_t id = sandbox::ItemIdsOf(session(), piece).back();
        sandbox::ExtrasOf(session(), id)->rune = eRuneLevel::General;
        sandbox::ResendItem(session(), id);
    }
    Await("the suit", [] { return ItemManager::Instance().GetItemByIndexInAllRoom(kSuitBoots) != nullptr; });
    OpenBag();

    // The armour alone makes no suit; each further piece adds its own defence and what its suit size gives, once.
    const int32_t bareDefence = own()->currentDefend;
    PutOn(kIronArmor);
    Await("the armour",
          [] { return PlayerItem::IsWorn(ItemManager::Instance().GetItemByIndexInAllRoom(kIronArmor)->id); });
    RunSeconds(0.5);
    const int32_t armourDefence = own()->currentDefend - bareDefence;
    EXPECT_EQ(armourDefence, ItemManager::Instance().GetItemByIndexInAllRoom(kIronArmor)->baseAtt[0].value[0]);
    AwaitDefenceChange(kHelmDefence + kTwoPieceDefence, [&] { PutOn(kSuitHelm); });
    const int64_t life = own()->lifeMax;
    AwaitDefenceChange(0, [&] { PutOn(kSuitBelt); });
    Await("the life of three pieces", [&] { return own()->lifeMax == life + kThreePieceLife; });
    AwaitDefenceChange(kBootsDefence + kFourPieceDefence, [&] { PutOn(kSuitBoots); });

    // Taking the helm off ends the suit of four; putting it on again brings it back.
    AwaitDefenceChange(-(kHelmDefence + kFourPieceDefence), [&] {
        Tap("UIBag/HEAD");
        Tap("卸下");
    });
    AwaitDefenceChange(kHelmDefence + kFourPieceDefence, [&] { PutOn(kSuitHelm); });
    Tap("UIBag/Close");

    // The helm's tip shows the suit, with all three sizes at work.
    OpenWorkshop();
    Tap("UIWorkshop/HEAD");
    const std::string tip = TextOf("UIWorkshop/Tip/Text");
    EXPECT_THAT(tip, HasSubstr("鎮山套裝（附符文 4/4 件）"));
    EXPECT_THAT(tip, HasSubstr("符文：一般符文"));
    EXPECT_THAT(tip, HasSubstr("四件：防禦 +30，體質 +10"));
    RunSeconds(1);
    TakePicture("workshop-suit");

    // A rune of the next level costs the advanced rune stone, which the role does not have yet.
    Tap("符文");
    ASSERT_TRUE(WaitForText("附加高級符文"));
    EXPECT_FALSE(Get<WidgetButton>("UIWorkshop/Rune/Do")->IsEnabled());
    sandbox::SetTaskValue(session(), sandbox::kRuneMaterialGroup, sandbox::kAdvancedRuneMaterial, 1);
    Await("the stone",
          [] { return Player::me()->GetTaskValue(sandbox::kRuneMaterialGroup, sandbox::kAdvancedRuneMaterial) == 1; });
    Tap("分解");
    Tap("符文");
    Tap("UIWorkshop/Rune/Do");
    Await("the advanced rune",
          [] { return ItemManager::Instance().GetItemByIndexInAllRoom(kSuitHelm)->RuneLevel == eRuneLevel::Advance; });
    EXPECT_TRUE(WaitForText("符文已附加"));
}

/// An id as the development request spells it.
std::string Id(uint32_t id) {
    return Format("{0:X2} {1:X2} {2:X2} {3:X2}", id & 0xFF, id >> 8 & 0xFF, id >> 16 & 0xFF, id >> 24);
}

JOURNEY(WorkshopJourney, WorkshopPages) {
    EnterWorld();
    const ItemIndex wanted[] = {kClothArmor, kSword, kSaddle};
    for (const ItemIndex& index : wanted) sandbox::GiveItem(session(), index);
    sandbox::GiveItem(session(), kRefiningStone, 8);
    sandbox::GiveMoney(session(), eCurrencyType::EC_TYPE_TONGQIAN, 1000);
    sandbox::GiveMoney(session(), eCurrencyType::EC_TYPE_BANGYUAN, 100);
    sandbox::GiveMoney(session(), eCurrencyType::EC_TYPE_YUANBAO, 10);
    const uint32_t refined = sandbox::ItemIdsOf(session(), kSword).at(0);
    sandbox::ExtrasOf(session(), refined)->refine = 2;
    sandbox::ResendItem(session(), refined);
    Await("the pieces", [] { return CountInBag(kRefiningStone) == 8 && CountInBag(kSaddle) == 1; });
    AwaitEntryEnd();
    OpenBag();
    PutOn(kSaddle);
    const uint32_t saddle = sandbox::ItemIdsOf(session(), kSaddle).at(0);
    Await("the saddle", [&] { return PlayerItem::IsWorn(saddle); });
    Tap("UIBag/Close");
    OpenWorkshop();

    // Composing: the chosen cloth armour, the other one of its kind from the bag, and the table's stones and coins
    // make the iron armour.
    const std::vector<uint32_t> armours = sandbox::ItemIdsOf(session(), kClothArmor);
    Tap(CarriedCellOf(kClothArmor));
    Tap("UIWorkshop/Tabs/Compose");
    ASSERT_THAT(TextOf("UIWorkshop/Compose/Cost"), HasSubstr("精煉石 ×2（有 8）"));
    const int32_t coins = Coins();
    TakePicture("workshop-compose");
    EXPECT_EQ(SentBy([&] { Tap("UIWorkshop/Compose/Do"); }),
              "7D 16 00 03 " + Id(armours[0]) + " " + Id(armours[0]) + " 00 00 00 00 00 01 00 " + Id(armours[1]));
    ASSERT_TRUE(WaitForText("合成成功"));
    Await("the iron armour", [] { return CountInBag(kIronArmor) == 1 && CountInBag(kClothArmor) == 0; });
    EXPECT_EQ(CountInBag(kRefiningStone), 6);
    EXPECT_EQ(Coins(), coins - 200);
    EXPECT_EQ(TextOf("UIWorkshop/Pick"), "選一件裝備") << "the chosen piece is gone";

    // Inheriting: the refined sword gives its two levels to the other sword, for bound ingots.
    const uint32_t heir = sandbox::ItemIdsOf(session(), kSword).at(1);
    Tap(CarriedCellOf(refined));
    Tap("UIWorkshop/Tabs/Inherit");
    Tap("UIWorkshop/Inherit/Heir1");
    Tap("用綁定元寶支付");
    ASSERT_THAT(TextOf("UIWorkshop/Inherit/Text"), HasSubstr("青鋒劍 +0"));
    TakePicture("workshop-inherit");
    EXPECT_EQ(SentBy([&] { Tap("UIWorkshop/Inherit/Do"); }),
              "7D 12 00 0B " + Id(refined) + " " + Id(heir) + " 00 00 00 00 00 00 00");
    ASSERT_TRUE(WaitForText("精煉已傳承"));
    Await("the heir's refining", [&] { return ItemManager::Instance().GetItemByID(heir)->refineLevel == 2; });
    EXPECT_EQ(ItemManager::Instance().GetItemByID(refined)->refineLevel, 0);
    EXPECT_EQ(Player::me()->GetMyECNum(eCurrencyType::EC_TYPE_BANGYUAN), 0);

    // Forging a famous general: the offer is kept only when saved, and then the tip shows what it gives.
    Tap(CarriedCellOf(heir));
    Tap("UIWorkshop/Tabs/Famous");
    ASSERT_THAT(TextOf("UIWorkshop/Famous/Text"), HasSubstr("鍛造 破軍名劍 一級"));
    EXPECT_FALSE(Get<WidgetButton>("UIWorkshop/Famous/Save")->IsEnabled());
    const int32_t points = ItemManager::Instance().GetItemByID(heir)->battlePoint;
    const uint32_t stone = ItemManager::Instance().GetItemByIndex(kRefiningStone, ITEM_ROOM::MAINBAG)->id;
    EXPECT_EQ(SentBy([&] { Tap("UIWorkshop/Famous/Do"); }),
              "7D 12 00 1B " + Id(heir) + " " + Id(stone) + " 00 00 00 00 00 00 00");
    ASSERT_TRUE(WaitForText("鍛造成功，保存後生效"));
    EXPECT_EQ(ItemManager::Instance().GetItemByID(heir)->FamousGeneralLv, 0) << "not kept yet";
    // The server keeps the forging while the workshop is closed, and so may the player save it after.
    Tap("UIWorkshop/Frame/Close");
    Await("the workshop closed", [] { return !UIManager::Instance().IsOpen("UIWorkshop"); });
    OpenWorkshop();
    Tap(CarriedCellOf(heir));
    Tap("UIWorkshop/Tabs/Famous");
    ASSERT_THAT(TextOf("UIWorkshop/Famous/Text"), HasSubstr("鍛造 破軍名劍 一級"));
    EXPECT_EQ(SentBy([&] { Tap("UIWorkshop/Famous/Save"); }),
              "7D 12 00 1C " + Id(heir) + " 00 00 00 00 00 00 00 00 00 00 00");
    ASSERT_TRUE(WaitForText("名將：破軍名劍 一級 力量 +8"));
    EXPECT_EQ(ItemManager::Instance().GetItemByID(heir)->battlePoint, points + 40);
    EXPECT_THAT(TextOf("UIWorkshop/Famous/Text"), HasSubstr("鍛造 破軍名劍 二級"));
    EXPECT_FALSE(Get<WidgetButton>("UIWorkshop/Famous/Save")->IsEnabled()) << "nothing more to save";
    TakePicture("workshop-famous");

    // The ride's saddle: each level takes as many stones as it reaches, named one by one, and grows its base values.
    Tap("UIWorkshop/Tabs/Ride");
    Tap("UIWorkshop/HORSE");
    const int32_t life = ItemManager::Instance().GetItemByID(saddle)->baseAtt[0].value[0];
    EXPECT_EQ(SentBy([&] { Tap("UIWorkshop/Ride/Enhance"); }),
              "7D 16 00 15 00 00 00 00 00 00 00 00 00 00 00 00 00 01 0A " + Id(stone));
    ASSERT_TRUE(WaitForText("踏雲鞍 強化 +1"));
    EXPECT_EQ(SentBy([&] { Tap("UIWorkshop/Ride/Enhance"); }),
              "7D 1A 00 15 00 00 00 00 00 00 00 00 00 00 00 00 00 02 0A " + Id(stone) + " " + Id(stone));
    ASSERT_TRUE(WaitForText("踏雲鞍 強化 +2"));
    EXPECT_THAT(TextOf("UIWorkshop/Tip/Text"), HasSubstr("強化 +2"));
    EXPECT_EQ(ItemManager::Instance().GetItemByID(saddle)->baseAtt[0].value[0], life * 120 / 100);
    EXPECT_EQ(CountInBag(kRefiningStone), 2);

    // The soul binds: made active, raised and worn, each answered in the ride's task values.
    Tap("UIWorkshop/Tabs/Soul");
    for (const std::string_view button : {"Raise1", "Wear1", "Raise2", "Wear2", "Raise3", "Wear3"})
        EXPECT_GE(Clearance("UIWorkshop/Work", Format("UIWorkshop/Soul/{0}", button)), kClearance) << button;
    EXPECT_FALSE(Get<WidgetButton>("UIWorkshop/Wear2")->IsEnabled()) << "not active yet";
    EXPECT_EQ(SentBy([&] { Tap("UIWorkshop/Raise2"); }), "7D 12 00 19 00 00 00 00 00 00 00 00 00 00 00 00 02 00 02");
    ASSERT_TRUE(WaitForText("磐石魂 一級"));
    EXPECT_EQ(TextOf("UIWorkshop/Raise2"), "升級");
    EXPECT_EQ(SentBy([&] { Tap("UIWorkshop/Raise2"); }), "7D 12 00 1A 00 00 00 00 00 00 00 00 00 00 00 00 02 00 02");
    ASSERT_TRUE(WaitForText("磐石魂 二級"));
    EXPECT_EQ(SentBy([&] { Tap("UIWorkshop/Wear2"); }), "7D 12 00 18 00 00 00 00 00 00 00 00 00 00 00 00 04 00 02");
    ASSERT_TRUE(WaitForText("磐石魂 二級 佩戴中"));
    EXPECT_EQ(CountInBag(kRefiningStone), 0);
    TakePicture("workshop-soul");

    // Washing the saddle without a stone, buying one with ingots: the new rolls show once saved.
    Tap("UIWorkshop/Tabs/Ride");
    EXPECT_FALSE(Get<WidgetButton>("UIWorkshop/Ride/Wash")->IsEnabled()) << "no stone";
    Tap("沒有精煉石時用元寶");
    EXPECT_EQ(SentBy([&] { Tap("UIWorkshop/Ride/Wash"); }),
              "7D 12 00 16 " + Id(saddle) + " 00 00 00 00 00 00 00 00 00 00 01");
    ASSERT_TRUE(WaitForText("洗鍊出新屬性，保存後生效"));
    EXPECT_EQ(Player::me()->GetMyECNum(eCurrencyType::EC_TYPE_YUANBAO), 0);
    EXPECT_EQ(SentBy([&] { Tap("UIWorkshop/Ride/Save"); }),
              "7D 12 00 17 " + Id(saddle) + " 00 00 00 00 00 00 00 00 00 00 00");
    ASSERT_TRUE(WaitForText("新屬性已保存"));
    const auto& rolls = sandbox::ExtrasOf(session(), saddle)->rolls;
    Await("the kept rolls",
          [&] { return std::ranges::equal(ItemManager::Instance().GetItemByID(saddle)->genInfo, rolls); });
    const Ref<Item> washed = ItemManager::Instance().GetItemByID(saddle);
    ASSERT_FALSE(washed->randMaAtt.IsEmpty());
    for (const RandomMaSet& slot : washed->randMaAtt)
        EXPECT_THAT((std::array{rolls[1], rolls[3]}), Contains(slot.nLvl));
    EXPECT_FALSE(Get<WidgetButton>("UIWorkshop/Ride/Save")->IsEnabled()) << "nothing more to save";
    RunSeconds(1);
    TakePicture("workshop-ride");
}

}  // namespace
