/*
 * Keeps the elements in one reference-counted block, made on the first change, so an empty list
 * may have none. Iterating takes a further reference to the block. Adding, removing and reordering
 * go through `Own`, which moves the list to a copy while such a reference exists and leaves the
 * loop on the old block. Copying a list copies its elements, so two lists do not share a block.
 */
#pragma once

#include <algorithm>
#include <initializer_list>
#include <span>
#include <vector>

#include "base/Errors.h"
#include "base/Walker.h"

/// A growing array with value semantics that throws `IndexError` on a bad index.
/// A loop over it sees the elements it began with, whatever the loop's body adds or removes.
/// Even walking it is for one thread at a time.
template <class T>
class List {
public:
    using value_type = T;
    using iterator = detail::Walker<T*>;
    using const_iterator = detail::Walker<const T*>;

    List() = default;
    List(std::initializer_list<T> items) { AddRange(items); }
    List(const List& other) { AddRange(other.Span()); }
    List(List&&) noexcept = default;
    // The copy is complete before the old contents go, so self-assignment works and a copy that
    // throws leaves this list as it was.
    List& operator=(const List& other) { return *this = List(other); }
    List& operator=(List&&) noexcept = default;

    static List Filled(int64_t count, const T& value = T()) {
        List list;
        list.Resize(count, value);
        return list;
    }

    template <class Range>
    static List From(const Range& items) {
        List list;
        list.AddRange(items);
        return list;
    }

    int32_t Count() const { return Shared() ? static_cast<int32_t>(Shared()->slots.size()) : 0; }
    bool IsEmpty() const { return Count() == 0; }
    bool HasIndex(int64_t index) const { return index >= 0 && index < Count(); }

    // Writing through the reference bypasses `Own`, so it changes the block in place, even during
    // a walk.
    T& operator[](int64_t index) { return CheckIndex(index, Count()), Data()[index]; }
    const T& operator[](int64_t index) const { return CheckIndex(index, Count()), Data()[index]; }
    T& First() { return (*this)[0]; }
    const T& First() const { return (*this)[0]; }
    // On an empty list the index is -1, which the check refuses.
    T& Last() { return (*this)[Count() - 1]; }
    const T& Last() const { return (*this)[Count() - 1]; }

    // The item comes by value, so an element of this same list can be added although growth may
    // move the slots.
    T& Add(T item) { return Own().push_back(std::move(item)), Last(); }

    template <class Range>
    void AddRange(const Range& items) {
        // `Own` is asked anew for each item. When a list is added to itself, the first call leaves
        // the loop on the old block, so the loop ends after the original elements.
        for (const auto& item : items) Own().push_back(T(item));
    }

    void Insert(int64_t index, T item) {
        // The bound is one past the count, so that inserting at the very end is allowed.
        CheckIndex(index, Count() + 1);
        auto& slots = Own();
        slots.insert(slots.begin() + index, std::move(item));
    }

    void RemoveAt(int64_t index) { TakeAt(index); }

    T TakeAt(int64_t index) {
        CheckIndex(index, Count());
        auto& slots = Own();
        // Read after `Own`, which may have switched to a copy; moving out earlier would empty an
        // element that a walk can still reach.
        T item = std::move(Data()[index]);
        slots.erase(slots.begin() + index);
        return item;
    }
    T TakeLast() { return TakeAt(Count() - 1); }

    /// Removes the first equal element.
    template <class U = T>
    bool Remove(const U& item) {
        // The index is found before anything moves, so the item may itself be an element of this
        // list.
        const int32_t index = IndexOf(item);
        if (index >= 0) RemoveAt(index);
        return index >= 0;
    }

    void RemoveRange(int64_t index, int64_t count) {
        CheckIndex(index, Count() + 1);
        // With 5 elements and index 3 the bound is 3, so a count of 0, 1 or 2 passes.
        CheckIndex(count, Count() - index + 1);
        auto& slots = Own();
        slots.erase(slots.begin() + index, slots.begin() + index + count);
    }

    /// Returns how many were removed.
    template <class Predicate>
    int32_t RemoveAll(Predicate matches) {
        return IsEmpty() ? 0 : static_cast<int32_t>(std::erase_if(Own(), matches));
    }

    /// Keeps the capacity.
    void Clear() {
        // A walk still needs the block, so it is let go whole instead of emptied; in that case the
        // capacity is lost.
        if (IsWalked())
            mStorage = nullptr;
        else if (Shared())
            Shared()->slots.clear();
    }

