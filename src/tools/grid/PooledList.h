#pragma once

#include <cstddef>
#include <vector>

#include "base/Immortal.h"

/// A list lent from the process's free lists of its element type. It starts with `count` default elements, and its
/// storage goes back when it ends, so that a scan's region lists and a drawing's chunk buffers are not made anew each
/// time.
template <class T>
class PooledList {
public:
    explicit PooledList(size_t count = 0) {
        std::vector<std::vector<T>>& free = Free();
        if (!free.empty()) {
            mItems = std::move(free.back());
            free.pop_back();
        }
        mItems.assign(count, T());
    }
    PooledList(PooledList&& other) noexcept : mItems(std::move(other.mItems)) {}
    PooledList(const PooledList&) = delete;
    PooledList& operator=(const PooledList&) = delete;
    PooledList& operator=(PooledList&&) = delete;
    ~PooledList() {
        std::vector<std::vector<T>>& free = Free();
        if (mItems.capacity() == 0 || free.size() >= kMostFree) return;
        mItems.clear();
        free.push_back(std::move(mItems));
    }

    std::vector<T>& operator*() { return mItems; }
    const std::vector<T>& operator*() const { return mItems; }
    std::vector<T>* operator->() { return &mItems; }
    const std::vector<T>* operator->() const { return &mItems; }

    /// Storage waiting for the next lease.
    static size_t FreeCount() { return Free().size(); }

private:
    /// More than a scan or a drawing holds at once; beyond it, storage is let go.
    static constexpr size_t kMostFree = 8;

    static std::vector<std::vector<T>>& Free() { return Immortal<std::vector<std::vector<T>>>(); }

    std::vector<T> mItems;
};
