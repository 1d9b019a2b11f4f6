#include "proto/kprotocol.pb.h"
#include "support/game/ClientTest.h"
#include "support/game/ConsoleTerminal.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ConsoleJourney : public ClientTest {
protected:
    /// What the console sends back, once the client's frames have read the command.
    std::string ReplyTo(const ConsoleTerminal& terminal, std::string_view command) {
        terminal.Type(command);
        std::string reply;
        Await(command, [&] { return !(reply += terminal.Heard(0)).empty(); });
        return reply + terminal.Heard(50);
    }
};

}  // namespace

// Every case shares one journey, since the console's port is fixed and journeys run side by side.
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

    // A web page can reach the port too: its request is refused unrun, however its script is padded, and so is a
    // command longer than the console's buffer, whose rest would otherwise run as a command of its own.
    const std::string padding(20000, ' ');
    const std::string script = "xxbreached = (breached or 0) + 1; print('ran')";
    const std::string post = "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/plain\r\nContent-Length: " +
                             std::to_string(padding.size() + script.size()) + "\r\n\r\n" + padding + script;
    for (const std::string& sent :
         {post, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" + script, "xx" + padding + script}) {
        ConsoleTerminal stranger;
        RunFrames(3);
        stranger.Type(sent);
        RunFrames(5);
        EXPECT_EQ(stranger.Heard(200), "") << sent.substr(0, 20);
        EXPECT_EQ(first.Heard(50), "") << sent.substr(0, 20);
    }
    EXPECT_EQ(ReplyTo(first, "xxprint(breached)"), "\nnil\n");
    const std::vector<std::string> warnings = log.Take(LogLevel::Warning);
    EXPECT_EQ(std::ranges::count_if(warnings,
                                    [](const std::string& line) { return line.find("refused") != std::string::npos; }),
              3);
}
