/*
 * Trades with the chamber: requests go out as protobuf messages through one helper, and replies
 * come back through HandleChamberProtocol, which chooses the handler by sub-id. A purchase and a
 * sale each have a flag that blocks a second request of the same sort until its reply arrives.
 * Prices are kept in mPrices by commodity id and are refreshed by page or by list, with an event
 * after each refresh. Logout and a change of server reset both the flags and the prices.
 */
#include "items/trade/ChamberManager.h"

#include "core/MessengerKeyDefine.h"
#include "items/ItemEvents.h"
#include "items/trade/MallProtoHeader.h"
#include "net/Messages.h"
#include "net/ProtoFactory.h"
#include "proto/kchamberproto.pb.h"

namespace Mall {

namespace {

using ChamberClient::BuyResponse;
using ChamberClient::SellResponse;

// The result tells whether the message went out, which the buy and sell requests store as their
// waiting flag.
bool Send(ChamberClientProtocol proto, const google::protobuf::Message& message) {
    return MallProtoHeader::Send(MallProtoMallId::Chamber, proto, message);
}

}  // namespace

// After either event an awaited reply may never come, and a flag left set would block every later
// purchase or sale.
ChamberManager::ChamberManager() {
    mSubscriptions.Add<>(MessengerKeyDefine::Key_Logout, {this, &ChamberManager::ForgetPendingRequests});
    mSubscriptions.Add<>(MessengerKeyDefine::Key_ExchangeServer, {this, &ChamberManager::ForgetPendingRequests});
}

// No flag guards this request, so several pages may be asked for in a row.
void ChamberManager::RequestPricePage(int32_t major, int32_t minor, int32_t pageIndex, int32_t commodityId,
                                      int32_t maxCount) {
    ChamberClient::PricePageRequest request;
    request.set_major(major);
    request.set_minor(minor);
    request.set_last_commodity_id(commodityId);
    request.set_page_index(pageIndex);
    request.set_max_count(maxCount);
    Send(ChamberClientProtocol::PricePage, request);
}

void ChamberManager::RequestBuyCommodity(int32_t commodityId, int32_t price, int32_t count) {
    // While a purchase is waiting, another call returns without sending or reporting anything.
    if (_buyCommodityProto) return;
    ChamberClient::BuyRequest request;
    request.set_commodity_id(commodityId);
    request.set_price(price);
    request.set_count(count);
    // Only a purchase that went out has a reply to wait for.
    _buyCommodityProto = Send(ChamberClientProtocol::BuyRequest, request);
}

void ChamberManager::RequestSellCommodity(int32_t commodityId, int32_t price, int32_t count) {
    // The sale has its own flag, so a sale and a purchase may wait at the same time. As with
    // buying, a failed send leaves the flag down and the next call can try again.
    if (_sellCommodityProto) return;
    ChamberClient::SellRequest request;
    request.set_commodity_id(commodityId);
    request.set_price(price);
    request.set_count(count);
    _sellCommodityProto = Send(ChamberClientProtocol::SellRequest, request);
}

void ChamberManager::RequestPriceList(int32_t commodtyId) { RequestPriceList(List<int32_t>{commodtyId}); }

// All ids travel in one request; the answer is merged into mPrices by HandlePriceListResponse.
void ChamberManager::RequestPriceList(const List<int32_t>& commodtyIdList) {
    ChamberClient::PriceListRequest request;
    for (const int32_t id : commodtyIdList) request.add_commodity_ids(id);
    Send(ChamberClientProtocol::PriceList, request);
}

void ChamberManager::HandleChamberProtocol(ByteView body) {
    using Handler = void (ChamberManager::*)(ByteView);
    // A new reply needs a row here as well as its handler, since ids not in the table are dropped
    // silently.
    static constexpr std::pair<ChamberClientProtocol, Handler> kHandlers[] = {
        {ChamberClientProtocol::PricePage, &ChamberManager::HandlePricePage},
        {ChamberClientProtocol::BuyResponse, &ChamberManager::HandleBuyResponse},
        {ChamberClientProtocol::SellResponse, &ChamberManager::HandleSellResponse},
        {ChamberClientProtocol::PriceList, &ChamberManager::HandlePriceListResponse},
    };
    const auto proto = TakeSubId<ChamberClientProtocol>(body);
    for (const auto& [id, handler] : kHandlers)
        if (id == proto) return (this->*handler)(body);
}

void ChamberManager::HandlePricePage(ByteView body) {
    const auto page = ProtoFactory::Read<ChamberClient::PricePageResponse>(body);
    // A page replaces all the prices held, while a price list adds to them. With commodities 1 and
    // 2 held, a page with just 3 leaves 3, but a list with just 3 leaves 1, 2 and 3.
    mPrices.Clear();
    for (const auto& commodity : page->commodities())
        mPrices.Set(commodity.commodity_id(), {commodity.commodity_id(), commodity.price(), commodity.daily_limit()});
    Messenger<>::Broadcast(MessengerKeyDefine::Key_ChamberPriceChange);
}

void ChamberManager::HandleBuyResponse(ByteView body) {
    // Cleared first, so that a reply that does not parse still ends the wait.
    _buyCommodityProto = false;
    const auto response = ProtoFactory::Read<BuyResponse>(body);
    switch (response->buy_result()) {
        case BuyResponse::Succeed: OnBuyCommoditySucceed(*response); break;
        case BuyResponse::PriceTimeout:
        // A timed-out or invalid price is answered by asking for the current one. The purchase
        // isn't repeated here.
        case BuyResponse::PriceInvalid: RequestPriceList(response->commodity_id()); break;
        // This reply carries the new price itself along with the price and count the client sent,
        // so no price request is needed.
        case BuyResponse::PriceChanged:
            OnCommodityPriceChange(response->commodity_id(), response->price(), response->client_price(),
                                   static_cast<int32_t>(ChamberClientProtocol::BuyResponse), response->client_count());
            break;
        default: break;
    }
    // Sent for every result, failures included, so listeners have to check the second value. After
    // a timed-out or invalid price it doesn't mean that the new price has arrived;
    // Key_ChamberPriceChange tells that.
    Messenger<int32_t, int32_t>::Broadcast(MessengerKeyDefine::Key_ChamberBuyResult, response->commodity_id(),
                                           response->buy_result());
}

// Mirrors HandleBuyResponse, with the sale's own flag, result codes and event.
void ChamberManager::HandleSellResponse(ByteView body) {
    // Has to come before the parsing, for the same reason as in HandleBuyResponse.
    _sellCommodityProto = false;
    const auto response = ProtoFactory::Read<SellResponse>(body);
    switch (response->sell_result()) {
        case SellResponse::Succeed: OnSellCommodityOk(*response); break;
        case SellResponse::PriceTimeout:
        case SellResponse::PriceInvalid: RequestPriceList(response->commodity_id()); break;
        case SellResponse::PriceChanged:
            // The protocol id passed along marks the price change as coming from a sale; the
            // purchase passes its own.
            OnCommodityPriceChange(response->commodity_id(), response->price(), response->client_price(),
                                   static_cast<int32_t>(ChamberClientProtocol::SellResponse), response->client_count());
            break;
        default: break;
    }
    Messenger<int32_t, int32_t>::Broadcast(MessengerKeyDefine::Key_ChamberSellResult, response->commodity_id(),
                                           response->sell_result());
}

void ChamberManager::HandlePriceListResponse(ByteView body) {
    const auto list = ProtoFactory::Read<ChamberClient::PriceListResponse>(body);
    // Overwrites the listed commodities and keeps the rest, so a refresh of one price after a
    // failed trade doesn't empty the page on show.
    for (const auto& info : list->price_list())
        mPrices.Set(info.commodity_id(), {info.commodity_id(), info.price(), info.daily_limit()});
    Messenger<>::Broadcast(MessengerKeyDefine::Key_ChamberPriceChange);
}

// Drops the prices too, and broadcasts no price change for it.
void ChamberManager::ForgetPendingRequests() {
    _buyCommodityProto = _sellCommodityProto = false;
    mPrices.Clear();
}

}  // namespace Mall
