/*
 * Plays three journeys in the entered world: a dropped connection, the question before leaving,
 * and scripts that send records and web requests. They act through the connection, the keyboard
 * and Lua text, then wait until the server's records or the client's state show the result. The
 * fixture's two helpers are the way into Lua and back: scripts leave their answers in Lua globals,
 * which the journey reads as text.
 */
#include "app/session/ReconnectManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "lua/LuaScriptMgr.h"
#include "net/records/TeamRecords.h"
#include "net/records/WorldRecords.h"
#include "support/game/ClientTest.h"
#include "ui/UIEvents.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using testing::ElementsAre;

class InWorldTest : public ClientTest {
protected:
    static void RunScript(const std::string& text) { LuaScriptMgr::Instance()->DoString(text); }
    static std::string ScriptText(std::string_view name) { return LuaScriptMgr::GetLuaMember<std::string>(name); }
};

JOURNEY(InWorldTest, ReconnectInTheWorld) {
    EnterWorld();
    // Listening starts after the entry, so the list holds what is broadcast from the drop onwards.
    std::vector<bool> hidden;
    Subscriptions listening;
    listening.Add<bool>(MessengerKeyDefine::Key_HideMainUI, [&](bool hide) { hidden.push_back(hide); });
    const ReconnectManager& reconnection = ReconnectManager::Instance();

    // Delivery is held before the drop, so that the new connection is made but the reconnection
    // cannot finish. This keeps the state in between still for the checks. The count of 2 is the
    // entry's connection and the first attempt.
    servers.game.delivery.held = true;
    servers.game.DropAll();
    Await("the first attempt", [&] { return servers.game.ConnectionCount() == 2; });
    EXPECT_TRUE(reconnection.isReconnect);
    EXPECT_FALSE(Player::me()->npc);
    EXPECT_THAT(hidden, ElementsAre(true));

    servers.game.delivery.held = false;
    Await("the end of the reconnection", [&] { return !reconnection.isReconnect; });
    AwaitMap(1);
    EXPECT_FALSE(hidden.back());
    EXPECT_EQ(Player::me()->npc->currentLife(), 1000);

    // Twelve more seconds with the count still at 2 show that no further attempt follows a
    // reconnection that has succeeded.
    RunSeconds(12);
    EXPECT_EQ(servers.game.ConnectionCount(), 2);
    EXPECT_EQ(CurrentState(), "InGameState");
}

JOURNEY(InWorldTest, LeaveTheGameAsksInItsOwnWords) {
    // The release has frames of its own, so that a following call is a new press and not a key
    // still held.
    const auto pressEscape = [&] {
        Input::Inject(InputEvent::KeyChange{Key::Escape, true});
        RunFrames(2);
        Input::Inject(InputEvent::KeyChange{Key::Escape, false});
        RunFrames(2);
    };
    EnterWorld();
    pressEscape();
    AwaitShown("確定要離開遊戲嗎？");
    TakePicture("leave-the-game");
    Tap("留下");
    RunSeconds(0.5);
    EXPECT_FALSE(IsShown("確定要離開遊戲嗎？"));
    EXPECT_FALSE(Application::IsQuitRequested());

    // A second press asks again in place of the first question.
    pressEscape();
    pressEscape();
    AwaitShown("離開");
    Tap("離開");
    EXPECT_TRUE(Application::IsQuitRequested());
    // The request is withdrawn so that the journey can run on and look for a question left behind.
    Application::CancelQuit();
    RunSeconds(0.5);
    EXPECT_FALSE(IsShown("確定要離開遊戲嗎？")) << "one question, answered once";
}

// The scripts' own ways to the server and the web, which the game's scripts take in their own time rather than at a
// player's tap, so the journey runs a script as they do.
JOURNEY(InWorldTest, ScriptsSendRecordsAndWebRequests) {
    EnterWorld();
    // The first record is packed by hand, type and then fields, and the server must read it as
    // `KPLAYER_LOCKCODE` with 7; the second is filled by field name.
    RunScript(R"(local code = Host.LuaCallCSProtocol()
                 code.ProtocolType = 79
                 code:PackUInt(7)
                 code:Send()
                 local kick = Host.C2S_APPLY_TEAM_KICK_SOMEONE()
                 kick.nPlayerId = 9
                 Host.DovNetAgent.Instance():Send(kick))");
    // The team record is sent last, so its arrival stands for both.
    Await("both records", [&] { return servers.game.Count(C2SProto::c2s_team) == 1; });
    EXPECT_EQ(servers.game.Received<KPLAYER_LOCKCODE>().at(0).dwLockCode, 7u);
    EXPECT_EQ(servers.game.Received<C2S_APPLY_TEAM_KICK_SOMEONE>().at(0).nPlayerId, 9);

    servers.web.On("/echo", [](const auto& request) { return sandbox::WebService::Reply{request.body, "text/plain"}; });
    RunScript(Format(R"(Host.LuaHelper.HttpPost("{0}/echo", "旅人", "text/plain", function(r) Posted = r:Text() end)
                        Host.LuaHelper.HttpGet("{0}/nothing", function(r) Missed = tostring(r:Status()) end))",
                     servers.web.Url()));
    // An empty text counts as not answered yet, so the callbacks must store something that is not
    // empty: the echoed body, and the status turned into text.
    Await("both answers", [] { return !ScriptText("Posted").empty() && !ScriptText("Missed").empty(); });
    EXPECT_EQ(ScriptText("Posted"), "旅人");
    EXPECT_EQ(ScriptText("Missed"), "404");
}

}  // namespace
