// The half of the market manager that talks to the server: the requests of the market windows, the reuse of a fresh
// listing, the replies and the events that tell the windows.

#include "base/Numbers.h"
#include "base/reflect/Enums.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "engine/scene/Time.h"
#include "items/Item.h"
#include "items/ItemEvents.h"
#include "items/UIHelperItems.h"
#include "items/trade/ExchangeManager.h"
#include "items/trade/ExchangeMgr.h"
#include "net/Messages.h"
#include "proto/kexchangeproto.pb.h"
#include "proto/kprotocol.pb.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"

namespace {

/// A listing younger than this is shown again rather than asked for.
constexpr float kQueryReuseSeconds = 5;
/// The highest market view that travels as itself; any category above it is one of the catalogue's own.
constexpr int32_t kLastFixedView = static_cast<int32_t>(eExchangeBuyType::WingRune);

ExchangeManager& Protocol() { return ExchangeManager::Instance(); }

/// Held by its offer alone, and so are the gems in its sockets, which go back with it: a returned gem that a cell
/// still shows would read as gone.
bool HeldByItsOfferAlone(const Item& goods) {
    // The item is taken by const reference, so the count of 1 is the offer's own `PropItem`. Empty
    // sockets pass the test. One gem with a count of 2 keeps the whole item out of the pool.
    return goods.ReferenceCount() == 1 && std::ranges::all_of(goods.gemData, [](const EquipGemData& socket) {
               return !socket.mGem || socket.mGem->ReferenceCount() == 1;
           });
}

/// Gives the offers of a listing that another has replaced, and their items, back to their pools, where the next pages
/// are made. Only what nothing else holds: a window or a script may still be showing the listing, one of its offers
/// or a gem.
void ReturnGoods(const Ref<ExchangeQueryCommoditiesData>& replaced) {
    // The count is compared with 1 because the caller's local `replaced` is itself one reference.
    // This works only after the member has been exchanged for the new listing; while the member
    // still pointed here the count would be at least 2 and nothing would go back.
    if (!replaced || replaced->ReferenceCount() > 1 || !replaced->mCommodities) return;
    for (const Ref<CommodityItem>& offer : *replaced->mCommodities) {
        // The list holds one reference to each offer, so a higher count means that something
        // outside the listing still uses it. Such an offer is left alone, together with its item.
        if (offer->ReferenceCount() > 1) continue;
        // A reference to the offer's field, not a copy. A copied `Ref` would raise the count to 2,
        // and `HeldByItsOfferAlone` would then refuse every item.
        Ref<Item>& goods = offer->PropItem;
        if (goods && HeldByItsOfferAlone(*goods)) Item::ReturnItem(std::move(goods));
        // The offer goes back even when its item did not, for instance because a window still
        // holds the item. The item is dealt with first, since it is reached through the offer.
        CommodityItem::ReturnOffer(offer);
    }
}

// An error without a text of its own gives nullopt. `HandleError` then shows no tip but still logs
// the error and reports the failure, so a new code needs a case here only if the player should
// read about it.
std::optional<std::string_view> TipOf(ExError error) {
    switch (error) {
        case ExError::InvalidCommodity:
        case ExError::CommodityUnavailable: return "GoodNotExsit";
        case ExError::InvaildWing: return "IBShop_Error_Msg12";
        case ExError::NoEnoughBagSpace: return "IBShop_Error_Msg4";
        case ExError::CommodityLocked:
        case ExError::CommodityLockedByOtherPlayer: return "LockByOtherPlayer";
        case ExError::CommodityWithLowerPrice: return "IBShop_Error_Msg20";
        case ExError::CannotBuySelfCommodity: return "CannotBuyMyGood";
        default: return std::nullopt;
    }
}

void Tip(std::string_view key) { UIManager::PushScreenTip(StringsMgr::Get(key)); }

template <class Filter>
std::shared_ptr<Filter> ParseFilter(const std::string& data) {
    // Starts from a new message, so a field missing from the data keeps its default. The filter
    // comparisons below rely on this when they test a condition that was never set.
    auto filter = std::make_shared<Filter>();
    MergeMessage(*filter, AsBytes(data));
    return filter;
}

// The bare zeros mirror what `C2SQueryItemCommodities` sends as constants: no attribute count, no
// enhance level and no query option. If that request ever sends one of these as a real condition,
// it must be compared here too, or a listing with another filter would be reused.
bool SameItemFilter(const ExchangeClient::QueryCommodityOptionsItem& echo, int32_t part, int32_t quality,
                    int32_t level) {
    return echo.detail_type() == part && echo.quality() == quality && echo.param_num() == 0 && echo.level() == level &&
           echo.enhance_level() == 0 && echo.option() == 0;
}

// Compares the four conditions that `C2SQueryPetCommodities` works out. A condition added to that
// request has to be added here as well, or listings that differ only in it would count as the
// same.
bool SamePetFilter(const ExchangeClient::QueryCommodityOptionsPet& echo, int32_t templateId, int32_t series,
                   int32_t skillNum, int32_t level) {
    return echo.template_id() == templateId && echo.series() == series && echo.skill_num() == skillNum &&
           echo.level() == level;
}

}  // namespace

