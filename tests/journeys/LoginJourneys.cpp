/*
 * Drives the client from its first screen to the village and back, against local web and gateway
 * services that a journey can make fail, stall or answer wrongly. Journeys act through taps and
 * read the outcome from shown texts, the recorded client states, the requests that the services
 * received and the log. An error in the log fails a journey unless it was expected or taken out of
 * the log first. Whatever must differ at start-up, such as settings, damaged files or missing
 * bundles, is put in place before the client starts.
 */
#include <sys/stat.h>

#include <csignal>

#include "app/GameClient.h"
#include "app/GameInit.h"
#include "app/SettingManager.h"
#include "app/login/ServerLstMgr.h"
#include "app/login/UILogin.h"
#include "app/screens/UILoading.h"
#include "assets/update/ZebUpdater.h"
#include "base/Files.h"
#include "base/Json.h"
#include "base/Text.h"
#include "core/MessengerKeyDefine.h"
#include "core/sdk/NtModule.h"
#include "data/TableMgr.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gpu/Device.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/web/WebRequest.h"
#include "host/HostMessages.h"
#include "net/DovNetAgent.h"
#include "net/socket/NetClient.h"
#include "support/game/ClientTest.h"
#include "ui/UIManager.h"
#include "widgets/Widget.h"
#include "widgets/controls/ProgressBar.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;

// Journeys run this long to bring on the next fetch of the server list.
constexpr double kRefreshSeconds = 60;

class LoginTest : public ClientTest {
protected:
    std::string CurrentServer() { return TextOf("btnSelectServer/Name"); }

    // Counts by the start of the path and over the whole journey, so later expectations include
    // the requests of earlier steps.
    int64_t RequestsTo(std::string_view prefix) {
        return std::ranges::count_if(servers.web.Received(),
                                     [&](const auto& request) { return request.path.starts_with(prefix); });
    }

    /// Has the host answer each login with the next of `answers`, and then with the last again.
    void AnswerLoginsWith(List<std::string> answers) {
        // The lambda is mutable because it uses the list up. With answers A and B the first login
        // gets A, and the second and each later one get B. The list must hold at least one answer.
        host->sdk->DefineMethod("AuthLogin", [answers](const HostArguments&) mutable {
            HostMessages::Send("onSDKLoginSucess", answers.Count() > 1 ? answers.TakeAt(0) : answers.First());
            return HostValue();
        });
    }
};

JOURNEY(LoginTest, FirstLogin) {
    StartClient();
    AwaitShown("AgreeBtn");
    TakePicture("login-1-notice");
    Tap("《網路遊戲防沉迷自律公約》");
    ASSERT_TRUE(WaitForText("合理安排遊戲時間"));
    TakePicture("login-2-policy");
    Tap("Policy/Close");
    // Until the player agrees, the client has entered no state at all, not even the update.
    EXPECT_THAT(states, testing::IsEmpty());

    Tap("AgreeBtn");
    RunSeconds(1.4);
    EXPECT_FALSE(GameClient::Instance());
    TakePicture("login-3-update");
    AwaitState("LoadNtModulState");
    TakePicture("login-4-loading");

    ReachLoginWindow();
    ASSERT_TRUE(WaitForText("歡迎來到青山村"));
    TakePicture("login-5-news");
    SignIn();
    EXPECT_EQ(CurrentServer(), "青山村");
    EXPECT_TRUE(ShowsText("版本 1.1.0"));
    TakePicture("login-6-window");

    Tap("btnSelectServer");
    Tap("1~10服");
    RunSeconds(0.3);
    TakePicture("login-7-servers");
    Tap("桃花渡");
    EXPECT_EQ(CurrentServer(), "桃花渡");

    EnterServer();
    EXPECT_THAT(states, ElementsAre("UpdateState", "LoadCfgState", "LoadNtModulState", "LoginState", "EnterGameState",
                                    "ChooseRoleState"));
    // What the gateway received is compared with the host's own user, which shows that the token
    // came through the client unchanged.
    const LoginAccountInfo account = servers.gateway.Received<LoginAccountInfo>().at(0);
    EXPECT_EQ(account.Token, host->sdk->userId);
    EXPECT_EQ(account.SDKID, "vodev");
    EXPECT_EQ(account.SDKChannel, "vo_internal");
    // No role exists yet at this step, so the role's fields hold fixed fillers, and only the zone
    // tells of the choice just made.
    EXPECT_TRUE(host->sdk->gameEvents.Contains(
        R"({"step":"SelectServer","roleId":"empty_roleID","roleName":"roleName","roleLevel":"0","roleGoldMoney":0,)"
        R"("fightPower":0,"roleCTime":"0","zoneName":"sandbox3","zoneId":"3"})"));

    ReachRoleWindow();
    Tap("隨機");
    // The random name is read before the role is created, so that it can be looked for on the role
    // page afterwards.
    const std::string name = TextOf("Naming/Name");
    RunSeconds(2);
    TakePicture("login-8-create-role");
    Tap("創建角色");
    AwaitShown("進入遊戲");
    EXPECT_TRUE(ShowsText(name));
    RunSeconds(1);
    TakePicture("login-9-choose-role");

    EnterWorld();
    RunSeconds(1);
    TakePicture("login-10-village");
    EXPECT_EQ(states.back(), "InGameState");
    EXPECT_EQ(Scene::Active()->Name(), "Village");
    const Vector3 place = Player::me()->npc->GetPosition();
    EXPECT_LT(glm::distance(Flattened(place), Vector3(40, 0, 36)), 0.1f);
    // The point kUp above the player's place must fall in the middle of the picture, which is 0.5
    // on both axes of the viewport.
    EXPECT_LT(glm::distance(Vector2(Camera::Main()->WorldToViewportPoint(place + kUp)), Vector2(0.5f)), 0.1f);
}

