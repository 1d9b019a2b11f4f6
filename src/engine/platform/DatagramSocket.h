#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Bytes.h"

/// An IPv4 address and port, as a datagram came from or goes to.
struct DatagramPeer {
    uint32_t address = 0;
    uint16_t port = 0;

    bool operator==(const DatagramPeer&) const = default;
};

/// A UDP socket on which nothing waits, unless `Wait` is asked to. It closes when it goes. Datagrams may be lost,
/// doubled or come out of order; each comes whole or not at all.
class DatagramSocket {
public:
    /// The largest datagram that is read; `Receive` drops a longer one.
    static constexpr size_t kMostBytes = 1500;

    DatagramSocket() = default;
    DatagramSocket(DatagramSocket&& other) noexcept;
    DatagramSocket& operator=(DatagramSocket other) noexcept;
    ~DatagramSocket();

    /// Port 0 takes any that is free. Throws `Error` when the port cannot be had.
    static DatagramSocket Bind(const std::string& address, uint16_t port);
    /// One that sends only to that peer and takes datagrams only from it. The host's name is looked up, which
    /// waits; throws `Error` when there is no such host.
    static DatagramSocket Connect(const std::string& host, uint16_t port);

    explicit operator bool() const { return mHandle >= 0; }
    uint16_t LocalPort() const;

    /// False when the datagram could not go.
    bool Send(ByteView bytes) const;
    bool SendTo(ByteView bytes, const DatagramPeer& peer) const;
    /// The next datagram that has come, or nothing; `from` is where it came from. A datagram longer than
    /// `kMostBytes` is dropped.
    std::optional<Bytes> Receive(DatagramPeer* from = nullptr) const;
    /// Until a datagram has come or the time is over; true when one has.
    bool Wait(int32_t milliseconds) const;

private:
    explicit DatagramSocket(int handle) : mHandle(handle) {}

    int mHandle = -1;
};
