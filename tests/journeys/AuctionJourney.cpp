#include "core/values/CostData.h"
#include "items/ItemManager.h"
#include "items/trade/AuctionManager.h"
#include "sandbox/features/Auction.h"
#include "sandbox/features/Bag.h"
#include "social/MailManager.h"
#include "support/game/PlayTest.h"
#include "ui/UIManager.h"

namespace {

using testing::HasSubstr;

using sandbox::SampleItems::kSword;
/// The sandbox opens the house with one good of each kind in the first zone; the sword is the first.
constexpr std::string_view kSwordRow = "good_AU000001";
constexpr int32_t kSwordKind = 1;
constexpr int32_t kPotionGood = 2, kPotionKind = 2;

/// Two players at the auction house: one bids, the other sees the bid and buys the good out.
class AuctionTest : public PlayTest {
protected:
    void OpenTheHouse() {
        AwaitEntryEnd();
        Tap("功能");
        RunSeconds(1);
        Tap("拍賣");
        AwaitShown(std::string(kSwordRow) + "/Name");
        EXPECT_EQ(TextOf(std::string(kSwordRow) + "/Name"), "青鋒劍");
        EXPECT_TRUE(IsShown("kind_1/Tip")) << "the weapons have a good on sale";
        EXPECT_TRUE(AuctionManager::Instance().GetButtonTip(0, kSwordKind));
        EXPECT_TRUE(IsShown("Zone0/Tip"));
    }

    static int32_t Swords() { return ItemManager::Instance().GetItemNumInBag(kSword); }

    static int32_t MailFrom(std::string_view sender) {
        MailManager& mail = MailManager::Instance();
        for (const int32_t id : mail.GetMailList())
            if (mail.GetMailSimple(id)->sender == sender) return id;
        return 0;
    }