// Requests

void ExchangeMgr::C2SPublishCommodity(uint32_t id, eCommodityType type, int32_t unitPrice, int32_t num) {
    mCurPublichCommodityType = type;
    Protocol().RequestPublishCommodity(id, static_cast<int32_t>(type), unitPrice, num);
}

// The kind is not part of the request, which names the offer by its id alone; it is only noted
// here. Publishing, revoking and buying share the one field, so the latest of them overwrites what
// an earlier one left.
void ExchangeMgr::C2SRevokeCommodity(int32_t commodityId, eCommodityType type) {
    mCurPublichCommodityType = type;
    Protocol().RequestRevokeCommodity(commodityId);
}

void ExchangeMgr::C2SBuyCommodity(int32_t commodityId, int32_t num, eCommodityType type) {
    mCurPublichCommodityType = type;
    Protocol().RequestBuyCommodity(commodityId, num);
}

// The flag picks the request but is not changed here. It changes when
// `S2CFavoriteCommodityOperation` gets a successful reply, so a refused operation leaves the offer
// as it was.
void ExchangeMgr::C2SFavoriteCommodityOperation(const Ref<CommodityItem>& item) {
    if (!item) return;
    if (item->IsFavorite)
        Protocol().RequestRemoveFavoriteCommodity(item->CommodityId);
    else
        Protocol().RequestAddFavoriteCommodity(item->CommodityId);
}

void ExchangeMgr::C2SQueryCommodity(int32_t commodityId) { Protocol().RequestQueryCommodity(commodityId); }

void ExchangeMgr::C2SQuerySelfCommodities() { Protocol().RequestQuerySelfCommodities(); }

void ExchangeMgr::C2SQuerySelfTransactions() { Protocol().RequestQuerySelfTransactions(); }

void ExchangeMgr::C2SQueryPublishCommodityInfo(uint32_t id, eCommodityType type) {
    Protocol().RequestQueryPublishCommodityInfo(id, static_cast<int32_t>(type));
}

void ExchangeMgr::C2SOpenOneBox() { Protocol().RequestOpenOneBox(); }

// The age must be strictly below the limit: a listing asked for at 100 s is reused at 104.9 s and
// no longer at 105 s. The test for a listing also protects the callers, which go on to
// `IsSameQuery`, where the pointer is dereferenced unchecked; keep this call first in their
// conditions.
bool ExchangeMgr::IsFresh() const {
    return Time::Real() - mLastQueryCommoditiesTime < kQueryReuseSeconds && mCurQueryCommoditiesData;
}

