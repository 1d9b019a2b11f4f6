// The item mall. It lists the wares of a zone's page from the sample's "warelist" with their prices after discount and
// what each role and the whole server may still buy, and sells them for the currency of their row: the mall's coins
// are ingots, its bound coins bound ingots. A purchase beyond a limit, or one that the role cannot pay for, is refused
// with the mall's error number.

#include <map>

#include "base/Files.h"
#include "data/TabFileEx.h"
#include "net/records/IBShopRecords.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Bag.h"

namespace sandbox {
namespace {

using enum S2CProto;
using enum IBSHOP_FAILURE;

// Stands for an empty limit column and, in the messages, for a count without a limit.
constexpr int32_t kNoLimit = -1;
// The sub-command is the fourth byte of a record, so OnRequest drops anything shorter.
constexpr size_t kCommandOffset = 3;

/// A row of "warelist", as the mall sells it.
struct Ware {
    int32_t id = 0;
    int32_t zone = 0;
    int32_t page = 0;
    ItemIndex index;
    int32_t currency = 0;
    int32_t listPrice = 0;
    // An amount taken off the price, not a percentage. The table reader gives -1 when the column
    // has no value.
    int32_t discount = 0;
    int32_t personalLimit = kNoLimit;
    int32_t serverLimit = kNoLimit;
    int32_t recommend = 0;

    // A list price of 100 with a discount of 20 gives 80. The max turns the -1 of a missing
    // discount into 0, as it would otherwise raise the price to 101.
    int32_t Price() const { return listPrice - std::max(discount, 0); }
};

// The table is read at the first call and not changed after that, so pointers from FindWare stay
// good for the whole run. The order of the rows is the order in which the mall shows its wares.
const std::vector<Ware>& Wares() {
    [[clang::no_destroy]] static const std::vector<Ware> kWares = [] {
        const Bytes text = Files::Read(std::filesystem::path(SAMPLE_SETTINGS_FOLDER) / "warelist.txt");
        const TabFileEx table(text);
        std::vector<Ware> wares;
        for (const TabRow& row : table.Rows())
            wares.push_back({.id = row.Int("WareId"),
                             .zone = row.Int("ZoneType"),
                             .page = row.Int("WareType"),
                             .index = ItemIndex::CreateNew(row.Int("nGenre"), row.Int("nDetailType"),
                                                           row.Int("nParticular"), row.Int("nLevel")),
                             .currency = row.Int("nCurrencyType"),
                             .listPrice = row.Int("nOrgPrice"),
                             .discount = row.Int("szDiscount", -1),
                             .personalLimit = row.Int("PersonalLimits", kNoLimit),
                             .serverLimit = row.Int("ServerLimites", kNoLimit),
                             .recommend = row.Int("nRecommend")});
        return wares;
    }();
    return kWares;
}

// If two rows share an id, the first is the one that is sold.
const Ware* FindWare(int32_t id) {
    const auto found = std::ranges::find(Wares(), id, &Ware::id);
    return found == Wares().end() ? nullptr : &*found;
}

/// The mall's currencies: coins, taels and bound coins.
eCurrencyType CurrencyOf(int32_t mallCurrency) {
    constexpr eCurrencyType kCurrencies[] = {eCurrencyType::EC_TYPE_YUANBAO, eCurrencyType::EC_TYPE_YINDING,
                                             eCurrencyType::EC_TYPE_BANGYUAN};
    // The number is an index into the array above, held to its ends: 1 gives the second currency,
    // while -1 gives the first and 7 the last.
    return kCurrencies[std::clamp<int32_t>(mallCurrency, 0, std::ssize(kCurrencies) - 1)];
}

/// How many of each ware have been bought, by the role or on the whole server.
struct Bought {
    // By ware id. A ware without an entry has not been bought yet.
    std::map<int32_t, int32_t> counts;

    // With a limit of 5 and 2 bought, 3 are left. A ware without a limit gives kNoLimit, which
    // callers have to test before they compare it with a count.
    int32_t LeftOf(int32_t ware, int32_t limit) const {
        if (limit == kNoLimit) return kNoLimit;
        const auto found = counts.find(ware);
        return limit - (found == counts.end() ? 0 : found->second);
    }
};

// Holds no counts of its own: they sit in the state of the role and of the game, from where List
// and Buy read them afresh for each ware.
class Mall {
public:
    explicit Mall(GameServer& game) : mGame(game) {}

    void OnRequest(Session& session, ByteView record) {
        if (record.size() <= kCommandOffset) return;
        switch (static_cast<IBSHOP_C2S_PROTOCOL>(record[kCommandOffset])) {
            case IBSHOP_C2S_PROTOCOL::emKIBSHOP_C2S_PROTO_GETWARELIST:
                return List(session, Protocol::Read<IBSHOP_C2S_GETWARELIST>(record));
            case IBSHOP_C2S_PROTOCOL::emKIBSHOP_C2S_PROTO_BUY:
                return Buy(session, Protocol::Read<IBSHOP_C2S_BUY>(record));
            default: return;
        }
    }

private:
    // The same type serves for both counts. What tells them apart is whose state it is taken from,
    // and only the role's counts are handed to Keep below.
    Bought& ServerBought() { return mGame.state.Get<Bought>(); }
    static Bought& RoleBought(Session& session) { return session.role->state.Get<Bought>(); }

