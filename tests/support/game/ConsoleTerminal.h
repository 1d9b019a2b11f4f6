#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "support/base/OwnNetwork.h"
#include "tools/DebugEditor.h"

/// Lets only the test's own terminals reach the client's console: in a network of the test's own where the system
/// gives one, and else on a port on loopback that nothing listens on at the moment. Like `OwnNetwork`, it is to be
/// the first base of a fixture.
struct OwnConsole : OwnNetwork {
    OwnConsole();
};

/// A terminal on the console's port.
struct ConsoleTerminal {
    ConsoleTerminal() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(DebugEditor::Instance().port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Each typed command leaves at once, as a terminal's would, rather than waiting to join the next.
        const int noDelay = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
        EXPECT_EQ(connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    ~ConsoleTerminal() { ::close(socket); }

    void Type(std::string_view text) const {
        // A terminal that the console has closed fails here, rather than ending the test's process.
        ASSERT_EQ(send(socket, text.data(), text.size(), MSG_NOSIGNAL), ssize_t(text.size()));
    }
    /// What has arrived, waiting a little for the first bytes.
    std::string Heard(int firstWait = 2000) const {
        std::string text;
        pollfd probe{socket, POLLIN, 0};
        for (int timeout = firstWait; poll(&probe, 1, timeout) > 0; timeout = 50) {
            char buffer[4096];
            const ssize_t count = recv(socket, buffer, sizeof buffer, MSG_DONTWAIT);
            if (count <= 0) break;
            text.append(buffer, static_cast<size_t>(count));
        }
        return text;
    }

    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
};
