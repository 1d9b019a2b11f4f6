#include "support/base/OwnNetwork.h"

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "base/Format.h"

namespace {

bool WriteTo(const char* path, const std::string& text) {
    std::ofstream file(path);
    file << text;
    file.close();
    return static_cast<bool>(file);
}

/// The new network's loopback interface is down until it is brought up.
bool BringUpLoopback() {
    const int probe = socket(AF_INET, SOCK_DGRAM, 0);
    if (probe < 0) return false;
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = ioctl(probe, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP | IFF_RUNNING);
    up = up && ioctl(probe, SIOCSIFFLAGS, &request) == 0;
    close(probe);
    return up;
}

}  // namespace

OwnNetwork::OwnNetwork() {
    const uid_t user = getuid();
    const gid_t group = getgid();
    // The user's namespace first: the network stays the machine's unless all of it can be had.
    if (unshare(CLONE_NEWUSER) != 0) {
        why = Format("the system gives no user namespace: {0}", std::strerror(errno));
        return;
    }
    // The same ids inside as outside, so that the files the test writes are its user's as ever.
    if (!WriteTo("/proc/self/setgroups", "deny") || !WriteTo("/proc/self/uid_map", Format("{0} {0} 1", user)) ||
        !WriteTo("/proc/self/gid_map", Format("{0} {0} 1", group))) {
        why = "the new user namespace takes no map of the user's ids";
        return;
    }
    if (unshare(CLONE_NEWNET) != 0) {
        why = Format("the system gives no network namespace: {0}", std::strerror(errno));
        return;
    }
    if (!BringUpLoopback()) {
        why = Format("the new network's loopback cannot be brought up: {0}", std::strerror(errno));
        return;
    }
    isolated = true;
}
