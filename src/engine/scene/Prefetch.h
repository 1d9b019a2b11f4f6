#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "base/Ref.h"

/// Asks the memory for every cache line of the `bytes` at `start`, and goes on without waiting for them. A loop over
/// many objects that are each far from the last calls it some turns ahead, so that their loads overlap. It reads
/// nothing, so any address will do.
inline void Prefetch(const void* start, size_t bytes) {
    constexpr uintptr_t kLine = 64;
    // From the line that holds the first byte, so that a range which does not begin on a line has its last line too.
    const uintptr_t first = reinterpret_cast<uintptr_t>(start) & ~(kLine - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(start) + bytes;
    for (uintptr_t line = first; line < end; line += kLine) __builtin_prefetch(reinterpret_cast<const void*>(line));
}

/// About what a dictionary's block holds beside its entries: the counted object, its buckets and its entries' order.
constexpr size_t kDictionaryBlockBytes = 192;

/// Asks the memory for the block in which a `List`, a `Dictionary` or a `HashSet` keeps its elements, without reading
/// the container's reference to it, so that a walk of the container some turns later finds it at hand. Each of them
/// holds nothing but that reference, and so shares its address with it.
template <class Container>
void PrefetchBlock(const Container& container) {
    static_assert(std::is_standard_layout_v<Container> && sizeof(Container) == sizeof(Ref<Object>),
                  "The container holds more than the reference to its block");
    // A list's block is the counted object and its array.
    constexpr size_t kListBlock = sizeof(Object) + sizeof(std::vector<char>);
    constexpr bool kIsList = requires { typename Container::value_type; };
    Prefetch(reinterpret_cast<const Ref<Object>&>(container).Identity(), kIsList ? kListBlock : kDictionaryBlockBytes);
}
