#pragma once

#include <functional>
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

    void Push(T v) {
        heap.push_back(std::move(v));
        for (size_t n = heap.size() - 1; n > 0 && comparer(heap[n / 2], heap[n]); n /= 2)
            std::swap(heap[n], heap[n / 2]);
    }

    const T& Top() const {
        if (heap.empty()) throw StateError("优先队列为空");
        return heap.front();
    }

    T Pop() {
        T top = Top();
        std::swap(heap.front(), heap.back());
        heap.pop_back();
        SiftDown();
        return top;
    }

private:
    void SiftDown() {
        for (size_t n = 0, child = 0; child < heap.size(); n = child, child *= 2) {
            if (child + 1 < heap.size() && comparer(heap[child], heap[child + 1])) ++child;
            if (!comparer(heap[n], heap[child])) return;
            std::swap(heap[n], heap[child]);
        }
    }

    Less comparer;
    std::vector<T> heap;
};
