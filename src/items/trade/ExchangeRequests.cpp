/*
 * Each exchange action of the player becomes a protobuf request, sent under the mall id Exchange
 * with the protocol value that names the action. Methods with parameters fill a message and pass
 * it to Send, while those without go through SendBare. The three list queries share one outer
 * request and one protocol value, and differ in the filter serialized into its data field. Nothing
 * here waits for an answer or remembers what was asked.
 */
#include "items/trade/ExchangeManager.h"
#include "items/trade/MallProtoHeader.h"
#include "net/Messages.h"
#include "proto/kexchangeproto.pb.h"

namespace {

using enum ExchangeClientProtocol;

/// The record cannot carry an empty message, yet a request with every field at zero (the first page of favourites in
/// status `Public`) must reach the server: its field 1 is written all the same.
void Send(ExchangeClientProtocol proto, const ProtoMessage& request) {
    // Each request with a message leaves through this line, so the guarantee of a non-empty body
    // holds for them all.
    MallProtoHeader::Send(MallProtoMallId::Exchange, proto, SerializeNonEmpty(request));
}

/// The requests without a message carry one zero byte.
void SendBare(ExchangeClientProtocol proto) { MallProtoHeader::Send(MallProtoMallId::Exchange, proto, Bytes{0}); }

// Adding and removing send the same message, so proto alone tells the server which is meant.
void SendFavorite(ExchangeClientProtocol proto, int32_t commodityId) {
    ExchangeClient::AddOrRemoveFavoriteCommodityRequest request;
    request.set_commodity_id(commodityId);
    Send(proto, request);
}

// Fills what the item, pet and rune queries have in common. The data field is left to the caller,
// which must put there the filter message that belongs to the given option, since the option is
// what tells the filters apart.
ExchangeClient::QueryCommoditiesRequest ListQuery(int32_t category, int32_t subCategory, int32_t status,
                                                  int32_t sortOption, int32_t page, uint64_t commodityType,
                                                  ExchangeQueryFilter option) {
    ExchangeClient::QueryCommoditiesRequest request;
    request.set_commodity_category(category);
    request.set_commodity_subcategory(subCategory);
    request.set_commodity_status(status);
    request.set_commodity_type(commodityType);
    request.set_option(static_cast<int32_t>(option));
    request.set_sort(sortOption);
    request.set_page(page);
    return request;
}

}  // namespace

// The id field serves for an item index as well as for a pet id, and dataType travels beside it,
// so the two must describe the same thing.
void ExchangeManager::RequestPublishCommodity(uint32_t itemIndexOrPetId, int32_t dataType, int32_t pricePerUnit,
                                              int32_t num) {
    ExchangeClient::PublishCommodityRequest request;
    request.set_id(itemIndexOrPetId);
    request.set_type(dataType);
    request.set_price_per_unit(pricePerUnit);
    request.set_num(num);
    Send(PublishCommodity, request);
}

void ExchangeManager::RequestRevokeCommodity(int32_t commodityId) {
    ExchangeClient::RevokeCommodityRequest request;
    request.set_commodity_id(commodityId);
    Send(RevokeCommodity, request);
}

// Only the id and the number go out; the price is not part of the request.
void ExchangeManager::RequestBuyCommodity(int32_t commodityId, int32_t num) {
    ExchangeClient::BuyCommodityRequest request;
    request.set_commodity_id(commodityId);
    request.set_commodity_num(num);
    Send(BuyCommodity, request);
}

void ExchangeManager::RequestAddFavoriteCommodity(int32_t commodityId) {
    SendFavorite(AddFavoriteCommodity, commodityId);
}

void ExchangeManager::RequestRemoveFavoriteCommodity(int32_t commodityId) {
    SendFavorite(RemoveFavoriteCommodity, commodityId);
}

void ExchangeManager::RequestQueryCommodity(int32_t commodityId) {
    ExchangeClient::QueryCommodityRequest request;
    request.set_commodity_id(commodityId);
    Send(QueryCommodity, request);
}