// The sub-category is normalised just as in the requests, since the listing holds the one the
// server echoed. For pets it is always 1, so a query with id 7 still matches a listing whose
// `mSubId` is 1. The filter conditions are not compared here; the item and pet queries check them
// separately.
bool ExchangeMgr::IsSameQuery(eExchangeBuyType curType, int32_t curId, int32_t status, uint64_t commodityType,
                              int32_t page, int32_t sort) const {
    const ExchangeQueryCommoditiesData& listing = *mCurQueryCommoditiesData;
    return listing.mMainType == curType && listing.mSubId == GetBuySubTypeId(curType, curId) &&
           static_cast<int32_t>(listing.mCommodityStatus) == status && listing.mCommodityType == commodityType &&
           listing.mCurPage == page && static_cast<int32_t>(listing.mSort) == sort;
}

// Sends the same event with the same argument as `S2CQueryCommodities`, so a window need not know
// whether its query went to the server. There must be a listing, which the callers have
// established through `IsFresh`.
void ExchangeMgr::AnnounceListingAgain() {
    Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_ExchangeQueryCommodities,
                                  static_cast<int32_t>(mCurQueryCommoditiesData->mCommodityStatus));
}

void ExchangeMgr::C2SQueryItemCommodities(eExchangeBuyType mainType, int32_t id, eCommodityStatus status,
                                          int32_t sortOption, int32_t page, uint64_t commodityType, int32_t curLevel,
                                          int32_t curPart, bool force) {
    int32_t quality = 0, part = 0, level = 0;
    // The extra conditions count only when equipment is browsed without a particular kind of
    // goods. In all other cases they stay 0, both in the request and in the comparison with the
    // echo, so `curLevel` and `curPart` have no effect there. For equipment, `id` also serves as
    // the special-search type.
    if (mainType == eExchangeBuyType::Equipment && commodityType == 0) {
        quality = GetDefaultConditionValue(static_cast<eSpecialSearchType>(id), eSpecialSearchConditionType::Quality);
        part = curPart;
        level = curLevel;
    }
    const auto statusNumber = static_cast<int32_t>(status);
    if (!force && IsFresh() && IsSameQuery(mainType, id, statusNumber, commodityType, page, sortOption) &&
        mCurQueryCommoditiesData->mQueryItemData &&
        SameItemFilter(*mCurQueryCommoditiesData->mQueryItemData, part, quality, level))
        return AnnounceListingAgain();
    // The age of a listing runs from the moment it is asked for, not from the arrival of the
    // reply, so a slow reply has less time left in which it can be reused.
    mLastQueryCommoditiesTime = Time::Real();
    // The windows count pages from 1 and the server from 0. Page 1 goes out as 0, and
    // `S2CQueryCommodities` adds the 1 back, so that `mCurPage` can be compared with the page of a
    // later query.
    Protocol().RequestQueryItemCommodities(GetBuyMainTypeId(mainType, id), GetBuySubTypeId(mainType, id), statusNumber,
                                           sortOption, page - 1, commodityType, part, quality, 0, level, 0,
                                           QueryOption::None);
}

