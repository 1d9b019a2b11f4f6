#pragma once

#include <functional>
#include <span>
#include <vector>

#include "base/Errors.h"

/// Hands out its greatest element first. `Less(a, b)` is true when a ranks below b.
/// The heap's root has the one child 1, and every other n has 2n and 2n + 1: that decides the order among equals.
template <class T, class Less = std::less<>>
class PriorityQueue {
public:
    static constexpr int32_t kDefaultCapacity = 16;

    explicit PriorityQueue(int32_t capacity = kDefaultCapacity, Less less = {}) : comparer(std::move(less)) {
        heap.reserve(std::max(capacity, 0));
    }
    explicit PriorityQueue(Less less) : PriorityQueue(kDefaultCapacity, std::move(less)) {}

    int32_t Count() const { return static_cast<int32_t>(heap.size()); }
    /// What it holds, in no order that means anything.
    std::span<const T> Items() const { return heap; }
    void Clear() { heap.clear(); }

    void Push(T v) {
        size_t n = heap.size();
        heap.push_back(v);
        // The item rises into the hole that its parents leave, which moves each of them once.
        for (size_t parent = n / 2; n > 0 && comparer(heap[parent], v); n = parent, parent = n / 2)
            heap[n] = std::move(heap[parent]);
        heap[n] = std::move(v);
    }

    const T& Top() const {
        if (heap.empty()) throw StateError("优先队列为空");
        return heap.front();
    }

    T Pop() {
        T top = Top();
        T last = std::move(heap.back());
        heap.pop_back();
        if (!heap.empty()) SiftDown(std::move(last));
        return top;
    }

private:
    /// Fills the root's hole with `item`, or with the children that outrank it on the way down.
    void SiftDown(T item) {
        const size_t count = heap.size();
        if (count < 2 || !comparer(item, heap[1])) {
            heap[0] = std::move(item);
            return;
        }
        heap[0] = std::move(heap[1]);
        size_t n = 1;
        for (size_t child = 2; child < count; n = child, child = 2 * n) {
            // On a tie the first child is taken.
            if (child + 1 < count) child += static_cast<size_t>(comparer(heap[child], heap[child + 1]));
            if (!comparer(item, heap[child])) break;
            heap[n] = std::move(heap[child]);
        }
        heap[n] = std::move(item);
    }

    Less comparer;
    std::vector<T> heap;
};
