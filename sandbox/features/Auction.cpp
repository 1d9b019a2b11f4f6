// The auction house: goods of the sample's table on sale in zones and kinds, shared by all who are connected. A bid
// holds the bidder's coins and gives the last bidder's back, when he next comes if he is away; a buy-out pays the price
// and gives the items. When a good's time is over, its last bidder is sent it by mail and the coins of his bid go to
// the house, which put the good up; a good that no one bid on goes back to the house. The goods are drawn anew at a
// restart of the sandbox, and the coins that bids held go back. Only a request that succeeds is answered, and the
// answer goes to every client, so that all see the new price or the good gone.

#include "sandbox/features/Auction.h"
#include "engine/scene/Time.h"
#include "net/records/AuctionRecords.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Mail.h"

namespace sandbox {
namespace {

using Command = KAUCTION_C2S_PROTOCOL;
constexpr auto kCoins = eCurrencyType::EC_TYPE_TONGQIAN;
constexpr size_t kCommandAt = 3;
/// The coins' number in the sample's currency table.
constexpr uint32_t kTableCoins = 4;
/// How often the house looks for goods whose time is over.
constexpr double kEndCheck = 1;

/// As the sample's "autiongoods" table has them.
struct GoodRow {
    int32_t id;
    int32_t kind;
    ItemIndex item;
    int32_t count;
    int32_t basePrice;
    int32_t oneTimePrice;
    int32_t seconds;
};

constexpr GoodRow kRows[] = {
    {1, 1, SampleItems::kSword, 1, 80, 300, 7200},
    {2, 2, SampleItems::kPotion, 10, 20, 90, 7200},
    {3, 3, SampleItems::kHerb, 5, 10, 45, 7200},
    {4, 1, SampleItems::kIronArmor, 1, 120, 400, 7200},
};

struct House {
    std::vector<AuctionGood> goods;
    int32_t lastGuid = 0;
    bool stocked = false;
};

int64_t Now() { return Time::UtcNow().UnixSeconds(); }

/// Coins that a role is yet to be given back: bids outbid while he was away, and bids of an earlier run.
struct Refund {
    int32_t coins = 0;
};

void GiveBack(Sandbox& sandbox, const std::string& bidder, int32_t coins) {
    Role* role = sandbox.roles.Find(bidder);
    if (!role) return;
    if (Session* session = sandbox.game.PlayerOf(role->id))
        GiveMoney(*session, kCoins, coins);
    else
        role->state.Get<Refund>().coins += coins;
}

const GoodRow& RowOf(int32_t goodId) {
    const GoodRow* row = std::ranges::find(kRows, goodId, &GoodRow::id);
    if (row == std::end(kRows)) throw ArgumentError(Format("The sample has no auction good {0}", goodId));
    return *row;
}

House& HouseOf(GameServer& game) {
    House& house = game.state.Get<House>();
    if (!house.stocked) {
        // The house opens with every good of the table in the first zone.
        house.stocked = true;
        for (const GoodRow& row : kRows) ListAuctionGood(game, row.id, 0);
    }
    return house;
}

AuctionGood* Find(House& house, const std::string& guid) {
    const auto found = std::ranges::find(house.goods, guid, &AuctionGood::guid);
    return found == house.goods.end() ? nullptr : &*found;
}

void ToEveryone(GameServer& game, Command command, const ProtoMessage& message) {
    for (Session* session : game.Players()) session->Send(S2CProto::s2c_auction, {command}, message);
}

void SendList(GameServer& game, Session& session, const AUCTION_PROTO_C2S_GETGOODLIST& request) {
    Kprotocol::KAUCTION_PROTO_S2C_SYNGOODLIST list;
    list.set_zone_type(request.nZoneType);
    list.set_good_type(request.nGoodType);
    for (const AuctionGood& good : HouseOf(game).goods) {
        if (good.zone != request.nZoneType || good.kind != request.nGoodType) continue;
        if (request.wantCount > 0 && list.anitem_size() >= request.wantCount) break;
        Kprotocol::KAUCTION_ITEM_PROTOCOL& item = *list.add_anitem();
        item.set_good_id(good.goodId);
        item.set_guid(good.guid);
        item.set_show_time(static_cast<int32_t>(good.showTime));
        item.set_sell_time(static_cast<int32_t>(good.sellTime));
        item.set_compete_price(good.price);
        item.set_compete_player(good.bidder);
        item.set_base_price(RowOf(good.goodId).basePrice);
        item.set_currency_type(kTableCoins);
    }
    list.set_count(list.anitem_size());
    session.Send(S2CProto::s2c_auction, {Command::emKAUCTION_ApplyGoodList}, list);
}

void Bid(Sandbox& sandbox, Session& session, const AUCTION_PROTO_C2S_COMPETEPRICE& request) {
    GameServer& game = sandbox.game;
    AuctionGood* good = Find(HouseOf(game), request.szGuid);
    const int32_t price = good ? good->price + request.nPrice : 0;
    if (!good || request.nPrice <= 0 || good->sellTime <= Now() || MoneyOf(session, kCoins) < price) return;
    if (!good->bidder.empty()) GiveBack(sandbox, good->bidder, good->price);
    GiveMoney(session, kCoins, -price);
    good->price = price;
    good->bidder = session.role->name;

    Kprotocol::KAUCTION_PROTO_S2C_RESULT result;
    result.set_guid(good->guid);
    result.set_price(price);
    ToEveryone(game, Command::emKAUCTION_ApplyCompetePrice, result);
}

void BuyOut(Sandbox& sandbox, Session& session, const AUCTION_PROTO_C2S_ONETIMEPRICE& request) {
    GameServer& game = sandbox.game;
    House& house = HouseOf(game);
    AuctionGood* good = Find(house, request.szGuid);
    if (!good || good->sellTime <= Now() || MoneyOf(session, kCoins) < good->oneTimePrice) return;
    if (!good->bidder.empty()) GiveBack(sandbox, good->bidder, good->price);
    GiveMoney(session, kCoins, -good->oneTimePrice);
    const GoodRow& row = RowOf(good->goodId);
    GiveItem(session, row.item, row.count, KE_ADD_ITEM_WAY::emKADDITEM_NONE);

    Kprotocol::KAUCTION_PROTO_S2C_RESULT result;
    result.set_guid(good->guid);
    const std::string guid = good->guid;
    std::erase_if(house.goods, [&](const AuctionGood& each) { return each.guid == guid; });
    ToEveryone(game, Command::emKAUCTION_ApplyOneTimePrice, result);
}

/// Each good whose time is over leaves the sale: its last bidder is mailed it, and every client drops it from its page.
void EndSales(Sandbox& sandbox) {
    GameServer& game = sandbox.game;
    House& house = game.state.Get<House>();
    const int64_t now = Now();
    std::vector<AuctionGood> ended;
    std::erase_if(house.goods, [&](const AuctionGood& good) {
        if (good.sellTime > now) return false;
        ended.push_back(good);
        return true;
    });
    for (const AuctionGood& good : ended) {
        if (Role* winner = good.bidder.empty() ? nullptr : sandbox.roles.Find(good.bidder)) {
            const GoodRow& row = RowOf(good.goodId);
            DeliverMail(sandbox, winner->id,
                        {.sender = "拍賣行",
                         .caption = "拍賣得標",
                         .content = Format("你以{0}銅錢標得的拍賣品已隨信附上。", good.price),
                         .items = {{row.item, row.count}}});
        }
        Kprotocol::KAUCTION_PROTO_S2C_RESULT result;
        result.set_guid(good.guid);
        result.set_price(good.price);
        ToEveryone(game, Command::emKAUCTION_ApplyOneTimePrice, result);
    }
}

void Handle(Sandbox& sandbox, Session& session, ByteView record) {
    GameServer& game = sandbox.game;
    if (record.size() <= kCommandAt) return;
    switch (static_cast<Command>(record[kCommandAt])) {
        case Command::emKAUCTION_ApplyGoodList:
            return SendList(game, session, Protocol::Read<AUCTION_PROTO_C2S_GETGOODLIST>(record));
        case Command::emKAUCTION_ApplyCompetePrice:
            return Bid(sandbox, session, Protocol::Read<AUCTION_PROTO_C2S_COMPETEPRICE>(record));
        case Command::emKAUCTION_ApplyOneTimePrice:
            return BuyOut(sandbox, session, Protocol::Read<AUCTION_PROTO_C2S_ONETIMEPRICE>(record));
        default: break;
    }
}

const Feature kAuctionFeature("Auction", [](Sandbox& sandbox) {
    GameServer& game = sandbox.game;
    // What bids of this run hold is given back in the next.
    sandbox.roles.Keep("auction", {[&game](Role& role) {
                                       int32_t coins = role.state.Get<Refund>().coins;
                                       for (const AuctionGood& good : game.state.Get<House>().goods)
                                           if (good.bidder == role.name) coins += good.price;
                                       return nlohmann::json{{"coins", coins}};
                                   },
                                   [](Role& role, const nlohmann::json& kept) {
                                       role.state.Get<Refund>().coins = std::max(kept.at("coins").get<int32_t>(), 0);
                                   }});
    game.When(GameServer::Moment::LoginEnded, [](Session& session) {
        if (const int32_t coins = std::exchange(session.role->state.Get<Refund>().coins, 0); coins > 0)
            GiveMoney(session, kCoins, coins);
    });
    game.Every(kEndCheck, [&sandbox] { EndSales(sandbox); });
    game.On(C2SProto::c2s_auction, [&sandbox](Session& session, ByteView record) { Handle(sandbox, session, record); });
});

}  // namespace

AuctionGood& ListAuctionGood(GameServer& game, int32_t goodId, int32_t zone) {
    House& house = HouseOf(game);
    const GoodRow& row = RowOf(goodId);
    AuctionGood good;
    good.guid = Format("AU{0:D6}", ++house.lastGuid);
    good.goodId = goodId;
    good.zone = zone;
    good.kind = row.kind;
    good.price = row.basePrice;
    good.oneTimePrice = row.oneTimePrice;
    good.showTime = Now();
    good.sellTime = good.showTime + row.seconds;
    house.goods.push_back(good);

    Kprotocol::KAUCTION_PROTO_S2C_NEW notice;
    notice.set_zone_type(static_cast<uint32_t>(zone));
    notice.set_good_type(static_cast<uint32_t>(row.kind));
    ToEveryone(game, Command::emKAUCTION_HaveNewGood, notice);
    return house.goods.back();
}

const std::vector<AuctionGood>& AuctionGoods(GameServer& game) { return HouseOf(game).goods; }

}  // namespace sandbox
