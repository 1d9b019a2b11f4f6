#pragma once

#include "base/Bytes.h"
#include "base/Marks.h"
#include "core/Singleton.h"

/// The item mall's requests and the reader of its replies.
class REFLECTED IBShopManager final : public Singleton<IBShopManager> {
public:
    /// Asks for a page of wares; zone, page and count travel as bytes.
    static void ApplyWareList(int32_t zoneType, int32_t wareType, int32_t firstID, int32_t pageNo, int32_t wantCount);
    /// Buys `count` of one ware. Throws `CastError` for a count that a request cannot carry.
    static void ApplyBuy(int32_t wareId, int32_t count, int32_t currencyType);

    /// The body of s2c_ibshop: a sub-id, then its message.
    NOT_REFLECTED static void ProcessProtocol(ByteView body);
};
