#pragma once

#include <string>

/// Moves the test's process into a network of its own, with only a loopback interface, so that nothing it listens on
/// or connects to is another process's. It takes a new user namespace for that, which needs the process to have one
/// thread, so it is to be the first base of a fixture. Where the system allows no such namespace, or not all that the
/// move takes, `isolated` is false and the process stays where it was.
struct OwnNetwork {
    OwnNetwork();

    bool isolated = false;
    /// Why the process is not isolated; empty when it is.
    std::string why;
};