JOURNEY(LoginTest, LastServerIsRemembered) {
    PlayEarlierRun([&] {
        ChooseServer("聽雨樓");
        EnterServer();
    });

    StartClient();
    AwaitState("UpdateState");
    SignIn();
    EXPECT_EQ(CurrentServer(), "聽雨樓");

    ChooseServer("桃花渡");
    RunSeconds(kRefreshSeconds);
    // The count spans both starts: one fetch by the earlier run, one by this start and one by the
    // refresh.
    Await("the refresh", [&] { return RequestsTo("/main") == 3; });
    Await("its answer", [] { return !WebRequest::IsAnyRunning(); });
    // The request has ended, but the client still needs frames to take the answer in. Only then
    // does the check show that a new list leaves the player's choice alone.
    RunFrames(2);
    EXPECT_EQ(CurrentServer(), "桃花渡");
}

JOURNEY(LoginTest, LoginFailures) {
    ExpectError("request url:");
    servers.web.Fail("/main");
    servers.web.Fail("/backup");
    ReachLoginWindow();
    ASSERT_TRUE(WaitForText("無法取得伺服器列表"));
    // Three attempts in all, two at the main address and one at the backup, go before the message.
    EXPECT_EQ(RequestsTo("/main"), 2);
    EXPECT_EQ(RequestsTo("/backup"), 1);
    TakePicture("login-failure");

    // The next refresh starts at the backup, whose answer is no list.
    servers.web.Fail("/backup", 0);
    servers.web.Fail("/main", 0);
    // The backup now answers, but with a page that does not parse, so the list has to come from
    // the main address within the same refresh.
    servers.web.On("/backup/client/servers/list/", [](const auto&) { return sandbox::WebService::Reply{"<html>"}; });
    ExpectError("Parse server list failed.");
    RunSeconds(kRefreshSeconds);
    AwaitShown("btnEnterGame");
    EXPECT_FALSE(ShowsText("無法取得伺服器列表"));

    // Both servers are refused with a tip while the client stays on the login page, so the next
    // one can be chosen without a restart.
    for (const auto& [server, tip] : {std::pair("黑松林", "伺服器維護中"), std::pair("落霞峰", "伺服器已爆滿")}) {
        ChooseServer(server);
        Tap("btnEnterGame");
        AwaitTip(tip);
        EXPECT_EQ(CurrentState(), "LoginState");
    }

    ChooseServer("青山村");
    servers.gateway.port.Shut();
    ExpectError("Connect gateway failed.");
    Tap("btnEnterGame");
    AwaitTip("無法連上伺服器");
    EXPECT_EQ(CurrentState(), "LoginState");

    // This one hangs up before it has answered.
    servers.gateway.port.Open();
    // While delivery is held, the gateway accepts the connection but sends nothing. The peer is
    // there, and the client is still waiting when it is dropped.
    servers.gateway.delivery.held = true;
    Tap("btnEnterGame");
    Await("the connection", [&] { return !servers.gateway.Peers().empty(); });
    RunFrames(5);
    servers.gateway.DropAll();
    AwaitTip("無法連上伺服器");

    // The same server is entered once delivery flows again, which shows that the two failed
    // attempts left nothing behind that blocks a third.
    servers.gateway.delivery.held = false;
    EnterServer();
}

