#pragma once

#include <functional>

/// A few threads for reading and decompressing files. Nothing that waits on the network belongs here.
class Workers {
public:
    /// Runs `work` on a worker, then `finish` on the main thread at the start of a later frame. Call it on the main
    /// thread. `finish` never leaves that thread, so it may hold a `Ref`; `work` must not.
    static void Run(std::function<void()> work, std::function<void()> finish);

    /// Runs the `finish` of all work that has ended, in the order it was given.
    static void Deliver();
    /// Blocks until all work has ended, which makes a stepped frame independent of the disk's speed.
    static void WaitUntilIdle();
    /// Joins the threads and drops what has not been delivered.
    static void Stop();
};
