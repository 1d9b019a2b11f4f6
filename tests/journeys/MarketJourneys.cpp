#include "activities/pets/PetItem.h"
#include "activities/pets/PlayerPets.h"
#include "base/Text.h"
#include "core/values/CostData.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/trade/ExchangeMgr.h"
#include "net/records/RecordIds.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Pets.h"
#include "support/game/PlayTest.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

namespace {

using sandbox::SampleItems::kSword;

constexpr int32_t kStartingCoins = 500;
/// The sandbox's merchants list six swords, from 80 to 110, which fill the first page sorted by price.
constexpr int32_t kPrice = 120;
constexpr int32_t kTax = kPrice * 5 / 100;
/// Above the sword's highest price, 150.
constexpr int32_t kTooDear = 200;
/// What the sandbox asks for one more box of the stall.
constexpr int32_t kBoxPrice = 50;
/// Fewer than the stack of potions that a role starts with.
constexpr int32_t kPotionsListed = 3;
/// Longer than a listing is answered from the one held.
constexpr double kQueryAgain = 6;

class MarketTest : public PlayTest {
protected:
    void EnterMarketAs(const std::string& name, const std::string& other) {
        EnterAs(name, other);
        AwaitEntryEnd();
    }

    void OpenMarket() {
        TapFunction("Exchange");
        AwaitShown("UIExchange/Tabs/Buy");
    }

    /// The field keeps what was typed, so a search for the same again only taps the button.
    void Search(const std::string& name) {
        if (TextOf("UIExchange/Buy/Search") != name) TypeInto("UIExchange/Buy/Search", name);
        Tap("UIExchange/Buy/SearchButton");
    }

    /// Searches again, as a player who waits for an offer does, until `condition` holds.
    void SearchUntil(std::string_view what, const std::string& name, const std::function<bool()>& condition) {
        double next = 0;
        Await(
            what,
            [&] {
                if (condition()) return true;
                if (Time::PreciseReal() >= next) {
                    Search(name);
                    next = Time::PreciseReal() + kQueryAgain;
                }
                return false;
            },
            120);
    }

    /// What a player does to change a number: takes away what the field holds and types anew.
    void Retype(std::string_view field, const std::string& text) {
        const int32_t held = Text::Length(TextOf(field));
        Tap(field);
        PressKey(Key::End);
        for (int32_t erased = 0; erased < held; ++erased) PressKey(Key::Backspace);
        Type(text);
    }

    static std::string OfferPath(int32_t commodityId) { return Format("UIExchange/Buy/Offers/offer_{0}", commodityId); }