JOURNEY(LoginTest, AGatewayThatIsSilentTricklesOrFloodsIsGivenUpAsARefusedOne) {
    SignIn();
    ChooseServer("青山村");
    // Runs one attempt that must end in the refusal. The harm is done anew at each poll, so it can
    // keep sending, or count its calls, for as long as the client waits.
    const auto expectGivenUp = [&](const std::function<void()>& harm) {
        Tap("btnEnterGame");
        Await("the connection", [&] { return !servers.gateway.Peers().empty(); });
        // The time is taken once the connection is there, so that only the wait for the gateway's
        // answers is measured, with a second to spare.
        const float start = Time::Real();
        Await("the refusal", [&] {
            harm();
            return ShowsText("無法連上伺服器");
        });
        EXPECT_LE(Time::Real() - start, NetClient::ConnectTimeLimit + 1);
        EXPECT_EQ(CurrentState(), "LoginState");
        // The old peer has to go, or the next round would take it for its own connection. The
        // pause serves the same end for the tip, as one still on the screen would end the next
        // round at once.
        servers.gateway.DropAll();
        RunSeconds(3);
    };
    servers.gateway.delivery.held = true;
    expectGivenUp([] {});

    // A byte now and then: the seeds would take longer than the limit.
    servers.gateway.delivery.bytesPerPump = 1;
    int32_t frame = 0;
    // The hold is lifted on each 120th poll only: the count 119 leaves it on, 120 lets one byte
    // through, and 121 holds again.
    expectGivenUp([&] { servers.gateway.delivery.held = ++frame % 120 != 0; });
    // Clears both the hold and the byte limit, so that the last round meets a gateway that
    // delivers at full speed.
    servers.gateway.delivery = {};

    // Only records that cannot be read, and no answer to the sign-in.
    servers.gateway.Ignore(static_cast<C2BProto>(LoginAccountInfo().ProtocolType));
    const Bytes garbage{0xFF, 0x01, 0x02};
    // Ten unreadable packets go to each peer at each poll, so the connection is never quiet and
    // silence alone cannot be what ends it.
    expectGivenUp([&] {
        for (const auto& peer : servers.gateway.Peers())
            for (int32_t packet = 0; packet < 10; ++packet) peer->SendPacket(garbage);
    });
    // Taking the errors out of the log replaces ExpectError here: they can be counted, and none is
    // left to fail the journey at its end.
    const std::vector<std::string> errors = log.Take();
    const auto count = [&](std::string_view piece) {
        return std::ranges::count_if(errors, [&](const std::string& line) { return Text::Contains(line, piece); });
    };
    // The silent and the trickling round each log this. The flooded one ends with the line about
    // unreadable packets instead.
    EXPECT_EQ(count("Connect gateway failed."), 2);
    // The flood is one line, which says what was wrong.
    EXPECT_EQ(count("Handle gateway protocol"), 1);
    EXPECT_EQ(count("packets in a row that could not be read, and is left. The first: Handle gateway protocol 255"), 1);
}

