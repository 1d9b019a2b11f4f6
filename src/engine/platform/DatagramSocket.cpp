/*
 * Wraps a non-blocking IPv4 UDP socket in a move-only owner of its handle. Bind and Connect
 * resolve the address first, then open the handle and give it to a DatagramSocket at once, so a
 * throw from the last step still closes it. Opening reports failure by throwing, while sending and
 * receiving report it through their results.
 */
#include "engine/platform/DatagramSocket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <utility>

#include "base/Errors.h"
#include "base/Format.h"

namespace {

using Addresses = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

// A successful lookup holds at least one entry, so callers use the first without a check. The
// returned pointer frees the whole list.
Addresses LookUp(const std::string& host, uint16_t port, int flags) {
    const addrinfo hints{.ai_flags = flags, .ai_family = AF_INET, .ai_socktype = SOCK_DGRAM};
    addrinfo* found = nullptr;
    if (const int failure = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found))
        throw Error(Format("Cannot resolve \"{0}\": {1}", host, gai_strerror(failure)));
    return {found, freeaddrinfo};
}

// Non-blocking from creation, which Receive relies on to return at once when nothing has come.
// Close-on-exec keeps the handle out of programs started later.
int OpenSocket() {
    const int handle = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (handle < 0) throw Error("No datagram socket can be opened");
    return handle;
}

sockaddr_in AddressOf(const DatagramPeer& peer) {
    return {.sin_family = AF_INET, .sin_port = htons(peer.port), .sin_addr = {.s_addr = htonl(peer.address)}};
}

}  // namespace

// The source is left with -1, so only one of the two closes the handle.
DatagramSocket::DatagramSocket(DatagramSocket&& other) noexcept : mHandle(std::exchange(other.mHandle, -1)) {}

// Taking the argument by value leaves the old handle in `other` after the swap, and it closes when
// `other` is destroyed.
DatagramSocket& DatagramSocket::operator=(DatagramSocket other) noexcept {
    std::swap(mHandle, other.mHandle);
    return *this;
}

DatagramSocket::~DatagramSocket() {
    if (*this) close(mHandle);
}

DatagramSocket DatagramSocket::Bind(const std::string& address, uint16_t port) {
    // Only a numeric address is accepted, so this never waits for a name lookup; "localhost"
    // throws.
    const Addresses local = LookUp(address, port, AI_NUMERICHOST | AI_PASSIVE);
    DatagramSocket made(OpenSocket());
    if (bind(made.mHandle, local->ai_addr, local->ai_addrlen) != 0)
        throw Error(Format("Cannot take the datagram port {0} of {1}", port, address));
    return made;
}

DatagramSocket DatagramSocket::Connect(const std::string& host, uint16_t port) {
    const Addresses target = LookUp(host, port, 0);
    DatagramSocket made(OpenSocket());
    // For UDP this sends nothing and merely fixes the peer, so success does not show that anyone
    // listens there.
    if (connect(made.mHandle, target->ai_addr, target->ai_addrlen) != 0)
        throw Error(Format("Cannot reach {0}:{1}", host, port));
    return made;
}

// After binding port 0, this tells which port the system chose. 0 means that it could not be read.
uint16_t DatagramSocket::LocalPort() const {
    sockaddr_in local{};
    socklen_t size = sizeof local;
    if (getsockname(mHandle, reinterpret_cast<sockaddr*>(&local), &size) != 0) return 0;
    return ntohs(local.sin_port);
}

bool DatagramSocket::Send(ByteView bytes) const {
    // A full send buffer also gives false, since the socket does not block.
    return send(mHandle, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
}

bool DatagramSocket::SendTo(ByteView bytes, const DatagramPeer& peer) const {
    const sockaddr_in target = AddressOf(peer);
    return sendto(mHandle, bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&target),
                  sizeof target) == std::ssize(bytes);
}

std::optional<Bytes> DatagramSocket::Receive(DatagramPeer* from) const {
    // Goes round again only after dropping a datagram that is too long: one of 1600 bytes followed
    // by one of 200 gives the 200.
    while (true) {
        // The length first, so that an empty socket, as it is in most frames, costs no buffer.
        const ssize_t length = recv(mHandle, nullptr, 0, MSG_PEEK | MSG_TRUNC);
        // Errors and an empty queue look the same to the caller. A length of 0 is a real, empty
        // datagram and gives empty bytes instead.
        if (length < 0) return std::nullopt;
        const bool isTooLong = static_cast<size_t>(length) > kMostBytes;
        // A read shorter than the datagram takes it all the same, so one too long goes with a read of nothing.
        Bytes bytes(isTooLong ? 0 : static_cast<size_t>(length));
        sockaddr_in source{};
        socklen_t size = sizeof source;
        if (recvfrom(mHandle, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&source), &size) < 0)
            return std::nullopt;
        if (isTooLong) continue;
        if (from) *from = {.address = ntohl(source.sin_addr.s_addr), .port = ntohs(source.sin_port)};
        return bytes;
    }
}

// 0 only checks, and a negative time waits without limit. A failed or interrupted poll gives
// false.
bool DatagramSocket::Wait(int32_t milliseconds) const {
    pollfd waiting{.fd = mHandle, .events = POLLIN};
    return poll(&waiting, 1, milliseconds) > 0 && (waiting.revents & POLLIN) != 0;
}
