// Tidying the bag: the server repeats the merges and swaps that the client made.

#include "net/records/ItemRecords.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Bag.h"

namespace sandbox {
namespace {

ItemPos Picked(const Switch& entry) { return {entry.byPickRoom, entry.byPickX, entry.byPickY}; }
ItemPos Dropped(const Switch& entry) { return {entry.byDropRoom, entry.byDropX, entry.byDropY}; }

const Feature kBagTools("BagTools", [](Sandbox& sandbox) {
    sandbox.game.On<DealWithStackItems>([](Session& session, const DealWithStackItems& request) {
        for (const StackItem& merge : request.merges) PourStack(session, Picked(merge), Dropped(merge));
    });
    sandbox.game.On<ItemSwitchs>([](Session& session, const ItemSwitchs& request) {
        for (const Switch& swap : request.moves) SwapCells(session, Picked(swap), Dropped(swap));
    });
});

}  // namespace
}  // namespace sandbox
