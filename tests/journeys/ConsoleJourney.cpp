#include "proto/kprotocol.pb.h"
#include "support/game/ClientTest.h"
#include "support/game/ConsoleTerminal.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Another program's listener on the console's port, as on a machine where another client has its console on. It is
/// opened in the machine's network, before the journey takes one of its own.
struct Bystander {
    Bystander() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(DebugEditor::ListenPort);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        listens = bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(socket, 2) == 0;
    }
    ~Bystander() { ::close(socket); }

    /// Whether anyone has connected to it.
    bool WasReached() const {
        pollfd probe{socket, POLLIN, 0};
        return poll(&probe, 1, 0) > 0;
    }

    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    /// False when some other program had the port already.
    bool listens = false;
};

// The terminals of a console journey are to reach its own client and no other program.
class ConsoleJourney : protected Bystander, protected OwnConsole, public ClientTest {
protected:
    ~ConsoleJourney() override {
        EXPECT_FALSE(listens && WasReached()) << "another program's listener on the console's port was reached";
    }

    /// What the console sends back, once the client's frames have read what was sent.
    std::string Reply(const ConsoleTerminal& terminal, std::string_view what) {
        std::string reply;
        Await(what, [&] { return !(reply += terminal.Heard(0)).empty(); });
        return reply + terminal.Heard(50);
    }
    std::string ReplyTo(const ConsoleTerminal& terminal, std::string_view command) {
        terminal.Type(command);
        return Reply(terminal, command);
    }
};

}  // namespace

// Every case shares one journey, which enters the world once: the first terminal stays on throughout and hears what
// each later one brings about.
JOURNEY(ConsoleJourney, Console) {
    SetEditionSetting("debugConsole", true);
    EnterWorld();
    ConsoleTerminal first, second;
    // One terminal is taken a frame.
    RunFrames(3);
    ASSERT_EQ(ReplyTo(first, "xxprint('one')"), "\none\n");
    EXPECT_EQ(second.Heard(), "\none\n");

    // "gs" in lower case is no server prefix; a command of two characters is ignored; three run the third, and one
    // that logs nothing gets a line end.
    EXPECT_EQ(ReplyTo(second, "gsprint('two')"), "\ntwo\n");
    EXPECT_EQ(first.Heard(), "\ntwo\n");
    first.Type("ab");
    RunFrames(3);
    EXPECT_EQ(ReplyTo(first, "ab;"), "\n");
    second.Heard();

    // An error's message is sent back with whatever else was logged.
    EXPECT_THAT(ReplyTo(first, "  error('broken')"), HasSubstr("broken"));
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("broken")));
    second.Heard();

    // A server command reaches the game server as its own record.
    first.Type("GSabc");
    Await("the server command", [&] { return servers.game.Count(C2SProto::c2s_format_msg) == 1; });
    EXPECT_EQ(servers.game.Received<DebugProto>(C2SProto::c2s_format_msg).front().Msg(),
              std::string("lua|-1abc\0", 10));

    // The server's text answer reaches the terminals as it stands.
    Kprotocol::tagFormatMsg answer;
    answer.set_buffer("abc ran");
    servers.game.Players().at(0)->Send(S2CProto::s2c_format_msg, answer);
    std::string heard;
    Await("the server's answer", [&] { return (heard += first.Heard(0)).size() >= 7; });
    EXPECT_EQ(heard, "abc ran");
    EXPECT_EQ(second.Heard(), "abc ran");

    // A terminal that hangs up is dropped; the other still hears.
    ::close(std::exchange(second.socket, -1));
    EXPECT_EQ(ReplyTo(first, "xxprint('three')"), "\nthree\n");

    // A terminal whose first bytes could begin a web page's request is heard once more of them show that they do
    // not, and one that stops sending still hears its last command's answer.
    {
        ConsoleTerminal late;
        RunFrames(3);
        late.Type("PO");
        RunFrames(3);
        EXPECT_EQ(ReplyTo(late, "xxprint('four')"), "\nfour\n");
        EXPECT_EQ(first.Heard(), "\nfour\n");
        late.Type("xxprint('five')");
        ::shutdown(late.socket, SHUT_WR);
        EXPECT_EQ(Reply(late, "the last command"), "\nfive\n");
        EXPECT_EQ(first.Heard(), "\nfive\n");
    }
    // One that hangs up while its bytes could still begin a request had sent no request: they run as they came.
    {
        ConsoleTerminal brief;
        RunFrames(3);
        brief.Type("GET");
        RunFrames(3);
        EXPECT_EQ(first.Heard(50), "");
        ::close(std::exchange(brief.socket, -1));
        EXPECT_THAT(Reply(first, "the hung-up terminal's bytes"), HasSubstr("near <eof>"));
        EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("near <eof>")));
    }

    // A web page can reach the port too: its request is refused unrun, however its script is padded and however
    // few bytes each receive brings, and so is a command longer than the console's buffer, whose rest would
    // otherwise run as a command of its own.
    const std::string padding(20000, ' ');
    const std::string script = "breached = (breached or 0) + 1; print('ran')";
    const auto post = [](std::string_view body) {
        return "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/plain\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
    };
    const std::string body = "  " + script;
    const std::string head = post(body).substr(0, post(body).size() - body.size());
    // A frame reads each piece, so that each is a receive of its own.
    const std::pair<std::string_view, std::vector<std::string>> attempts[] = {
        {"a padded request", {post(padding + script)}},
        {"a request with its script after the head", {"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" + script}},
        {"a padded command", {"xx" + padding + script}},
        {"a request a few bytes at a time", {"P", "OS", head.substr(3), body}},
    };
    for (const auto& [what, pieces] : attempts) {
        ConsoleTerminal stranger;
        RunFrames(3);
        for (const std::string& piece : pieces) {
            stranger.Type(piece);
            RunFrames(1);
        }
        RunFrames(5);
        EXPECT_EQ(stranger.Heard(200), "") << what;
        EXPECT_EQ(first.Heard(50), "") << what;
    }
    EXPECT_EQ(ReplyTo(first, "xxprint(breached)"), "\nnil\n");
    const std::vector<std::string> warnings = log.Take(LogLevel::Warning);
    EXPECT_EQ(std::ranges::count_if(warnings,
                                    [](const std::string& line) { return line.find("refused") != std::string::npos; }),
              std::ssize(attempts));
}