void ExchangeMgr::C2SQueryPetCommodities(eExchangeBuyType mainType, int32_t id, eCommodityStatus status,
                                         int32_t sortOption, int32_t page, uint64_t commodityType, bool force) {
    using enum eSpecialSearchConditionType;
    // For pets the commodity type is the template id itself, held in the low 32 bits. A non-zero
    // type therefore searches for that one template, with series, skill number and level left at
    // 0.
    int32_t templateId = static_cast<int32_t>(static_cast<uint32_t>(commodityType));
    int32_t series = 0, skillNum = 0, level = 0;
    // Without a particular pet, the special-search conditions supply all four values, including
    // the template. They are worked out before the reuse test, so changing a condition makes the
    // fresh listing count as a different query.
    if (commodityType == 0) {
        templateId = GetDefaultConditionValue(eSpecialSearchType::Pet, PetName);
        series = GetDefaultConditionValue(eSpecialSearchType::Pet, PetSeries);
        skillNum = GetDefaultConditionValue(eSpecialSearchType::Pet, PetSkillNum);
        level = GetDefaultConditionValue(eSpecialSearchType::Pet, PetLvl);
    }
    const auto statusNumber = static_cast<int32_t>(status);
    if (!force && IsFresh() && IsSameQuery(mainType, id, statusNumber, commodityType, page, sortOption) &&
        mCurQueryCommoditiesData->mQueryPetData &&
        SamePetFilter(*mCurQueryCommoditiesData->mQueryPetData, templateId, series, skillNum, level))
        return AnnounceListingAgain();
    mLastQueryCommoditiesTime = Time::Real();
    Protocol().RequestQueryPetCommodities(GetBuyMainTypeId(mainType, id), GetBuySubTypeId(mainType, id), statusNumber,
                                          sortOption, page - 1, templateId, series, skillNum, level);
}

void ExchangeMgr::C2SQueryWingRuneCommodities(eExchangeBuyType mainType, int32_t id, eCommodityStatus status,
                                              int32_t sortOption, int32_t page, uint64_t commodityType, bool force) {
    const auto statusNumber = static_cast<int32_t>(status);
    // No filter is compared, because this request carries no condition beyond the commodity type,
    // which `IsSameQuery` already checks.
    if (!force && IsFresh() && IsSameQuery(mainType, id, statusNumber, commodityType, page, sortOption))
        return AnnounceListingAgain();
    mLastQueryCommoditiesTime = Time::Real();
    Protocol().RequestQueryWineCommodities(GetBuyMainTypeId(mainType, id), GetBuySubTypeId(mainType, id), statusNumber,
                                           sortOption, page - 1, commodityType);
}

void ExchangeMgr::C2SQuerySelfFavoriteCommodities(int32_t page, int32_t status, bool force) {
    // The zeros stand for sub-category, commodity type and sort order, which
    // `S2CQuerySelfFavoriteCommodities` never fills in; they are compared with the initial values
    // of those fields. The favourites have an event of their own, so `AnnounceListingAgain` would
    // tell the wrong listeners.
    if (!force && IsFresh() && IsSameQuery(eExchangeBuyType::Attention, 0, status, 0, page, 0)) {
        Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_ExchangeQuerySelfFavorite,
                                      static_cast<int32_t>(mCurQueryCommoditiesData->mCommodityStatus));
        return;
    }
    mLastQueryCommoditiesTime = Time::Real();
    Protocol().RequestQuerySelfFavoriteCommodities(page - 1, status);
}

void ExchangeMgr::RefreshCommodityList() {
    if (!mCurQueryCommoditiesData) return;
    // Copied: the query may be answered from the listing, or the listing replaced, while it runs.
    const Ref<ExchangeQueryCommoditiesData> listing = mCurQueryCommoditiesData;
    const int32_t sort = static_cast<int32_t>(listing->mSort);
    // Tested before the filters, because a listing of favourites carries none and could not be
    // recognised by them.
    if (listing->mMainType == eExchangeBuyType::Attention)
        return C2SQuerySelfFavoriteCommodities(listing->mCurPage, static_cast<int32_t>(listing->mCommodityStatus),
                                               true);
    // The echoed filter, not the main type, tells which query to repeat: categories of the
    // catalogue's own all share the type `Custom`, whatever goods they hold.
    if (listing->mQueryWineRuneData)
        return C2SQueryWingRuneCommodities(listing->mMainType, listing->mSubId, listing->mCommodityStatus, sort,
                                           listing->mCurPage, listing->mCommodityType, true);
    if (!listing->mQueryItemData)
        return C2SQueryPetCommodities(listing->mMainType, listing->mSubId, listing->mCommodityStatus, sort,
                                      listing->mCurPage, listing->mCommodityType, true);
    C2SQueryItemCommodities(listing->mMainType, listing->mSubId, listing->mCommodityStatus, sort, listing->mCurPage,
                            listing->mCommodityType, listing->mQueryItemData->level(),
                            listing->mQueryItemData->detail_type(), false);
}

