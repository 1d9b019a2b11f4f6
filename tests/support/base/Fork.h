#pragma once

#include <sys/types.h>

/// fork(), for a test that plays part of itself in a second process. A fork takes only the calling thread, and a lock
/// that another thread held at that moment stays held in the child for good; the address checker's runtime of our
/// compiler does not guard its allocator against that, so a child of a busy process could hang at its first
/// allocation. This holds the runtime's own locks across the fork, as its later versions do by themselves.
pid_t ForkWhole();
