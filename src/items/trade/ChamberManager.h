#pragma once

#include "base/Bytes.h"
#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Marks.h"
#include "core/Messenger.h"
#include "core/Singleton.h"
#include "proto/TradeEnums.h"

namespace ChamberClient {
class BuyResponse;
class SellResponse;
}  // namespace ChamberClient

namespace Mall {

/// What the server last said of a commodity's price.
struct REFLECTED ChamberPrice {
    int32_t commodity_id = 0;
    int32_t price = 0;
    int32_t daily_limit = 0;
};

/// The chamber of commerce: buys from and sells to the server at the prices it sets. One purchase and one sale may
/// wait for their replies at a time.
class REFLECTED ChamberManager final : public Singleton<ChamberManager> {
public:
    ChamberManager();
    ~ChamberManager() override { mSubscriptions.RemoveAll(); }

    /// A purchase has been sent and its reply has not come.
    bool _buyCommodityProto = false;
    /// A sale has been sent and its reply has not come.
    bool _sellCommodityProto = false;

    void RequestPricePage(int32_t major, int32_t minor, int32_t pageIndex, int32_t commodityId, int32_t maxCount);
    /// Nothing while a purchase waits for its reply.
    void RequestBuyCommodity(int32_t commodityId, int32_t price, int32_t count);
    /// Nothing while a sale waits for its reply.
    void RequestSellCommodity(int32_t commodityId, int32_t price, int32_t count);
    void RequestPriceList(int32_t commodtyId);
    void RequestPriceList(const List<int32_t>& commodtyIdList);

    /// The commodities of the last price page, in its order, at the prices heard since. Its windows show them, and
    /// hear of changes by "Key_ChamberPriceChange"; the results of purchases and sales come by "Key_ChamberBuyResult"
    /// and "Key_ChamberSellResult" (commodity, result).
    List<ChamberPrice> GetPrices() const { return mPrices.Values(); }

    /// A reply: its kind, then its message.
    NOT_REFLECTED void HandleChamberProtocol(ByteView body);

    NOT_REFLECTED void OnBuyCommoditySucceed(const ChamberClient::BuyResponse&) {}
    void OnCommodityPriceChange(int32_t /*commodityId*/, int32_t /*newPrice*/, int32_t /*oldPrice*/, int32_t /*type*/,
                                int32_t /*count*/) {}
    NOT_REFLECTED void OnSellCommodityOk(const ChamberClient::SellResponse&) {}

private:
    void HandlePricePage(ByteView body);
    void HandleBuyResponse(ByteView body);
    void HandleSellResponse(ByteView body);
    void HandlePriceListResponse(ByteView body);
    /// A reply that was waited for never comes from another server or after the role has gone, and its prices are
    /// that server's.
    void ForgetPendingRequests();

    Dictionary<int32_t, ChamberPrice> mPrices;
    Subscriptions mSubscriptions;
};

}  // namespace Mall
