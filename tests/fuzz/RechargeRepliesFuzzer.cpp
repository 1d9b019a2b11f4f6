// The input is the recharge service's replies: a byte that picks a door (the product list or an order's reply), the
// length of what follows as one byte, and that many bytes.

#include "fuzz/Fuzzer.h"
#include "items/trade/IAPManager.h"

namespace {

constexpr size_t kHeadLength = 2;
constexpr int32_t kMostReplies = 16;
enum Door : uint8_t { ProductList, Order, kDoors };

void Enter(IAPManager& recharge, uint8_t door, ByteView body) {
    const std::string text(AsText(body));
    if (door == Order) return recharge.OnOrder(text);
    const List<std::string> held = recharge.ProducList.Keys();
    try {
        recharge.OnProductList(text);
    } catch (const Error&) {
        // A reply that is refused keeps the list that was held, whole.
        if (recharge.ProducList.Keys() != held) throw std::logic_error("A refused product list changed the list");
        throw;
    }
    for (const auto& [id, product] : recharge.ProducList)
        if (product->ProductID != id) throw std::logic_error("A product is held under another id");
}

void Feed(ByteView input) {
    const Ref<IAPManager> recharge = New<IAPManager>();
    for (int32_t count = 0; count < kMostReplies && input.size() >= kHeadLength; ++count) {
        const ByteView body = input.subspan(kHeadLength, std::min<size_t>(input[1], input.size() - kHeadLength));
        try {
            Enter(*recharge, input[0] % kDoors, body);
        } catch (const Error&) {
            // A bad reply ends only itself.
        }
        input = input.subspan(kHeadLength + body.size());
    }
}

const Fuzzer kFuzzer("RechargeReplies", Feed);

}  // namespace
