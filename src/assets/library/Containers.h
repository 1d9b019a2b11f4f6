#pragma once

#include "assets/library/Debuger.h"
#include "base/List.h"

namespace ZebPack {

/// A binary heap with a pluggable order.
template <class T>
class Heap {
public:
    static constexpr int32_t kDefaultCapacity = 32;

    class ICompare : public Object {
    public:
        /// True when `a` belongs nearer the top than `b`.
        virtual bool OnHeapCompare(const T& a, const T& b) const = 0;
    };

    /// With no order, it can hold one element.
    explicit Heap(int32_t defSize = kDefaultCapacity) { mDatas.Reserve(defSize); }
    Heap(Ref<ICompare> compare, int32_t defSize) : mCompare(std::move(compare)) { mDatas.Reserve(defSize); }
    Heap(Ref<ICompare> compare, List<T> datas) : mDatas(std::move(datas)), mCompare(std::move(compare)) {
        for (int32_t i = count() / 2 - 1; i >= 0; --i) MinHeapFixdown(i, count());
    }

    int32_t count() const { return mDatas.Count(); }
    void Clear() { mDatas.Clear(); }

    void Push(T data) {
        mDatas.Add(std::move(data));
        MinHeapFixup(count() - 1);
    }

    /// Takes the element at that place of the storage; 0 is the top.
    T Pop(int32_t index = 0) {
        std::swap(mDatas[index], mDatas.Last());
        T removed = mDatas.TakeLast();
        if (index < count()) {
            MinHeapFixdown(index, count());
            MinHeapFixup(index);
        }
        return removed;
    }

    void MinHeapFixup(int32_t i) {
        for (; i > 0 && IsAbove(i, (i - 1) / 2); i = (i - 1) / 2) std::swap(mDatas[i], mDatas[(i - 1) / 2]);
    }

    /// Within the first `n` places.
    void MinHeapFixdown(int32_t i, int32_t n) {
        for (int32_t child = 2 * i + 1; child < n; i = child, child = 2 * i + 1) {
            if (child + 1 < n && IsAbove(child + 1, child)) ++child;
            if (!IsAbove(child, i)) return;
            std::swap(mDatas[child], mDatas[i]);
        }
    }

private:
    bool IsAbove(int32_t a, int32_t b) const { return mCompare->OnHeapCompare(mDatas[a], mDatas[b]); }

    List<T> mDatas;
    Ref<ICompare> mCompare;
};

/// A queue of chunks that lie one after another in one array. It never wraps: a push that finds it empty starts over.
template <class T>
class Loop {
public:
    explicit Loop(int32_t maxCount) : mDatas(List<T>::Filled(maxCount)) {}

    /// The items that wait.
    int32_t count() const { return mDataEndOffset - mDataStartOffset; }
    /// A popped chunk stays here until the next push.
    List<T>& datas() { return mDatas; }

    void Push(const List<T>& datas) { Push(datas, 0, datas.Count()); }

    void Push(const List<T>& datas, int32_t offset, int32_t count) {
        if (offset < 0 || int64_t{offset} + count > datas.Count())
            return Debuger::LogException("下標越界 offset{0}, count{1}, datas.Length:{2}", offset, count,
                                         datas.Count());
        const int32_t start = PushCount(count);
        for (int32_t index = 0; index < count; ++index) mDatas[start + index] = datas[offset + index];
    }

    /// Makes room for a chunk, and gives the place in `datas` where its items go.
    int32_t PushCount(int32_t count) {
        CheckIndex(count, INT32_MAX);
        if (mCountStartOffset == mCounts.Count()) Clear();
        const int64_t end = int64_t{mDataEndOffset} + count;
        if (mDatas.Count() < end) mDatas.Resize(2 * end);
        mCounts.Add(count);
        return std::exchange(mDataEndOffset, static_cast<int32_t>(end));
    }

    /// False, with -1 for both, when no item waits; chunks of no items may then still be queued.
    bool Pop(int32_t& offset, int32_t& count) {
        offset = count = -1;
        if (mDataStartOffset >= mDataEndOffset) return false;
        count = mCounts[mCountStartOffset++];
        offset = std::exchange(mDataStartOffset, mDataStartOffset + count);
        return true;
    }

    void Clear() {
        mCounts.Clear();
        mCountStartOffset = mDataStartOffset = mDataEndOffset = 0;
    }

private:
    List<int32_t> mCounts;
    int32_t mCountStartOffset = 0;
    List<T> mDatas;
    int32_t mDataStartOffset = 0;
    int32_t mDataEndOffset = 0;
};

/// A value that announces every write, also one that changes nothing.
template <class T>
class Variate {
public:
    VoidDelegate<T> onValueChange;

    explicit Variate(T data = T()) : _value(std::move(data)) {}

    const T& value() const { return _value; }
    void SetValue(T value) {
        _value = std::move(value);
        onValueChange(_value);
    }

private:
    T _value;
};

}  // namespace ZebPack
