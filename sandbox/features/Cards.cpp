// The card collection, the card shop and the gold and silver tower's records. A new role starts with a few copies of
// cards; copies are task values, and activating or raising a card spends them and money as the sample's tables say.
// The shop sells copies from "cardshopinfo", and puts every good back on sale at the times of "cardshoprefreshtime" or
// when the player pays for a refresh.

#include "sandbox/features/Cards.h"

#include <map>

#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "core/Utils.h"
#include "data/TabFileEx.h"
#include "engine/scene/Time.h"
#include "net/records/AdventureRecords.h"
#include "proto/PlayerEnums.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Growth.h"

namespace sandbox {
namespace {

using nlohmann::json;
using enum S2CProto;

// Requests reach this code through the hooks that kCards registers: card and shop commands as JSON
// arrays led by the request's name, and the tower's record pages as a binary record. Card and shop
// handlers read fixed tables from Sample() and change two stores of the role: its Collection, and
// the copy counts in its task values. Scheduled restocking has no timer; showing the shop or
// buying from it first calls RestockWhenDue, which compares the clock with the last restock. Money
// is taken before the copies, levels or sold slots that depend on it change, so a player who can't
// pay loses nothing.
constexpr int32_t kRecordsPerPage = 3;
/// The shop's times of day are in the server's zone, eight hours ahead of universal time.
constexpr int64_t kZoneSeconds = 8 * 3600;
constexpr int64_t kDaySeconds = 86400;
// These two marks close each good's entry in the shop's answer: 0 for on sale, 2 for sold.
constexpr int32_t kShopCleared = 0;
constexpr int32_t kSoldMark = 2;
// The states of the answer to a purchase, a separate set from the marks above: there 0 means on
// sale, here it means that the good can't be had.
constexpr int32_t kBought = 1;
constexpr int32_t kFirstWayShort = -1;
constexpr int32_t kSoldOut = 0;
/// The copies a new role holds: one of 關羽 and one of 張飛, not yet enough to activate either. The shop sells more.
constexpr std::pair<int32_t, int32_t> kStartingCopies[] = {{1, 1}, {2, 1}};

/// The gold and silver tower's records, newest first.
const char* const kTowerRecords[] = {
    "小芸 在金銀塔第三層開出 元寶×20",   "阿蓮 在金銀塔第二層開出 關羽卡×1", "陳伯 在金銀塔第一層開出 銅錢×500",
    "小芸 在金銀塔第二層開出 周瑜卡×2",  "阿蓮 在金銀塔第一層開出 豬飼料×5", "鐵匠 在金銀塔第三層開出 諸葛亮卡×1",
    "獵戶 在金銀塔第一層開出 止血草×10",
};

/// By the game's clock, which a journey steps.
int64_t Now() { return Time::UtcNow().UnixSeconds(); }

Bytes SampleTable(const char* name) {
    return Files::Read(std::filesystem::path(SAMPLE_SETTINGS_FOLDER) / (std::string(name) + ".txt"));
}

/// What activating a card takes, from the card table.
struct Activation {
    // The first number of "ActivateStuff"; the second is the coins, where 0 makes activation free
    // of any payment.
    int32_t copies = 0;
    int32_t coins = 0;
};

/// One good of the shop's table.
struct Good {
    // Sales are remembered by slot alone, so goods that shared a slot would be marked sold
    // together.
    int32_t slot = 0;
    int32_t goodId = 0;
    // Only shown to the client. A purchase raises the copies of cardId and puts nothing with this
    // index in the bag.
    ItemIndex index;
    int32_t count = 0;
    eCurrencyType currency{};
    int32_t price = 0;
    int32_t cardId = 0;
    bool rare = false;
};

struct Tables {
    std::map<int32_t, Activation> activations;
    /// By (card, level): the price of reaching that level.
    std::map<std::pair<int32_t, int32_t>, CurrencyData> levelCosts;
    std::vector<Good> goods;
    // Times of day written as hour times 100 plus minutes, so 1230 is half past twelve.
    std::vector<int32_t> refreshTimes;
    CurrencyData refreshPrice;
};

// The tables are parsed on the first call and shared by all roles from then on, so an edited file
// has no effect until the process starts again. Each file's bytes sit in a local declared before
// the parser built on them, and so outlive it.
const Tables& Sample() {
    [[clang::no_destroy]] static const Tables kTables = [] {
        Tables tables;
        const Bytes cardsText = SampleTable("cards");
        const TabFileEx cards(cardsText);
        for (const TabRow& row : cards.Rows()) {
            // The column must hold at least two numbers, as both are read by position. A later row
            // with the same ID replaces the earlier one.
            const List<int32_t> stuff = Utils::String2IntArray(row.String("ActivateStuff"));
            tables.activations[row.Int("ID")] = {stuff[0], stuff[1]};
        }
        const Bytes magicsText = SampleTable("cardmagics");
        const TabFileEx magics(magicsText);
        for (const TabRow& row : magics.Rows())
            tables.levelCosts[{row.Int("ID"), row.Int("Level")}] = Utils::String2CurrencyData(row.String("Cost"));
        const Bytes shopText = SampleTable("cardshopinfo");
        const TabFileEx shop(shopText);
        for (const TabRow& row : shop.Rows()) {
            // Four numbers are needed here; the amount comes from the row's own Count column.
            const List<int32_t> index = Utils::String2IntArray(row.String("GoodsIndex"));
            tables.goods.push_back({.slot = row.Int("Slot"),
                                    .goodId = row.Int("GoodId"),
                                    .index = ItemIndex::CreateNew(index[0], index[1], index[2], index[3]),
                                    .count = row.Int("Count"),
                                    .currency = static_cast<eCurrencyType>(row.Int("Currency")),
                                    .price = row.Int("Price"),
                                    .cardId = row.Int("CardId"),
                                    .rare = row.Int("Rare") == 1});
        }
        const Bytes timesText = SampleTable("cardshoprefreshtime");
        const TabFileEx times(timesText);
        for (const TabRow& row : times.Rows()) {
            tables.refreshTimes.push_back(row.Int("Time"));
            // The times add up row by row, but the price is overwritten, so the last row decides
            // what a paid refresh costs.
            tables.refreshPrice = {static_cast<eCurrencyType>(row.Int("Currency")), row.Int("Price")};
        }
        return tables;
    }();
    return kTables;
}

/// The role's cards by id, with their star levels, and the shop's state.
struct Collection {
    // Saved with the rest, so that the starting copies are handed out once per role and not at
    // each entry.
    bool started = false;
    // Having an entry is what makes a card activated. A fresh one stands at level 0, so test for
    // the key and not for a level above zero.
    std::map<int32_t, int32_t> levels;
    std::vector<int32_t> soldSlots;
    // Counts paid refreshes only; a scheduled restock leaves it as it is.
    int32_t refreshCount = 0;
    /// When the goods were last put back on sale, in seconds.
    int64_t restockedAt = 0;
};

// The member names are the keys of the saved JSON, and a key that is absent on loading takes the
// member's default. A new field can thus be added without breaking old saves, while renaming one
// drops its saved value.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Collection, started, levels, soldSlots, refreshCount, restockedAt)

Collection& CollectionOf(Session& session) { return session.role->state.Get<Collection>(); }

// Card 2, for example, has its copies at index 2 + 201 = 203 of the group.
int32_t CopiesOf(Session& session, int32_t cardId) { return TaskValueOf(session, kCardGroup, cardId + kCopiesOffset); }

// Takes the new total, not a change, so callers read the present count first.
void SetCopies(Session& session, int32_t cardId, int32_t copies) {
    SetTaskValue(session, kCardGroup, cardId + kCopiesOffset, copies);
}

void Tip(Session& session, const std::string& text) { session.CallClient(json::array({"Tip", text})); }

// Sends the activated cards only. A new role therefore gets an empty list, and its starting copies
// travel as task values.
void SendCards(Session& session) {
    Collection& collection = CollectionOf(session);
    // The exchange sets the flag and yields its old value in one step, so the loop runs only on
    // the first call.
    if (!std::exchange(collection.started, true))
        for (const auto& [cardId, copies] : kStartingCopies)
            KeepTaskValue(session, kCardGroup, cardId + kCopiesOffset, copies);
    Kprotocol::KCARD_PROTOCOL_LIST list;
    for (const auto& [cardId, level] : collection.levels) {
        Kprotocol::KCARD_PROTOCOL_LIST::KCARD_DATA& entry = *list.add_info_list_data();
        entry.set_card_id(static_cast<uint32_t>(cardId));
        entry.set_card_level(static_cast<uint32_t>(level));
    }
    session.Send(s2c_synplayer_extend, {KE_PLAYER_PROTOCOL::emPLAYER_S2C_CARD, CARD_SYNC_TYPE::emCARD_SYNC_DATA}, list);
}

// Checks and takes in one go: false means that nothing was taken. Callers place it after their
// other checks, because nothing here gives the money back.
bool Pay(Session& session, const CurrencyData& price) {
    if (MoneyOf(session, price.currencyType) < price.materialNum) return false;
    GiveMoney(session, price.currencyType, -price.materialNum);
    return true;
}

// Turns copies and coins into a card at level 0. If a card takes 10 copies and the role has 12, 2
// are left over.
void Activate(Session& session, int32_t cardId) {
    const auto activation = Sample().activations.find(cardId);
    Collection& collection = CollectionOf(session);
    // An unknown or already activated card is dropped without an answer. This must precede the
    // next line, which reads through the iterator.
    if (activation == Sample().activations.end() || collection.levels.contains(cardId)) return;
    const auto [copies, coins] = activation->second;
    if (CopiesOf(session, cardId) < copies) return Tip(session, "卡牌數量不足");
    // With a price of 0 coins, Pay isn't called at all.
    if (coins > 0 && !Pay(session, {eCurrencyType::EC_TYPE_TONGQIAN, coins})) return Tip(session, "銅錢不足");
    SetCopies(session, cardId, CopiesOf(session, cardId) - copies);
    collection.levels[cardId] = 0;
    Kprotocol::KCARD_PROTOCOL_ACTIVATION record;
    record.set_card_id(static_cast<uint32_t>(cardId));
    session.Send(s2c_synplayer_extend, {KE_PLAYER_PROTOCOL::emPLAYER_S2C_CARD, CARD_SYNC_TYPE::emCARD_SYNC_ACTIVATION},
                 record);
}

// Raises a card by exactly one level. The client names the level it wants, so a card at 2 accepts
// only 3, and the same request sent twice is paid once: the second finds the card at 3 already. A
// level without a cost row can't be reached, which makes the table's last level the highest.
void RaiseLevel(Session& session, int32_t cardId, int32_t nextLevel) {
    Collection& collection = CollectionOf(session);
    const auto owned = collection.levels.find(cardId);
    const auto cost = Sample().levelCosts.find({cardId, nextLevel});
    if (owned == collection.levels.end() || owned->second + 1 != nextLevel || cost == Sample().levelCosts.end()) return;
    if (!Pay(session, cost->second)) return Tip(session, "升星所需的貨幣不足");
    owned->second = nextLevel;
    Kprotocol::KCARD_PROTOCOL_LEVEL record;
    record.set_card_id(static_cast<uint32_t>(cardId));
    record.set_card_level(static_cast<uint32_t>(nextLevel));
    session.Send(s2c_synplayer_extend, {KE_PLAYER_PROTOCOL::emPLAYER_S2C_CARD, CARD_SYNC_TYPE::emCARD_SYNC_LEVEL},
                 record);
}

/// The last listed time of day that has passed, today's or yesterday's.
int64_t LastRefreshTime(int64_t now) {
    // Seconds since local midnight. At 22:13:20 universal time, 80000 + 28800 = 108800, which
    // leaves 22400, or 06:13:20 of the next local day.
    const int64_t day = (now + kZoneSeconds) % kDaySeconds;
    // A negative start stands for "none passed yet today"; a listed time, even midnight at 0, is
    // not negative.
    int64_t latest = -kDaySeconds;
    int64_t last = 0;
    for (const int32_t time : Sample().refreshTimes) {
        // 1230 gives 12 * 3600 + 30 * 60 = 45000.
        const int64_t seconds = time / 100 * 3600 + time % 100 * 60;
        last = std::max(last, seconds);
        if (seconds <= day) latest = std::max(latest, seconds);
    }
    // Here now - day is local midnight. With 900 and 2100 listed, 10:00 yields 09:00 today; at
    // 06:00 neither has passed, so the latest time, 75600, less a day gives -10800, which is 21:00
    // yesterday.
    return now - day + (latest >= 0 ? latest : last - kDaySeconds);
}

/// Everything is on sale again once a refresh time has passed.
void RestockWhenDue(Session& session) {
    Collection& collection = CollectionOf(session);
    const int64_t now = Now();
    // A role that has never restocked holds 0, which lies before any refresh time, so its first
    // visit stamps the clock.
    if (collection.restockedAt >= LastRefreshTime(now)) return;
    collection.soldSlots.clear();
    collection.restockedAt = now;
}

bool IsSold(Session& session, int32_t slot) { return std::ranges::count(CollectionOf(session).soldSlots, slot) > 0; }

/// The shop as its window's scripts hand it to the client's shop.
void AnswerShop(Session& session) {
    // Must come before the marks are worked out, or goods due back would still show as sold.
    RestockWhenDue(session);
    const Tables& tables = Sample();
    json goods = json::array();
    for (const Good& good : tables.goods) {
        const ItemIndex& index = good.index;
        // The client gets these values without names, so their order is part of the protocol.
        goods.push_back({good.slot, good.goodId,
                         json::array({index.nGenre, index.nDetailType, index.nParticular, index.nLevel, good.count}),
                         Underlying(good.currency), good.price, good.cardId, good.rare ? 1 : 0,
                         IsSold(session, good.slot) ? kSoldMark : kShopCleared});
    }
    const json reply = {
        {"tbGoods", goods},
        {"nRt", CollectionOf(session).refreshCount},
        {"tbCn", {Underlying(tables.refreshPrice.currencyType), tables.refreshPrice.materialNum}},
        {"tbNt", tables.refreshTimes},
    };
    session.CallClient(json::array({"CardShopInfo", reply}));
}

// Slot and good id must both match, so a request for a good that the slot doesn't hold gets the
// same answer as one already sold. Each outcome is answered with the slot and id that were asked
// for.
void Buy(Session& session, int32_t slot, int32_t goodId) {
    const std::vector<Good>& goods = Sample().goods;
    const auto good =
        std::ranges::find_if(goods, [&](const Good& each) { return each.slot == slot && each.goodId == goodId; });
    const auto answer = [&](int32_t state) { session.CallClient(json::array({"CardShopBuy", slot, goodId, state})); };
    // Without this, a slot sold before the last refresh time would still be refused.
    RestockWhenDue(session);
    if (good == goods.end() || IsSold(session, slot)) return answer(kSoldOut);
    if (!Pay(session, {good->currency, good->price})) return answer(kFirstWayShort);
    CollectionOf(session).soldSlots.push_back(slot);
    SetCopies(session, good->cardId, CopiesOf(session, good->cardId) + good->count);
    answer(kBought);
}

// Puts the goods back on sale for money, whether or not a scheduled time has passed. Stamping the
// time keeps AnswerShop from restocking again, while the next listed time still counts as due
// later.
void Refresh(Session& session) {
    if (!Pay(session, Sample().refreshPrice)) return Tip(session, "刷新所需的貨幣不足");
    Collection& collection = CollectionOf(session);
    collection.soldSlots.clear();
    collection.restockedAt = Now();
    ++collection.refreshCount;
    AnswerShop(session);
}

void AnswerRecords(Session& session, const ADVENTURE_PROTO_CS_RECORDLIST& request) {
    const auto total = static_cast<int32_t>(std::size(kTowerRecords));
    // Rounds up: 7 records at 3 a page make (7 + 2) / 3 = 3 pages, the last with one record.
    const int32_t pages = (total + kRecordsPerPage - 1) / kRecordsPerPage;
    // Page 0 becomes the first and a page past the end the last, so the reply has records in
    // either case.
    const int32_t page = std::clamp<int32_t>(request.byPageNo, 1, pages);
    Kprotocol::S2C_SYNRECORDLIST reply;
    reply.set_ncmd(request.nCmd);
    reply.set_bypageno(static_cast<uint32_t>(page));
    reply.set_bypagecount(static_cast<uint32_t>(pages));
    for (int32_t index = (page - 1) * kRecordsPerPage; index < std::min(total, page * kRecordsPerPage); ++index)
        reply.add_anrecord(kTowerRecords[index]);
    reply.set_bycount(static_cast<uint32_t>(reply.anrecord_size()));
    session.Send(s2c_adventure, reply);
}

// A request name that matches nothing is ignored. A missing or wrongly typed argument makes the
// JSON library throw before the handler is called.
void OnCardCommand(Session& session, const json& arguments) {
    const std::string request = arguments.at(0);
    if (request == "ApplyActivation") Activate(session, arguments.at(1).get<int32_t>());
    if (request == "ApplyUpLevel") RaiseLevel(session, arguments.at(1).get<int32_t>(), arguments.at(2).get<int32_t>());
}

void OnShopCommand(Session& session, const json& arguments) {
    const std::string request = arguments.at(0);
    if (request == "GetShopInfo") AnswerShop(session);
    if (request == "BuyGood") Buy(session, arguments.at(1).get<int32_t>(), arguments.at(2).get<int32_t>());
    if (request == "RefreshShop") Refresh(session);
}

const Feature kCards("Cards", [](Sandbox& sandbox) {
    GameServer& game = sandbox.game;
    // The copies of each card are in the role's task values, which growth keeps.
    sandbox.roles.Keep("cards", {[](Role& role) { return nlohmann::json(role.state.Get<Collection>()); },
                                 [](Role& role, const nlohmann::json& kept) {
                                     // Loaded into a local first, so the role's state is replaced
                                     // only after the whole value has been read and filtered.
                                     Collection collection = kept.get<Collection>();
                                     // Drops cards that the table no longer has, and negative
                                     // levels, which CardLevelOf would otherwise report as if the
                                     // card were not activated.
                                     std::erase_if(collection.levels, [](const auto& card) {
                                         return !Sample().activations.contains(card.first) || card.second < 0;
                                     });
                                     role.state.Get<Collection>() = std::move(collection);
                                 }});
    game.When(GameServer::Moment::CharacterSent, SendCards);
    game.OnScript("CardCmd", OnCardCommand);
    game.OnScript("CardShopCmd", OnShopCommand);
    game.On<ADVENTURE_PROTO_CS_RECORDLIST>(AnswerRecords);
});

}  // namespace

// Tells an activated card without stars, 0, from one not activated, -1.
int32_t CardLevelOf(Session& session, int32_t cardId) {
    const auto& levels = CollectionOf(session).levels;
    const auto found = levels.find(cardId);
    return found == levels.end() ? -1 : found->second;
}

}  // namespace sandbox
