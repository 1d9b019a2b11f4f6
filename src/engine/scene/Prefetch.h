#pragma once

#include <cstddef>
#include <cstdint>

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
