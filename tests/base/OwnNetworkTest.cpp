/*
 * Checks that OwnNetwork gives up cleanly when a user namespace is granted but its id maps cannot
 * be written. That half-way state is forced with a system call filter inside a child process, and
 * the child reports through its exit code whether namespace and user are unchanged.
 */
#include "support/base/OwnNetwork.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>

#include "support/base/Fork.h"

namespace {

std::string UserNamespace() { return std::filesystem::read_symlink("/proc/self/ns/user").string(); }

// Tries in a forked child, because a successful unshare would move the test process itself.
bool GivesUserNamespaces() {
    const pid_t child = ForkWhole();
    if (child == 0) _exit(unshare(CLONE_NEWUSER) == 0 ? 0 : 1);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// From here on no file opens for writing, as under a security module that takes a new namespace's capabilities:
/// a user namespace is granted, but its maps of ids cannot be written.
void RefuseOpeningForWriting() {
    // Anything but openat jumps three ahead to the allowing end. For openat the flags, its third
    // argument, are tested, and either write bit leads to EACCES.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_WRONLY | O_RDWR, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EACCES),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{.len = std::size(filter), .filter = filter};
    // Without special rights, a process may install a filter only after giving up new privileges.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        _exit(2);
}

TEST(OwnNetwork, ANamespaceThatTakesNoMapsOfIdsLeavesTheProcessWhereItWas) {
    if (!GivesUserNamespaces()) GTEST_SKIP() << "the system gives no user namespace, so none can be half had";
    // The body runs in a child, as the filter cannot be removed again.
    EXPECT_EXIT(
        {
            const std::string before = UserNamespace();
            const uid_t user = getuid();
            RefuseOpeningForWriting();
            const OwnNetwork network;
            std::fprintf(stderr, "%s; uid %d", network.why.c_str(), static_cast<int>(getuid()));
            _exit(!network.isolated && UserNamespace() == before && getuid() == user ? 0 : 1);
        },
        testing::ExitedWithCode(0), "takes no map of the user's ids");
}

}  // namespace
