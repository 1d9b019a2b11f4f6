/*
 * Exercises the pool, the priority queue, the cache and the collection helpers through their
 * public calls, each test building what it needs. The pool is the exception, since it is reached
 * through GetInstance and its release plan is set on that shared object. The queue is checked
 * twice: once for plain descending order, and once against a slow reference heap that fixes the
 * order in which equal elements come out. Pooled is a probe that records what the pool does to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>

#include "core/CSPool.h"
#include "core/CollectionsExtension.h"
#include "core/LRUCache.h"
#include "core/PriorityQueue.h"

using testing::ElementsAre;

namespace {

struct Pooled final : Object, IPoolObjectInterface {
    void ClearAllData() override { data = 0; }
    // Sets a flag and frees nothing, so a test holding a Ref can still ask whether the pool has
    // dropped the object.
    void Destroy() override { dropped = true; }

    int data = 0;
    bool dropped = false;
};

}  // namespace

TEST(CSPool, ReusesInOrderEndsWeakReferencesAndTrimsTheOldest) {
    CSPool<Pooled>& pool = CSPool<Pooled>::GetInstance();
    // With the plan (2, 3), the fourth despawn goes past 3 and the pool is cut back to 2. The two
    // that waited longest, used[0] and used[1], are the ones destroyed.
    pool.CreateReleasePlan(2, 3);
    const std::array used{pool.Spawn(), pool.Spawn(), pool.Spawn(), pool.Spawn()};
    const WeakRef<Pooled> watcher = used[2];
    used[2]->data = 7;
    for (const Ref<Pooled>& object : used) pool.Despawn(object);

    EXPECT_TRUE(used[0]->dropped && used[1]->dropped && !used[2]->dropped);
    // The next spawn gives the oldest survivor, used[2], with its 7 cleared to 0.
    EXPECT_EQ(pool.Spawn(), used[2]);
    EXPECT_EQ(used[2]->data, 0);
    // The watcher is empty although used[2] still holds the same live object: a weak reference
    // does not carry over from one use of a pooled object to the next.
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

/// The heap as the queue's rules state it, one swap at a time, to tell the order among equals by.
class SwappingHeap {
public:
    // The parent of n is n / 2 counted from zero, so slot 0 has the single real child 1, slot 1
    // has 2 and 3, and slot 2 has 4 and 5. The comparison is strict, so an equal element stays
    // below the one already there.
    void Push(std::pair<int, int> v) {
        heap.push_back(v);
        for (size_t n = heap.size() - 1; n > 0 && heap[n / 2].first < heap[n].first; n /= 2)
            std::swap(heap[n], heap[n / 2]);
    }

    // Needs a non-empty heap. With one element the vector is empty after pop_back and the loop
    // does not start.
    std::pair<int, int> Pop() {
        const std::pair<int, int> top = heap.front();
        heap.front() = heap.back();
        heap.pop_back();
        // At the root, child 0 is the root itself. Unless slot 1 is greater, the root is compared
        // with itself and the loop breaks, which also keeps child from staying at 0 for ever.
        for (size_t n = 0, child = 0; child < heap.size(); n = child, child *= 2) {
            // On a tie between two children the left one is taken. Changing this to <= would alter
            // the order among equals.
            if (child + 1 < heap.size() && heap[child].first < heap[child + 1].first) ++child;
            if (!(heap[n].first < heap[child].first)) break;
            std::swap(heap[n], heap[child]);
        }
        return top;
    }

    std::vector<std::pair<int, int>> heap;
};

TEST(PriorityQueue, HandsOutEqualsInTheOrderOfItsHeapShape) {
    struct ByKey {
        bool operator()(std::pair<int, int> x, std::pair<int, int> y) const { return x.first < y.first; }
    };
    std::mt19937 random(7);
    // Few keys, so that most elements tie, as the entities of a crowd do by distance.
    for (const int keys : {1, 3, 13, 1000}) {
        PriorityQueue<std::pair<int, int>, ByKey> queue(0);
        SwappingHeap reference;
        List<std::pair<int, int>> popped, expected;
        for (int tag = 0; tag < 3000; ++tag) {
            // The tag is ignored by ByKey but compared by EXPECT_EQ, so two elements with one key
            // that come out swapped fail the test.
            const std::pair<int, int> item(static_cast<int>(random() % keys), tag);
            queue.Push(item);
            reference.Push(item);
            // Now and then a run of pops, as a tick drains its queues, in part or whole.
            if (random() % 5 == 0)
                for (auto run = random() % 40; run > 0 && queue.Count() > 0; --run) {
                    popped.Add(queue.Pop());
                    expected.Add(reference.Pop());
                }
        }
        while (queue.Count() > 0) {
            popped.Add(queue.Pop());
            expected.Add(reference.Pop());
        }
        EXPECT_EQ(popped, expected) << keys << " keys";
        EXPECT_TRUE(reference.heap.empty());
    }
}

TEST(LRUCache, EvictsWhatWasUsedLongestAgo) {
    LRUCache<char, int> cache(2);
    int value = 0;
    cache.Set('a', 1);
    cache.Set('b', 2);
    EXPECT_TRUE(cache.TryGet('a', value));
    // Reading 'a' made 'b' the least recently used, so 'b' gives way to 'c'. Keys lists the
    // longest unused first.
    cache.Set('c', 3);
    EXPECT_THAT(cache.Keys(), ElementsAre('a', 'c'));
    cache.SetCapacity(0);
    // Had capacity 0 emptied the cache, nothing would be left here; 'c' is still present.
    cache.SetCapacity(1);
    EXPECT_THAT(cache.Keys(), ElementsAre('c'));
}

TEST(CollectionsExtension, AddsRangesAndGivesDefaultsForWhatIsMissing) {
    Dictionary<int32_t, int32_t> values{{1, 10}};
    const std::pair<int32_t, int32_t> pairs[] = {{1, 11}, {2, 20}, {2, 21}};
    // With false, present keys keep their values: 1 stays 10, and 2 takes 20 from its first pair
    // and ignores 21. With true the last pair wins, giving 11 and 21.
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
