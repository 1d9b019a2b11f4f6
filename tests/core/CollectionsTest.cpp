#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/CSPool.h"
#include "core/CollectionsExtension.h"
#include "core/LRUCache.h"
#include "core/PriorityQueue.h"

using testing::ElementsAre;

namespace {

struct Pooled final : Object, IPoolObjectInterface {
    void ClearAllData() override { data = 0; }
    void Destroy() override { dropped = true; }

    int data = 0;
    bool dropped = false;
};

}  // namespace

TEST(CSPool, ReusesInOrderEndsWeakReferencesAndTrimsTheOldest) {
    CSPool<Pooled>& pool = CSPool<Pooled>::GetInstance();
    pool.CreateReleasePlan(2, 3);
    const std::array used{pool.Spawn(), pool.Spawn(), pool.Spawn(), pool.Spawn()};
    const WeakRef<Pooled> watcher = used[2];
    used[2]->data = 7;
    for (const Ref<Pooled>& object : used) pool.Despawn(object);

    EXPECT_TRUE(used[0]->dropped && used[1]->dropped && !used[2]->dropped);
    EXPECT_EQ(pool.Spawn(), used[2]);
    EXPECT_EQ(used[2]->data, 0);
    EXPECT_FALSE(watcher);
}

TEST(PriorityQueue, GivesTheGreatestFirst) {
    PriorityQueue<int> queue(0);
    for (const int value : {5, 1, 9, 7, 3, 9, 2, 8}) queue.Push(value);
    List<int> popped;
    while (queue.Count() > 0) popped.Add(queue.Pop());
    EXPECT_THAT(popped, ElementsAre(9, 9, 8, 7, 5, 3, 2, 1));
    EXPECT_THAT([&] { queue.Pop(); }, testing::ThrowsMessage<StateError>("优先队列为空"));
}

TEST(LRUCache, EvictsWhatWasUsedLongestAgo) {
    LRUCache<char, int> cache(2);
    int value = 0;
    cache.Set('a', 1);
    cache.Set('b', 2);
    EXPECT_TRUE(cache.TryGet('a', value));
    cache.Set('c', 3);
    EXPECT_THAT(cache.Keys(), ElementsAre('a', 'c'));
    cache.SetCapacity(0);
    cache.SetCapacity(1);
    EXPECT_THAT(cache.Keys(), ElementsAre('c'));
}

TEST(CollectionsExtension, AddsRangesAndGivesDefaultsForWhatIsMissing) {
    Dictionary<int32_t, int32_t> values{{1, 10}};
    const std::pair<int32_t, int32_t> pairs[] = {{1, 11}, {2, 20}, {2, 21}};
    CollectionsExtension::AddRange(values, pairs, false);
    EXPECT_EQ(values.Values(), (List<int32_t>{10, 20}));
    CollectionsExtension::AddRange(values, pairs, true);
    EXPECT_EQ(CollectionsExtension::AsList(values), (List<int32_t>{11, 21}));

    EXPECT_EQ(CollectionsExtension::GetValue(values, 2), 21);
    EXPECT_EQ(CollectionsExtension::GetValue(values, 3), 0);
    EXPECT_EQ(CollectionsExtension::GetValue(Dictionary<int32_t, Ref<Object>>(), 3), nullptr);
    EXPECT_EQ(CollectionsExtension::FirstOrDefault(List<std::string>{}), "");
    EXPECT_EQ(CollectionsExtension::FirstOrDefault(List<std::string>{"a", "b"}), "a");

    std::string joined;
    CollectionsExtension::ForEach(std::array{"x", "y"}, [&](const char* letter) { joined += letter; });
    EXPECT_EQ(joined, "xy");
}
