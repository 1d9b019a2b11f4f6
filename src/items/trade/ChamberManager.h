#pragma once

#include "base/Bytes.h"
#include "base/List.h"
#include "core/Messenger.h"
#include "core/Singleton.h"
#include "proto/TradeEnums.h"

namespace ChamberClient {
class BuyResponse;
class SellResponse;
}  // namespace ChamberClient

namespace Mall {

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
    /// A reply that was waited for never comes from another server or after the role has gone.
    void ForgetPendingRequests();

    Subscriptions mSubscriptions;
};

}  // namespace Mall
