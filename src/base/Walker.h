#pragma once

#include <compare>
#include <iterator>

#include "base/Ref.h"

namespace detail {

/// An iterator that keeps the storage it walks. A container that finds its storage shared with a walker moves on to
/// a copy before it changes, so a walk always sees the elements that were there when it began.
template <class Position>
class Walker {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::iter_value_t<Position>;
    using difference_type = std::ptrdiff_t;
    using reference = std::iter_reference_t<Position>;
    using pointer = std::remove_reference_t<reference>*;

    Walker() = default;
    Walker(Object* storage, Position position) : mStorage(storage), mPosition(position) {}

    reference operator*() const { return *mPosition; }
    pointer operator->() const { return &*mPosition; }
    reference operator[](difference_type offset) const { return mPosition[offset]; }

    Walker& operator++() { return ++mPosition, *this; }
    Walker& operator--() { return --mPosition, *this; }
    Walker operator++(int) { return {mStorage.Identity(), mPosition++}; }
    Walker operator--(int) { return {mStorage.Identity(), mPosition--}; }
    Walker& operator+=(difference_type offset) { return mPosition += offset, *this; }
    Walker& operator-=(difference_type offset) { return mPosition -= offset, *this; }

    friend Walker operator+(Walker walker, difference_type offset) { return walker += offset; }
    friend Walker operator+(difference_type offset, Walker walker) { return walker += offset; }
    friend Walker operator-(Walker walker, difference_type offset) { return walker -= offset; }
    difference_type operator-(const Walker& other) const { return mPosition - other.mPosition; }

    bool operator==(const Walker& other) const { return mPosition == other.mPosition; }
    auto operator<=>(const Walker& other) const { return mPosition <=> other.mPosition; }

private:
    Ref<Object> mStorage;
    Position mPosition{};
};

}  // namespace detail