    /// The offer of that seller on the page shown; 0 when there is none.
    static int32_t OfferOf(const std::string& seller) {
        const Ref<ExchangeQueryCommoditiesData> listing = ExchangeMgr::Instance().CurQueryCommoditiesData();
        if (!listing || !listing->mCommodities) return 0;
        for (const Ref<CommodityItem>& offer : *listing->mCommodities)
            if (offer->Seller == seller) return offer->CommodityId;
        return 0;
    }
};

JOURNEY(MarketTest, Market) {
    const auto seller = [&] {
        EnterMarketAs("流螢", "聽風");
        sandbox::Session& own = sessionOf("流螢");
        // A second sword, bound to its owner, which the market does not take.
        sandbox::GiveStack(own, kSword, 1);
        const uint32_t bound = sandbox::ItemIdsOf(own, kSword).back();
        sandbox::ExtrasOf(own, bound)->bound = true;
        sandbox::ResendItem(own, bound);
        const uint32_t sword = sandbox::ItemIdsOf(own, kSword).front();
        Await("both swords", [] { return ItemManager::Instance().GetItemNumInBag(kSword) == 2; });

        OpenMarket();
        Tap("UIExchange/Tabs/Sell");
        AwaitShown(Format("UIExchange/Sell/Goods/good_{0}", sword));
        EXPECT_FALSE(IsShown(Format("UIExchange/Sell/Goods/good_{0}", bound))) << "a bound sword is not for sale";
        // The middle of the tile, where its cell is.
        Tap(Format("UIExchange/Sell/Goods/good_{0}", sword));
        Await("the price range", [&] { return TextOf("UIExchange/Sell/Range").ends_with("80 - 150"); });
        Retype("UIExchange/Sell/Price", std::to_string(kTooDear));
        Tap("UIExchange/Sell/Publish");
        AwaitTip("上架失敗");
        EXPECT_EQ(ItemManager::Instance().GetItemNumInBag(kSword), 2);
        TakePicture("market-1-sell");

        Retype("UIExchange/Sell/Price", std::to_string(kPrice));
        Tap("UIExchange/Sell/Publish");
        Await("the sword listed", [] { return ItemManager::Instance().GetItemNumInBag(kSword) == 1; });
        Tap("UIExchange/Tabs/Stall");
        Await("the stall", [] {
            const Ref<ExchangeStallData> stall = ExchangeMgr::Instance().CurStallData();
            return stall && stall->mCommodites.Count() == 1;
        });
        const int32_t listed = ExchangeMgr::Instance().CurStallData()->mCommodites[0]->CommodityId;
        AwaitShown(Format("UIExchange/Stall/Offers/offer_{0}", listed));

        // The other buys it: the price less tax comes to the seller, and both have a record of the deal.
        Await(
            "the sale", [&] { return sandbox::MoneyOf(own, eCurrencyType::EC_TYPE_TONGQIAN) > kStartingCoins; }, 240);
        EXPECT_EQ(sandbox::MoneyOf(own, eCurrencyType::EC_TYPE_TONGQIAN), kStartingCoins + kPrice - kTax);
        Await("the seller's coins", [] { return Coins() == kStartingCoins + kPrice - kTax; });
        Tap("UIExchange/Tabs/Records");
        Await("the record of the sale",
              [&] { return TextOf("UIExchange/Records/Text").find("售出") != std::string::npos; });
        EXPECT_NE(TextOf("UIExchange/Records/Text").find(std::to_string(kPrice - kTax)), std::string::npos);
        TakePicture("market-3-records");

        // Part of a stack goes on sale; a listing that is revoked leaves the stall, and its goods come back.
        const uint32_t potions = sandbox::ItemIdsOf(own, sandbox::SampleItems::kPotion).front();
        const int32_t potionCount = ItemManager::Instance().GetItemNumInBag(sandbox::SampleItems::kPotion);
        ASSERT_GT(potionCount, kPotionsListed);
        Tap("UIExchange/Tabs/Sell");
        AwaitShown(Format("UIExchange/Sell/Goods/good_{0}", potions));
        Tap(Format("UIExchange/Sell/Goods/good_{0}/Name", potions));
        Await("the potion's range", [&] { return TextOf("UIExchange/Sell/Range").ends_with(" 8 - 15"); });
        EXPECT_EQ(TextOf("UIExchange/Sell/Quantity"), std::to_string(potionCount)) << "the whole stack unless changed";
        Retype("UIExchange/Sell/Price", "10");
        Retype("UIExchange/Sell/Quantity", std::to_string(kPotionsListed));
        Tap("UIExchange/Sell/Publish");
        Await("the potions listed from the bag", [&] {
            return ItemManager::Instance().GetItemNumInBag(sandbox::SampleItems::kPotion) ==
                   potionCount - kPotionsListed;
        });
        Tap("UIExchange/Tabs/Stall");
        // The stall that the tab asked for, with the potions in it.
        Await("the potions listed", [] {
            const Ref<ExchangeStallData> stall = ExchangeMgr::Instance().CurStallData();
            return stall && stall->mCommodites.Count() == 1 && stall->mCommodites[0]->PropItem &&
                   stall->mCommodites[0]->PropItem->index == sandbox::SampleItems::kPotion &&
                   stall->mCommodites[0]->Count() == kPotionsListed;
        });
        const int32_t potionOffer = ExchangeMgr::Instance().CurStallData()->mCommodites[0]->CommodityId;
        AwaitShown(Format("UIExchange/Stall/Offers/offer_{0}/Revoke", potionOffer));
        TakePicture("market-4-stall-offer");
        Tap(Format("UIExchange/Stall/Offers/offer_{0}/Revoke", potionOffer));
        Await("the revoked listing gone", [] { return ExchangeMgr::Instance().CurStallData()->mCommodites.IsEmpty(); });
        RunSeconds(0.5);
        EXPECT_FALSE(IsShown(Format("UIExchange/Stall/Offers/offer_{0}", potionOffer)));
        EXPECT_EQ(ItemManager::Instance().GetItemNumInBag(sandbox::SampleItems::kPotion), potionCount);

        // One more box, for its price.
        const int32_t coins = Coins();
        Tap("UIExchange/Stall/OpenBox");
        Await("a fifth box", [&] { return TextOf("UIExchange/Stall/Boxes") == "攤位 0/5"; });
        Await("the box paid for", [&] { return Coins() == coins - kBoxPrice; });
        // Once the notices of the goods that came back have gone.
        RunSeconds(3);
        TakePicture("market-4-stall");
    };
    const auto buyer = [&] {
        EnterMarketAs("聽風", "流螢");
        OpenMarket();
        // The seller's sword is the dearest: it comes on the second page.
        SearchUntil("two pages of swords", "青鋒劍", [&] { return TextOf("UIExchange/Buy/Page") == "1/2"; });
        EXPECT_EQ(OfferOf("流螢"), 0);
        Tap("UIExchange/Buy/Next");
        Await("the second page", [&] { return TextOf("UIExchange/Buy/Page") == "2/2"; });
        const int32_t offer = OfferOf("流螢");
        ASSERT_NE(offer, 0);
        AwaitShown(OfferPath(offer));
        TakePicture("market-2-buy");
        const int32_t swords = ItemManager::Instance().GetItemNumInBag(kSword);
        Tap(OfferPath(offer) + "/Buy");
        Await("the sword bought", [&] { return ItemManager::Instance().GetItemNumInBag(kSword) == swords + 1; });
        Await("the price paid", [] { return Coins() == kStartingCoins - kPrice; });
        Tap("UIExchange/Tabs/Records");
        Await("the record of the purchase",
              [&] { return TextOf("UIExchange/Records/Text").find("購入") != std::string::npos; });
        RunSeconds(20);
    };
    PlayTogether(seller, buyer);
}

JOURNEY(MarketTest, MarketRequests) {
    StartClient();
    EnterWorld("流螢");
    AwaitEntryEnd();
    OpenMarket();
    const auto queries = [&] { return servers.game.Count(C2SProto::c2s_mall); };

    // A category of the catalogue's own, asked for as a whole, holds the goods of all its sub-categories.
    Tap("UIExchange/Buy/Categories/cat_5");
    Await("the sundries", [&] { return ShowsText("賣家 藥鋪"); });

    // The same listing asked for again within five seconds is shown from the one held.
    Search("青鋒劍");
    Await("the swords", [&] { return IsShown("UIExchange/Buy/Offers/offer_1"); });
    const size_t asked = queries();
    RunSeconds(2);
    Search("青鋒劍");
    RunSeconds(1);
    EXPECT_EQ(queries(), asked);
    RunSeconds(kQueryAgain);
    Search("青鋒劍");
    Await("the listing asked for again", [&] { return queries() == asked + 1; });

    // A favourite raises the offer's count.
    AwaitShown("UIExchange/Buy/Offers/offer_1/Favorite");
    Tap("UIExchange/Buy/Offers/offer_1/Favorite");
    Await("the favourite counted", [] {
        const Ref<ExchangeQueryCommoditiesData> listing = ExchangeMgr::Instance().CurQueryCommoditiesData();
        const Ref<CommodityItem> offer = listing ? listing->GetCommodityItem(1) : nullptr;
        return offer && offer->IsFavorite && offer->FavoriteCount == 1;
    });
    Await("the count shown", [&] { return ShowsText("關注 1"); });
    TakePicture("market-requests-favourite");

    // The favourites open on those for sale, with the one just marked.
    const auto favourites = [](eCommodityStatus status) {
        const Ref<ExchangeQueryCommoditiesData> listing = ExchangeMgr::Instance().CurQueryCommoditiesData();
        return listing && listing->mMainType == eExchangeBuyType::Attention && listing->mCommodityStatus == status;
    };
    Tap("UIExchange/Buy/Favorites");
    Await("the favourites on sale", [&] { return favourites(eCommodityStatus::Valid); });
    AwaitShown("UIExchange/Buy/Offers/offer_1");
    TakePicture("market-requests-favourites");

    // The first page of those in their public days is a request whose every field is zero: it goes out all the same,
    // and its page opens, empty here.
    const size_t beforePublic = queries();
    Tap("UIExchange/Buy/FavoriteStatus/Public");
    Await("the favourites in their public days", [&] { return favourites(eCommodityStatus::Public); });
    EXPECT_EQ(queries(), beforePublic + 1);
    AwaitShown("UIExchange/Buy/Empty");
    EXPECT_FALSE(IsShown("UIExchange/Buy/Offers/offer_1"));
}

JOURNEY(MarketTest, MarketRefusals) {
    StartClient();
    EnterWorld("流螢");
    AwaitEntryEnd();
    OpenMarket();
    const auto setCoins = [&](int32_t coins) {
        sandbox::GiveMoney(session(), eCurrencyType::EC_TYPE_TONGQIAN, coins - Coins());
        Await("the coins", [&] { return Coins() == coins; });
    };

    // Two swords that the purse pays for one at a time, bought before the first purchase's answer has come: the
    // second is refused for the coins that the first took.
    Search("青鋒劍");
    Await("the swords", [&] { return IsShown("UIExchange/Buy/Offers/offer_1"); });
    const Ref<ExchangeQueryCommoditiesData> listing = ExchangeMgr::Instance().CurQueryCommoditiesData();
    const Ref<CommodityItem> first = (*listing->mCommodities)[0], second = (*listing->mCommodities)[1];
    setCoins(first->Currency + second->Currency - 1);
    const int32_t swords = ItemManager::Instance().GetItemNumInBag(kSword);
    servers.game.delivery.held = true;
    Tap(OfferPath(first->CommodityId) + "/Buy");
    Tap(OfferPath(second->CommodityId) + "/Buy");
    RunSeconds(0.5);
    servers.game.delivery.held = false;
    AwaitTip("銅錢不足");
    EXPECT_EQ(ItemManager::Instance().GetItemNumInBag(kSword), swords + 1);

    // Too few coins for the tamer's boar king, and for one more box of the stall.
    constexpr int32_t kLeft = 40;
    setCoins(kLeft);
    Tap("UIExchange/Buy/Categories/cat_1");
    Await("the tamer's boar king", [] { return OfferOf("馴獸師") != 0; });
    const std::string offer = OfferPath(OfferOf("馴獸師"));
    AwaitShown(offer + "/Buy");
    Tap(offer + "/Buy");
    AwaitTip("銅錢不足");
    TakePicture("market-refusals-buy");

    Tap("UIExchange/Tabs/Stall");
    AwaitShown("UIExchange/Stall/OpenBox");
    Tap("UIExchange/Stall/OpenBox");
    AwaitTip("銅錢不足");
    RunSeconds(1);
    EXPECT_EQ(TextOf("UIExchange/Stall/Boxes"), "攤位 0/4");
    EXPECT_EQ(Coins(), kLeft);
}

/// A valuable pet passes from one player to another through the market; a wing rune goes on sale and comes back, and
/// a merchant's rune is bought.
class MarketPetsTest : public MarketTest {
protected:
    static constexpr std::string_view kSeller = "流螢";
    static constexpr std::string_view kBuyer = "聽風";
    /// Within the boar king's range of 320 to 600, below the tamer's 480.
    static constexpr int32_t kPetPrice = 450;
    static constexpr int32_t kPetTax = kPetPrice * 5 / 100;
    static constexpr uint32_t kBoarKing = 2;
    /// What the buyer has besides his starting coins, for the pet and a rune.
    static constexpr int32_t kSavings = 1000;
    static constexpr int32_t kRunePrice = 280;
    /// The azure dragon rune that every role is given first.
    static constexpr std::string_view kFirstRune = "UIExchange/Sell/Goods/rune_1";