// True means failure, also for an error that has no tip, so callers can use the result directly as
// their failure flag. Only the two codes for an offer that has gone lead to a refresh, since other
// errors do not show the listing to be out of date.
bool ExchangeMgr::HandleError(ExError error, bool handle) {
    if (error == ExError::Ok) return false;
    if (const auto tip = TipOf(error)) Tip(*tip);
    if (handle && (error == ExError::InvalidCommodity || error == ExError::CommodityUnavailable))
        RefreshCommodityList();
    Log::Warning("exchange error {0}", EnumName(error));
    return true;
}

bool ExchangeMgr::HandleError(int32_t result, bool handle) { return HandleError(static_cast<ExError>(result), handle); }

// Replies

List<Ref<CommodityItem>> ExchangeMgr::ListingOffers(
    const google::protobuf::RepeatedPtrField<Kprotocol::Commodity>& wire) {
    // The result can be shorter than what the server sent: ten offers, one of them without goods,
    // give nine. The page numbers come from the reply and are not affected.
    List<Ref<CommodityItem>> offers;
    if (!wire.empty()) offers.Reserve(wire.size());
    for (const Kprotocol::Commodity& commodity : wire) {
        Ref<CommodityItem> offer = CommodityItem::CreateCommodityItem(commodity);
        // A page shows goods; an offer whose goods cannot be shown is left out of it.
        if (!offer->HasGoods()) {
            Log::Warning("exchange commodity {0} of kind {1} has no goods to show", commodity.id(),
                         commodity.data_type());
            continue;
        }
        offers.Add(std::move(offer));
    }
    return offers;
}

void ExchangeMgr::S2CPublishCommodity(const Kprotocol::PublishCommodityResponse& reply) {
    // When the error has a text of its own the player gets two tips, first the reason from
    // `HandleError` and then the general one. The event is raised on success only.
    if (HandleError(reply.result())) return Tip("PublishGoodFailed");
    Messenger<>::Broadcast(MessengerKeyDefine::Key_ExchangePublishCommodity);
}

void ExchangeMgr::S2CRevokeCommodity(const Kprotocol::RevokeCommodityResponse& reply) {
    const bool failed = HandleError(reply.result());
    Messenger<bool>::Broadcast(MessengerKeyDefine::Key_ExchangeRevokeCommodity, !failed);
    // The server no longer knows an offer that the own stall may still show, so the stall is asked
    // for again. This comes on top of the refresh of the market listing that `HandleError` does
    // for the same code.
    if (static_cast<ExError>(reply.result()) == ExError::InvalidCommodity) C2SQuerySelfCommodities();
}

void ExchangeMgr::S2CBuyCommodity(const Kprotocol::BuyCommodityResponse& reply) {
    const bool failed = HandleError(reply.result());
    // So that the next listing query reaches the server, which has changed; also in the first seconds of the clock.
    if (!failed) mLastQueryCommoditiesTime = -kQueryReuseSeconds;
    // Replaced on failure too, so an offer from an earlier purchase never lingers. It is set
    // before the event, whose listeners can then read it through `CurLowestPriceCommodityItem`.
    mLowestPriceCommodityItem = reply.has_lowest_price_commodity()
                                    ? CommodityItem::CreateCommodityItem(reply.lowest_price_commodity())
                                    : nullptr;
    Messenger<int32_t, bool>::Broadcast(MessengerKeyDefine::Key_ExchangeBuyCommodity, reply.lowest_price_commodity_id(),
                                        !failed);
}

