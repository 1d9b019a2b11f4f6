/*
 * Pins down the rules of List, Dictionary and Queue: which indexes and keys are refused, which
 * order is kept, and what a loop sees when its container changes under it. Refused calls are
 * followed by a look at the content, since they must leave it as it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Queue.h"

using testing::ElementsAre;

TEST(List, RefusesBadIndexes) {
    List<int> list{1, 2};
    EXPECT_THROW(list[2], IndexError);
    EXPECT_THROW(list[-1], IndexError);
    // Index 2 would still append to two items; 3 leaves a gap. The range below starts inside the
    // list but ends one past it.
    EXPECT_THROW(list.Insert(3, 0), IndexError);
    EXPECT_THROW(list.RemoveRange(1, 2), IndexError);
    EXPECT_THROW(list.Resize(-1), IndexError);
    EXPECT_THROW(List<int>().TakeLast(), IndexError);
    EXPECT_THAT(list, ElementsAre(1, 2));
}

TEST(List, AWalkSeesWhatItBeganWith) {
    auto list = std::make_unique<List<std::string>>(List<std::string>{"first of three", "second", "third"});
    std::string seen;
    // The loop goes over the items present at its start. Adding, removing and even freeing the
    // list at "second" must neither change what is visited nor invalidate item, which is read
    // again after each change. The null checks cover the third round.
    for (const std::string& item : *list) {
        if (list) list->Add(item);
        if (list) list->RemoveAt(0);
        if (item == "second") list.reset();
        seen += item + ";";
    }
    EXPECT_EQ(seen, "first of three;second;third;");
}

TEST(List, SortsStablyAndSurvivesAnInconsistentOrder) {
    List<int> list{31, 12, 33, 11, 20};
    // Compares tens alone, so 12 stays before 11 and 31 before 33, as they came.
    list.Sort([](int left, int right) { return left / 10 < right / 10; });
    EXPECT_THAT(list, ElementsAre(12, 11, 20, 31, 33));

    // An order that calls everything smaller is one std::sort may not be given. The result's order
    // is open, but no item may be lost or doubled.
    list.Sort([](int, int) { return true; });
    EXPECT_THAT(list, testing::UnorderedElementsAre(12, 11, 20, 31, 33));
}

TEST(Dictionary, KeepsInsertionOrderAndRefusesBadKeys) {
    Dictionary<std::string, int> map{{"c", 1}, {"a", 2}, {"b", 3}};
    map.Remove("a");
    // Setting an existing key keeps its place; removing and adding moves it to the end.
    map.Set("c", 4);
    map.Add("a", 5);
    EXPECT_THAT(map.Keys(), ElementsAre("c", "b", "a"));
    EXPECT_THAT(map.Values(), ElementsAre(4, 3, 5));
    EXPECT_THAT([&] { map["z"]; }, testing::ThrowsMessage<KeyError>(testing::HasSubstr("'z'")));
    EXPECT_THROW(map.Add("b", 0), KeyError);
    EXPECT_EQ(map["b"], 3);
    EXPECT_EQ(map.Count(), 3);
}

TEST(Dictionary, MayChangeWhileItIsWalked) {
    Dictionary<int, int> map{{1, 10}, {2, 20}};
    // Entries added on the way must not be visited: reaching key 10 would remove it again and put
    // 1 back.
    for (const auto& [key, value] : map) {
        map.Remove(key);
        map.Add(value, key);
    }
    EXPECT_THAT(map.Keys(), ElementsAre(10, 20));
}

TEST(Dictionary, TryGetGivesACopyThatOutlastsTheEntry) {
    Dictionary<std::string, std::string> map{{"a", "first"}};
    const std::optional<std::string> found = map.TryGet("a");
    map.Set("a", "second");
    map.Remove("a");
    EXPECT_EQ(found, "first");
    EXPECT_EQ(map.TryGet("a"), std::nullopt);
    EXPECT_EQ((Dictionary<int, int>().TryGet(1)), std::nullopt);
}

TEST(Queue, KeepsItsOrderWhenItGrowsAcrossTheEndOfItsRing) {
    Queue<int> queue;
    List<int> taken;
    for (int item = 0; item < 9; ++item) {
        queue.Enqueue(item);
        // One item leaves after every third, so the front has moved on by the time the ring fills,
        // and growing has to straighten the wrapped part.
        if (item % 3 == 2) taken.Add(queue.Dequeue());
    }
    while (!queue.IsEmpty()) taken.Add(queue.Dequeue());
    EXPECT_THAT(taken, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_THROW(queue.Dequeue(), IndexError);
}

TEST(Queue, TakesOutOfTurnAndKeepsTheOrderOfTheRest) {
    Queue<int> queue;
    for (int item = 0; item < 4; ++item) queue.Enqueue(item);
    queue.Dequeue();
    queue.Dequeue();
    for (int item = 4; item < 7; ++item) queue.Enqueue(item);  // 2 to 6, across the end of the ring
    EXPECT_EQ(queue.TakeLast(), 6);
    EXPECT_TRUE(queue.Remove(3));
    EXPECT_FALSE(queue.Remove(3));
    // Shows that the end of the ring is still right after a removal from the middle.
    queue.Enqueue(7);
    List<int> taken;
    while (!queue.IsEmpty()) taken.Add(queue.Dequeue());
    EXPECT_THAT(taken, ElementsAre(2, 4, 5, 7));
    EXPECT_THROW(queue.TakeLast(), IndexError);
}
