#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/PlayerItem.h"
#include "net/records/ItemRecords.h"
#include "sandbox/Characters.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Workshop.h"
#include "support/game/PlayTest.h"
#include "world/npc/Npc.h"

namespace {

using namespace sandbox::SampleItems;
using testing::ElementsAre;

class BagToolsJourney : public PlayTest {
protected:
    /// Template and count of each stack in the bag, in reading order.
    static std::vector<std::string> Bag() {
        const Ref<ItemRoom> room = PlayerItem::GetRoom(ITEM_ROOM::MAINBAG);
        std::vector<std::string> stacks;
        for (int32_t y = 0; y < room->height(); ++y)
            for (int32_t x = 0; x < room->width(); ++x)
                if (const Ref<Item> item = ItemManager::Instance().GetItemByID(room->GetCell(x, y)))
                    stacks.push_back(Format("{0} {1}", item->info->szName, item->count));
        return stacks;
    }

    void AwaitStacks(size_t count) {
        Await(Format("{0} stacks", count), [count] { return Bag().size() == count; });
    }
};

JOURNEY(BagToolsJourney, BagTools) {
    EnterWorld();
    for (const int32_t count : {30, 50, 99}) sandbox::GiveStack(session(), kHerb, count);
    AwaitStacks(6);
    RunSeconds(3);
    OpenBag();
    TakePicture("bag-tidy-1-before");

    Tap("UIBag/Tidy");
    EXPECT_THAT(Bag(), ElementsAre("金創藥 5", "青鋒劍 1", "旅人布甲 1", "止血草 99", "止血草 80"));
    Await("the requests", [&] { return servers.game.Received<ItemSwitchs>().size() == 1; });
    const std::vector<DealWithStackItems> merges = servers.game.Received<DealWithStackItems>();
    ASSERT_EQ(merges.size(), 1u);
    ASSERT_EQ(merges[0].merges.Count(), 1);
    EXPECT_EQ(merges[0].merges[0].byPickX, 3);
    EXPECT_EQ(merges[0].merges[0].byDropX, 4);
    EXPECT_EQ(sandbox::CountItems(session(), kHerb), 179);
    RunSeconds(1);
    EXPECT_THAT(Bag(), ElementsAre("金創藥 5", "青鋒劍 1", "旅人布甲 1", "止血草 99", "止血草 80"))
        << "the server's counts agree";
    EXPECT_EQ(TextOf("UIBag/Space"), "5 / 120");
    TakePicture("bag-tidy-2-after");

    Tap("UIBag/Tidy");
    RunSeconds(1);
    EXPECT_EQ(servers.game.Received<DealWithStackItems>().size(), 1u);
    EXPECT_EQ(servers.game.Received<ItemSwitchs>().size(), 1u) << "a tidy bag sends nothing";
    Tap("UIBag/Frame/Close");

    // The chest alone offers nothing; the key that completes its group offers the chest.
    sandbox::GiveItem(session(), kChest);
    AwaitStacks(6);
    RunSeconds(1);
    EXPECT_FALSE(IsShown("UITips/QuickUse"));
    const sandbox::Role& role = *session().role;
    sandbox::DropItem(world(), role.mapId, role.x, role.y, kChestKey);
    // The client picks up what lies beside the role on its own, as it does for a player.
    RunSeconds(3);
    Await("the key", [] { return ItemManager::Instance().GetItemNumInBag(kChestKey) == 1; });
    AwaitShown("UITips/QuickUse");
    EXPECT_THAT(TextOf("UITips/QuickUse/Name"), testing::HasSubstr("山賊寶箱"));
    EXPECT_EQ(TextOf("UITips/QuickUse/Use/Label"), "使用 (5)");
    TakePicture("bag-quick-use");
    Tap("UITips/QuickUse/Use");
    ASSERT_TRUE(WaitUntilGone("UITips/QuickUse"));
    Await("the use", [&] { return !servers.game.Received<UseItem>().empty(); });
    const UseItem use = servers.game.Received<UseItem>().back();
    EXPECT_EQ(sandbox::ItemIndexAt(session(), ItemPos(use.byRoom, use.byX, use.byY)), kChest);
}

/// Equipment that is weaker than what is worn, and comes after the end of the login, is broken up once the player
/// has chosen that for its quality; the choice is the role's on this device.
JOURNEY(BagToolsJourney, BagToolsAutoDecompose) {
    const auto breakUps = [this] { return servers.game.Received<ITEM_BREAKUP_APPLY_SYNC>(); };
    const auto faded = [] { return ItemManager::Instance().GetItemNumInBag(kFadedArmor); };
    const auto putOnTheClothArmour = [&] {
        OpenBag();
        const Ref<Item> armour = ItemManager::Instance().GetItemByIndexInAllRoom(kClothArmor);
        const ItemPos place = PlayerItem::GetItemPos(armour->id);
        Tap(Format("UIBag/Cell{0}", place.y * ItemDefine::ROOM_MAINBAG_WIDTH + place.x));
        Tap("裝備");
        Await("the armour on", [&] { return PlayerItem::IsWorn(armour->id); });
        Tap("UIBag/Frame/Close");
    };
    PlayEarlierRun([&] {
        EnterWorld();
        sandbox::SetVipLevel(session(), 6);
        putOnTheClothArmour();
        sandbox::GiveItem(session(), kFadedArmor);
        Await("the armour kept", [&] { return faded() == 1; });
        AwaitEntryEnd();
        TapFunction("Workshop");
        AwaitShown("UIWorkshop/Pick");
        Tap("分解");
        Tap("UIWorkshop/Decompose/Switch");
        Tap("UIWorkshop/Decompose/Orange");
        EXPECT_TRUE(PlayerItem::CanEquipAutoDecompose(PropQuality::Orange));

        // Another description of the armour that was kept is no new arrival; another such armour is.
        sandbox::ResendItem(session(), sandbox::ItemIdsOf(session(), kFadedArmor).front());
        RunSeconds(1);
        EXPECT_TRUE(breakUps().empty());
        sandbox::GiveItem(session(), kFadedArmor);
        const uint32_t weaker = sandbox::ItemIdsOf(session(), kFadedArmor).back();
        Await("the break-up", [&] { return breakUps().size() == 1; });
        EXPECT_THAT(breakUps()[0].itemIds, ElementsAre(weaker));
        Await("a stone in its place", [] { return ItemManager::Instance().GetItemNumInBag(kRefiningStone) == 1; });
        EXPECT_EQ(faded(), 1);
    });

    // After a restart the choice holds: what comes in the login burst stays, what comes later goes.
    bool inTheBurst = false;
    servers.game.When(sandbox::GameServer::Moment::CharacterSent, [&](sandbox::Session& entering) {
        sandbox::SetVipLevel(entering, 6);
        if (inTheBurst) sandbox::GiveItem(entering, kFadedArmor, 1, KE_ADD_ITEM_WAY::emKADDITEM_LOAD);
    });
    EnterWorld();
    EXPECT_TRUE(PlayerItem::IsAutoDecomposeEquip());
    EXPECT_TRUE(PlayerItem::IsSelPropQuality(PropQuality::Orange));
    putOnTheClothArmour();
    inTheBurst = true;
    LogOut();
    EnterWorld();
    Await("the armour of the burst", [&] { return faded() == 1; });
    RunSeconds(1);
    EXPECT_TRUE(breakUps().empty());
    sandbox::GiveItem(session(), kFadedArmor);
    Await("the break-up", [&] { return breakUps().size() == 1; });
    Await("the armour gone", [&] { return faded() == 1 && sandbox::CountItems(session(), kFadedArmor) == 1; });
}

}  // namespace
