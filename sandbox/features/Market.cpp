// The player market: one for every client of the server. Players list goods at a unit price within bounds set by a
// reference price: items from their bags, valuable pets and wing runes, each of these one at a time. They browse and
// search the listings page by page, mark favourites, buy (the price goes to the seller less tax) and revoke, and the
// goods pass to the buyer or back to the seller; each keeps a record of their deals. A few merchants' listings are
// there from the start, so that a page fills.

#include <set>

#include "base/Digest.h"
#include "engine/scene/Time.h"
#include "items/trade/MallProtoHeader.h"
#include "proto/kexchangeproto.pb.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Pets.h"
#include "sandbox/features/WingRunes.h"

namespace sandbox {
namespace {

using Kprotocol::Commodity;

// The numbers are those of the messages: OnRequest casts the id of a record to this type, and a
// reply carries the id of the request that it answers.
enum class Proto : uint8_t {
    Publish = 1,
    Revoke = 2,
    Buy = 3,
    AddFavorite = 4,
    RemoveFavorite = 5,
    QueryOne = 6,
    QueryPage = 7,
    QueryStall = 8,
    QueryFavorites = 9,
    QueryDeals = 10,
    QueryTerms = 11,
    OpenBox = 12,
};

// Sent to the client as plain numbers, so a value must not be changed or used again for something
// else.
enum class Result : int32_t {
    Ok = 0,
    InvalidType = 1,
    InvalidItem = 2,
    InvalidPet = 3,
    InvalidPrice = 6,
    InvalidCommodity = 7,
    InvalidNum = 8,
    InvaildWing = 12,
    NotOwnCommodity = 13,
    NoEnoughCoin = 14,
    NoEnoughBoxSpace = 17,
    ItemBind = 23,
    MaxBoxNum = 26,
    CannotBuySelfCommodity = 27,
    MustValuablePet = 28,
};

// These three numbers are used for more than comparison. Publish takes the type as an index into
// its list of errors, and Matches expects the filter of a query to be one higher, so they have to
// stay 0, 1 and 2 in this order.
constexpr int32_t kItemGoods = 0;
constexpr int32_t kPetGoods = 1;
constexpr int32_t kRuneGoods = 2;
constexpr int32_t kPetCategory = 1;
constexpr int32_t kRuneCategory = 4;
/// What makes a pet valuable, as the market's table says.
constexpr size_t kValuableSkills = 1;
// This bound and its two neighbours have to be exceeded: a growth of 60 is not enough, and neither
// is a single extra skill.
constexpr uint32_t kValuableGrowth = 60;
constexpr float kValuableAptitudes = 0.8f;
constexpr int32_t kValid = 1;
constexpr int32_t kFinished = 1;
constexpr int32_t kPageSize = 6;
// One day, counted from the moment of listing.
constexpr int32_t kValidSeconds = 86400;
// Shares of the reference price, relative to it: -0.2 allows down to 80 percent and 0.5 up to 150
// percent. The client is sent the same two numbers in QueryTerms.
constexpr float kLowerPercent = -0.2f;
constexpr float kUpperPercent = 0.5f;
// Whole percent, used in whole numbers when a sale is settled and as a fraction of 1 in
// QueryTerms.
constexpr int32_t kTaxPercent = 5;
constexpr int32_t kFirstBoxes = 4;
constexpr int32_t kMostBoxes = 8;
constexpr int32_t kBoxPrice = 50;
constexpr eCurrencyType kCurrency = eCurrencyType::EC_TYPE_TONGQIAN;
/// Listed goods show under ids of their own, apart from those of any bag.
constexpr uint32_t kShownItemIds = 1'000'000;
/// The merchants are no role.
constexpr uint32_t kMerchant = 0;

// Each value is a bit of its own, yet SortListings matches one value at a time, so a sum of two
// sorts nothing.
enum class Sort : int32_t {
    LowerPrice = 1,
    UpperPrice = 2,
    LowerTime = 4,
    UpperTime = 8,
    LowerTimeLeft = 16,
    UpperTimeLeft = 32
};

/// A kind of goods: an item's template, or a pet's template or a rune's kind.
struct What {
    int32_t dataType = kItemGoods;
    // Set for items only. Pets and runes leave it at its default and use the kind below, while
    // items leave the kind at 0. The comparison covers all three fields, so the unused one must
    // always hold its default; the three makers below see to that.
    ItemIndex index;
    int32_t kind = 0;

