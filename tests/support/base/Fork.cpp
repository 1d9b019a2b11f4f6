#include "support/base/Fork.h"

#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WAYFARER_ADDRESS_CHECKS 1
#endif
#endif

#ifdef WAYFARER_ADDRESS_CHECKS
// The entry points by which the runtime's leak check stops the world; they take the same locks in the same order.
namespace __lsan {
void LockThreadRegistry();
void UnlockThreadRegistry();
void LockAllocator();
void UnlockAllocator();
}  // namespace __lsan
namespace __sanitizer {
void StackDepotLockAll();
void StackDepotUnlockAll();
}  // namespace __sanitizer
#endif

pid_t ForkWhole() {
#ifdef WAYFARER_ADDRESS_CHECKS
    __lsan::LockThreadRegistry();
    __lsan::LockAllocator();
    __sanitizer::StackDepotLockAll();
    // Nothing between here and the fork may allocate: this thread would wait for itself.
    const pid_t child = fork();
    __sanitizer::StackDepotUnlockAll();
    __lsan::UnlockAllocator();
    __lsan::UnlockThreadRegistry();
    return child;
#else
    return fork();
#endif
}
