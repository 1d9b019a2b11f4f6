/*
 * Lays out the item mall's requests and the fixed form of a ware. Requests pass their command to a
 * shared header that puts it behind the base head, and Fields gives the body. The small parts,
 * such as a cart line, a condition or a discount, have a Fields of their own and are nested in
 * larger records. IB_WARE_PROTOCOL also packs its item key before the transfer and unpacks it
 * after a read.
 */
#pragma once

#include "net/records/Protocol.h"
#include "proto/ItemEnums.h"
#include "proto/TradeEnums.h"

/// The item mall's requests: a command byte after the size.
struct IBSHOP_PROTO_CS_HEADER : VariableLengthDovProtocol {
    explicit IBSHOP_PROTO_CS_HEADER(IdByte command = {}, IdByte type = C2SProto::c2s_ibshop)
        : VariableLengthDovProtocol(type), nCmd(command.value) {}

    uint8_t nCmd = 0;

protected:
    void Head(Wire& wire) override {
        VariableLengthDovProtocol::Head(wire);
        wire(nCmd);
    }
};

/// Asks for a page of the wares of one zone.
struct IBSHOP_C2S_GETWARELIST : IBSHOP_PROTO_CS_HEADER {
    IBSHOP_C2S_GETWARELIST() : IBSHOP_PROTO_CS_HEADER(IBSHOP_C2S_PROTOCOL::emKIBSHOP_C2S_PROTO_GETWARELIST) {}

    uint8_t byZoneType = 0;
    uint8_t byWareType = 0;
    uint8_t byWantCount = 0;
    int32_t nFirstID = 0;
    /// The page number.
    int32_t nParam = 0;

private:
    void Fields(Wire& wire) override { wire(byZoneType, byWareType, byWantCount, nFirstID, nParam); }
};

/// One line of a purchase.
struct IBSHOP_CARTITEM {
    int32_t nID = 0;
    uint16_t wCount = 0;

    void Fields(Wire& wire) { wire(nID, wCount); }
};

struct IBSHOP_C2S_BUY : IBSHOP_PROTO_CS_HEADER {
    IBSHOP_C2S_BUY() : IBSHOP_PROTO_CS_HEADER(IBSHOP_C2S_PROTOCOL::emKIBSHOP_C2S_PROTO_BUY) {}

    uint8_t byCount = 0;
    uint8_t byCurrencyType = 0;
    int32_t nAmount = 0;
    List<IBSHOP_CARTITEM> aItem;

private:
    void Fields(Wire& wire) override {
        // Currency and amount stand between the count and its items. For two lines the body is 1 +
        // 1 + 4 + 2 * 6 = 18 bytes, and the one-byte count allows at most 255 lines.
        wire.Count(byCount, aItem);
        wire(byCurrencyType, nAmount);
        wire.Counted(byCount, aItem);
    }
};

// ---- The fixed form of a ware; servers send a message in its place ----

struct IB_CONDITION {
    IBSHOP_CONDITIONTYPE emConditionType{};
    int32_t nParam1 = 0;
    int32_t nParam2 = 0;
    int32_t nParam3 = 0;

    void Fields(Wire& wire) { wire(emConditionType, nParam1, nParam2, nParam3); }
};

struct IB_DISCOUNT {
    IBSHOP_DISCOUNTTYPE emDiscountType = IBSHOP_DISCOUNTTYPE::emKIBSHOP_DISCOUNTTYPE_AMOUNT;
    int32_t nDiscount = 0;

    void Clear() {
        emDiscountType = IBSHOP_DISCOUNTTYPE::emKIBSHOP_DISCOUNTTYPE_AMOUNT;
        nDiscount = 0;
    }
    void Fields(Wire& wire) { wire(emDiscountType, nDiscount); }
};

/// 136 bytes. The item key travels packed: genre in bits 0-7, detail in 8-19, particular in 20-31.
struct IB_WARE_PROTOCOL {
    // Hides the shared constant of that name, so szName has this width whatever the other is.
    static constexpr size_t kNameSize = 32;
    static constexpr size_t kSize = 136;

    std::string szName;
    uint8_t byGenre = 0;
    int32_t nDetailType = 0;
    int32_t nParticular = 0;
    uint8_t byLevel = 0;
    uint8_t bySeries = 0;
    IB_CONDITION sConditon;
    IB_DISCOUNT sDiscount;
    int32_t nWareID = 0;
    uint8_t byWareType = 0;
    uint8_t byCurrencyType = 0;
    int32_t nOrgPrice = 0;
    int32_t nCurPrice = 0;
    int32_t nLeftDay = 0;
    int32_t nBindType = 0;
    int16_t wPersonalLeftCount = 0;
    int16_t wPersonalMaxCount = 0;
    int64_t nPersonalNextFreshTime = 0;
    int16_t wLeftCount = 0;
    int16_t wMaxCount = 0;
    int64_t nNextFreshTime = 0;
    int16_t wDiscountCount = 0;
    int64_t timeSaleClose = 0;
    int64_t timeDiscClose = 0;
    /// A read adds its bits to those already held.
    uint16_t wFlag = 0;
    ITEM_TIMEOUTTYPE emType{};
    uint32_t dwTimeout = 0;

    void Fields(Wire& wire);
};

inline void IB_WARE_PROTOCOL::Fields(Wire& wire) {
    constexpr uint32_t kGenreBits = 0xFF;
    constexpr uint32_t kDetailBits = 0xFFF;
    constexpr int kDetailShift = 8;
    constexpr int kParticularShift = 20;
    // The detail is masked so that an oversized or negative value cannot spill into the
    // particular, whose own high bits fall off in the shift. Genre 1, detail 2 and particular 3
    // give 0x300201.
    auto packed = static_cast<uint32_t>(byGenre) | (static_cast<uint32_t>(nDetailType) & kDetailBits) << kDetailShift |
                  static_cast<uint32_t>(nParticular) << kParticularShift;
    // The wire gets a copy, so that a read cannot overwrite the bits already in wFlag.
    uint16_t flag = wFlag;
    wire(FixedText{szName, kNameSize}, packed, byLevel, bySeries, sConditon, sDiscount, nWareID, byWareType,
         byCurrencyType, nOrgPrice, nCurPrice, nLeftDay, nBindType, wPersonalLeftCount, wPersonalMaxCount,
         nPersonalNextFreshTime, wLeftCount, wMaxCount, nNextFreshTime, wDiscountCount, timeSaleClose, timeDiscClose,
         flag, emType, dwTimeout);
    // A write has nothing to unpack, and leaves the members as they are.
    if (!wire.IsReading()) return;
    byGenre = static_cast<uint8_t>(packed & kGenreBits);
    // The shift binds tighter than the mask: 0x300201 >> 8 is 0x3002, and its low 12 bits give 2.
    nDetailType = static_cast<int32_t>(packed >> kDetailShift & kDetailBits);
    nParticular = static_cast<int32_t>(packed >> kParticularShift);
    // Held bits 1 and read bits 4 give 5; a bit once set stays through later reads.
    wFlag |= flag;
}