void ExchangeMgr::S2CFavoriteCommodityOperation(int32_t result, int32_t commodityId, bool add) {
    // Only an offer in the current listing is updated. If the listing has changed since the
    // request and no longer holds the offer, nothing is altered and no event is raised.
    if (HandleError(result) || !mCurQueryCommoditiesData) return;
    if (!mCurQueryCommoditiesData->mCommodities) return;
    const List<Ref<CommodityItem>>& offers = *mCurQueryCommoditiesData->mCommodities;
    const int32_t found =
        offers.FindIndex([commodityId](const Ref<CommodityItem>& offer) { return offer->CommodityId == commodityId; });
    if (found < 0) return;
    // Changes the offer inside the listing itself, so a later query answered from that listing
    // shows the new state as well.
    offers[found]->ChangeSelfFavorite(add);
    Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_ExchangeFavoriteOperation, commodityId);
}

void ExchangeMgr::S2CQueryCommodity(const Kprotocol::QueryCommodityResponse& reply) {
    const bool failed = HandleError(reply.result());
    // The single offer is wrapped as a listing of one page, so windows read it the way they read
    // any other. A failure still replaces the listing, with an empty page marked `Valid`, and
    // still raises the event.
    Ref<ExchangeQueryCommoditiesData> listing = New<ExchangeQueryCommoditiesData>();
    listing->mMainType = eExchangeBuyType::Attention;
    listing->mCurPage = 1;
    listing->mCurMaxPage = 1;
    listing->mCommodityStatus = eCommodityStatus::Valid;
    listing->mCommodities.emplace();
    if (!failed) {
        const Ref<CommodityItem> offer = CommodityItem::CreateCommodityItem(reply.commodity());
        // The status is taken even if the offer has no goods to show, so the listeners learn it
        // although the page stays empty.
        listing->mCommodityStatus = offer->CommodityStatus;
        if (offer->HasGoods())
            listing->mCommodities->Add(offer);
        else
            Log::Warning("exchange commodity {0} has no goods to show", reply.commodity().id());
    }
    // The order matters. The new listing is in place before the event, so listeners read the new
    // one; the old goods go back only after it, once windows have had the chance to let go of
    // them. Returned earlier, whatever a window still held would be passed over.
    const Ref<ExchangeQueryCommoditiesData> replaced = std::exchange(mCurQueryCommoditiesData, listing);
    Messenger<eCommodityStatus>::Broadcast(MessengerKeyDefine::Key_ExchangeQueryCommodity, listing->mCommodityStatus);
    ReturnGoods(replaced);
}

void ExchangeMgr::S2CQueryCommodities(const Kprotocol::QueryCommoditiesResponse& reply) {
    // Not handled: refreshing would ask for this very listing again, and get the same answer.
    HandleError(reply.result(), false);
    Ref<ExchangeQueryCommoditiesData> listing = New<ExchangeQueryCommoditiesData>();
    listing->mCurPage = reply.page() + 1;
    listing->mCurMaxPage = reply.max_page();
    listing->mSort = static_cast<SortOption>(reply.sort());
    listing->mCommodityStatus = static_cast<eCommodityStatus>(reply.commodity_status());
    listing->mSubId = reply.commodity_subcategory();
    // Categories of the catalogue's own are numbered above the fixed views and all become
    // `Custom`. A number up to and including that of `WingRune` is the view itself.
    listing->mMainType = reply.commodity_category() > kLastFixedView
                             ? eExchangeBuyType::Custom
                             : static_cast<eExchangeBuyType>(reply.commodity_category());
    listing->mCommodities = ListingOffers(reply.commodities());
    // The server echoes the filter of the query, and at most one of the three pointers is set.
    // They serve later as the test for an identical query and as the choice of query in
    // `RefreshCommodityList`.
    switch (static_cast<ExchangeQueryFilter>(reply.option())) {
        case ExchangeQueryFilter::Item:
            listing->mQueryItemData = ParseFilter<ExchangeClient::QueryCommodityOptionsItem>(reply.data());
            break;
        case ExchangeQueryFilter::Pet:
            listing->mQueryPetData = ParseFilter<ExchangeClient::QueryCommodityOptionsPet>(reply.data());
            break;
        case ExchangeQueryFilter::WingRune:
            listing->mQueryWineRuneData = ParseFilter<ExchangeClient::QueryCommodityOptionsWineRune>(reply.data());
            break;
        default: break;
    }
    if (listing->mQueryItemData || listing->mQueryPetData || listing->mQueryWineRuneData)
        listing->mCommodityType = reply.commodity_type();
    const Ref<ExchangeQueryCommoditiesData> replaced = std::exchange(mCurQueryCommoditiesData, listing);
    Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_ExchangeQueryCommodities,
                                  static_cast<int32_t>(listing->mCommodityStatus));
    ReturnGoods(replaced);
}

