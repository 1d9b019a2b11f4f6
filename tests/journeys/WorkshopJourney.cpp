#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/PlayerItem.h"
#include "net/records/ItemRecords.h"
#include "sandbox/Characters.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Growth.h"
#include "sandbox/features/Workshop.h"
#include "support/game/ClientTest.h"
#include "ui/UIManager.h"
#include "widgets/controls/WidgetButton.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using namespace sandbox::SampleItems;
using testing::HasSubstr;

constexpr int32_t kStones = 2;
constexpr int32_t kHelmDefence = 8, kBootsDefence = 6;
constexpr int32_t kTwoPieceDefence = 10, kThreePieceLife = 100, kFourPieceDefence = 30;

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
        int32_t number = 0;
        for (const Ref<Item>& item : PlayerItem::GetAllItems(ITEM_ROOM::MAINBAG)) {
            if (!item->IsEquip()) continue;
            ++number;
            if (item->index == index) return Format("Carried{0}", number);
        }
        throw StateError(Format("No {0} in the bag", index));
    }
    /// Waits for the defence to change by so much after `act`.
    void AwaitDefenceChange(int32_t change, const std::function<void()>& act) {
        const int32_t before = own()->currentDefend;
        act();
        Await(Format("a defence of {0}", before + change), [&] { return own()->currentDefend == before + change; });
        RunSeconds(0.5);
        EXPECT_EQ(own()->currentDefend, before + change) << "counted once";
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
    Tap("開孔");
    ASSERT_TRUE(WaitForText("孔二：空"));
    RunSeconds(3);
    TakePicture("workshop");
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
    UIManager::Instance().OpenUI("UIBag");
    AwaitShown("UIBag/Space");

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
    EXPECT_THAT(tip, HasSubstr("鎮山套裝（4/4）"));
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

// No window forges yet: the request goes as a script would send it, and the forged sword shows what it gives.
JOURNEY(WorkshopJourney, WorkshopForging) {
    EnterWorld();
    sandbox::GiveItem(session(), kRefiningStone);
    Await("the stone", [] { return Stones() == 1; });
    const Ref<Item> sword = ItemManager::Instance().GetItemByIndexInAllRoom(kSword);
    const int32_t points = sword->battlePoint;
    const uint32_t stone = ItemManager::Instance().GetItemByIndex(kRefiningStone, ITEM_ROOM::MAINBAG)->id;
    ASSERT_TRUE(PlayerItem::ApplyMakeFamous(sword->id, stone));
    Await("the stone taken", [] { return Stones() == 0; });
    RunSeconds(0.5);
    EXPECT_EQ(ItemManager::Instance().GetItemByID(sword->id)->FamousGeneralLv, 0) << "not kept yet";

    ASSERT_TRUE(PlayerItem::ApplyMakeFamousSave(sword->id));
    Await("the famous general", [&] { return ItemManager::Instance().GetItemByID(sword->id)->FamousGeneralLv == 1; });
    const Ref<Item> forged = ItemManager::Instance().GetItemByID(sword->id);
    ASSERT_EQ(forged->famousGeneralAtt.Count(), 1);
    EXPECT_EQ(forged->famousGeneralAtt[0].value[0], 8);
    EXPECT_EQ(forged->battlePoint, points + 40);
}

}  // namespace
