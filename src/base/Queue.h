#pragma once

#include <algorithm>
#include <vector>

#include "base/Errors.h"

/// First in, first out, on a ring that allocates only to grow. Throws `IndexError` when read while empty.
template <class T>
class Queue {
public:
    int32_t Count() const { return mCount; }
    bool IsEmpty() const { return mCount == 0; }

    void Enqueue(T item) {
        if (static_cast<size_t>(mCount) == mRing.size()) Grow();
        mRing[SlotOf(mCount++)] = std::move(item);
    }

    T Dequeue() {
        T item = std::exchange(Peek(), T());
        mHead = SlotOf(1);
        --mCount;
        return item;
    }

    /// The newest, out of turn.
    T TakeLast() {
        T item = std::exchange((*this)[mCount - 1], T());
        --mCount;
        return item;
    }

    /// Takes out the oldest equal one, keeping the order of the others.
    template <class U = T>
    bool Remove(const U& item) {
        int32_t index = 0;
        while (index < mCount && !(mRing[SlotOf(index)] == item)) ++index;
        if (index == mCount) return false;
        for (; index + 1 < mCount; ++index) mRing[SlotOf(index)] = std::move(mRing[SlotOf(index + 1)]);
        TakeLast();
        return true;
    }

    T& Peek() { return (*this)[0]; }
    const T& Peek() const { return (*this)[0]; }

    /// Counted from the oldest.
    T& operator[](int32_t index) { return CheckIndex(index, mCount), mRing[SlotOf(index)]; }
    const T& operator[](int32_t index) const { return CheckIndex(index, mCount), mRing[SlotOf(index)]; }

    void Clear() {
        while (!IsEmpty()) Dequeue();
    }

private:
    size_t SlotOf(int32_t index) const { return (mHead + index) % mRing.size(); }

    void Grow() {
        std::rotate(mRing.begin(), mRing.begin() + mHead, mRing.end());
        mHead = 0;
        mRing.resize(std::max<size_t>(4, mRing.size() * 2));
    }

    std::vector<T> mRing;
    size_t mHead = 0;
    int32_t mCount = 0;
};