void ExchangeMgr::S2CQuerySelfCommodities(const Kprotocol::QuerySelfCommoditiesResponse& reply) {
    // A new stall object replaces the old one on each reply, so a holder of the earlier one keeps
    // it unchanged. `S2COpenOneBox`, in contrast, edits the current stall in place.
    Ref<ExchangeStallData> stall = New<ExchangeStallData>();
    stall->mCurStallCount = reply.cur_box_num();
    stall->mTotalStallCount = reply.max_box_num();
    stall->mOpenBoxMoneyType = static_cast<eCurrencyType>(reply.open_one_box_cost_type());
    stall->mOpenBoxMoney = reply.open_one_box_cost();
    // The own stall keeps an offer whose goods cannot be shown, so that it can still be revoked.
    for (const Kprotocol::Commodity& commodity : reply.commodities())
        stall->mCommodites.Add(CommodityItem::CreateCommodityItem(commodity));
    mCurStallData = stall;
    Messenger<>::Broadcast(MessengerKeyDefine::Key_ExchangeQuerySelfCommodities);
}

void ExchangeMgr::S2CQuerySelfFavoriteCommodities(const Kprotocol::QuerySelfFavoriteCommoditiesResponse& reply) {
    // The listing is built and announced even after an error, from whatever the reply contains, so
    // a waiting window still gets its event. Refreshing is turned off here because it would only
    // repeat this query.
    HandleError(reply.result(), false);
    Ref<ExchangeQueryCommoditiesData> listing = New<ExchangeQueryCommoditiesData>();
    listing->mCommodities = ListingOffers(reply.commodities());
    listing->mMainType = eExchangeBuyType::Attention;
    listing->mCurPage = reply.page() + 1;
    listing->mCurMaxPage = reply.max_page();
    listing->mCommodityStatus = static_cast<eCommodityStatus>(reply.commodity_status());
    const Ref<ExchangeQueryCommoditiesData> replaced = std::exchange(mCurQueryCommoditiesData, listing);
    Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_ExchangeQuerySelfFavorite,
                                  static_cast<int32_t>(listing->mCommodityStatus));
    ReturnGoods(replaced);
}

std::string ExchangeMgr::TransactionLine(const Kprotocol::Transaction& deal) {
    const auto status = static_cast<eTransactionStatus>(deal.status());
    // A deal under review has no line, and its goods need not be looked at.
    if (status != eTransactionStatus::Reject && status != eTransactionStatus::Finished) return {};
    const Ref<CommodityItem> offer = CommodityItem::CreateCommodityItem(deal.commodity());
    if (status == eTransactionStatus::Reject)
        return StringsMgr::Get("TransactionStatusReject", offer->ColorName(), offer->Count());
    // Wide, since a unit price times a stack can pass what 32 bits hold.
    const int64_t total = static_cast<int64_t>(offer->Currency) * offer->Count();
    const std::string currency = UIHelper::ParseCurrency2LabelName(int32_t{static_cast<uint8_t>(offer->eCurrencyType)});
    // The buyer reads the full total and the seller what is left after tax, with the tax beside
    // it. For 3 pieces at 200 with a tax of 30, the buyer's line says 600 and the seller's says
    // 570 and 30.
    if (deal.is_seller() < 1)
        return StringsMgr::Get("TransactionStatusCost", offer->ColorName(), offer->Count(), currency, total);
    return StringsMgr::Get("TransactionStatusFinish", offer->ColorName(), offer->Count(), currency, total - deal.tax(),
                           deal.tax());
}