    static int32_t PetsOfTemplate(uint32_t templateId) {
        int32_t count = 0;
        for (const Ref<PetItem>& pet : Player::me()->mPets->GetAllSortPetData())
            if (pet->petID == templateId) ++count;
        return count;
    }

    static int32_t StallOffers() {
        const Ref<ExchangeStallData> stall = ExchangeMgr::Instance().CurStallData();
        return stall ? stall->mCommodites.Count() : -1;
    }

    void ChooseGood(const std::string& tile, std::string_view range) {
        AwaitShown(tile);
        Tap(tile);
        Await("the price range", [&] { return TextOf("UIExchange/Sell/Range").ends_with(range); });
    }

    void Sell() {
        EnterMarketAs(std::string(kSeller), std::string(kBuyer));
        sandbox::Session& own = sessionOf(kSeller);
        sandbox::GiveMoney(sessionOf(kBuyer), eCurrencyType::EC_TYPE_TONGQIAN, kSavings);
        const int32_t boarKing = sandbox::GivePet(own, sandbox::TamedBoarKing());
        const int32_t piglet = sandbox::GivePet(own, sandbox::PetGoods{});
        Await("both pets", [] { return Player::me()->mPets->PetsCount() == 2; });

        OpenMarket();
        Tap("UIExchange/Tabs/Sell");
        const std::string petTile = Format("UIExchange/Sell/Goods/pet_{0}", boarKing);
        AwaitShown(petTile);
        EXPECT_FALSE(IsShown(Format("UIExchange/Sell/Goods/pet_{0}", piglet))) << "a plain piglet is not valuable";
        ChooseGood(petTile, "320 - 600");
        EXPECT_FALSE(IsShown("UIExchange/Sell/Quantity")) << "a pet goes on sale whole";
        Retype("UIExchange/Sell/Price", std::to_string(kPetPrice));
        TakePicture("market-pets-1-sell");
        Tap("UIExchange/Sell/Publish");
        Await("the pet listed", [] { return PetsOfTemplate(kBoarKing) == 0; });
        EXPECT_FALSE(IsShown(petTile));

        // The rune goes on sale, and comes back when it is revoked.
        ChooseGood(std::string(kFirstRune), "120 - 225");
        Retype("UIExchange/Sell/Price", "200");
        Tap("UIExchange/Sell/Publish");
        Await("the rune listed", [&] { return !IsShown(kFirstRune); });
        Tap("UIExchange/Tabs/Stall");
        Await("the stall of a pet and a rune", [] { return StallOffers() == 2; });
        const Ref<ExchangeStallData> stall = ExchangeMgr::Instance().CurStallData();
        ASSERT_TRUE(stall->mCommodites[0]->PetItem);
        EXPECT_EQ(stall->mCommodites[0]->PetItem->petID, kBoarKing);
        ASSERT_TRUE(stall->mCommodites[1]->WingruneItem);
        EXPECT_EQ(stall->mCommodites[1]->WingruneItem->RuneId, 3001);
        EXPECT_EQ(stall->mCommodites[1]->WingruneItem->WineMagics.Count(), 2);
        const int32_t runeOffer = stall->mCommodites[1]->CommodityId;
        AwaitShown(Format("UIExchange/Stall/Offers/offer_{0}/Revoke", runeOffer));
        TakePicture("market-pets-2-stall");
        Tap(Format("UIExchange/Stall/Offers/offer_{0}/Revoke", runeOffer));
        Await("the rune revoked", [] { return StallOffers() == 1; });
        Tap("UIExchange/Tabs/Sell");
        AwaitShown("UIExchange/Sell/Goods/rune_2");

        // The other buys the pet: the price less tax comes to the seller.
        Await(
            "the sale", [&] { return sandbox::MoneyOf(own, eCurrencyType::EC_TYPE_TONGQIAN) > kStartingCoins; }, 240);
        EXPECT_EQ(sandbox::MoneyOf(own, eCurrencyType::EC_TYPE_TONGQIAN), kStartingCoins + kPetPrice - kPetTax);
        Tap("UIExchange/Tabs/Records");
        Await("the record of the sale",
              [&] { return TextOf("UIExchange/Records/Text").find("售出") != std::string::npos; });
        EXPECT_NE(TextOf("UIExchange/Records/Text").find("山豬王"), std::string::npos);
        RunSeconds(4);
    }

