/*
 * Owns the handle of a TCP socket that never blocks on a transfer. `Connect` only begins an
 * attempt, and `ConnectResult` is asked later, as often as needed, how it ended. `Send` and
 * `Receive` answer with one number: the bytes moved, 0 for nothing at present, or `kBroken` for a
 * link that is finished.
 */
#include "net/socket/Socket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "base/Errors.h"
#include "base/Format.h"

namespace {

constexpr int kSocketFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;

using Addresses = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

Addresses LookUp(const std::string& host, uint16_t port, int flags) {
    const addrinfo hints{.ai_flags = flags, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (const int failure = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found))
        throw Error(Format("Cannot resolve \"{0}\": {1}", host, gai_strerror(failure)));
    // The list is freed along with this pointer, so a caller has to hold it while using the
    // address inside.
    return {found, freeaddrinfo};
}

int32_t Outcome(ssize_t moved) {
    if (moved >= 0) return static_cast<int32_t>(moved);
    // EAGAIN means that nothing can move yet and EINTR that a signal came first; both leave the
    // link usable.
    return errno == EAGAIN || errno == EINTR ? 0 : Socket::kBroken;
}

}  // namespace

Socket::Socket(int handle) : mHandle(handle) {
    // The callers gather a step's bytes themselves; holding them back further only adds delay.
    if (*this) SetOption(IPPROTO_TCP, TCP_NODELAY, 1);
}

// The other is left with -1, so that the handle is not closed twice.
Socket::Socket(Socket&& other) noexcept
    : mHandle(std::exchange(other.mHandle, -1)), mRefusedAtOnce(other.mRefusedAtOnce) {}

Socket& Socket::operator=(Socket other) noexcept {
    // The old handle passes to the parameter, whose destructor closes it on return.
    std::swap(mHandle, other.mHandle);
    mRefusedAtOnce = other.mRefusedAtOnce;
    return *this;
}

Socket::~Socket() {
    if (*this) close(mHandle);
}

std::string Socket::Resolve(const std::string& host) {
    // Without flags a name may be looked up over the network, so this can block. Only the first
    // address found is used.
    const Addresses found = LookUp(host, 0, 0);
    char numeric[NI_MAXHOST] = {};
    getnameinfo(found->ai_addr, found->ai_addrlen, numeric, sizeof numeric, nullptr, 0, NI_NUMERICHOST);
    return numeric;
}

std::string Socket::DottedAddress(uint32_t address) {
    // The lowest byte comes first: 0x04030201 gives 1, 2, 3, 4.
    return Format("{0}.{1}.{2}.{3}", address & 0xFF, address >> 8 & 0xFF, address >> 16 & 0xFF, address >> 24);
}

Socket Socket::Connect(const std::string& address, uint16_t port, int32_t bufferSize) {
    // The flag admits numeric addresses only, so no name server is asked and nothing waits here.
    const Addresses target = LookUp(address, port, AI_NUMERICHOST);
    Socket made(socket(target->ai_family, SOCK_STREAM | kSocketFlags, 0));
    // The buffer sizes are set before `connect`, as TCP settles its window scale in the handshake.
    made.SetOption(SOL_SOCKET, SO_SNDBUF, bufferSize);
    made.SetOption(SOL_SOCKET, SO_RCVBUF, bufferSize);
    // EINPROGRESS is how a non-blocking attempt normally starts. Another failure is kept for
    // `ConnectResult`, so that the caller learns of it the same way as of a late refusal.
    made.mRefusedAtOnce = connect(made.mHandle, target->ai_addr, target->ai_addrlen) != 0 && errno != EINPROGRESS;
    return made;
}

Socket Socket::Listen(const std::string& address, uint16_t port) {
    const Addresses local = LookUp(address, port, AI_NUMERICHOST);
    Socket made(socket(local->ai_family, SOCK_STREAM | kSocketFlags, 0));
    // Lets the port be bound again while connections of an earlier listener linger in TIME_WAIT.
    made.SetOption(SOL_SOCKET, SO_REUSEADDR, 1);
    if (bind(made.mHandle, local->ai_addr, local->ai_addrlen) != 0 || listen(made.mHandle, SOMAXCONN) != 0)
        throw Error(Format("Cannot listen on port {0}: {1}", port, std::strerror(errno)));
    return made;
}

std::optional<bool> Socket::ConnectResult() const {
    if (mRefusedAtOnce) return false;
    pollfd watched{.fd = mHandle, .events = POLLOUT};
    // The zero timeout makes this a glance: no result means that the attempt is still under way.
    if (poll(&watched, 1, 0) <= 0) return std::nullopt;
    int failure = 0;
    socklen_t size = sizeof failure;
    // A failed attempt also ends the wait, so only SO_ERROR tells success from refusal.
    return getsockopt(mHandle, SOL_SOCKET, SO_ERROR, &failure, &size) == 0 && failure == 0;
}

// The flags are given anew because Linux does not pass them on from the listener. With nobody
// waiting, the handle is -1.
Socket Socket::Accept() const { return Socket(accept4(mHandle, nullptr, nullptr, kSocketFlags)); }

uint16_t Socket::LocalPort() const {
    // Both families keep the port in the same place.
    sockaddr_in6 local{};
    socklen_t size = sizeof local;
    getsockname(mHandle, reinterpret_cast<sockaddr*>(&local), &size);
    return ntohs(local.sin6_port);
}

// Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE, which by default ends
// the process.
int32_t Socket::Send(ByteView bytes) const { return Outcome(send(mHandle, bytes.data(), bytes.size(), MSG_NOSIGNAL)); }

int32_t Socket::Receive(std::span<uint8_t> buffer) const {
    const ssize_t received = recv(mHandle, buffer.data(), buffer.size(), 0);
    // Zero from `recv` means that the peer has closed, and must not be taken for the 0 of
    // `Outcome`, which means try again.
    return received == 0 ? kBroken : Outcome(received);
}

void Socket::SetOption(int level, int option, int value) const {
    setsockopt(mHandle, level, option, &value, sizeof value);
}
