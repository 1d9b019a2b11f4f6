// The input is the bytes of an item in a chat link.

#include <cstdlib>

#include "fuzz/Fuzzer.h"
#include "items/Item.h"
#include "support/game/WorldStage.h"

namespace {

void Feed(ByteView input) {
    StandaloneWorld();
    const Ref<Item> item = Item::CreateItem(input, 0);
    if (!item) return;
    // Once its qualities are rolled, an item passes through a link unchanged.
    const Bytes link = item->GetData();
    if (Item::CreateItem(link, 0)->GetData() != link) std::abort();
}

const Fuzzer kFuzzer("ItemLink", Feed);

}  // namespace
