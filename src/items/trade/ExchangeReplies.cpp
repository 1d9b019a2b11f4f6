/*
 * Replies about the exchange come in through HandleExchangeProtocol, which takes the kind of the
 * reply off the front of the bytes and uses it as an index into a table of handlers. Each handler
 * names the protobuf type of its reply and the ExchangeMgr reader that takes it; parsing and the
 * call itself lie in two shared helpers. Nothing is kept here between replies: the state that a
 * reply changes belongs to the readers.
 */
#include "items/trade/ExchangeManager.h"
#include "items/trade/ExchangeMgr.h"
#include "net/Messages.h"
#include "net/ProtoFactory.h"
#include "proto/kprotocol.pb.h"

namespace {

/// Reads the message of a reply and hands it to the market manager. The message goes back to the factory when the
/// lease ends, also when the reader throws.
template <class Reply>
void Forward(ByteView message, void (ExchangeMgr::*reader)(const Reply&)) {
    // The lease lives until the function returns, so the reader works on a borrowed message and
    // must copy what it wants to keep.
    const auto reply = ProtoFactory::Read<Reply>(message);
    (ExchangeMgr::Instance().*reader)(*reply);
}

// Both favourite replies share one message type, so the flag, which the handler sets from the
// kind, tells the reader which operation was answered. The reader takes separate values instead of
// the message, which is why Forward does not fit.
void ForwardFavorite(ByteView message, bool add) {
    const auto reply = ProtoFactory::Read<Kprotocol::AddOrRemoveFavoriteCommodityResponse>(message);
    ExchangeMgr::Instance().S2CFavoriteCommodityOperation(reply->result(), reply->commodity_id(), add);
}

}  // namespace

void ExchangeManager::HandleExchangeProtocol(ByteView body) {
    using Handler = void (ExchangeManager::*)(ByteView);
    // In the order of the kinds, from 1.
    static constexpr Handler kHandlers[] = {
        &ExchangeManager::HandlePublishCommodity,
        &ExchangeManager::HandleRevokeCommodity,
        &ExchangeManager::HandleBuyCommodity,
        &ExchangeManager::HandleAddFavoriteCommodity,
        &ExchangeManager::HandleRemoveFavoriteCommodity,
        &ExchangeManager::HandleQueryCommodity,
        &ExchangeManager::HandleQueryCommodities,
        &ExchangeManager::HandleQuerySelfCommodities,
        &ExchangeManager::HandleQuerySelfFavoriteCommodities,
        &ExchangeManager::HandleQuerySelfTransactions,
        &ExchangeManager::HandleQueryPublishCommodityInfo,
        &ExchangeManager::HandleOpenOneBox,
    };
    const uint8_t proto = TakeSubId(body);
    // Kinds start at 1 and the table at 0: kind 3 runs entry 2, HandleBuyCommodity, and kind 12
    // runs the last entry. Kinds 0 and 13 or above are dropped silently; without the check they
    // would index outside the table. A new handler must stand at the position of its kind.
    if (proto < 1 || proto > std::size(kHandlers)) return;
    (Instance().*kHandlers[proto - 1])(body);
}

void ExchangeManager::HandlePublishCommodity(ByteView message) {
    Forward<Kprotocol::PublishCommodityResponse>(message, &ExchangeMgr::S2CPublishCommodity);
}

void ExchangeManager::HandleRevokeCommodity(ByteView message) {
    Forward<Kprotocol::RevokeCommodityResponse>(message, &ExchangeMgr::S2CRevokeCommodity);
}

void ExchangeManager::HandleBuyCommodity(ByteView message) {
    Forward<Kprotocol::BuyCommodityResponse>(message, &ExchangeMgr::S2CBuyCommodity);
}

void ExchangeManager::HandleAddFavoriteCommodity(ByteView message) { ForwardFavorite(message, true); }

void ExchangeManager::HandleRemoveFavoriteCommodity(ByteView message) { ForwardFavorite(message, false); }

void ExchangeManager::HandleQueryCommodity(ByteView message) {
    Forward<Kprotocol::QueryCommodityResponse>(message, &ExchangeMgr::S2CQueryCommodity);
}

void ExchangeManager::HandleQueryCommodities(ByteView message) {
    Forward<Kprotocol::QueryCommoditiesResponse>(message, &ExchangeMgr::S2CQueryCommodities);
}

void ExchangeManager::HandleQuerySelfCommodities(ByteView message) {
    Forward<Kprotocol::QuerySelfCommoditiesResponse>(message, &ExchangeMgr::S2CQuerySelfCommodities);
}

void ExchangeManager::HandleQuerySelfFavoriteCommodities(ByteView message) {
    Forward<Kprotocol::QuerySelfFavoriteCommoditiesResponse>(message, &ExchangeMgr::S2CQuerySelfFavoriteCommodities);
}

void ExchangeManager::HandleQuerySelfTransactions(ByteView message) {
    Forward<Kprotocol::QuerySelfTransactionsResponse>(message, &ExchangeMgr::S2CQuerySelfTransactions);
}

void ExchangeManager::HandleQueryPublishCommodityInfo(ByteView message) {
    Forward<Kprotocol::QueryPublishCommodityInfoResponse>(message, &ExchangeMgr::S2CQueryPublishCommodityInfo);
}

void ExchangeManager::HandleOpenOneBox(ByteView message) {
    Forward<Kprotocol::OpenOneBoxResponse>(message, &ExchangeMgr::S2COpenOneBox);
}