    bool operator==(const What&) const = default;
};

constexpr What ItemWhat(const ItemIndex& index) { return {kItemGoods, index, 0}; }
constexpr What PetWhat(uint32_t templateId) { return {kPetGoods, {}, static_cast<int32_t>(templateId)}; }
constexpr What RuneWhat(int32_t runeId) { return {kRuneGoods, {}, runeId}; }

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(What, dataType, index, kind)

/// The reference price of one unit, and where the goods are browsed: a category and, within it, a sub-category.
struct Goods {
    What what;
    int32_t price;
    int32_t category;
    int32_t subCategory = 0;
};

// Only goods with a row here can be put on sale. A row without a last number has sub-category 0,
// which Matches shows under every sub-category of its category.
constexpr Goods kGoods[] = {
    {ItemWhat(SampleItems::kSword), 100, 2},
    {ItemWhat(SampleItems::kClothArmor), 60, 2},
    {ItemWhat(SampleItems::kIronArmor), 200, 2},
    {ItemWhat(SampleItems::kRing), 300, 2},
    {ItemWhat(SampleItems::kPotion), 10, 5, 51},
    {ItemWhat(SampleItems::kHerb), 4, 5, 52},
    {ItemWhat(SampleItems::kTusk), 8, 5, 52},
    {PetWhat(1), 200, kPetCategory},
    {PetWhat(2), 400, kPetCategory},
    {RuneWhat(kAzureDragonRune), 150, kRuneCategory},
    {RuneWhat(kVermilionBirdRune), 300, kRuneCategory},
};

// Gives a pointer into the table, or null for goods that the market does not trade.
const Goods* GoodsOf(const What& what) {
    const Goods* goods = std::ranges::find(kGoods, what, &Goods::what);
    return goods == std::end(kGoods) ? nullptr : goods;
}

// The aptitudes are judged by their sum against the most that all of them together could reach, so
// a strong one makes up for a weak one.
bool IsValuable(const PetGoods& pet) {
    float aptitudes = 0;
    for (const uint32_t aptitude : pet.aptitudes) aptitudes += static_cast<float>(aptitude);
    const auto limits = static_cast<float>(kAptitudeLimit * pet.aptitudes.size());
    return pet.extraSkills.size() > kValuableSkills && pet.growLimit > kValuableGrowth &&
           aptitudes / limits > kValuableAptitudes;
}

/// How the server names a kind of item.
uint64_t KindCode(const ItemIndex& index) {
    // Genre takes the top byte, detail and particular eleven bits each, and the level the low 32
    // bits. Genre 1, detail 2, particular 3 and level 4 give 0x0100200300000004. Values beyond
    // their bits are cut off, and the cast of the level to unsigned keeps a negative one from
    // filling the upper half with ones.
    const auto part = [](int32_t value, int32_t shift) { return (static_cast<uint64_t>(value) & 2047u) << shift; };
    return (static_cast<uint64_t>(index.nGenre & 255) << 56) | part(index.nDetailType, 44) |
           part(index.nParticular, 32) | static_cast<uint32_t>(index.nLevel);
}

// One offer on the market. Goods on sale are out of the seller's hands: Publish takes them from
// him, and from then on the listing is what holds them, until Hand gives them to a buyer or back
// to him.
struct Listing {
    int32_t id = 0;
    uint32_t seller = kMerchant;
    std::string sellerName;
    int32_t sellerLevel = 1;
    int32_t sellerFaction = 0;
    What what;
    /// The goods themselves, for a pet or a rune.
    PetGoods pet;
    RuneGoods rune;
    // What is still for sale; Buy lowers it and removes the listing at 0. For pets and runes it is
    // 1.
    int32_t count = 1;
    // For one unit.
    int32_t price = 0;
    // In real seconds, on the clock of Time::PreciseReal().
    double listedAt = 0;
    // The ids of the roles that marked it. They go with the listing when it is sold out or
    // revoked.
    std::set<uint32_t> favourites;
};

struct Market {
    // In the order in which they were put up, which is also the order of a query without a sort.
    std::vector<Listing> listings;
    int32_t lastId = 0;
    /// By role id.
    std::map<uint32_t, std::vector<Kprotocol::Transaction>> deals;
    // Only for roles that have more than the first boxes; for the rest BoxesOf gives kFirstBoxes.
    std::map<uint32_t, int32_t> boxes;
    /// Proceeds of sales made while the seller was away, paid when they come back.
    std::map<uint32_t, int32_t> owed;

