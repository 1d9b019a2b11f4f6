#include "Figure.h"
#include "items/trade/ExchangeMgr.h"
#include "items/trade/MallProtoDispatcher.h"
#include "net/Messages.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/features/Bag.h"
#include "support/game/WorldStage.h"

namespace {

using namespace sandbox::SampleItems;

constexpr int32_t kOffers = 50;
constexpr uint8_t kExchange = 2;
constexpr uint8_t kQueryCommodities = 7;

/// A full page of the sample's goods, each a stack of another player's with its seller, as a listing query returns
/// it, with the record's module and kind in front.
Bytes FullPage() {
    Kprotocol::QueryCommoditiesResponse page;
    page.set_commodity_category(2);
    page.set_commodity_status(1);
    page.set_option(1);
    page.set_max_page(4);
    const ItemIndex kinds[] = {kSword, kClothArmor, kIronArmor, kRing, kHerb, kTusk, kPotion};
    for (int32_t offer = 0; offer < kOffers; ++offer) {
        const ItemIndex& index = kinds[offer % std::size(kinds)];
        Kprotocol::Commodity& commodity = *page.add_commodities();
        commodity.set_id(offer + 1);
        commodity.set_currency(100 + offer);
        commodity.set_currency_type(Underlying(eCurrencyType::EC_TYPE_TONGQIAN));
        commodity.set_status(1);
        commodity.set_favorite_count(offer % 3);
        commodity.set_time_left(3600 * offer);
        commodity.set_seller_name("行商");
        commodity.set_level(30);
        Kprotocol::KVIEWITEMINFO view;
        view.set_id(1000 + offer);
        view.set_genre(index.nGenre);
        view.set_detail(index.nDetailType);
        view.set_particular(index.nParticular);
        view.set_level(index.nLevel);
        view.set_count(1 + offer % 20);
        commodity.set_data(view.SerializeAsString());
    }
    Bytes body = {kExchange, kQueryCommodities};
    const Bytes message = SerializeMessage(page);
    body.insert(body.end(), message.begin(), message.end());
    return body;
}

/// A page of 50 offers from the record to what the market window shows of each (its coloured name, count and
/// price), against parsing the same message alone.
const Figure kPage("market.page", 3, [] {
    StandaloneWorld();
    const Bytes body = FullPage();
    ExchangeMgr& market = ExchangeMgr::Instance();
    int64_t shown = 0;
    const auto show = [&] {
        MallProtoDispatcher::DispatchProto(body);
        for (const Ref<CommodityItem>& offer : *market.CurQueryCommoditiesData()->mCommodities)
            shown += static_cast<int64_t>(offer->ColorName().size()) + offer->Count() + offer->Currency;
    };
    show();
    if (market.CurQueryCommoditiesData()->mCommodities->Count() != kOffers)
        throw std::runtime_error("The page does not reach the market whole");
    const ByteView message = ByteView(body).subspan(2);
    const double ratio = TimeRatio(show, [&] {
        Kprotocol::QueryCommoditiesResponse page;
        MergeMessage(page, message);
        shown += page.commodities_size();
    });
    benchmark::DoNotOptimize(shown);
    return ratio;
});

}  // namespace
