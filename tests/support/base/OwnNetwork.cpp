#include "support/base/OwnNetwork.h"

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "base/Format.h"
#include "support/base/Fork.h"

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

/// Moves the process into a user namespace and a network of its own; why not, or empty when it did.
std::string Isolate() {
    const uid_t user = getuid();
    const gid_t group = getgid();
    // The user's namespace first: the network stays the machine's unless all of it can be had.
    if (unshare(CLONE_NEWUSER) != 0) return Format("the system gives no user namespace: {0}", std::strerror(errno));
    // The same ids inside as outside, so that the files the test writes are its user's as ever.
    if (!WriteTo("/proc/self/setgroups", "deny") || !WriteTo("/proc/self/uid_map", Format("{0} {0} 1", user)) ||
        !WriteTo("/proc/self/gid_map", Format("{0} {0} 1", group)))
        return "the new user namespace takes no map of the user's ids";
    if (unshare(CLONE_NEWNET) != 0) return Format("the system gives no network namespace: {0}", std::strerror(errno));
    if (!BringUpLoopback()) return Format("the new network's loopback cannot be brought up: {0}", std::strerror(errno));
    return {};
}

/// Whether `Isolate` succeeds, found in a child, so that this process stays as it is; why not, or empty.
std::string TryIsolating() {
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) return Format("no pipe to a trial: {0}", std::strerror(errno));
    const pid_t child = ForkWhole();
    if (child == 0) {
        const std::string refused = Isolate();
        _exit(write(channel[1], refused.data(), refused.size()) == std::ssize(refused) ? 0 : 1);
    }
    close(channel[1]);
    std::string refused;
    char piece[256];
    for (ssize_t count = 0; child > 0 && (count = read(channel[0], piece, sizeof piece)) != 0;) {
        if (count < 0 && errno != EINTR) break;
        if (count > 0) refused.append(piece, static_cast<size_t>(count));
    }
    close(channel[0]);
    if (child < 0) return Format("no process for a trial: {0}", std::strerror(errno));
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the trial in a child process failed";
    return refused;
}

}  // namespace

OwnNetwork::OwnNetwork() {
    // A process cannot leave a user namespace again. Where the system grants one but lets no map of the user's ids
    // be written, as where a security module takes the namespace's capabilities, the process would be left half way:
    // under ids that are nobody's, neither isolated nor where it was. So the whole move is tried in a child first,
    // and this process makes it only when the child could.
    why = TryIsolating();
    if (why.empty()) why = Isolate();
    isolated = why.empty();
}
