// The input is records 233, the auction's answers: the length of a body as one byte, then that many bytes.

#include "fuzz/Fuzzer.h"
#include "items/trade/AuctionManager.h"

namespace {

constexpr size_t kHeadLength = 1;
constexpr int32_t kMostRecords = 64;
constexpr int32_t kKinds = 34;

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
    // The lists are read as the auction window reads them.
    for (int32_t zone = 0; zone < AuctionManager::kZoneCount; ++zone) {
        for (int32_t kind = 0; kind < kKinds; ++kind) {
            const auto goods = auction.GetGoodList(zone, kind);
            for (const Ref<AuctionGoodData>& good : goods.value_or(List<Ref<AuctionGoodData>>{})) {
                if (good->zoneType != zone || good->kindType != kind)
                    throw std::logic_error("A good is listed under another zone or kind");
                if (auction.GetItem(good->szGuid) != good) throw std::logic_error("A listed good is not held");
            }
            auction.GetButtonTip(zone, kind);
        }
        auction.GetGroupTip(zone);
    }
}

const Fuzzer kFuzzer("AuctionRecords", Feed);

}  // namespace
