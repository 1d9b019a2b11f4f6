#pragma once

#include <cstddef>

/// Asks the memory for every cache line of the `bytes` at `start`, and goes on without waiting for them. A loop over
/// many objects that are each far from the last calls it some turns ahead, so that their loads overlap. It reads
/// nothing, so any address will do.
inline void Prefetch(const void* start, size_t bytes) {
    constexpr size_t kLine = 64;
    const char* const first = static_cast<const char*>(start);
    for (size_t offset = 0; offset < bytes; offset += kLine) __builtin_prefetch(first + offset);
}
