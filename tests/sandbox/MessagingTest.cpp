#include <httplib.h>

#include "base/Digest.h"
#include "sandbox/features/Messaging.h"
#include "support/game/WireTest.h"

namespace {

using nlohmann::json;
using Messaging = WireTest;

/// A login of the messaging service, signed as the edition's key and secret sign it.
class MessagingClient {
public:
    explicit MessagingClient(const sandbox::Sandbox& servers)
        : mClient(servers.web.Url()), mEdition(servers.clientConfig.at("edition")) {}

    json Login(const std::string& userId, std::string password = "") {
        if (password.empty()) password = mEdition.at("IMPassword");
        const std::string secret = mEdition.at("AppSecrect");
        const std::string signature = Digest::Hex(Digest::HmacSha1(AsBytes(secret), AsBytes(userId)));
        const json reply = Post(
            "/im/login",
            {{"appKey", mEdition.at("AppKey")}, {"signature", signature}, {"userId", userId}, {"password", password}});
        if (reply.contains("token")) token = reply.at("token");
        return reply;
    }

    json Post(const std::string& path, httplib::Params values) {
        if (!token.empty()) values.emplace("token", token);
        const httplib::Result result = mClient.Post(path, values);
        if (result->status != 200) return {{"status", result->status}};
        return json::parse(result->body);
    }

    std::string Poll() { return mClient.Get("/im/poll?token=" + token)->body; }

    std::string token;

private:
    httplib::Client mClient;
    json mEdition;
};

TEST_F(Messaging, OnlyAPlayerInTheGameLogsInAndTextsReachTheRoom) {
    MessagingClient first(servers), second(servers);
    // The password is the same for everyone: it is not enough without a game session.
    EXPECT_EQ(first.Login("00001001-0000-4000-8000-000000000000").at("code"), 9);
    EnterGame();
    const std::string guid = servers.game.Players().at(0)->role->Guid();
    ASSERT_TRUE(sandbox::IsInGame(servers, guid));
    EXPECT_EQ(first.Login(guid, "000000").at("code"), 9);
    const json admitted = first.Login(guid);
    ASSERT_EQ(admitted.at("code"), 0);
    EXPECT_EQ(second.Login(guid + "0").at("code"), 9);

    // A second login of the same player stands in for the first, whose token is then unknown.
    MessagingClient again(servers);
    ASSERT_EQ(again.Login(guid).at("code"), 0);
    EXPECT_EQ(first.Post("/im/join", {{"room", "1_3"}}), json({{"status", 401}}));
    EXPECT_EQ(again.Post("/im/join", {{"room", "1_3"}}).at("code"), 0);
    // A message's request id must be of its own login.
    const uint64_t client = again.Login(guid).at("client");
    EXPECT_EQ(again.Post("/im/text", {{"receiver", "1_3"}, {"chatType", "2"}, {"requestId", "5"}}).at("code"), 3);
    again.Post("/im/join", {{"room", "1_3"}});
    // Nobody else is in the room, so the text reaches nobody, yet it was taken.
    EXPECT_EQ(again
                  .Post("/im/text", {{"receiver", "1_3"},
                                     {"chatType", "2"},
                                     {"text", "{}"},
                                     {"requestId", std::to_string(client << 32 | 1)}})
                  .at("code"),
              0);
    // Into a room that it has not joined, it may not write.
    EXPECT_EQ(
        again
            .Post("/im/text", {{"receiver", "1_4"}, {"chatType", "2"}, {"requestId", std::to_string(client << 32 | 2)}})
            .at("code"),
        9);
    EXPECT_EQ(again.Poll(), "");
    // Polls come many times a second and are not listed among the requests received; the rest are.
    const std::vector<sandbox::WebService::Request> received = servers.web.Received();
    EXPECT_TRUE(std::ranges::none_of(received, [](const auto& request) { return request.path == "/im/poll"; }));
    EXPECT_EQ(std::ranges::count_if(received, [](const auto& request) { return request.path == "/im/text"; }), 3);

    // The end of the game session ends the messaging login.
    agent->Close();
    ASSERT_TRUE(RunUntil([&] { return !sandbox::IsInGame(servers, guid); }));
    EXPECT_EQ(again.Post("/im/join", {{"room", "1_3"}}), json({{"status", 401}}));
}

}  // namespace