/// What takes the place of the preferences and of the login records before the first start (empty for a folder), and
/// what the player and the log are told of the preferences.
struct DamagedFilesCase {
    // Becomes part of the test's name, for which GoogleTest accepts only letters, digits and
    // underscores, and each name once.
    std::string name;
    std::string preferences;
    std::string records;
    std::string told;
    // A piece of the warning that the preferences must cause; the one for the login records is the
    // same in each case.
    std::string logged;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it, a
// case would be shown as the raw bytes of the struct.
void PrintTo(const DamagedFilesCase& damaged, std::ostream* out) { *out << damaged.name; }

class DamagedSavedFiles : public ClientTest, public testing::WithParamInterface<DamagedFilesCase> {};

TEST_P(DamagedSavedFiles, AreSetAsideAndTheStartGoesOn) {
    const std::filesystem::path preferences = dataFolder.Path() / "preferences.json";
    const std::filesystem::path records = dataFolder.Path() / "Documents/logininfo.data";
    // The order counts: the notices are awaited and closed one after another, the preferences'
    // first. Only the preferences' text varies by case, as the records always fall back to
    // defaults.
    const std::vector<std::tuple<std::filesystem::path, std::string, std::string>> files{
        {preferences, GetParam().preferences, GetParam().told}, {records, GetParam().records, "改用預設值"}};
    // The folder gets a child, so it is not empty, and the child shows later that the folder was
    // moved as a whole.
    for (const auto& [file, content, told] : files)
        content.empty() ? static_cast<void>(std::filesystem::create_directories(file / "inside"))
                        : Files::WriteText(file, content);
    // The host signs in by itself, and the server list comes, before the player closes the news.
    ReachLoginWindow();
    for (const auto& [file, content, told] : files) {
        const std::filesystem::path kept = file.string() + ".damaged";
        Await(kept.filename().string(), [&] { return ShowsText(kept.filename().string()); });
        EXPECT_TRUE(ShowsText(told)) << kept;
        TakePicture("damaged-" + file.filename().string());
        Tap("確定");
        // What was set aside must be what stood there before: the folder with its child, or the
        // same text to the last character.
        EXPECT_TRUE(content.empty() ? std::filesystem::is_directory(kept / "inside")
                                    : Files::ReadText(kept) == content);
    }
    EXPECT_THAT(log.Take(LogLevel::Warning),
                IsSupersetOf({HasSubstr(GetParam().logged), HasSubstr("The login records in")}));
    SignIn();
    EnterServer();
    // The damaged file is out of the way, so a new one could be written in its place, naming the
    // server just entered.
    EXPECT_THAT(Files::ReadText(records), HasSubstr("青山村"));
}

// The first case is well-formed JSON nested 100,000 deep, so depth and not syntax is what the
// reader must withstand. The last holds a string of 1,048,577 characters, one more than 1 << 20,
// beside a value that must be kept.
INSTANTIATE_TEST_SUITE_P(
    StartUp, DamagedSavedFiles,
    testing::Values(DamagedFilesCase{"DeepAndFolder", std::string(100'000, '[') + std::string(100'000, ']'), "",
                                     "改用預設值", "The preferences in"},
                    DamagedFilesCase{"FolderAndGarbage", "", "a$b$c#garbage", "改用預設值", "The preferences in"},
                    // A value longer than any field shows is dropped, and the others are kept.
                    DamagedFilesCase{
                        "OverlongAndGarbage",
                        R"({"account": ")" + std::string((1 << 20) + 1, 'x') + R"(", "masterVolume": 0.5})",
                        "a$b$c#garbage", "其餘照舊", "The preference \"account\""}),
    [](const auto& info) { return info.param.name; });

JOURNEY(LoginTest, BackupAddressServes) {
    ExpectError("request url:");
    servers.web.Fail("/main");
    SignIn();
    EXPECT_EQ(CurrentServer(), "青山村");
    // The client keeps the address that answered as its current one, not the one it tried first.
    EXPECT_EQ(ServerLstMgr::Instance().CurrentServerUrl(), servers.web.Url() + "/backup");
}

JOURNEY(LoginTest, AServerListAtAPlainAddressIsFetchedButASafeOneLeadsToNoPlainOne) {
    // The same server, at an address that the rule does not count as loopback.
    SetEditionSetting("Url", Text::Replace(servers.web.Url(), "127.0.0.1", "127.1") + "/main");
    SetEditionSetting("BakUrl", servers.web.Url() + "/moved");
    SignIn();
    EXPECT_EQ(CurrentServer(), "青山村");
    EXPECT_EQ(RequestsTo("/main"), 1);
    EXPECT_EQ(RequestsTo("/backup"), 0);

    // Each attempt on the safe address is refused at its redirect, and each on the other fails.
    ExpectError("neither https nor on loopback");
    ExpectError("request url:");
    // The redirect replaces the list with a plain address outside loopback, which the client must
    // refuse to follow.
    servers.web.On("/moved/client/servers/list/", [](const auto&) {
        // Nothing answers there, so a client that went would wait out the silence instead.
        return sandbox::WebService::Reply{.status = 302, .headers = {{"Location", "http://192.0.2.1/backup/a/b"}}};
    });
    servers.web.Fail("/main");
    RunSeconds(kRefreshSeconds);
    ASSERT_TRUE(WaitForText("無法取得伺服器列表"));
    EXPECT_EQ(RequestsTo("/moved"), 1);
}

JOURNEY(LoginTest, RefusedAccountSignsInAgain) {
    servers.gateway.accountResult = LoginResult::AccountFreezed;
    ExpectError("AccountLoginResponse");
    SignIn();
    Tap("btnEnterGame");
    AwaitShown("帳號已被停權。");

    // The gateway's result and the host's user are both changed before the box is closed, as
    // closing it leads straight to the next login.
    servers.gateway.accountResult = LoginResult::Ok;
    host->sdk->userId = "second";
    Tap("MsgBox/Ok");
    AwaitShown("UIUpdateNotice");
    SignIn();
    host->sdk->userId = "third";
    Tap("btnExchangeAccount");
    AwaitShown("UIUpdateNotice");
    EXPECT_THAT(log.Take(LogLevel::Warning), testing::IsEmpty()) << "an account switched on the login page left a game";
    EnterServer();
    EXPECT_EQ(servers.gateway.Received<LoginAccountInfo>().back().Token, "third");
}

JOURNEY(LoginTest, LoginTextStaysSecret) {
    // The user's name holds a space and an ampersand, which a query has to escape. The token has
    // the same word on both sides of the bar, so a text that was cut there would still give it
    // away.
    const std::string session = R"({"userid":"a b&c","token":"s3cret|s3cret"})";
    StartClient();
    // The session in the first answer is not JSON, so the client logs an error and has to log in
    // again. The second answer wraps the session above as a string inside another JSON object.
    AnswerLoginsWith({R"({"SessionID":"{s3cret"})", nlohmann::json{{"SessionID", session}}.dump()});
    ExpectError("names no user");
    EnterWorld();
    EXPECT_EQ(CurrentState(), "InGameState");
    Await(
        "the login's end", [] { return GameClient::Instance()->IsLoginEnd(); }, 5);
    // The session must reach the gateway character for character, although it may appear in no
    // log.
    EXPECT_EQ(servers.gateway.Received<LoginAccountInfo>().at(0).SDKExtra, session);
    // A purchase by the top-up window: the order that the payment carries is not told, nor the receipt that a host
    // hands back with it (the desktop's hands back only the product).
    Tap("功能");
    RunSeconds(1);
    Tap("儲值");
    ASSERT_TRUE(WaitFor("product_wf.ingot.60/Buy"));
    Tap("product_wf.ingot.60/Buy");
    Await("the payment handed over", [&] { return host->sdk->purchases.Count() == 1; });
    // The order is read from the payment as the host got it, since its value is not known
    // beforehand.
    const std::string order = ReadJson(host->sdk->purchases.Last()).at("Order").get<std::string>();
    ASSERT_FALSE(order.empty());
    HostMessages::Send("onPurchaseSuccess", nlohmann::json{{"orderId", order}, {"receipt", "s3cret"}}.dump());
    RunFrames();

    std::string told = Text::Join(log.Take(LogLevel::Info), "") + Text::Join(log.Take(LogLevel::Warning), "") +
                       Text::Join(host->sdk->gameEvents, "") + Files::ReadText(host->log.Path());
    // Copied before the reports and the saved files are added, because the order is barred from
    // the log only, while the token is barred from everything gathered.
    const std::string logged = told;
    std::vector<std::string> reports;
    for (const LocalAnalytics::Event& event : host->analytics->Events()) {
        reports.push_back(event.name);
        for (const auto& [key, value] : event.properties)
            if (const auto* text = std::get_if<std::string>(&value)) told += *text;
    }
    for (const char* file : {"preferences.json", "Documents/logininfo.data"})
        told += Files::ReadText(dataFolder.Path() / file);
    // The values are compared after decoding, so a name that was not escaped would arrive cut at
    // its ampersand.
    for (const auto& request : servers.web.Received())
        if (request.path.starts_with("/account/client/servers")) EXPECT_EQ(request.values.at("account"), "a b&c");
    EXPECT_THAT(reports, IsSupersetOf({"SDKLoginEnd", "OnAccountVerify", "app_login"}));
    // These two finds prove that the text was really gathered. Without them, the check for the
    // token below would also pass on an empty string.
    EXPECT_THAT(told, HasSubstr("a b&c$$1"));
    EXPECT_THAT(told, HasSubstr("info NtModule: StartBuyProduct"));
    EXPECT_THAT(told, Not(HasSubstr("s3cret")));
    EXPECT_THAT(logged, Not(HasSubstr(order))) << "the log names a payment only by its product";
}

JOURNEY(LoginTest, LeavingKeepsTheHud) {
    const auto leaveBy = [&](std::string_view button) {
        AwaitEntryEnd();
        Tap("設定");
        AwaitShown(button);
        Tap(button);
    };
    EnterWorld();
    const Ref<UIBase> firstHud = UIManager::Instance().GetUIByName("UIMain");

    leaveBy("切換角色");
    AwaitState("ChooseRoleState");
    // The reference turns false once its window is destroyed, so this waits for a second HUD and
    // cannot be met by the first one still standing.
    Await("a new HUD", [&] { return !firstHud && UIManager::Instance().IsOpen("UIMain"); });
    EXPECT_FALSE(GameClient::Instance()->IsUIMainInit());
    // Going back to the roles keeps the account signed in, unlike the return to the login page
    // further down.
    EXPECT_NE(NtModule::SessionID, "");

    // Set before the client returns to the login page, so that the login made there gets the new
    // user.
    host->sdk->userId = "another";
    EnterWorld();
    leaveBy("返回登入");
    AwaitState("LoginState");
    EnterServer();
    EXPECT_EQ(servers.gateway.Received<LoginAccountInfo>().back().Token, "another");
    // The settings, which hid the main screen, closed on the way out: the main screen shows, and the next window that
    // hides it does so.
    EnterWorld("晚晴");
    AwaitEntryEnd();
    AwaitShown("joystick");
    Tap("背包");
    AwaitShown("UIBag/Space");
    EXPECT_FALSE(IsShown("joystick"));
}

JOURNEY(LoginTest, GatewayWaitsForTheTables) {
    StartClient();
    AwaitShown("AgreeBtn");
    Tap("AgreeBtn");
    AwaitState("LoadNtModulState");
    // Tables that are slow to load: no player or server makes them so, and none of the sample is slow here.
    TableMgr::Instance().SetEnabled(false);
    SignIn();
    Tap("btnEnterGame");
    RunSeconds(1);
    EXPECT_EQ(servers.gateway.ConnectionCount(), 0);

    // The button is not tapped again: the entry asked for above must go on by itself once the
    // tables can load.
    TableMgr::Instance().SetEnabled(true);
    AwaitState("ChooseRoleState");
}

/// What the renderer draws with: the samples of a pixel, the side of the shadow map, and whether shadows are soft.
std::tuple<int32_t, int32_t, bool> Drawn() {
    const RenderQuality& quality = RenderQuality::Current();
    return {quality.antiAliasing, quality.shadowMapSize, quality.softShadows};
}

JOURNEY(LoginTest, AFirstStartDrawsItsLogoAtTheTierThatItWillTake) {
    StartEngine();
    // Whatever draws for this test, the client starts on a machine whose processor draws.
    gpu::Device::Instance().isSoftware = true;
    Subscriptions listening;
    int32_t announced = 0;
    // Subscribed before the first scene loads, so that no announcement during start-up is missed.
    listening.Add(MessengerKeyDefine::Key_GameQuilityChange, [&] { ++announced; });
    GameInit::LoadFirstScene();
    AwaitShown("Logo");
    // No samples, a small shadow map and hard shadows, although nothing is stored yet: the tier
    // follows from the device alone.
    EXPECT_EQ(Drawn(), std::tuple(0, 1024, false));
    EXPECT_FALSE(Preferences::Has("cullingMaskLayer")) << "the settings load only when the managers start";

    ReachLoginWindow();
    EXPECT_EQ(announced, 1) << "the first load of the settings announces the tier";
    EXPECT_EQ(Preferences::GetInt("cullingMaskLayer"), SettingManager::LowLayer);
    EXPECT_EQ(Drawn(), std::tuple(0, 1024, false));
    // The subscription refers to a local counter, so it has to be gone before the journey returns.
    listening.RemoveAll();
}

JOURNEY(LoginTest, AStoredTierIsDrawnFromTheLogoOnEvenWhereTheProcessorDraws) {
    StartEngine();
    // As in the first start: the machine's processor draws.
    gpu::Device::Instance().isSoftware = true;
    // Stored before the first scene loads, since the logo must already be drawn by it.
    Preferences::SetInt("cullingMaskLayer", SettingManager::HighLayer);
    GameInit::LoadFirstScene();
    AwaitShown("Logo");
    // Eight samples, the larger map and soft shadows: a stored choice outweighs what the device
    // would suggest.
    EXPECT_EQ(Drawn(), std::tuple(8, 2048, true));

    ReachLoginWindow();
    EXPECT_EQ(SettingManager::Instance().cullingMaskLayer, SettingManager::HighLayer);
    EXPECT_EQ(Drawn(), std::tuple(8, 2048, true));
}

JOURNEY(LoginTest, StartWaitsForTheNetwork) {
    StartEngine();
    host->device->network = Reachability::None;
    GameInit::LoadFirstScene();
    RunSeconds(1);
    EXPECT_FALSE(IsShown("AgreeBtn"));

    // The network returns while the client runs, and a local one is enough: the notice must come
    // without a restart.
    host->device->network = Reachability::LocalNetwork;
    AwaitShown("unAgreeBtn");
    Tap("unAgreeBtn");
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_THAT(states, testing::IsEmpty());
}

JOURNEY(LoginTest, NewPackageEndsTheRoad) {
    SetEditionSetting("UseLocalResource", true);
    StartClient();
    AwaitShown("AgreeBtn");
    Tap("AgreeBtn");
    // No step of the resource update tells of a new package, and the version list has no word for one, so the journey
    // gives the updater the news itself.
    GameInit::Instance()->Updater->OnError(ZebPack::enUpdateErrCode::hasNewVer, "2.0.0");
    AwaitState("LoadNtModulState");
    AwaitShown("Updater/Tips");
    // Long enough for a start that had not stopped to move on; the list of states must still end
    // where it was.
    RunSeconds(20);
    EXPECT_THAT(states, ElementsAre("UpdateState", "LoadNtModulState"));
    EXPECT_FALSE(IsShown("UILoading") || IsShown("Alert/Message"));
}

JOURNEY(LoginTest, ServersAreGroupedInTabs) {
    nlohmann::json list;
    // Indexes 41 and 45 share the tab 蛇年11~20服, 21 gives 21~30服 and 9 gives 1~10服. A range without
    // servers gets no tab, so nothing stands between the last two.
    for (const int32_t index : {45, 41, 21, 9, 0}) {
        list.push_back({{"server_id", 100 + index},
                        {"merge_server_id", 0},
                        {"server_internal_name", ""},
                        {"client_name", Format("S{0}", index)},
                        {"client_index", index},
                        {"internet_ip", ""},
                        {"internet_port", 0},
                        {"is_recommend", 0},
                        {"open_status", 1},
                        {"version_info", "1.0.0"}});
    }
    servers.web.On("/main/client/servers/list/",
                   [list](const auto&) { return sandbox::WebService::Reply{list.dump()}; });
    SignIn();
    EXPECT_EQ(CurrentServer(), "S45");

    Tap("btnSelectServer");
    const std::vector<std::string> tabs{"我的伺服器", "推薦伺服器", "蛇年11~20服", "21~30服", "1~10服"};
    EXPECT_THAT(Text::Join(ShownTexts(), ","), HasSubstr(Text::Join(tabs, ",")));
    EXPECT_FALSE(IsShown("Marks/Mark"));
    Tap("蛇年11~20服");
    EXPECT_LT(ScreenPosition(Get("S41")).x, ScreenPosition(Get("S45")).x);
    // The mark sits on the current server's button, which is named by server id and not by index:
    // 100 + 45 gives server_145.
    EXPECT_EQ(ScreenPosition(Get("Marks/Mark")), ScreenPosition(Get("server_145")));
    Tap("btnCloseServerLst");
    EXPECT_EQ(CurrentServer(), "S45");

    // The list gives this one no address.
    ExpectError("Connect gateway failed.");
    Tap("btnEnterGame");
    AwaitTip("無法連上伺服器");
    EXPECT_EQ(CurrentState(), "LoginState");
}

JOURNEY(LoginTest, InterfaceFollowsTheScreen) {
    Screen::SetUnsafeInsets({.bottom = 100});
    SignIn();
    // Throws away what start-up logged, so that the next look at the log covers the change of size
    // only.
    log.Take(LogLevel::Info);
    // A window made smaller is no fault of anyone's.
    Screen::SetResolution(900, 800);
    // The size is checked once in so many frames; one frame more than that makes sure that a check
    // falls within the run.
    RunFrames(GameInit::_ResolutionCheckInterval + 1);
    EXPECT_THAT(log.Take(LogLevel::Info), testing::Contains("Resolution change from 1280x720 to 900x800"));
    EXPECT_THAT(log.Take(LogLevel::Warning), testing::IsEmpty());
    EXPECT_TRUE(CanTouch(Get("btnExchangeAccount")));

    const Ref<Widget> left = Get<Widget>("Footer/Advice");
    const Ref<Widget> right = Get<Widget>("Footer/Version");
    // No window of the sample keeps widgets clear of the notch, and nothing of the client anchors them when the screen
    // turns: two of the login window's are anchored here as such a window would.
    ScreenOrientation remembered = ScreenOrientation::Unknown;
    // The orientation remembered is handed to each call by the same variable, so a call can tell a
    // turn from a repeat.
    const auto turnTo = [&](ScreenOrientation orientation) {
        Screen::SetOrientation(orientation);
        GameClient::Instance()->SetSafeAreaAnchor({left, nullptr}, {right}, remembered);
        return std::pair(left->left.offset, right->right.offset);
    };
    // The side at the notch moves inwards by 160, from 28 to 188, and the other keeps its 28;
    // offsets at the right edge are negative. The repeated turn must not add the 160 again, and
    // the opposite one must take it back on the left and apply it on the right.
    EXPECT_EQ(turnTo(ScreenOrientation::LandscapeLeft), std::pair(188, -28));
    EXPECT_EQ(turnTo(ScreenOrientation::LandscapeLeft), std::pair(188, -28));
    EXPECT_EQ(turnTo(ScreenOrientation::LandscapeRight), std::pair(28, -188));
}

// The start-up's own steps tell the loading screen how far they are, at a pace that a test cannot set; no server or
// player takes part, so the journey speaks for those steps on the bus that the screen listens to.
JOURNEY(LoginTest, LoadingScreenFollowsTheBus) {
    using namespace MessengerKeyDefine;
    SignIn();
    Messenger<bool>::Broadcast(Key_LoadingState, true);
    // Fetched after the broadcast, as that is what opens the screen.
    const Ref<UILoading> screen = Get<UILoading>("UILoading");
    Messenger<int32_t>::Broadcast(Key_LoadingProgress, 500);
    Messenger<int32_t, int32_t>::Broadcast(Key_LoadingFakeProgress, 900, 3);
    // The bar stands at 500 of 1000 and heads for 900 at a third of its length per second. After
    // 0.6 seconds it has gained 0.2 and shows 0.7; it arrives after 1.2 seconds and must then stay
    // at 0.9.
    RunSeconds(0.6);
    EXPECT_NEAR(screen->progressBar->Value(), 0.7f, 0.01f);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(screen->progressBar->Value(), 0.9f);
    EXPECT_FALSE(CanTouch(Get("btnEnterGame")));
    TakePicture("loading-later");

    int32_t completions = 0;
    screen->AutoPlayProgress(1, [&] { ++completions; });
    // Looks at 0.9 and at 1.1 seconds, on either side of the one second asked for, so that an
    // early, a late or a doubled completion would show.
    RunSeconds(0.9);
    EXPECT_EQ(completions, 0);
    RunSeconds(0.2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(IsShown("UILoading"));
}

JOURNEY(LoginTest, StartUpGoesOnWithoutAnIconBundle) {
    ASSERT_TRUE(Files::Remove(UseOwnContent() / "icon2"));
    SetEditionSetting("UseLocalResource", true);
    SignIn();
    // A missing icon bundle costs an error in the log, but the login page is still reached, unlike
    // with the files of MissingFile.
    EXPECT_THAT(log.Take(), testing::Contains("The icon bundle icon2 could not be loaded"));
}

/// Each is a file of the packed content without which start-up cannot go on.
class MissingFile : public ClientTest, public testing::WithParamInterface<std::string> {};

TEST_P(MissingFile, IsNamedOnTheScreen) {
    ASSERT_TRUE(Files::Remove(UseOwnContent() / GetParam()));
    SetEditionSetting("UseLocalResource", true);
    StartClient();
    AwaitShown("AgreeBtn");
    Tap("AgreeBtn");
    AwaitShown("Alert/Message", 60);
    // Only the last part of the path has to appear, in any case of letters: for
    // textures/loading/bg that is bg.
    EXPECT_THAT(Text::ToLower(TextOf("Alert/Message")),
                HasSubstr(Text::ToLower(std::filesystem::path(GetParam()).filename().string())));
    TakePicture("start-up-alert");
    Tap("Alert/Quit");
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_THAT(log.Take(), testing::Contains(HasSubstr("Start-up cannot load")));
}

JOURNEY(LoginTest, APipeInPlaceOfABundleIsNamedAndATerminationStillEndsTheClient) {
    const std::filesystem::path bundle = UseOwnContent() / "settings";
    ASSERT_TRUE(Files::Remove(bundle));
    // Opening a pipe to read blocks until someone writes to it, and nobody does here. A client
    // that opened the bundle the ordinary way would hang instead of naming it.
    ASSERT_EQ(mkfifo(bundle.c_str(), 0600), 0);
    SetEditionSetting("UseLocalResource", true);
    StartClient();
    AwaitShown("AgreeBtn");
    Tap("AgreeBtn");
    AwaitShown("Alert/Message", 60);
    EXPECT_THAT(TextOf("Alert/Message"), HasSubstr("settings"));
    EXPECT_THAT(log.Take(), testing::Contains(HasSubstr("Start-up cannot load")));
    EXPECT_THAT(log.Take(LogLevel::Warning),
                testing::Contains(HasSubstr(Format("Cannot open the bundle {0}", bundle.string()))));
    // By default this signal kills the process, so the journey gets further only if the client
    // handles it. Run must then return by itself, or the test would never end.
    std::raise(SIGTERM);
    engine->Run();
    StopEngine();
}

// The cases range from the whole content folder to a single window's bundle, so that a loss at
// different steps of the start is named.
INSTANTIATE_TEST_SUITE_P(StartUp, MissingFile,
                         testing::Values("StreamingAssets", "textures/loading/bg", "sc.bundle", "settings",
                                         "ui/uilogin"));

}  // namespace
