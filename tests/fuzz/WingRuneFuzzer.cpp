// The input is a wing rune's bytes as another player's link carries them, with the offset of the rune in its first
// byte.

#include <cstdlib>

#include "fuzz/Fuzzer.h"
#include "items/trade/CommodityItem.h"

namespace {

void Feed(ByteView input) {
    if (input.empty()) return;
    const int32_t offset = input[0];
    const ByteView bytes = input.subspan(1);
    const Ref<WineRuneItem> rune = WineRuneItem::CreateItem(bytes, offset);
    if (!rune) return;
    // A rune is read only from bytes that hold all of it.
    if (bytes.size() < offset + WineRuneItem::kHeadSize + rune->WineMagics.Count() * WineRuneItem::kMagicSize)
        std::abort();
}

const Fuzzer kFuzzer("WingRune", Feed);

}  // namespace
