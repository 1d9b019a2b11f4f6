// The input is records 233, the auction's answers: the length of a body as one byte, then that many bytes.

#include "fuzz/Fuzzer.h"
#include "items/trade/AuctionManager.h"

namespace {

constexpr size_t kHeadLength = 1;
constexpr int32_t kMostRecords = 64;
constexpr int32_t kKinds = 34;
/// The places read of each list, past its end for a short one; the later places of a long one read alike.
constexpr int32_t kMostPlaces = 4;

void Feed(ByteView input) {
    AuctionManager& auction = AuctionManager::Instance();
    auction.OnLogout();
    for (int32_t count = 0; count < kMostRecords && input.size() >= kHeadLength; ++count) {
        const ByteView body = input.subspan(kHeadLength, std::min<size_t>(input[0], input.size() - kHeadLength));
        try {
            AuctionManager::OnAuction(body);
        } catch (const Error&) {
            // A bad record ends only itself.
        }
        input = input.subspan(kHeadLength + body.size());
    }
    // The lists are read as the auction window reads them, by list and by place.
    for (int32_t zone = 0; zone < AuctionManager::kZoneCount; ++zone) {
        for (int32_t kind = 0; kind < kKinds; ++kind) {
            auction.GetGoodList(zone, kind);
            for (int32_t index = -1; index <= kMostPlaces; ++index) auction.GetItem(zone, kind, index);
            auction.GetButtonTip(zone, kind);
        }
        auction.GetGroupTip(zone);
    }
    auction.OnLogout();
    if (auction.GetAuctionSystemTip() || auction.GetGoodList(0, 1)) throw std::logic_error("Logout left goods or tips");
}

const Fuzzer kFuzzer("AuctionRecords", Feed);

}  // namespace