    // The pointer leads into the vector, so it must not be used after a listing has been added or
    // erased.
    Listing* Find(int32_t id) {
        const auto found = std::ranges::find(listings, id, &Listing::id);
        return found == listings.end() ? nullptr : &*found;
    }
    int32_t BoxesOf(uint32_t roleId) const {
        const auto found = boxes.find(roleId);
        return found == boxes.end() ? kFirstBoxes : found->second;
    }
};

Market& MarketOf(Sandbox& sandbox) { return sandbox.game.state.Get<Market>(); }

/// What a seller keeps of the market from one run of the sandbox to the next: his goods on sale, the boxes he opened,
/// what his sales earned while he was away, and his deals.
struct Stall {
    struct Goods {
        What what;
        PetGoods pet;
        RuneGoods rune;
        int32_t count = 1;
        int32_t price = 0;
        // The time that remains, not the moment of listing, so the time between two runs does not
        // count against the seller.
        double secondsLeft = kValidSeconds;
        std::vector<uint32_t> favourites;
    };
    std::vector<Goods> goods;
    int32_t boxes = kFirstBoxes;
    int32_t owed = 0;
    /// Each as the messages carry it, in base 64.
    std::vector<std::string> deals;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Stall::Goods, what, pet, rune, count, price, secondsLeft, favourites)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Stall, goods, boxes, owed, deals)

double SecondsLeft(const Listing& listing) { return listing.listedAt + kValidSeconds - Time::PreciseReal(); }

/// The id under which the goods of a listing are shown.
int32_t ShownId(const Listing& listing) { return static_cast<int32_t>(kShownItemIds) + listing.id; }

/// How the server names the goods of a listing: the kind of item, the pet's template, the rune's kind.
uint64_t KindCode(const Listing& listing) {
    // For pets and runes the code is the bare kind, so pet 1 and a rune of kind 1 share a code.
    // The data type has to be compared as well, as Matches does first.
    return listing.what.dataType == kItemGoods ? KindCode(listing.what.index)
                                               : static_cast<uint64_t>(listing.what.kind);
}

// The bytes have a different message type for each data type, so the reader has to look at the
// data type first. Only items use the count and the shown id: listing 7 shows its item as 1000007.
std::string PayloadOf(const Listing& listing, int32_t count) {
    if (listing.what.dataType == kPetGoods) return ViewOf(listing.pet).SerializeAsString();
    if (listing.what.dataType == kRuneGoods) return DataOf(listing.rune).SerializeAsString();
    Kprotocol::KVIEWITEMINFO view;
    view.set_id(static_cast<uint32_t>(ShownId(listing)));
    view.set_genre(listing.what.index.nGenre);
    view.set_detail(listing.what.index.nDetailType);
    view.set_particular(listing.what.index.nParticular);
    view.set_level(listing.what.index.nLevel);
    view.set_count(static_cast<uint32_t>(count));
    return view.SerializeAsString();
}

/// The listing as one viewer sees it.
Commodity CommodityOf(const Listing& listing, uint32_t viewer, int32_t count) {
    Commodity commodity;
    commodity.set_id(listing.id);
    commodity.set_type(KindCode(listing));
    commodity.set_currency(listing.price);
    commodity.set_currency_type(Underlying(kCurrency));
    commodity.set_status(kValid);
    commodity.set_is_my_favorite(listing.favourites.contains(viewer) ? 1 : 0);
    commodity.set_favorite_count(static_cast<int32_t>(listing.favourites.size()));
    // The time left falls below zero once a day has passed, and is shown as 0 from then on.
    commodity.set_time_left(std::max(0, FloorToInt(SecondsLeft(listing))));
    commodity.set_data_type(listing.what.dataType);
    commodity.set_data(PayloadOf(listing, count));
    commodity.set_valuable(listing.what.dataType == kPetGoods && IsValuable(listing.pet) ? 1 : 0);
    commodity.set_seller_name(listing.sellerName);
    commodity.set_level(listing.sellerLevel);
    commodity.set_faction(listing.sellerFaction);
    return commodity;
}

Commodity CommodityOf(const Listing& listing, uint32_t viewer) { return CommodityOf(listing, viewer, listing.count); }

void Reply(Session& session, Proto proto, const ProtoMessage& message) {
    session.Send(S2CProto::s2c_mall, {MallProtoMallId::Exchange, proto}, message);
}

// For answers that hold nothing but a result. The caller has to name the response type, as it
// cannot be deduced from the arguments.
template <class Response>
void ReplyResult(Session& session, Proto proto, Result result) {
    Response response;
    response.set_result(Underlying(result));
    Reply(session, proto, response);
}

/// The lower bound rounds up and the upper down, in single precision, as the client shows them.
std::pair<int32_t, int32_t> PriceRange(const Goods& goods) {
    // A sword at 100 may cost 80 to 150. For a herb at 4 the lower bound is 3.2, which becomes 4,
    // and the upper is 6, so rounding never lets a price outside the percentages through. Both
    // bounds are themselves allowed.
    const auto price = static_cast<float>(goods.price);
    return {CeilToInt((1.0f + kLowerPercent) * price), FloorToInt((1.0f + kUpperPercent) * price)};
}

/// What a seller would put up: the kind of goods and, for a pet or a rune, the goods themselves. None when he holds
/// no such goods.
struct Offer {
    What what;
    PetGoods pet;
    RuneGoods rune;
};

// Only looks and takes nothing, so QueryTerms can use it to show prices and Publish to check
// before TakeOffer acts. A pet or rune comes back as a copy with all its properties.
std::optional<Offer> OfferOf(Session& session, int32_t dataType, uint32_t id) {
    switch (dataType) {
        case kItemGoods:
            if (const std::optional<ItemIndex> index = ItemIndexOf(session, id)) return Offer{ItemWhat(*index)};
            return std::nullopt;
        case kPetGoods:
            if (const std::optional<PetGoods> pet = PetGoodsOf(session, static_cast<int32_t>(id)))
                return Offer{PetWhat(pet->templateId), *pet};
            return std::nullopt;
        case kRuneGoods:
            if (const std::optional<RuneGoods> rune = RuneOf(session, static_cast<int32_t>(id)))
                return Offer{RuneWhat(rune->runeId), {}, *rune};
            return std::nullopt;
        default: return std::nullopt;
    }
}

/// Why the goods may not go on sale; `Ok` when they may.
Result Refusal(Session& session, const ExchangeClient::PublishCommodityRequest& request, const Offer& offer) {
    // Relies on OfferOf having found goods under the same id just before: the item's extras are
    // read without a test for their absence.
    switch (request.type()) {
        case kItemGoods: return ExtrasOf(session, request.id())->bound ? Result::ItemBind : Result::Ok;
        case kPetGoods: return IsValuable(offer.pet) ? Result::Ok : Result::MustValuablePet;
        default: return Result::Ok;
    }
}

/// Takes what is put up from the seller; false when he does not hold that much of it.
bool TakeOffer(Sandbox& sandbox, Session& session, const ExchangeClient::PublishCommodityRequest& request,
               const Offer& offer) {
    // The number is checked before anything is taken, as the right side of each "and" runs only
    // when the left holds. Pets and runes go one at a time; items may go in any number from 1 that
    // the seller holds.
    const auto id = static_cast<int32_t>(request.id());
    switch (request.type()) {
        case kItemGoods: return request.num() >= 1 && TakeItem(session, request.id(), offer.what.index, request.num());
        case kPetGoods: return request.num() == 1 && TakePet(sandbox.game, session, id);
        default: return request.num() == 1 && TakeRune(session, id);
    }
}

// The tests run from the type to the goods, the price and the boxes, and the first that fails
// gives the answer. None of them changes anything.
Result Publish(Sandbox& sandbox, Session& session, const ExchangeClient::PublishCommodityRequest& request) {
    constexpr Result kNoSuchGoods[] = {Result::InvalidItem, Result::InvalidPet, Result::InvaildWing};
    // Has to come first, because the type serves as an index into kNoSuchGoods three lines on.
    if (request.type() < kItemGoods || request.type() > kRuneGoods) return Result::InvalidType;
    const std::optional<Offer> offer = OfferOf(session, request.type(), request.id());
    const Goods* goods = offer ? GoodsOf(offer->what) : nullptr;
    if (!goods) return kNoSuchGoods[request.type()];
    if (const Result refusal = Refusal(session, request, *offer); refusal != Result::Ok) return refusal;
    const auto [lowest, highest] = PriceRange(*goods);
    if (request.price_per_unit() < lowest || request.price_per_unit() > highest) return Result::InvalidPrice;
    Market& market = MarketOf(sandbox);
    const Role& seller = *session.role;
    // With 4 boxes and 3 listings one more is let in; with 4 the seller has to wait until one is
    // sold out or revoked. A listing fills one box whatever its count.
    if (std::ranges::count(market.listings, seller.id, &Listing::seller) >= market.BoxesOf(seller.id))
        return Result::NoEnoughBoxSpace;
    // The last step that can refuse, and the first that has an effect. A refusal added after it
    // would lose the seller his goods.
    if (!TakeOffer(sandbox, session, request, *offer)) return Result::InvalidNum;
    // Name, level and faction are copied, so the listing can be shown while the seller is away,
    // and shows him as he was when he put it up.
    market.listings.push_back({.id = ++market.lastId,
                               .seller = seller.id,
                               .sellerName = seller.name,
                               .sellerLevel = seller.level,
                               .sellerFaction = seller.faction,
                               .what = offer->what,
                               .pet = offer->pet,
                               .rune = offer->rune,
                               .count = request.num(),
                               .price = request.price_per_unit(),
                               .listedAt = Time::PreciseReal()});
    return Result::Ok;
}

/// The goods of a listing pass to a buyer, or back to their seller.
void Hand(Session& session, const Listing& listing, int32_t count) {
    // The count matters for items only, since a pet or rune is passed on whole.
    switch (listing.what.dataType) {
        case kPetGoods: GivePet(session, listing.pet); return;
        case kRuneGoods: GiveRune(session, listing.rune); return;
        default: GiveItem(session, listing.what.index, count, KE_ADD_ITEM_WAY::emKADDITEM_NONE); return;
    }
}

Result Revoke(Sandbox& sandbox, Session& session, int32_t id) {
    Market& market = MarketOf(sandbox);
    const Listing* listing = market.Find(id);
    if (!listing) return Result::InvalidCommodity;
    if (listing->seller != session.role->id) return Result::NotOwnCommodity;
    Hand(session, *listing, listing->count);
    // Comes after the goods are handed back, because the pointer to the listing is no longer good
    // once the vector has been changed.
    std::erase_if(market.listings, [id](const Listing& each) { return each.id == id; });
    return Result::Ok;
}

// Writes one side of a deal, so a sale between two players needs two calls. Sales of the merchants
// leave no record on their side.
void Record(Market& market, uint32_t roleId, const Commodity& goods, bool sold, int32_t tax) {
    if (roleId == kMerchant) return;
    Kprotocol::Transaction& deal = market.deals[roleId].emplace_back();
    // The new deal is counted already, so ids run from 1 within each role's own list.
    deal.set_id(static_cast<int32_t>(market.deals[roleId].size()));
    deal.set_status(kFinished);
    deal.set_is_seller(sold ? 1 : 0);
    deal.set_tax(tax);
    deal.set_tax_type(Underlying(kCurrency));
    *deal.mutable_commodity() = goods;
}

// The amount is what remains after tax. A seller who is not in the game finds it at the next
// login, where several sales have added up to one sum.
void PaySeller(Sandbox& sandbox, uint32_t seller, int32_t amount) {
    if (seller == kMerchant) return;
    if (Session* session = sandbox.game.PlayerOf(seller))
        GiveMoney(*session, kCurrency, amount);
    else
        MarketOf(sandbox).owed[seller] += amount;
}

/// The cheapest listing left of the same goods, if any.
const Listing* Cheapest(const Market& market, const What& what) {
    const Listing* cheapest = nullptr;
    for (const Listing& listing : market.listings)
        if (listing.what == what && (!cheapest || listing.price < cheapest->price)) cheapest = &listing;
    return cheapest;
}

// All refusals come before any money or goods move. After that the order matters: the picture of
// the deal and the copies of seller and goods are taken while the listing is sure to exist, then
// it shrinks or goes, and only then are the records written, the seller paid and the cheapest rest
// looked up.
void Buy(Sandbox& sandbox, Session& session, const ExchangeClient::BuyCommodityRequest& request) {
    Market& market = MarketOf(sandbox);
    Kprotocol::BuyCommodityResponse response;
    // Each way out answers through this, so the client gets exactly one reply to a purchase.
    const auto answer = [&](Result result) {
        response.set_result(Underlying(result));
        Reply(session, Proto::Buy, response);
    };
    Listing* listing = market.Find(request.commodity_id());
    if (!listing) return answer(Result::InvalidCommodity);
    if (listing->seller == session.role->id) return answer(Result::CannotBuySelfCommodity);
    const int32_t count = request.commodity_num();
    if (count < 1 || count > listing->count) return answer(Result::InvalidNum);
    // Widened before the multiplication, so that a product beyond 32 bits is compared with the
    // balance as it is: 10,000 units at 300,000 make 3,000,000,000.
    const int64_t total = int64_t{listing->price} * count;
    if (total > MoneyOf(session, kCurrency)) return answer(Result::NoEnoughCoin);

    const auto cost = static_cast<int32_t>(total);
    // The division drops the rest, in the seller's favour: a sword for 95 gives 475 / 100, so the
    // tax is 4 and the seller gets 91.
    const int32_t tax = cost * kTaxPercent / 100;
    // Made before the listing changes, with the number bought as its count. Both records get this
    // same copy, as the buyer saw it.
    const Commodity goods = CommodityOf(*listing, session.role->id, count);
    GiveMoney(session, kCurrency, -cost);
    Hand(session, *listing, count);
    // Copied because the listing may be erased two lines on, which would leave nothing to read
    // them from.
    const uint32_t seller = listing->seller;
    const What what = listing->what;
    // Of 20 potions, buying 5 leaves a listing of 15, and buying the other 15 removes it. The id
    // is captured by value, since erasing moves the elements that the pointer leads to.
    if ((listing->count -= count) == 0)
        std::erase_if(market.listings, [id = listing->id](const Listing& each) { return each.id == id; });
    Record(market, session.role->id, goods, false, 0);
    Record(market, seller, goods, true, tax);
    PaySeller(sandbox, seller, cost - tax);
    // The search runs after the purchase, so it can find the rest of the very listing that was
    // bought from. When no such goods are left, both fields stay unset.
    if (const Listing* cheapest = Cheapest(market, what)) {
        response.set_lowest_price_commodity_id(cheapest->id);
        *response.mutable_lowest_price_commodity() = CommodityOf(*cheapest, session.role->id);
    }
    answer(Result::Ok);
}

// Serves both requests, told apart by the id, which also goes into the reply. The favourites are a
// set, so marking twice or unmarking what was not marked changes nothing and is still answered as
// done.
void Favour(Sandbox& sandbox, Session& session, Proto proto, int32_t id) {
    Kprotocol::AddOrRemoveFavoriteCommodityResponse response;
    response.set_commodity_id(id);
    Listing* listing = MarketOf(sandbox).Find(id);
    if (!listing)
        response.set_result(Underlying(Result::InvalidCommodity));
    else if (proto == Proto::AddFavorite)
        listing->favourites.insert(session.role->id);
    else
        listing->favourites.erase(session.role->id);
    Reply(session, proto, response);
}

void QueryOne(Sandbox& sandbox, Session& session, int32_t id) {
    Kprotocol::QueryCommodityResponse response;
    response.set_commodity_id(id);
    if (const Listing* listing = MarketOf(sandbox).Find(id))
        *response.mutable_commodity() = CommodityOf(*listing, session.role->id);
    else
        response.set_result(Underlying(Result::InvalidCommodity));
    Reply(session, Proto::QueryOne, response);
}

// Sorts the pointers and leaves the market's own order alone. Listings with equal keys stay in the
// order they were put up, so pages do not shuffle between queries; an unknown sort, such as the 0
// of QueryFavorites, keeps that order for all.
void SortListings(std::vector<const Listing*>& found, int32_t sort) {
    const auto by = [&](auto key, bool descending) {
        std::ranges::stable_sort(found, [&](const Listing* one, const Listing* other) {
            return descending ? key(*other) < key(*one) : key(*one) < key(*other);
        });
    };
    switch (static_cast<Sort>(sort)) {
        case Sort::LowerPrice: return by([](const Listing& each) { return each.price; }, false);
        case Sort::UpperPrice: return by([](const Listing& each) { return each.price; }, true);
        case Sort::LowerTime: return by([](const Listing& each) { return each.listedAt; }, false);
        case Sort::UpperTime: return by([](const Listing& each) { return each.listedAt; }, true);
        case Sort::LowerTimeLeft: return by(SecondsLeft, false);
        case Sort::UpperTimeLeft: return by(SecondsLeft, true);
        default: return;
    }
}

/// One page of the listings, and how many pages there are; every page has at least one, which may be empty.
template <class Response>
void FillPage(Response& response, std::vector<const Listing*> found, int32_t sort, int32_t page, uint32_t viewer) {
    SortListings(found, sort);
    const auto total = static_cast<int32_t>(found.size());
    // Rounds up: 13 listings give (13 + 5) / 6 = 3 pages, and none at all still gives 1.
    response.set_max_page(std::max(1, (total + kPageSize - 1) / kPageSize));
    response.set_page(page);
    // Pages count from 0. With 13 listings page 2 starts at 12 and ends at 13, so it holds one. A
    // page past the end or below 0 comes out empty.
    for (int32_t at = page * kPageSize; at >= 0 && at < std::min(total, (page + 1) * kPageSize); ++at)
        *response.add_commodities() = CommodityOf(*found[static_cast<size_t>(at)], viewer);
}

bool Matches(const Listing& listing, const ExchangeClient::QueryCommoditiesRequest& request) {
    // The filter that the query carries says which goods it is for: 1 items, 2 pets, 3 runes.
    if (listing.what.dataType != request.option() - 1) return false;
    // A query for one kind of goods goes by the code alone and leaves category and sub-category
    // out of account.
    if (request.commodity_type() != 0) return KindCode(listing) == request.commodity_type();
    // The row is used without a test, so whatever is listed must have one in kGoods. Publish and
    // TakeBack check this, and the merchants' goods have to be chosen to fit.
    const Goods& goods = *GoodsOf(listing.what);
    if (goods.category != request.commodity_category()) return false;
    // The equipment view's sub-categories are filters, not places; a category asked for by its own id holds all of its
    // sub-categories.
    return goods.subCategory == 0 || goods.subCategory == request.commodity_subcategory() ||
           goods.category == request.commodity_subcategory();
}

void QueryPage(Sandbox& sandbox, Session& session, const ExchangeClient::QueryCommoditiesRequest& request) {
    Kprotocol::QueryCommoditiesResponse response;
    response.set_commodity_category(request.commodity_category());
    response.set_commodity_subcategory(request.commodity_subcategory());
    response.set_commodity_status(request.commodity_status());
    response.set_commodity_type(request.commodity_type());
    response.set_option(request.option());
    response.set_sort(request.sort());
    response.set_data(request.data());
    // The pointers lead into the market's vector, which does not change before the reply is built.
    // Any status but kValid finds nothing and is answered with one empty page.
    std::vector<const Listing*> found;
    if (request.commodity_status() == kValid)
        for (const Listing& listing : MarketOf(sandbox).listings)
            if (Matches(listing, request)) found.push_back(&listing);
    FillPage(response, std::move(found), request.sort(), request.page(), session.role->id);
    Reply(session, Proto::QueryPage, response);
}

void QueryFavorites(Sandbox& sandbox, Session& session,
                    const ExchangeClient::QuerySelfFavoriteCommoditiesRequest& request) {
    Kprotocol::QuerySelfFavoriteCommoditiesResponse response;
    response.set_commodity_status(request.commodity_status());
    std::vector<const Listing*> found;
    // Every listing here is valid from the start: none is in its public days.
    if (request.commodity_status() == kValid)
        for (const Listing& listing : MarketOf(sandbox).listings)
            if (listing.favourites.contains(session.role->id)) found.push_back(&listing);
    // Favourites come without a sort of their own, in the order they were listed.
    FillPage(response, std::move(found), 0, request.page(), session.role->id);
    Reply(session, Proto::QueryFavorites, response);
}

void QueryStall(Sandbox& sandbox, Session& session) {
    const Market& market = MarketOf(sandbox);
    Kprotocol::QuerySelfCommoditiesResponse response;
    for (const Listing& listing : market.listings)
        if (listing.seller == session.role->id) *response.add_commodities() = CommodityOf(listing, session.role->id);
    // Goes out together with the listings, so the client can tell how many boxes are free.
    response.set_cur_box_num(market.BoxesOf(session.role->id));
    response.set_max_box_num(kMostBoxes);
    response.set_open_one_box_cost(kBoxPrice);
    response.set_open_one_box_cost_type(Underlying(kCurrency));
    Reply(session, Proto::QueryStall, response);
}

void QueryDeals(Sandbox& sandbox, Session& session) {
    Kprotocol::QuerySelfTransactionsResponse response;
    // A role without deals gets an empty list here, and so an empty reply.
    for (const Kprotocol::Transaction& deal : MarketOf(sandbox).deals[session.role->id])
        *response.add_transactions() = deal;
    Reply(session, Proto::QueryDeals, response);
}

// The general terms, such as the tax and the time, are always filled in. Prices and similar
// listings follow only when the role holds the goods and the market trades them.
void QueryTerms(Sandbox& sandbox, Session& session, const ExchangeClient::QueryPublishCommodityInfoRequest& request) {
    Kprotocol::QueryPublishCommodityInfoResponse response;
    response.set_id(request.id());
    response.set_type(request.type());
    response.set_currency_type(Underlying(kCurrency));
    response.set_publish_currency_type(Underlying(kCurrency));
    response.set_valid_time(kValidSeconds);
    response.set_tax(static_cast<float>(kTaxPercent) / 100);
    const std::optional<Offer> offer = OfferOf(session, request.type(), request.id());
    if (const Goods* goods = offer ? GoodsOf(offer->what) : nullptr) {
        response.set_currency(goods->price);
        response.set_currency_lower_percent(kLowerPercent);
        response.set_currency_upper_percent(kUpperPercent);
        response.set_is_valuable(request.type() == kPetGoods && IsValuable(offer->pet) ? 1 : 0);
        // The asker's own listings are left out, as he wants to know what others charge.
        for (const Listing& listing : MarketOf(sandbox).listings)
            if (listing.what == offer->what && listing.seller != session.role->id)
                *response.add_recommend_commodities() = CommodityOf(listing, session.role->id);
    }
    Reply(session, Proto::QueryTerms, response);
}

void OpenBox(Sandbox& sandbox, Session& session) {
    Market& market = MarketOf(sandbox);
    Kprotocol::OpenOneBoxResponse response;
    // Each box costs the same, so going from the first 4 to the most of 8 takes four requests and
    // 200 coins.
    const int32_t boxes = market.BoxesOf(session.role->id);
    response.set_max_box_num(kMostBoxes);
    if (boxes >= kMostBoxes)
        response.set_result(Underlying(Result::MaxBoxNum));
    else if (MoneyOf(session, kCurrency) < kBoxPrice)
        response.set_result(Underlying(Result::NoEnoughCoin));
    else {
        GiveMoney(session, kCurrency, -kBoxPrice);
        market.boxes[session.role->id] = boxes + 1;
    }
    // Looked up again, so the reply holds the new number after a purchase and the old one after a
    // refusal.
    response.set_cur_box_num(market.BoxesOf(session.role->id));
    Reply(session, Proto::OpenBox, response);
}

template <class Request>
Request Parse(ByteView data) {
    // Starts empty, so merging the bytes into it is the same as reading them, and fields that are
    // absent keep their defaults.
    Request request;
    MergeMessage(request, data);
    return request;
}

void OnRequest(Sandbox& sandbox, Session& session, const MallProtoHeader& record) {
    using ExchangeClient::PublishCommodityRequest;
    const ByteView data = record.data;
    // One message type reads the id for revoking, marking, unmarking and querying a single
    // listing, as nothing else of those requests is used. It runs only in the cases that need it.
    const auto commodityId = [&] { return Parse<ExchangeClient::RevokeCommodityRequest>(data).commodity_id(); };
    switch (static_cast<Proto>(record.proto_id)) {
        case Proto::Publish:
            return ReplyResult<Kprotocol::PublishCommodityResponse>(
                session, Proto::Publish, Publish(sandbox, session, Parse<PublishCommodityRequest>(data)));
        case Proto::Revoke:
            return ReplyResult<Kprotocol::RevokeCommodityResponse>(session, Proto::Revoke,
                                                                   Revoke(sandbox, session, commodityId()));
        case Proto::Buy: return Buy(sandbox, session, Parse<ExchangeClient::BuyCommodityRequest>(data));
        case Proto::AddFavorite:
        case Proto::RemoveFavorite: return Favour(sandbox, session, static_cast<Proto>(record.proto_id), commodityId());
        case Proto::QueryOne: return QueryOne(sandbox, session, commodityId());
        case Proto::QueryPage: return QueryPage(sandbox, session, Parse<ExchangeClient::QueryCommoditiesRequest>(data));
        case Proto::QueryStall: return QueryStall(sandbox, session);
        case Proto::QueryFavorites:
            return QueryFavorites(sandbox, session, Parse<ExchangeClient::QuerySelfFavoriteCommoditiesRequest>(data));
        case Proto::QueryDeals: return QueryDeals(sandbox, session);
        case Proto::QueryTerms:
            return QueryTerms(sandbox, session, Parse<ExchangeClient::QueryPublishCommodityInfoRequest>(data));
        case Proto::OpenBox: return OpenBox(sandbox, session);
        // An unknown id is dropped without a reply.
        default: return;
    }
}

// The listings leave the seller at kMerchant, so buying from them pays nobody and writes only the
// buyer's record. Prices should lie within PriceRange, as players' do: the swords, at a reference
// of 100, may cost 80 to 150.
void ListMerchantsGoods(Market& market) {
    // Six swords fill one page exactly, so the first sword that a player adds opens a second.
    constexpr int32_t kSwordPrices[] = {80, 90, 95, 100, 105, 110};
    for (const int32_t price : kSwordPrices)
        market.listings.push_back({.id = ++market.lastId,
                                   .sellerName = "行商",
                                   .sellerLevel = 30,
                                   .what = ItemWhat(SampleItems::kSword),
                                   .price = price});
    market.listings.push_back({.id = ++market.lastId,
                               .sellerName = "藥鋪",
                               .sellerLevel = 20,
                               .what = ItemWhat(SampleItems::kPotion),
                               .count = 20,
                               .price = 9});
    const PetGoods boarKing = TamedBoarKing();
    market.listings.push_back({.id = ++market.lastId,
                               .sellerName = "馴獸師",
                               .sellerLevel = 40,
                               .what = PetWhat(boarKing.templateId),
                               .pet = boarKing,
                               .price = 480});
    const RuneGoods runes[] = {{kVermilionBirdRune, {{86, 25, 0, 0, 1}}}, {kAzureDragonRune, {{85, 20, 0, 0, 1}}}};
    // Goes with the runes above by position, so both lists need the same length.
    constexpr int32_t kRunePrices[] = {280, 140};
    for (size_t rune = 0; rune < std::size(runes); ++rune)
        market.listings.push_back({.id = ++market.lastId,
                                   .sellerName = "符師",
                                   .sellerLevel = 35,
                                   .what = RuneWhat(runes[rune].runeId),
                                   .rune = runes[rune],
                                   .price = kRunePrices[rune]});
}

// Reads the market without changing it. Ids are not kept, as TakeBack gives new ones.
Stall StallOf(Market& market, const Role& seller) {
    Stall stall{.boxes = market.BoxesOf(seller.id)};
    for (const Listing& listing : market.listings)
        if (listing.seller == seller.id)
            stall.goods.push_back({listing.what,
                                   listing.pet,
                                   listing.rune,
                                   listing.count,
                                   listing.price,
                                   std::max(0.0, SecondsLeft(listing)),
                                   {listing.favourites.begin(), listing.favourites.end()}});
    // Looked up with find, because the index operator would add an empty entry for each role that
    // is saved.
    if (const auto owed = market.owed.find(seller.id); owed != market.owed.end()) stall.owed = owed->second;
    if (const auto deals = market.deals.find(seller.id); deals != market.deals.end())
        for (const Kprotocol::Transaction& deal : deals->second)
            stall.deals.push_back(Digest::Base64(AsBytes(deal.SerializeAsString())));
    return stall;
}

/// Puts back what a seller kept, leaving out what no request of his could have put up.
void TakeBack(Market& market, const Role& seller, const Stall& stall) {
    // Kept numbers are held to what the game allows: 2 becomes 4 and 20 becomes 8. This comes
    // first, since the result also limits how many of the goods below are taken back.
    const int32_t boxes = std::clamp(stall.boxes, kFirstBoxes, kMostBoxes);
    if (boxes != kFirstBoxes) market.boxes[seller.id] = boxes;
    if (stall.owed > 0) market.owed[seller.id] = stall.owed;
    int32_t listed = 0;
    for (const Stall::Goods& kept : stall.goods) {
        const Goods* goods = GoodsOf(kept.what);
        const bool single = kept.what.dataType != kItemGoods;
        // Goods that fail a test are skipped one by one and the rest still come back. Once all
        // boxes are full, the remaining ones are left out.
        if (!goods || kept.count < 1 || (single && kept.count != 1) || listed == boxes) continue;
        // The kind decides the price range and the place in the market, so it has to agree with
        // the pet that a buyer would get.
        if (kept.what.dataType == kPetGoods &&
            (kept.pet.templateId != static_cast<uint32_t>(kept.what.kind) || !IsValuable(kept.pet)))
            continue;
        if (kept.what.dataType == kRuneGoods && kept.rune.runeId != kept.what.kind) continue;
        const auto [lowest, highest] = PriceRange(*goods);
        if (kept.price < lowest || kept.price > highest) continue;
        const double secondsLeft = std::clamp(kept.secondsLeft, 0.0, static_cast<double>(kValidSeconds));
        // The moment of listing is worked out backwards so that the same time remains. With 3600
        // seconds left it lies 82800 seconds ago, and 3600 - 86400 is just that.
        market.listings.push_back({.id = ++market.lastId,
                                   .seller = seller.id,
                                   .sellerName = seller.name,
                                   .sellerLevel = seller.level,
                                   .sellerFaction = seller.faction,
                                   .what = kept.what,
                                   .pet = kept.pet,
                                   .rune = kept.rune,
                                   .count = kept.count,
                                   .price = kept.price,
                                   .listedAt = Time::PreciseReal() + secondsLeft - kValidSeconds,
                                   .favourites = {kept.favourites.begin(), kept.favourites.end()}});
        // Counts only what was really listed, so a skipped entry takes up no box.
        ++listed;
    }
    for (const std::string& kept : stall.deals) {
        const std::optional<Bytes> bytes = Digest::FromBase64(kept);
        Kprotocol::Transaction deal;
        // A deal that cannot be decoded or parsed is left out by itself.
        if (bytes && deal.ParseFromArray(bytes->data(), static_cast<int>(bytes->size())))
            market.deals[seller.id].push_back(std::move(deal));
    }
}

const Feature kMarket("Market", [](Sandbox& sandbox) {
    // The merchants put up ten listings and take ids 1 to 10, so the first goods of a player get
    // 11.
    ListMerchantsGoods(MarketOf(sandbox));
    // After the merchants' goods, so that the kept goods take ids after theirs.
    sandbox.roles.Keep("market", {[&sandbox](Role& role) { return nlohmann::json(StallOf(MarketOf(sandbox), role)); },
                                  [&sandbox](Role& role, const nlohmann::json& kept) {
                                      TakeBack(MarketOf(sandbox), role, kept.get<Stall>());
                                  }});
    sandbox.game.When(GameServer::Moment::LoginEnded, [&sandbox](Session& session) {
        Market& market = MarketOf(sandbox);
        // extract takes the entry out of the map as it reads it, so the sum is paid once. Without
        // an entry it gives an empty node, and nothing happens.
        if (const auto owed = market.owed.extract(session.role->id)) GiveMoney(session, kCurrency, owed.mapped());
    });
    sandbox.game.On(C2SProto::c2s_mall, [&sandbox](Session& session, ByteView bytes) {
        // Everything below uses the role without testing for it, so requests that come before a
        // role is chosen must stop here.
        if (!session.role) return;
        const auto record = Protocol::Read<MallProtoHeader>(bytes);
        // The message is shared between modules of the mall; those for another one are left alone.
        if (record.module_id == Underlying(MallProtoMallId::Exchange)) OnRequest(sandbox, session, record);
    });
});

}  // namespace
}  // namespace sandbox
