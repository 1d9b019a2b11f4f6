#pragma once

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

/// What this process has used so far, as the system counts it: for tests of what reading a hostile file costs.
namespace ProcessUsage {

/// Bytes read from files, sparse parts included, as `/proc/.../io` counts them. A socket counts only where it is read
/// as a file is: the web client receives from its sockets, which is not counted, so what a request reads is told by
/// what its server wrote.
inline uint64_t BytesReadAsCounted(const char* path) {
    std::ifstream io(path);
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    // A count of nothing would let every bound on it pass.
    throw std::runtime_error("the system tells nothing of what this process has read");
}

/// Bytes that the process's threads have read.
inline uint64_t BytesRead() { return BytesReadAsCounted("/proc/self/io"); }
/// Bytes that the calling thread has read, such as the main thread, which is to leave reading to workers.
inline uint64_t BytesReadHere() { return BytesReadAsCounted("/proc/thread-self/io"); }

/// The memory that the process holds now.
inline uint64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    uint64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) throw std::runtime_error("the system tells nothing of this process's memory");
    return resident * static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace ProcessUsage
