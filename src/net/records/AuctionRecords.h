/*
 * Lays out the auction requests and the fixed forms of their answers. A request passes its command
 * to a shared header, whose Head puts that byte behind the base head, and Fields then gives the
 * body. The same Fields call reads and writes, so the order of its arguments is the wire layout
 * and must match the peer.
 */
#pragma once

#include "net/records/Protocol.h"
#include "proto/TradeEnums.h"

// Width of the sale id field in every record below that carries one; changing it shifts all that
// follows the id.
inline constexpr size_t kSaleGuidSize = 39;

struct AUCTION_PROTO_CS_HEADER : VariableLengthDovProtocol {
    // Both parameters are IdByte, so swapping them would still compile; the command comes first.
    explicit AUCTION_PROTO_CS_HEADER(IdByte command = {}, IdByte type = C2SProto::c2s_auction)
        : VariableLengthDovProtocol(type), nCmd(command.value) {}

    uint8_t nCmd = 0;

protected:
    void Head(Wire& wire) override {
        VariableLengthDovProtocol::Head(wire);
        wire(nCmd);
    }
};

struct AUCTION_PROTO_C2S_GETGOODLIST : AUCTION_PROTO_CS_HEADER {
    AUCTION_PROTO_C2S_GETGOODLIST() : AUCTION_PROTO_CS_HEADER(KAUCTION_C2S_PROTOCOL::emKAUCTION_ApplyGoodList) {}

    uint8_t nZoneType = 0;
    uint8_t nGoodType = 0;
    uint8_t wantCount = 0;

private:
    void Fields(Wire& wire) override { wire(nZoneType, nGoodType, wantCount); }
};

/// Raises the bid by `nPrice`.
struct AUCTION_PROTO_C2S_COMPETEPRICE : AUCTION_PROTO_CS_HEADER {
    AUCTION_PROTO_C2S_COMPETEPRICE() : AUCTION_PROTO_CS_HEADER(KAUCTION_C2S_PROTOCOL::emKAUCTION_ApplyCompetePrice) {}

    std::string szGuid;
    int32_t nPrice = 0;

private:
    void Fields(Wire& wire) override { wire(FixedText{szGuid, kSaleGuidSize}, nPrice); }
};

// Names only the sale: no price travels, unlike in a bid.
struct AUCTION_PROTO_C2S_ONETIMEPRICE : AUCTION_PROTO_CS_HEADER {
    AUCTION_PROTO_C2S_ONETIMEPRICE() : AUCTION_PROTO_CS_HEADER(KAUCTION_C2S_PROTOCOL::emKAUCTION_ApplyOneTimePrice) {}

    std::string szGuid;

private:
    void Fields(Wire& wire) override { wire(FixedText{szGuid, kSaleGuidSize}); }
};

// ---- Fixed forms of the answers; servers send messages in their place ----

/// One good on sale.
struct REFLECTED AUCTION_ITEM_PROTOCOL : Object {
    int32_t nGoodId = 0;
    std::string szGuid;
    int32_t nBeneficPrice = 0;
    int32_t nShowTime = 0;
    int32_t nSellTime = 0;
    uint8_t byCurrencyType = 0;
    uint8_t byFlag = 0;
    int32_t nBasePrice = 0;
    int32_t nCompetePrice = 0;
    std::string szCompetePlayer;

    NOT_REFLECTED void Fields(Wire& wire) {
        // Without the player's name the fields take 4 + 39 + 3 * 4 + 2 * 1 + 2 * 4 = 65 bytes.
        // Every good has the same width, so a list needs only a count.
        wire(nGoodId, FixedText{szGuid, kSaleGuidSize}, nBeneficPrice, nShowTime, nSellTime, byCurrencyType, byFlag,
             nBasePrice, nCompetePrice, FixedText{szCompetePlayer, kNameSize});
    }
};

struct AUCTION_S2C_SYNGOODLIST : AUCTION_PROTO_CS_HEADER {
    uint8_t nZoneType = 0;
    uint8_t nGoodType = 0;
    uint8_t byCount = 0;
    List<AUCTION_ITEM_PROTOCOL> goods;

private:
    void Fields(Wire& wire) override {
        // Zone and type come before the count, so they are known even when the list is empty.
        wire(nZoneType, nGoodType);
        wire.CountAndItems(byCount, goods);
    }
};

struct AUCTION_PROTO_S2C_RESULT : AUCTION_PROTO_CS_HEADER {
    uint8_t byResult = 0;
    std::string szGuid;
    int32_t nBeneficPrice = 0;
    int32_t nPrice = 0;
    uint8_t byFlag = 0;

private:
    void Fields(Wire& wire) override {
        wire(byResult, FixedText{szGuid, kSaleGuidSize}, nBeneficPrice, nPrice, byFlag);
    }
};

struct AUCTION_PROTO_S2C_NEW : AUCTION_PROTO_CS_HEADER {
    uint8_t nZoneType = 0;
    uint8_t nGoodType = 0;

private:
    void Fields(Wire& wire) override { wire(nZoneType, nGoodType); }
};