    void Buy() {
        EnterMarketAs(std::string(kBuyer), std::string(kSeller));
        Await("the savings", [] { return Coins() == kStartingCoins + kSavings; });
        OpenMarket();
        // The market opens on the pets, the cheapest first.
        double next = 0;
        Await(
            "the seller's pet",
            [&] {
                if (OfferOf(std::string(kSeller)) != 0) return true;
                if (Time::PreciseReal() >= next) {
                    Tap("UIExchange/Buy/Categories/cat_1");
                    next = Time::PreciseReal() + kQueryAgain;
                }
                return false;
            },
            120);
        const int32_t offer = OfferOf(std::string(kSeller));
        AwaitShown(OfferPath(offer));
        const Ref<CommodityItem> pet = ExchangeMgr::Instance().CurQueryCommoditiesData()->GetCommodityItem(offer);
        ASSERT_TRUE(pet->PetItem);
        EXPECT_TRUE(pet->IsValuable);
        EXPECT_EQ(pet->Count(), 1);
        TakePicture("market-pets-3-buy");
        const int32_t coins = Coins();
        Tap(OfferPath(offer) + "/Buy");
        Await("the pet bought", [] { return PetsOfTemplate(kBoarKing) == 1; });
        Await("the price paid", [&] { return Coins() == coins - kPetPrice; });

        // A merchant's rune, found by its name, which then may go on sale again.
        Search("朱雀翼符");
        Await("the runes", [&] { return OfferOf("符師") != 0; });
        for (const Ref<CommodityItem>& found : *ExchangeMgr::Instance().CurQueryCommoditiesData()->mCommodities) {
            ASSERT_TRUE(found->WingruneItem);
            EXPECT_EQ(found->WingruneItem->RuneId, 3002) << "the merchant's azure dragon rune is not searched for";
        }
        const int32_t rune = OfferOf("符師");
        AwaitShown(OfferPath(rune) + "/Buy");
        Tap(OfferPath(rune) + "/Buy");
        Await("the rune paid for", [&] { return Coins() == coins - kPetPrice - kRunePrice; });
        Tap("UIExchange/Tabs/Sell");
        AwaitShown("UIExchange/Sell/Goods/rune_2");
        AwaitShown(Format("UIExchange/Sell/Goods/pet_{0}", Player::me()->mPets->GetAllSortPetData()[0]->nId));
        TakePicture("market-pets-4-bought");
        RunSeconds(20);
    }
};

JOURNEY(MarketPetsTest, MarketPets) {
    PlayTogether([&] { Sell(); }, [&] { Buy(); });
}

}  // namespace
