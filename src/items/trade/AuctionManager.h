#pragma once

#include <array>
#include <optional>
#include <string>

#include "base/Bytes.h"
#include "base/Dictionary.h"
#include "base/List.h"
#include "core/managers/ManagerBasic.h"
#include "net/records/AuctionRecords.h"

namespace Kprotocol {
class KAUCTION_PROTO_S2C_SYNGOODLIST;
class KAUCTION_PROTO_S2C_RESULT;
class KAUCTION_PROTO_S2C_NEW;
}  // namespace Kprotocol

/// The order in which the auction windows show goods: the latest shown first, then the latest to end, then by kind.
class REFLECTED AuctionGoodDataComparer final : public Object {
public:
    /// Below 0 when x comes first.
    int32_t Compare(const Ref<class AuctionGoodData>& x, const Ref<class AuctionGoodData>& y) const;
};

/// One good on sale, with the zone and kind of the list that brought it.
class REFLECTED AuctionGoodData final : public AUCTION_ITEM_PROTOCOL {
public:
    int32_t zoneType = 0;
    int32_t kindType = 0;

    static const Ref<AuctionGoodDataComparer>& comparer();
};

/// The auction house: asks for the goods of a zone and kind, bids and buys out, and keeps what the server lists, with a
/// red tip for each kind of each zone that has goods.
class REFLECTED AuctionManager final : public Manager<AuctionManager> {
public:
    static constexpr int32_t kZoneCount = 10;

    void RequireGoodList(int32_t zoneType, int32_t goodType, int32_t wantCount);
    /// Nothing without a guid.
    void CompetePrice(const std::string& guid, int32_t addPrice);
    void OneTimePrice(const std::string& guid);

    /// The body of record 233: a sub-id, then its message.
    NOT_REFLECTED static void OnAuction(ByteView body);

    /// The goods of the last list of that zone and kind that are still on sale, in list order; none when it was
    /// never listed.
    std::optional<List<Ref<AuctionGoodData>>> GetGoodList(int32_t zoneType, int32_t goodType) const;
    Ref<AuctionGoodData> GetItem(const std::string& guid) const;
    /// None past the list's end, or for a good whose sale ended before now.
    Ref<AuctionGoodData> GetItem(int32_t zoneType, int32_t kindType, int32_t index) const;
    bool GetButtonTip(int32_t zoneType, int32_t kindType) const;
    bool GetGroupTip(int32_t zoneType) const;
    bool GetAuctionSystemTip() const;

    void OnLogout() override;

    NOT_REFLECTED void OnAuctionGoodList(const Kprotocol::KAUCTION_PROTO_S2C_SYNGOODLIST& msg);
    NOT_REFLECTED void OnCompetePriceResult(const Kprotocol::KAUCTION_PROTO_S2C_RESULT& msg);
    NOT_REFLECTED void OnOneTimePriceResult(const Kprotocol::KAUCTION_PROTO_S2C_RESULT& msg);
    NOT_REFLECTED void OnNewGoodNotify(const Kprotocol::KAUCTION_PROTO_S2C_NEW&) {}

private:
    /// Forgets the goods of one list and empties it.
    void ClearData(int32_t zoneType, int32_t kindType);
    /// Takes a bought good out of its list.
    void ClearData(const std::string& guid);
    void SetTipData(int32_t zoneType, int32_t kindType, bool isRed);
    const List<std::string>* ListOf(int32_t zoneType, int32_t kindType) const;

    /// By zone, then kind: the guids of the last list, in its order.
    Dictionary<int32_t, Dictionary<int32_t, List<std::string>>> guidMap_;
    Dictionary<std::string, Ref<AuctionGoodData>> dataMap_;
    /// Per zone, bit (kind - 1) mod 32 for each kind whose last list held goods.
    std::array<int32_t, kZoneCount> RedTip_{};
};
