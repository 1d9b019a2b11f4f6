#include "tools/DebugEditor.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/defines/ClientConfig.h"
#include "support/game/ScriptTest.h"
#include "support/game/WireTest.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A terminal on the console's port.
struct Terminal {
    Terminal() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(DebugEditor::ListenPort);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Each typed command leaves at once, as a terminal's would, rather than waiting to join the next.
        const int noDelay = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
        EXPECT_EQ(connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    ~Terminal() { ::close(socket); }

    void Type(std::string_view text) const {
        ASSERT_EQ(send(socket, text.data(), text.size(), 0), ssize_t(text.size()));
    }
    /// What has arrived, waiting a little for the first bytes.
    std::string Heard() const {
        std::string text;
        pollfd probe{socket, POLLIN, 0};
        for (int timeout = 2000; poll(&probe, 1, timeout) > 0; timeout = 50) {
            char buffer[4096];
            const ssize_t count = recv(socket, buffer, sizeof buffer, MSG_DONTWAIT);
            if (count <= 0) break;
            text.append(buffer, static_cast<size_t>(count));
        }
        return text;
    }

    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
};

class Console : public ScriptTest {
protected:
    void SetUp() override {
        WriteScript("preload", "tbLoadScript = {} function Init() end");
        StartManager();
        ClientConfig::Set({{"debugConsole", {{"enabled", true}}}});
        DebugEditor::Initialize();
        ASSERT_TRUE(console.IsListening());
    }
    void TearDown() override {
        console.Close();
        ScriptTest::TearDown();
    }

    /// A frame step for each terminal that connects, as the console accepts one a frame.
    void Accept(int count) {
        for (int i = 0; i < count; ++i) console.Update();
    }
    void Step() {
        // Loopback delivers at once, but give the bytes a moment before the frame reads them.
        usleep(20000);
        console.Update();
    }

    DebugEditor& console = DebugEditor::Instance();
};

TEST(ConsoleSetting, OffByDefault) {
    DebugEditor::Initialize();
    EXPECT_FALSE(DebugEditor::Instance().IsListening());
}

// Every case shares one test, since the port is fixed and tests run side by side.
TEST_F(Console, RunsScriptLinesAndRepliesToEveryTerminal) {
    Terminal first, second;
    Accept(2);

    first.Type("xxprint('one')");
    Step();
    EXPECT_EQ(first.Heard(), "\none\n");
    EXPECT_EQ(second.Heard(), "\none\n");

    // "gs" in lower case is no server prefix; a command of two characters is ignored; three run the third, and
    // one that logs nothing gets a line end.
    second.Type("gsprint('two')");
    Step();
    EXPECT_EQ(first.Heard(), "\ntwo\n");
    second.Heard();
    first.Type("ab");
    Step();
    first.Type("ab;");
    Step();
    EXPECT_EQ(first.Heard(), "\n");

    // An error's message is sent back with whatever else was logged.
    first.Type("  error('broken')");
    Step();
    EXPECT_THAT(first.Heard(), HasSubstr("broken"));
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("broken")));
    second.Heard();

    // A terminal that hangs up is dropped; the other still hears.
    ::close(second.socket);
    second.socket = -1;
    Step();
    first.Type("xxprint('three')");
    Step();
    EXPECT_EQ(first.Heard(), "\nthree\n");
}

using ConsoleWire = WireTest;

TEST_F(ConsoleWire, ServerCommandCarriesItsHeadAndEnd) {
    EnterGame();
    EXPECT_THAT(SentBy([] { DebugEditor::SendGM("abc"); }), ElementsAre("BB 0C 00 6C 75 61 7C 2D 31 61 62 63 00"));
}

}  // namespace
