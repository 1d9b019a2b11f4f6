/*
 * Counts what two blacklist look-ups by name allocate, one that misses and one that hits, in a
 * store filled beforehand and checked to answer both correctly.
 */
#include <benchmark/benchmark.h>

#include "Figure.h"
#include "base/Format.h"
#include "proto/kprotocol.pb.h"
#include "social/KRelationList.h"

namespace {

using enum KEPLAYERRELATION_TYPE;

constexpr int32_t kRelations = 500;

/// Every chat line asks whether its sender is blacklisted: that look-up, in a store of 500 relations of all kinds.
const Figure kBlacklist("relations.blacklist", 0, [] {
    Relations::KRelationList& store = Relations::KRelationList::Instance();
    for (int32_t n = 0; n < kRelations; ++n) {
        Kprotocol::KRELATION_INFO info;
        info.set_role_id(static_cast<uint32_t>(n + 1));
        info.set_relation_name(Format("玩家{0}", n));
        // Every third relation is blacklisted: 167 of the 500, for n = 0, 3 and so on up to 498.
        store.AddRelation(n % 3 == 0 ? emKPLAYERRELATION_TYPE_BLACKLIST : emKPLAYERRELATION_TYPE_BINDFRIEND, 0, info);
    }
    // Both names are built before the counting, so that their own allocations stay out of it.
    const std::string stranger = "路過的旅人";
    // Gives n = 498, the last blacklisted one; 499 would be a friend.
    const std::string listed = Format("玩家{0}", kRelations - 2);
    if (store.HasRelation(emKPLAYERRELATION_TYPE_BLACKLIST, stranger) ||
        !store.HasRelation(emKPLAYERRELATION_TYPE_BLACKLIST, listed))
        throw std::runtime_error("The blacklist answered wrongly");
    return Allocations([&] {
        benchmark::DoNotOptimize(store.HasRelation(emKPLAYERRELATION_TYPE_BLACKLIST, stranger));
        benchmark::DoNotOptimize(store.HasRelation(emKPLAYERRELATION_TYPE_BLACKLIST, listed));
    });
});

}  // namespace
