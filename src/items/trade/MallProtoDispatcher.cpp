/*
 * Sorts mall replies by their leading module byte: TakeSubId strips it, the chosen handler gets
 * the rest, and an unknown module is dropped silently.
 */
#include "items/trade/MallProtoDispatcher.h"

#include "items/trade/ChamberManager.h"
#include "items/trade/ExchangeManager.h"
#include "net/Messages.h"
#include "proto/TradeEnums.h"

void MallProtoDispatcher::DispatchProto(ByteView body) {
    switch (TakeSubId<MallProtoMallId>(body)) {
        case MallProtoMallId::Exchange: ExchangeManager::HandleExchangeProtocol(body); break;
        case MallProtoMallId::Chamber: Mall::ChamberManager::Instance().HandleChamberProtocol(body); break;
        default: break;
    }
}