void ExchangeMgr::S2CQuerySelfTransactions(const Kprotocol::QuerySelfTransactionsResponse& reply) {
    HandleError(reply.result());
    // The record is rebuilt from nothing on each reply, so lines never pile up across queries.
    // Deals without a line are skipped before joining, which keeps blank lines out, and the order
    // is that of the reply.
    std::string record;
    for (const Kprotocol::Transaction& deal : reply.transactions()) {
        const std::string line = TransactionLine(deal);
        if (line.empty()) continue;
        record = record.empty() ? line : Format("{0}\n{1}", record, line);
    }
    // An empty record stays unwrapped, because `CurSelfTransactions` promises an empty string when
    // there is nothing to show.
    mTransactionsRecord = record.empty() ? record : Format("[572508]{0}[-]", record);
    Messenger<>::Broadcast(MessengerKeyDefine::Key_ExchangeQuerySelfTransactions);
}

void ExchangeMgr::S2CQueryPublishCommodityInfo(const Kprotocol::QueryPublishCommodityInfoResponse& reply) {
    Ref<ExchangeSellData> terms = New<ExchangeSellData>();
    terms->mCommodity =
        CommodityItem::CreateCommodityItem(reply.id(), static_cast<eCommodityType>(reply.type()), reply.currency(),
                                           static_cast<eCurrencyType>(reply.currency_type()));
    // In single precision, as the server works the bounds out.
    const auto price = static_cast<float>(reply.currency());
    // The percentages are fractions of the price, so 0.5 means half. Rounding goes inwards to keep
    // both ends within the bounds: a price of 105 with -0.5 and 0.5 gives 52.5 and 157.5, hence 53
    // to 157.
    terms->mUnitPriceRange.nMin = CeilToInt((1.0f + reply.currency_lower_percent()) * price);
    terms->mUnitPriceRange.nMax = FloorToInt((1.0f + reply.currency_upper_percent()) * price);
    terms->mTax = reply.tax();
    terms->mFee = reply.publish_currency();
    terms->mFeeMoneyType = static_cast<eCurrencyType>(reply.publish_currency_type());
    terms->mValidTime = reply.valid_time();
    terms->mOtherSellCommodities = ListingOffers(reply.recommend_commodities());
    mCurSellData = terms;
    Messenger<>::Broadcast(MessengerKeyDefine::Key_ExchangeQueryPublishCommodityInfo);
}

void ExchangeMgr::S2COpenOneBox(const Kprotocol::OpenOneBoxResponse& reply) {
    // Without a stall there is nothing to update, and the count arrives in full with the next
    // answer to `C2SQuerySelfCommodities`. The event is the one for the whole stall, so its
    // windows need no separate handling for a newly opened box.
    if (HandleError(reply.result()) || !mCurStallData) return;
    mCurStallData->mCurStallCount = reply.cur_box_num();
    Messenger<>::Broadcast(MessengerKeyDefine::Key_ExchangeQuerySelfCommodities);
}

// The catalogue, the search history and the remembered search values are not touched here and
// outlast the role. Dropping the listing also rules out its reuse, whatever the clock says, since
// `IsFresh` requires one.
void ExchangeMgr::OnLogout() {
    // What the server said belongs to the role that has gone.
    mCurStallData = nullptr;
    mCurSellData = nullptr;
    mCurQueryCommoditiesData = nullptr;
    mLowestPriceCommodityItem = nullptr;
    mTransactionsRecord.clear();
    mLastQueryCommoditiesTime = 0;
}