    // Zone, page and parameter are sent back as they came, also when no ware matches and the list
    // is empty.
    void List(Session& session, const IBSHOP_C2S_GETWARELIST& request) {
        Kprotocol::KPROTO_IBSHOP_S2C_SYNWARELIST list;
        list.set_zone_type(request.byZoneType);
        list.set_ware_type(request.byWareType);
        list.set_param(request.nParam);
        for (const Ware& ware : Wares()) {
            if (ware.zone != request.byZoneType || ware.page != request.byWareType) continue;
            // The wanted number is a cap: with five matching rows and a wish for two, the first
            // two of the table go out. It is tested before an entry is added, so a wish for 0
            // gives none.
            if (list.an_wares_size() >= request.byWantCount) break;
            Kprotocol::KIB_WARE_PROTOCOL& entry = *list.add_an_wares();
            entry.set_genre(static_cast<uint32_t>(ware.index.nGenre));
            entry.set_detail_type(static_cast<uint32_t>(ware.index.nDetailType));
            entry.set_particular(static_cast<uint32_t>(ware.index.nParticular));
            entry.set_level(static_cast<uint32_t>(ware.index.nLevel));
            entry.set_ware_id(ware.id);
            entry.set_ware_type(static_cast<uint32_t>(ware.page));
            entry.set_currency_type(static_cast<uint32_t>(ware.currency));
            entry.set_org_price(ware.listPrice);
            entry.set_cur_price(ware.Price());
            entry.set_personal_max_count(ware.personalLimit);
            entry.set_personal_left_count(RoleBought(session).LeftOf(ware.id, ware.personalLimit));
            entry.set_max_count(ware.serverLimit);
            entry.set_left_count(ServerBought().LeftOf(ware.id, ware.serverLimit));
            // Left out of the entry altogether when the ware has no discount.
            if (ware.discount > 0) entry.mutable_discount()->set_discount(ware.discount);
        }
        list.set_count(list.an_wares_size());
        session.Send(s2c_ibshop, {IBSHOP_S2C_PROTOCOL::emKIBSHOP_S2C_PROTO_SYNWARELIST}, list);
    }

    void Refuse(Session& session, IBSHOP_FAILURE error, int32_t wareId) {
        Kprotocol::KPROTO_IBSHOP_S2C_BUYFAILURE failure;
        failure.set_error(Underlying(error));
        failure.set_ware_id(wareId);
        session.Send(s2c_ibshop, {IBSHOP_S2C_PROTOCOL::emKIBSHOP_S2C_PROTO_BUYFAILURE}, failure);
    }

    // Each line of the cart is a purchase of its own, checked, paid, handed over and answered
    // before the next is looked at. A refusal ends the request: when the second of three lines is
    // refused, the first stays bought and the third is not tried.
    void Buy(Session& session, const IBSHOP_C2S_BUY& request) {
        for (const IBSHOP_CARTITEM& line : request.aItem) {
            const Ware* ware = FindWare(line.nID);
            if (!ware || line.wCount == 0) return Refuse(session, emKIBSHOP_FAILURE_NOITEM, line.nID);
            // Compares the mall's own currency numbers, as the table and the request hold them,
            // before CurrencyOf turns them into a currency of the role.
            if (ware->currency != request.byCurrencyType)
                return Refuse(session, emKIBSHOP_FAILURE_WRONGPRICE, line.nID);
            // The counts are read anew for each line, so a ware that stands twice in the cart is
            // held to its limit. With a limit of 3 and two lines of 2, the first leaves 1 and the
            // second is refused.
            for (const int32_t left : {RoleBought(session).LeftOf(ware->id, ware->personalLimit),
                                       ServerBought().LeftOf(ware->id, ware->serverLimit)})
                if (left != kNoLimit && left < line.wCount) return Refuse(session, emKIBSHOP_FAILURE_SELLOUT, line.nID);
            const int32_t cost = ware->Price() * line.wCount;
            const eCurrencyType currency = CurrencyOf(ware->currency);
            if (MoneyOf(session, currency) < cost) return Refuse(session, emKIBSHOP_FAILURE_LESSMONEY, line.nID);
            // A negative gift takes the money. All checks come before this line, so a refused line
            // has cost nothing.
            GiveMoney(session, currency, -cost);
            GiveItem(session, ware->index, line.wCount, KE_ADD_ITEM_WAY::emKADDITEM_IBSHOP);
            RoleBought(session).counts[ware->id] += line.wCount;
            ServerBought().counts[ware->id] += line.wCount;
            Kprotocol::KPROTO_IBSHOP_S2C_BUYSUCCESS success;
            success.set_ware_id(ware->id);
            success.set_buy_count(line.wCount);
            // Read after the counts went up, so the client gets what is left now.
            success.set_personal_left_count(RoleBought(session).LeftOf(ware->id, ware->personalLimit));
            success.set_left_count(ServerBought().LeftOf(ware->id, ware->serverLimit));
            session.Send(s2c_ibshop, {IBSHOP_S2C_PROTOCOL::emKIBSHOP_S2C_PROTO_BUYSUCCESS}, success);
        }
    }

    GameServer& mGame;
};

const Feature kMall("Mall", [](Sandbox& sandbox) {
    GameServer& game = sandbox.game;
    // What a role bought counts against the limit of each ware for that role.
    sandbox.roles.Keep("mall", {[](Role& role) { return nlohmann::json(role.state.Get<Bought>().counts); },
                                [](Role& role, const nlohmann::json& kept) {
                                    // The JSON library writes a map whose keys are not strings as
                                    // a list of pairs, and reads the same form back here.
                                    role.state.Get<Bought>().counts = kept.get<std::map<int32_t, int32_t>>();
                                }});
    // The handler owns the mall through the shared pointer, so it lives as long as the handler
    // does.
    game.On(C2SProto::c2s_ibshop, [mall = std::make_shared<Mall>(game)](Session& session, ByteView record) {
        mall->OnRequest(session, record);
    });
});

}  // namespace
}  // namespace sandbox
