/*
 * Puts a hostile messaging service before the sandbox's own and feeds the client one bad login or
 * poll answer after another: oversized, wrongly typed, or redirected to another host. Play gives
 * an answer, waits until the client has taken it, and checks that the main screen is still there.
 * The login stages come first, and the first of them has to be given before EnterWorld, since
 * entering leads to the first login. At the end a good poll must show its line once in the chat
 * window, and the web service that the redirects point to must have received nothing.
 */
#include <nlohmann/json.hpp>
#include <optional>

#include "base/Format.h"
#include "chat/ChatInfo.h"
#include "sandbox/WebService.h"
#include "support/base/Hex.h"
#include "support/game/HostileService.h"
#include "support/game/PlayTest.h"

namespace {

// The messages of the stages go to kNearby and the last good line to kWorld, so the floods add
// nothing to the channel that is looked at in the end.
constexpr int32_t kWorld = static_cast<int32_t>(Chat::eChatChannel::World);
constexpr int32_t kNearby = static_cast<int32_t>(Chat::eChatChannel::Screen);
constexpr const char* kHeard = "山那邊見";
constexpr double kSlideSeconds = 0.6;

/// A text of another player into a channel's room, as a poll brings it.
std::string TextLine(int32_t channel, std::string_view text, int32_t request) {
    const nlohmann::ordered_json sender = {{"uname", "阿明"}, {"roleid", 42}, {"chl", channel}, {"level", 30},
                                           {"abLvl", 0},      {"vip", 0},     {"faction", 1},   {"sex", 1},
                                           {"camp", 0},       {"campPos", 0}, {"familyPos", 0}, {"server", 1},
                                           {"frameId", 0},    {"porVer", 0},  {"bubbleId", 1},  {"serverName", "青山"}};
    // The sender is dumped to a string inside the message's own JSON, so a reader has to parse
    // twice. The newline ends the record, which lets several of them be joined into one poll body.
    return nlohmann::json{{"body", 1},
                          {"chat", 2},
                          {"sender", "G9"},
                          {"request", std::to_string(request)},
                          {"text", sender.dump()},
                          {"attached", text}}
               .dump() +
           "\n";
}

/// The messaging service of another party, which answers as it is told, before the sandbox's own, which answers
/// every other request, and the voice service beneath it.
class HostileMessagingTest : public PlayTest {
protected:
    // Each stage sets one of the two answers. Play dereferences poll whenever login is empty, so a
    // stage must not leave out both.
    struct Stage {
        std::string what;
        std::optional<HostileService::Answer> login;
        std::optional<HostileService::Answer> poll;
    };

    HostileMessagingTest() { SetEditionSetting("IMServer", hostile.Url() + "/im"); }

    /// Plays the stage, unless it is already given, until the client has asked for what it changes, and a little
    /// longer.
    void Play(const Stage& next, bool isGiven = false) {
        const bool isLogin = next.login.has_value();
        const char* path = isLogin ? kLogin : kPoll;
        // Counted before the answer is given, so that a join which it brings about shows as a
        // difference.
        const int32_t joins = hostile.Requests(kJoin);
        if (!isGiven) hostile.Give(path, isLogin ? *next.login : *next.poll);
        Await(
            next.what, [&] { return hostile.LeftToGive(path) == 0; }, 60);
        // An answer taken may not be handled yet; the extra second lets its effects show before
        // the checks.
        RunSeconds(1);
        if (isLogin) EXPECT_EQ(hostile.Requests(kJoin), joins) << next.what << ": a login that failed joins no room";
        EXPECT_EQ(CurrentState(), "InGameState") << next.what;
        EXPECT_TRUE(IsShown("設定")) << next.what << ": the main screen is still there";
    }

    static constexpr const char* kLogin = "/im/login";
    static constexpr const char* kPoll = "/im/poll";
    static constexpr const char* kJoin = "/im/join";

    HostileService hostile{servers.web.Url()};
    /// Another host, to which a redirect would take the secrets.
    sandbox::WebService elsewhere{0};
};

JOURNEY(HostileMessagingTest, HostileMessagingService) {
    const std::string awayUrl = Format("http://localhost:{0}", elsewhere.Url().substr(elsewhere.Url().rfind(':') + 1));
    const auto login = [](std::string body) { return HostileService::Body(std::move(body)); };
    const auto poll = login;
    const auto away = [&](const std::string& path) { return HostileService::Redirect(awayUrl + path); };
    std::string manyLines;
    for (int32_t i = 1; i <= 1000; ++i) manyLines += TextLine(kNearby, Format("第{0}句", i), i);

    // Before the world, the first login meets the first stage.
    const std::vector<Stage> stages = {
        {"a login with a member of 64 KB",
         login(R"({"code":0,"token":"T","pad":")" + std::string(64 << 10, 'x') + "\"}"),
         {}},
        {"a login of a list of 1,000,000 objects", login("[" + Times(1'000'000, "{},") + "{}]"), {}},
        {"a login of 10,000,000 [", login(std::string(10'000'000, '[')), {}},
        {"a login whose code is 0.0", login(R"({"code":0.0,"token":"T"})"), {}},
        {"a login whose code is \"0\"", login(R"({"code":"0","token":"T"})"), {}},
        {"a login whose token is 300 bytes", login(R"({"code":0,"token":")" + std::string(300, 't') + "\"}"), {}},
        {"a login sent on to another host", away("/im/login"), {}},
        {"a poll of a message and a line of 5 MB",
         {},
         poll(TextLine(kNearby, "前", 1) + "\"" + std::string(5 << 20, 'x'))},
        {"a poll of 8 MB of messages", {}, poll(Times(20'000, TextLine(kNearby, "多", 2)))},
        {"a poll of 1,000 messages", {}, poll(manyLines)},
        {"a poll of 1,000,000 lines {\"body\":1}", {}, poll(Times(1'000'000, "{\"body\":1}\n"))},
        {"a poll of 100,000 lines {\"body\":1}", {}, poll(Times(100'000, "{\"body\":1}\n"))},
        {"a poll of 10,000,000 [", {}, poll(std::string(10'000'000, '['))},
        {"a poll sent on to another host", {}, away("/im/poll?token=T")},
    };
    hostile.Give(kLogin, *stages.front().login);
    EnterWorld();
    // The loop must go by reference, as the first stage is known by its address and is not given a
    // second time.
    for (const Stage& each : stages) Play(each, &each == &stages.front());

    // Then the service behaves, and another player's line reaches the world channel, once, as a service gives it.
    Play({"a poll of one good line", {}, poll(TextLine(kWorld, kHeard, 9001))});
    Tap("QuickChat/Strip");
    Await("the chat window", [&] { return IsShown("Chat/Area/Root/Input") && CanTouch(Get("Chat/Area/Root")); });
    // It slides in.
    RunSeconds(kSlideSeconds);
    Tap(Format("channel_{0}", kWorld));
    ASSERT_TRUE(WaitForText(kHeard));
    // WaitForText is content with one match, so the count is what would reveal a line shown twice.
    const std::vector<std::string> shown = ShownTexts();
    EXPECT_EQ(std::ranges::count(shown, std::string(kHeard)), 1) << "the line shows once";
    TakePicture("hostile-messaging-survived");
    EXPECT_THAT(elsewhere.Received(), testing::IsEmpty()) << "no secret went to another host";
    EXPECT_GT(hostile.Requests(kJoin), 0) << "the login that succeeded joined its rooms";
}

}  // namespace
