#pragma once

#include <cstdint>

/// Which market a mall record is for.
enum class MallProtoMallId : uint8_t {
    Chamber = 1,
    Exchange = 2,
};

/// Kinds of goods on the player market.
enum class eCommodityType : int32_t {
    PropItem = 0,
    PetItem = 1,
    WingRuneItem = 2,
};

/// State of a listing.
enum class eCommodityStatus : int32_t {
    Public = 0,
    Valid = 1,
    Invalid = 2,
    Review = 3,
};

/// Order of a page of listings.
enum class SortOption : int32_t {
    Non = 0,
    LowerPrice = 1,
    UpperPrice = 2,
    LowerTime = 4,
    UpperTime = 8,
    LowerTimeLeft = 16,
    UpperTimeLeft = 32,
};

/// Filter on valuable goods.
enum class QueryOption : int32_t {
    None = 0,
    Valuable = 1,
    Valueless = 2,
};

/// Views of the player market.
enum class eExchangeBuyType : int32_t {
    AllPublicity = -2,
    Search = -1,
    Attention = 0,
    Pet = 1,
    Equipment = 2,
    Book = 3,
    WingRune = 4,
    Custom = 5,
};

/// The filter set of a special search.
enum class eSpecialSearchType : int32_t {
    None = 0,
    NormalEquip = 1,
    SpecialEquip = 2,
    Pet = 3,
};

/// One filter of a special search.
enum class eSpecialSearchConditionType : int32_t {
    None = 0,
    Lvl = 1,
    Part = 2,
    Quality = 3,
    StarLvl = 4,
    AttNum = 5,
    PetType = 6,
    PetName = 7,
    PetSeries = 8,
    PetSkillNum = 9,
    PetLvl = 10,
};

/// The modes of the market window.
enum class eExchangeState : int32_t {
    Buy = 0,
    Sell = 1,
    Publicity = 2,
};

/// State of a deal.
enum class eTransactionStatus : int32_t {
    Review = 0,
    Finished = 1,
    Reject = 2,
};

/// Result codes of the player market.
enum class ExError : int32_t {
    Unknown = -1,
    Ok = 0,
    InvalidType = 1,
    InvalidItem = 2,
    InvalidPet = 3,
    InvalidPlayer = 4,
    InvalidClass = 5,
    InvalidPrice = 6,
    InvalidCommodity = 7,
    InvalidNum = 8,
    InvalidOption = 9,
    InvalidStatus = 10,
    InvalidTransaction = 11,
    InvaildWing = 12,
    NotOwnCommodity = 13,
    NoEnoughCoin = 14,
    NoEnoughBagSpace = 15,
    NoEnoughCommodity = 16,
    NoEnoughBoxSpace = 17,
    CommodityLocked = 18,
    CommodityUnavailable = 19,
    CommodityLockedByOtherPlayer = 20,
    CommodityWithLowerPrice = 21,
    ItemEnhanced = 22,
    ItemBind = 23,
    ForbiddenTime = 24,
    Reviewing = 25,
    MaxBoxNum = 26,
    CannotBuySelfCommodity = 27,
    MustValuablePet = 28,
};

namespace Mall {

/// Sub-ids of the chamber of commerce, in both directions.
enum class ChamberClientProtocol : uint8_t {
    PricePage = 1,
    BuyRequest = 2,
    BuyResponse = 3,
    SellRequest = 4,
    SellResponse = 5,
    PriceList = 6,
};

}  // namespace Mall

/// Sub-ids of s2c_ibshop.
enum class IBSHOP_S2C_PROTOCOL : uint8_t {
    emKIBSHOP_S2C_PROTO_SYNWARELIST = 1,
    emKIBSHOP_S2C_PROTO_SYNWARECOUNT = 2,
    emKIBSHOP_S2C_PROTO_BUYFAILURE = 3,
    emKIBSHOP_S2C_PROTO_BUYSUCCESS = 4,
    emKIBSHOP_S2C_PROTO_OPEN = 5,
    emKIBSHOP_S2C_PROTO_DENY = 6,
    emKIBSHOP_S2C_PROTO_SYNBINDWARELIST = 7,
};

/// Commands of c2s_ibshop.
enum class IBSHOP_C2S_PROTOCOL : uint8_t {
    emKIBSHOP_C2S_PROTO_GETWARELIST = 1,
    emKIBSHOP_C2S_PROTO_GETWARECOUNT = 2,
    emKIBSHOP_C2S_PROTO_BUY = 3,
    emKIBSHOP_C2S_PROTO_OPEN = 4,
};

/// Why the item shop refused a purchase.
enum class IBSHOP_FAILURE : int32_t {
    emKIBSHOP_FAILURE_NONE = 0,
    emKIBSHOP_FAILURE_NOSALE = 1,
    emKIBSHOP_FAILURE_WRONGPRICE = 2,
    emKIBSHOP_FAILURE_LESSMONEY = 3,
    emKIBSHOP_FAILURE_LESSSPACE = 4,
    emKIBSHOP_FAILURE_SELLOUT = 5,
    emKIBSHOP_FAILURE_SYSTEM = 6,
    emKIBSHOP_FAILURE_NOITEM = 7,
};

/// Currencies of the item shop.
enum class IBSHOP_CURRENCYTYPE : int32_t {
    emKIBSHOP_CURRENCY_COIN = 0,
    emKIBSHOP_CURRENCY_TAEL = 1,
    emKIBSHOP_CURRENCY_BINDCOIN = 2,
    emKIBSHOP_CURRENCY_COUNT = 3,
};

/// How a discount is counted.
enum class IBSHOP_DISCOUNTTYPE : int32_t {
    emKIBSHOP_DISCOUNTTYPE_PERCENT = 0,
    emKIBSHOP_DISCOUNTTYPE_AMOUNT = 1,
    emKIBSHOP_DISCOUNTTYPE_COUNT = 2,
};

/// Conditions for buying a ware.
enum class IBSHOP_CONDITIONTYPE : int32_t {
    emKIBSHOP_CONDITIONTYPE_NONE = 0,
    emKIBSHOP_CONDITIONTYPE_VIP = 1,
};

/// Bits of a ware's flag.
enum class IBSHOP_WAREMASK : int32_t {
    emKIB_WAREMASK_ISNEW = 1,
    emKIB_WAREMASK_ISHOTSALE = 2,
};

/// Commands of c2s_auction; each answer carries the number of its command.
enum class KAUCTION_C2S_PROTOCOL : uint8_t {
    emKAUCTION_ApplyGoodList = 1,
    emKAUCTION_ApplyCompetePrice = 2,
    emKAUCTION_ApplyOneTimePrice = 3,
    emKAUCTION_HaveNewGood = 4,
};