    void Resize(int64_t count, const T& value = T()) {
        CheckIndex(count, INT32_MAX);
        Own().resize(count, value);
    }
    void Reserve(int32_t count) { Own().reserve(std::max(count, 0)); }

    /// -1 when absent.
    template <class U = T>
    int32_t IndexOf(const U& item) const {
        return FindIndex([&](const T& candidate) { return candidate == item; });
    }

    template <class U = T>
    bool Contains(const U& item) const {
        return IndexOf(item) >= 0;
    }

    template <class Predicate>
    int32_t FindIndex(Predicate matches) const {
        for (int32_t index = 0; index < Count(); ++index)
            if (matches(Data()[index])) return index;
        return -1;
    }

    /// The first match or null; the pointer lasts until the list changes.
    template <class Predicate>
    T* Find(Predicate matches) {
        const int32_t index = FindIndex(matches);
        return index < 0 ? nullptr : &(*this)[index];
    }
    template <class Predicate>
    const T* Find(Predicate matches) const {
        return const_cast<List*>(this)->Find(matches);
    }

    template <class Predicate>
    bool Any(Predicate matches) const {
        return FindIndex(matches) >= 0;
    }

    /// Stable. The order need not be consistent: a merge never leaves its range, whatever it is told.
    template <class Less = std::less<>>
    void Sort(Less less = {}) {
        if (Count() < 2) return;
        // A bottom-up merge sort on two copies: runs of 1, 2, 4 and so on are merged from one into
        // the other, and the swap after each pass leaves the newest result in `from`. The elements
        // are replaced only at the end, so a `less` that throws leaves the old order.
        std::vector<Slot> from = Own();
        std::vector<Slot> to = from;
        const size_t count = from.size();
        for (size_t run = 1; run < count; run *= 2, from.swap(to)) {
            for (size_t start = 0; start < count; start += 2 * run) {
                // Clamping lets the last runs be short or empty: with 5 elements, run 1 and start
                // 4, both at(1) and at(2) are 5, and the last element is just copied.
                const auto at = [&](size_t runs) { return from.begin() + std::min(start + runs * run, count); };
                std::merge(at(0), at(1), at(1), at(2), to.begin() + start, less);
            }
        }
        Own() = std::move(from);
    }

    void Reverse() { std::ranges::reverse(Own()); }

    /// An unchecked view, which lasts until the list changes.
    std::span<T> Span() { return {Data(), static_cast<size_t>(Count())}; }
    std::span<const T> Span() const { return {Data(), static_cast<size_t>(Count())}; }

    // Only the begin iterator is given the block; the end is a bare pointer. A range-based for
    // makes both before its body runs, so they belong to the same block.
    iterator begin() { return {mStorage.Identity(), Data()}; }
    iterator end() { return {nullptr, Data() + Count()}; }
    const_iterator begin() const { return {mStorage.Identity(), Data()}; }
    const_iterator end() const { return {nullptr, Data() + Count()}; }
    size_t size() const { return Count(); }

    bool operator==(const List& other) const { return std::ranges::equal(Span(), other.Span()); }

private:
    /// Keeps `std::vector` from packing flags into bits that no reference can point at.
    struct FlagSlot {
        FlagSlot(bool flag) : value(flag) {}
        operator bool() const { return value; }
        bool value;
    };
    using Slot = std::conditional_t<std::is_same_v<T, bool>, FlagSlot, T>;

    struct Storage final : Object {
        std::vector<Slot> slots;
    };

    Storage* Shared() const { return static_cast<Storage*>(mStorage.Identity()); }
    // For flags the cast relies on `FlagSlot` being one bool and nothing more.
    T* Data() const { return Shared() ? reinterpret_cast<T*>(Shared()->slots.data()) : nullptr; }
    // The list itself holds one reference, so a higher count means that an iterator holds the
    // block too.
    bool IsWalked() const { return mStorage && mStorage->ReferenceCount() > 1; }

    // Gives the slots for changing, in a block that no walk holds. Pointers and iterators taken
    // before the call may belong to the old block, so take them after it.
    std::vector<Slot>& Own() {
        if (!mStorage) {
            mStorage = New<Storage>();
        } else if (IsWalked()) {
            if constexpr (std::is_copy_constructible_v<T>)
                mStorage = New<Storage>(*Shared());
            else
                throw StateError("A list of elements that cannot be copied was changed during a walk");
        }
        return Shared()->slots;
    }

    Ref<Object> mStorage;
};