    TemporaryFolder sandboxData;
};

JOURNEY(AuctionTest, Auction) {
    const auto first = [&] {
        EnterAs("流螢", "聽風");
        const std::string potion = sandbox::ListAuctionGood(servers.game, kPotionGood, 1).guid;
        OpenTheHouse();

        // The good listed in the second zone shows there, under its kind, with its tips lit.
        Await("the second zone's tip", [&] { return IsShown("Zone1/Tip"); });
        Tap("Zone1");
        Await("the second zone", [&] { return !IsShown(kSwordRow); });
        EXPECT_FALSE(IsShown("kind_1/Tip"));
        EXPECT_TRUE(IsShown("kind_2/Tip"));
        Tap("kind_2");
        AwaitShown("good_" + potion + "/Name");
        EXPECT_EQ(TextOf("good_" + potion + "/Name"), "金創藥");
        EXPECT_TRUE(AuctionManager::Instance().GetButtonTip(1, kPotionKind));
        Tap("Zone0");
        Tap("kind_1");
        AwaitShown(kSwordRow);

        // The other's bid reaches this window.
        Await(
            "the other's bid", [&] { return TextOf(std::string(kSwordRow) + "/Bidder") == "聽風"; }, 60);
        EXPECT_THAT(TextOf(std::string(kSwordRow) + "/Price"), HasSubstr("88"));
        RunSeconds(0.5);
        TakePicture("auction");

        const int32_t swords = Swords();
        Tap(std::string(kSwordRow) + "/BuyOut");
        Await("the good bought", [&] { return !IsShown(kSwordRow) && Swords() == swords + 1; });
        EXPECT_EQ(Coins(), 200);
        EXPECT_TRUE(IsShown("good_AU000004")) << "the armour is still on sale";
        Tap("UIAuction/Frame/Close");
        Await("the closed window", [] { return !UIManager::Instance().IsOpen("UIAuction"); });

        LogOut();
        const AuctionManager& auction = AuctionManager::Instance();
        EXPECT_FALSE(auction.GetGoodList(0, kSwordKind).has_value());
        EXPECT_FALSE(auction.GetItem(potion));
        EXPECT_FALSE(auction.GetAuctionSystemTip());
    };
    const auto second = [&] {
        EnterAs("聽風", "流螢");
        OpenTheHouse();
        Tap(std::string(kSwordRow) + "/Bid");
        Await("the own bid", [&] { return TextOf(std::string(kSwordRow) + "/Bidder") == "聽風"; });
        EXPECT_THAT(TextOf(std::string(kSwordRow) + "/Price"), HasSubstr("88"));
        EXPECT_EQ(Coins(), 500 - 88) << "the bid is held";
        TakePicture("auction-bid");

        // The other buys it out: the good leaves this window too, and the bid comes back.
        Await(
            "the good gone", [&] { return !IsShown(kSwordRow); }, 60);
        Await("the bid given back", [&] { return Coins() == 500; });
        RunSeconds(2);
    };
    PlayTogether(first, second);
}

/// When a good's time is over the house sends it by mail to the last bidder, and the page drops it; a good that no one
/// bid on goes back to the house and reaches no one.
JOURNEY(AuctionTest, AuctionOver) {
    constexpr int32_t kShortSale = 3;
    constexpr int32_t kHerbGood = 3;
    StartClient();
    EnterWorld("流螢");
    sandbox::AuctionGood& potion = sandbox::ListAuctionGood(servers.game, kPotionGood, 1);
    potion.sellTime = potion.showTime + kShortSale;
    const std::string row = "good_" + potion.guid;
    sandbox::AuctionGood& herb = sandbox::ListAuctionGood(servers.game, kHerbGood, 1);
    herb.sellTime = herb.showTime + kShortSale;
    const std::string herbGuid = herb.guid;
    OpenTheHouse();
    Tap("Zone1");
    Tap("kind_2");
    AwaitShown(row + "/Name");
    Tap(row + "/Bid");
    Await("the own bid", [&] { return TextOf(row + "/Bidder") == "流螢"; });
    const int32_t coins = Coins();
    EXPECT_LT(coins, 500) << "the bid is held";

    EXPECT_TRUE(WaitUntilGone(row)) << "the page drops the good whose time is over";
    EXPECT_TRUE(std::ranges::none_of(sandbox::AuctionGoods(servers.game), [&](const sandbox::AuctionGood& good) {
        return good.guid == herbGuid;
    })) << "the good that no one bid on has left the sale too";
    TakePicture("auction-over");
    Tap("UIAuction/Frame/Close");
    Await("the closed window", [] { return !UIManager::Instance().IsOpen("UIAuction"); });

    Tap("Social/Mail");
    Await("the house's mail", [] { return MailFrom("拍賣行") != 0; });
    const std::string mail = Format("mail_{0}", MailFrom("拍賣行"));
    AwaitShown(mail);
    Tap(mail);
    Await("the letter", [&] { return IsShown("UIMail/Letter/Take") && CanTouch(Get("UIMail/Letter/Take")); });
    EXPECT_EQ(TextOf("UIMail/Letter/Caption"), "拍賣得標");
    const int32_t potions = ItemManager::Instance().GetItemNumInBag(sandbox::SampleItems::kPotion);
    Tap("UIMail/Letter/Take");
    Await("the potions in the bag",
          [&] { return ItemManager::Instance().GetItemNumInBag(sandbox::SampleItems::kPotion) == potions + 10; });
    EXPECT_EQ(Coins(), coins) << "the bid paid for the good";
    int32_t fromTheHouse = 0;
    for (const int32_t id : MailManager::Instance().GetMailList())
        fromTheHouse += MailManager::Instance().GetMailSimple(id)->sender == "拍賣行";
    EXPECT_EQ(fromTheHouse, 1) << "only the good with a bid is sent";
}

/// The goods are drawn anew when the sandbox starts again, and what a bid held comes back to its bidder.
JOURNEY(AuctionTest, ABidComesBackAfterARestart) {
    RestartSandbox(sandboxData.Path());
    PlayEarlierRun([&] {
        EnterWorld("流螢");
        OpenTheHouse();
        Tap(std::string(kSwordRow) + "/Bid");
        Await("the own bid", [&] { return TextOf(std::string(kSwordRow) + "/Bidder") == "流螢"; });
        EXPECT_EQ(Coins(), 500 - 88) << "the bid is held";
        Tap("UIAuction/Frame/Close");
        LogOut();
    });
    RestartSandbox(sandboxData.Path());
    EnterWorld("流螢");
    OpenTheHouse();
    EXPECT_EQ(TextOf(std::string(kSwordRow) + "/Bidder"), "無人出價") << "the sword on sale anew";
    Await("the bid given back", [&] { return Coins() == 500; });
}

}  // namespace
