#include <nlohmann/json.hpp>

#include "base/Format.h"
#include "chat/ChatInfo.h"
#include "engine/web/HttpStream.h"
#include "sandbox/WebService.h"
#include "support/base/Hex.h"
#include "support/game/PlayTest.h"

namespace {

using Reply = sandbox::WebService::Reply;
using Request = sandbox::WebService::Request;

constexpr int32_t kWorld = static_cast<int32_t>(Chat::eChatChannel::World);
constexpr int32_t kNearby = static_cast<int32_t>(Chat::eChatChannel::Screen);
constexpr const char* kGoodLogin = R"({"code":0,"token":"T","client":1})";
constexpr const char* kHeard = "山那邊見";
constexpr int32_t kBadGateway = 502;
constexpr double kSlideSeconds = 0.6;

/// A text of another player into a channel's room, as a poll brings it.
std::string TextLine(int32_t channel, std::string_view text, int32_t request) {
    const nlohmann::ordered_json sender = {{"uname", "阿明"}, {"roleid", 42}, {"chl", channel}, {"level", 30},
                                           {"abLvl", 0},      {"vip", 0},     {"faction", 1},   {"sex", 1},
                                           {"camp", 0},       {"campPos", 0}, {"familyPos", 0}, {"server", 1},
                                           {"frameId", 0},    {"porVer", 0},  {"bubbleId", 1},  {"serverName", "青山"}};
    return nlohmann::json{{"body", 1},
                          {"chat", 2},
                          {"sender", "G9"},
                          {"request", std::to_string(request)},
                          {"text", sender.dump()},
                          {"attached", text}}
               .dump() +
           "\n";
}

/// The messaging service of another party, which answers as it is told; the voice service beneath it is the sandbox's.
class HostileMessagingTest : public PlayTest {
protected:
    struct Stage {
        std::string what;
        std::function<Reply()> login;
        std::function<Reply()> poll;
    };

    HostileMessagingTest() {
        hostile.On("/im/login", [this](const Request&) { return Answer(&Stage::login, mLogins); });
        hostile.On(
            "/im/poll", [this](const Request&) { return Answer(&Stage::poll, mPolls); },
            sandbox::WebService::Listed::No);
        for (const char* path : {"/im/join", "/im/leave", "/im/logout", "/im/text"})
            hostile.On(path, [](const Request&) { return Reply{R"({"code":0})"}; });
        hostile.On("/im/rtc/", [this](const Request& request) { return ToTheSandbox(request); });
        SetEditionSetting("IMServer", hostile.Url() + "/im");
    }

    /// Plays the stage until the client has asked for what it changes, and a little longer.
    void Play(Stage next) {
        const bool isLogin = static_cast<bool>(next.login);
        if (!next.login) next.login = [] { return Reply{kGoodLogin}; };
        if (!next.poll) next.poll = [] { return Reply{.body = "", .contentType = "text/plain"}; };
        const std::string what = next.what;
        const int32_t logins = mLogins, polls = mPolls;
        const size_t joins = Joins();
        {
            const std::lock_guard lock(mutex);
            stage = std::move(next);
        }
        Await(
            what, [&] { return isLogin ? mLogins > logins : mPolls > polls; }, 60);
        RunSeconds(1);
        if (isLogin) EXPECT_EQ(Joins(), joins) << what << ": a login that failed joins no room";
        EXPECT_EQ(CurrentState(), "InGameState") << what;
        EXPECT_TRUE(IsShown("設定")) << what << ": the main screen is still there";
    }

    size_t Joins() const {
        const std::vector<Request> requests = hostile.Received();
        return std::ranges::count_if(requests, [](const Request& request) { return request.path == "/im/join"; });
    }

    sandbox::WebService hostile{0};
    /// Another host, to which a redirect would take the secrets.
    sandbox::WebService elsewhere{0};
    std::mutex mutex;
    Stage stage;

private:
    Reply Answer(std::function<Reply()> Stage::*part, std::atomic<int32_t>& count) {
        std::function<Reply()> answer;
        {
            const std::lock_guard lock(mutex);
            answer = stage.*part;
        }
        ++count;
        return answer ? answer() : Reply{kGoodLogin};
    }

    Reply ToTheSandbox(const Request& request) try {
        HttpStream stream({.url = servers.web.Url() + request.path,
                           .method = HttpMethod::Post,
                           .headers = {{"Content-Type", "application/json"}},
                           .body = request.body});
        std::string body;
        std::string buffer(4096, '\0');
        while (const size_t count = stream.Read(buffer)) body.append(buffer.data(), count);
        return {.body = body, .status = stream.Status()};
    } catch (const std::exception&) {
        return {.body = "", .status = kBadGateway};
    }

    std::atomic<int32_t> mLogins = 0;
    std::atomic<int32_t> mPolls = 0;
};

JOURNEY(HostileMessagingTest, HostileMessagingService) {
    const std::string awayUrl = Format("http://localhost:{0}", elsewhere.Url().substr(elsewhere.Url().rfind(':') + 1));
    const auto login = [](std::string body) { return [body] { return Reply{body}; }; };
    const auto poll = [](std::string body) {
        return [body] { return Reply{.body = body, .contentType = "text/plain"}; };
    };
    const auto away = [&](std::string path) {
        return [=] { return Reply{.body = "", .status = 307, .headers = {{"Location", awayUrl + path}}}; };
    };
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
    {
        const std::lock_guard lock(mutex);
        stage = stages.front();
    }
    EnterWorld();
    for (const Stage& each : stages) Play(each);

    // Then the service behaves, and another player's line reaches the world channel, once, as a service gives it.
    const auto given = std::make_shared<std::atomic<bool>>(false);
    Play({"a poll of one good line", {}, [given, line = TextLine(kWorld, kHeard, 9001)] {
              return Reply{.body = given->exchange(true) ? "" : line, .contentType = "text/plain"};
          }});
    Tap("QuickChat/Strip");
    Await("the chat window", [&] { return IsShown("Chat/Area/Root/Input") && CanTouch(Get("Chat/Area/Root")); });
    // It slides in.
    RunSeconds(kSlideSeconds);
    Tap(Format("channel_{0}", kWorld));
    ASSERT_TRUE(WaitForText(kHeard));
    const std::vector<std::string> shown = ShownTexts();
    EXPECT_EQ(std::ranges::count(shown, std::string(kHeard)), 1) << "the line shows once";
    TakePicture("hostile-messaging-survived");
    EXPECT_THAT(elsewhere.Received(), testing::IsEmpty()) << "no secret went to another host";
}

}  // namespace