// The arguments part in two: those up to commodityType go into the outer request, the rest into
// the item filter.
void ExchangeManager::RequestQueryItemCommodities(int32_t category, int32_t subCategory, int32_t status,
                                                  int32_t sortOption, int32_t page, uint64_t commodityType,
                                                  int32_t detailType, int32_t quality, int32_t attrNum, int32_t level,
                                                  int32_t enhanceLevel, QueryOption queryOption) {
    ExchangeClient::QueryCommodityOptionsItem filter;
    filter.set_detail_type(detailType);
    filter.set_quality(quality);
    filter.set_param_num(attrNum);
    filter.set_level(level);
    filter.set_enhance_level(enhanceLevel);
    filter.set_option(static_cast<int32_t>(queryOption));
    auto request = ListQuery(category, subCategory, status, sortOption, page, commodityType, ExchangeQueryFilter::Item);
    // The filter travels as serialized bytes inside the outer message, so it must be complete
    // before this line; later changes to it would not be sent.
    request.set_data(filter.SerializeAsString());
    Send(QueryCommodities, request);
}

// Pets have a filter message of their own. Its level is a different field from the item filter's,
// though both queries leave under QueryCommodities.
void ExchangeManager::RequestQueryPetCommodities(int32_t category, int32_t subCategory, int32_t status,
                                                 int32_t sortOption, int32_t page, int32_t templateId, int32_t series,
                                                 int32_t skillNum, int32_t level) {
    ExchangeClient::QueryCommodityOptionsPet filter;
    filter.set_template_id(templateId);
    filter.set_series(series);
    filter.set_skill_num(skillNum);
    filter.set_level(level);
    // The server reads the template as a kind code too, widened with its sign.
    const auto kind = static_cast<uint64_t>(static_cast<int64_t>(templateId));
    // The template goes out twice, in the filter and here as the commodity type. 42 stays 42,
    // while -1 becomes 18446744073709551615, all 64 bits set.
    auto request = ListQuery(category, subCategory, status, sortOption, page, kind, ExchangeQueryFilter::Pet);
    request.set_data(filter.SerializeAsString());
    Send(QueryCommodities, request);
}

void ExchangeManager::RequestQueryWineCommodities(int32_t category, int32_t subCategory, int32_t status,
                                                  int32_t sortOption, int32_t page, uint64_t commodityType) {
    // The wing-rune filter has nothing set, so its data field stays away.
    auto request =
        ListQuery(category, subCategory, status, sortOption, page, commodityType, ExchangeQueryFilter::WingRune);
    // The option still marks this as a rune query, and only the shared fields narrow it.
    request.set_data(ExchangeClient::QueryCommodityOptionsWineRune().SerializeAsString());
    Send(QueryCommodities, request);
}

// Unlike the favourites below, the player's own commodities are asked for without a page or a
// status.
void ExchangeManager::RequestQuerySelfCommodities() { SendBare(QuerySelfCommodities); }

void ExchangeManager::RequestQuerySelfFavoriteCommodities(int32_t page, int32_t status) {
    ExchangeClient::QuerySelfFavoriteCommoditiesRequest request;
    request.set_page(page);
    request.set_commodity_status(status);
    Send(QuerySelfFavoriteCommodities, request);
}

void ExchangeManager::RequestQuerySelfTransactions() { SendBare(QuerySelfTransactions); }

// Takes the same pair of id and type as RequestPublishCommodity, but sends no price or number,
// since it only asks for information.
void ExchangeManager::RequestQueryPublishCommodityInfo(uint32_t itemIndexOrPetId, int32_t dataType) {
    ExchangeClient::QueryPublishCommodityInfoRequest request;
    request.set_id(itemIndexOrPetId);
    request.set_type(dataType);
    Send(QueryPublishCommodityInfo, request);
}

void ExchangeManager::RequestOpenOneBox() { SendBare(OpenOneBox); }
