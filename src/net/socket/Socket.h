#pragma once

#include <optional>
#include <string>

#include "base/Bytes.h"

/// A TCP socket on which nothing ever waits. It closes when it goes.
class Socket {
public:
    /// What `Send` and `Receive` give once the peer has closed or the link has failed.
    static constexpr int32_t kBroken = -1;

    Socket() = default;
    Socket(Socket&& other) noexcept;
    Socket& operator=(Socket other) noexcept;
    ~Socket();

    /// The first address of a host, in numeric form. This one does wait; it throws `Error` when there is none.
    static std::string Resolve(const std::string& host);
    /// An IPv4 address as records carry it, with the first part in the lowest byte.
    static std::string DottedAddress(uint32_t address);

    /// Begins to connect to a numeric address; `ConnectResult` tells how that ends.
    static Socket Connect(const std::string& address, uint16_t port, int32_t bufferSize);
    /// Port 0 takes any that is free. Throws `Error` when the port cannot be had.
    static Socket Listen(const std::string& address, uint16_t port);

    explicit operator bool() const { return mHandle >= 0; }

    /// Nothing while the attempt goes on.
    std::optional<bool> ConnectResult() const;
    /// Empty when nobody is waiting.
    Socket Accept() const;
    uint16_t LocalPort() const;

    /// Each gives the number of bytes moved, which may be 0, or `kBroken`.
    int32_t Send(ByteView bytes) const;
    int32_t Receive(std::span<uint8_t> buffer) const;

private:
    explicit Socket(int handle);

    void SetOption(int level, int option, int value) const;

    int mHandle = -1;
    bool mRefusedAtOnce = false;
};
