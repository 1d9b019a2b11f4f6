/*
 * Sends the item mall's list and buy requests through DovNetAgent and turns the mall's replies
 * into messenger broadcasts. A reply's sub-id picks the message to parse; a refused purchase ends
 * here as a screen tip, while lists and successful purchases go on to listeners. No state is kept
 * between a request and its reply.
 */
#include "items/trade/IBShopManager.h"

#include "base/Format.h"
#include "base/Numbers.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "items/ItemEvents.h"
#include "net/DovNetAgent.h"
#include "net/ProtoFactory.h"
#include "net/records/IBShopRecords.h"
#include "proto/kprotocol.pb.h"
#include "ui/UIManager.h"

namespace K = Kprotocol;

void IBShopManager::ApplyWareList(int32_t zoneType, int32_t wareType, int32_t firstID, int32_t pageNo,
                                  int32_t wantCount) {
    // The casts below keep the low eight bits and raise no error, so a wantCount of 300 would ask
    // for 44; 255 is the most that arrives whole.
    IBSHOP_C2S_GETWARELIST request;
    request.byZoneType = static_cast<uint8_t>(zoneType);
    request.byWareType = static_cast<uint8_t>(wareType);
    request.byWantCount = static_cast<uint8_t>(wantCount);
    request.nFirstID = firstID;
    request.nParam = pageNo;
    DovNetAgent::Instance()->Send(request);
}

void IBShopManager::ApplyBuy(int32_t wareId, int32_t count, int32_t currencyType) {
    IBSHOP_C2S_BUY request;
    request.byCurrencyType = static_cast<uint8_t>(currencyType);
    // A count cut to its low bits would buy another number than the player chose.
    request.aItem.Add({.nID = wareId, .wCount = CheckedCast<uint16_t>(count)});
    DovNetAgent::Instance()->Send(request);
}

void IBShopManager::ProcessProtocol(ByteView body) {
    using enum IBSHOP_S2C_PROTOCOL;
    // The sub-id has to come off the front first, so that the reads below get the message alone.
    switch (TakeSubId<IBSHOP_S2C_PROTOCOL>(body)) {
        case emKIBSHOP_S2C_PROTO_SYNWARELIST: {
            // This local owns the parsed list and listeners get a bare pointer to it, so they must
            // take what they need during the broadcast.
            const auto list = ProtoFactory::Read<K::KPROTO_IBSHOP_S2C_SYNWARELIST>(body);
            Messenger<const K::KPROTO_IBSHOP_S2C_SYNWARELIST*>::Broadcast(MessengerKeyDefine::Key_IBShop_SYNWARELIST,
                                                                          list.get());
            return;
        }
        case emKIBSHOP_S2C_PROTO_BUYFAILURE: {
            const auto failure = ProtoFactory::Read<K::KPROTO_IBSHOP_S2C_BUYFAILURE>(body);
            // The error number picks the text: 3 shows the string "IBShop_Error_Msg3", while 0 or
            // below shows nothing.
            if (failure->error() >= 1)
                UIManager::PushScreenTip(StringsMgr::Get(Format("IBShop_Error_Msg{0}", failure->error())));
            return;
        }
        case emKIBSHOP_S2C_PROTO_BUYSUCCESS:
            ProtoFactory::Read<K::KPROTO_IBSHOP_S2C_BUYSUCCESS>(body);
            // Listeners learn only that a purchase went through, not which ware, since the
            // broadcast carries no argument.
            Messenger<>::Broadcast(MessengerKeyDefine::Key_IBShop_BUYSUCCESS);
            return;
        default: return;
    }
}
