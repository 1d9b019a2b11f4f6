#include "activities/cards/CardShopMgr.h"
#include "fuzz/Fuzzer.h"
#include "fuzz/ScriptTable.h"

namespace {

/// The input is a script value as the server's calls carry it, handed to the card shop as its reply; then every good
/// it lists is bought and fails both ways.
void Feed(ByteView input) {
    const FuzzedScriptTable fuzzed(input);
    const Ref<LuaTable>& table = fuzzed.table;
    if (!table) return;
    Card::CardShopMgr shop;
    try {
        shop.SetData(table);
    } catch (const Error&) {
        // Bad replies end the reading; the goods read so far stay.
    }
    for (const Ref<Card::CardShopItemData>& good : List<Ref<Card::CardShopItemData>>(shop.ShopItemList()))
        for (const int32_t state : {1, -1, -2}) shop.GoodSellPro(good->GoodIndex, good->GoodId, state);
}

const Fuzzer kFuzzer("CardShopTables", Feed);

}  // namespace
