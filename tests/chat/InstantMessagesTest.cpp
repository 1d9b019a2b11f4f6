#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "base/Text.h"
#include "chat/ChatEvents.h"
#include "chat/ChatLinkProcess.h"
#include "chat/ChatManager.h"
#include "chat/IMManager.h"
#include "chat/KeywordsMgr.h"
#include "chat/windows/UIIMChat.h"
#include "core/Messenger.h"
#include "core/TimeListener.h"
#include "data/StringsMgr.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Application.h"
#include "engine/platform/Workers.h"
#include "engine/web/WebRequest.h"
#include "host/HostServices.h"
#include "host/desktop/DesktopSdk.h"
#include "host/desktop/LoopbackMessaging.h"
#include "hud/portraits/HeadPortraitMgr.h"
#include "lua/LuaScriptMgr.h"
#include "map/audio/AudioManager.h"
#include "map/audio/AudioObj.h"
#include "map/audio/AudioObjManager.h"
#include "sandbox/WebService.h"
#include "social/family/FamilyManager.h"
#include "social/team/TeamMgr.h"
#include "support/engine/BuildFolders.h"
#include "support/engine/EngineTest.h"
#include "support/engine/MessagingListener.h"
#include "support/game/FedAgent.h"
#include "support/game/ScriptTest.h"
#include "ui/UIEvents.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/WidgetButton.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using namespace Chat;
using namespace MessengerKeyDefine;
using ChatType = InstantMessaging::ChatType;

/// The messaging service as a list of the calls that reach it, answering each with `code`.
class FakeMessaging final : public InstantMessaging {
public:
    int32_t code = kSuccess;
    int32_t loginCode = kSuccess;
    std::vector<std::string> calls;
    /// The texts of the last text message.
    std::string text, attached;
    uint64_t nextRequest = 100;

    void SetListener(const Ref<IMListener>&) override {}
    int32_t Init(const std::string& key, const std::string&, int32_t zone, const std::string& domain,
                 const std::string&, const std::string&, const std::string&) override {
        calls.push_back("init " + key + " " + std::to_string(zone) + " " + domain);
        return code;
    }
    void SetAudioCacheDir(const std::string&) override {}
    int32_t Login(const std::string& userId, const std::string& password, const std::string&) override {
        calls.push_back("login " + userId + " " + password);
        return loginCode;
    }
    void Logout() override { calls.push_back("logout"); }
    int32_t JoinChatRoom(const std::string& roomId) override { return Call("join " + roomId); }
    int32_t LeaveChatRoom(const std::string& roomId) override { return Call("leave " + roomId); }
    int32_t SendTextMessage(const std::string& receiver, ChatType chatType, const std::string& message,
                            const std::string& attachment, uint64_t& requestId) override {
        text = message;
        attached = attachment;
        requestId = ++nextRequest;
        return Call("text " + receiver + " " + std::to_string(static_cast<int32_t>(chatType)));
    }
    int32_t SendGift(const std::string& anchor, const std::string& channel, int32_t giftId, int32_t count,
                     const GiftSenderInfo& sender, uint64_t& requestId) override {
        text = sender.ToJson();
        requestId = ++nextRequest;
        return Call(Format("gift {0} {1} {2} {3}", anchor, channel, giftId, count));
    }
    int32_t StartAudioMessage(const std::string& receiver, ChatType chatType, uint64_t& requestId) override {
        requestId = ++nextRequest;
        return Call("record " + receiver + " " + std::to_string(static_cast<int32_t>(chatType)));
    }
    int32_t StopAudioMessage(const std::string& attachment) override {
        attached = attachment;
        return Call("stop");
    }
    void CancelAudioMessage() override { calls.push_back("cancel"); }
    int32_t DownloadFile(uint64_t requestId, const std::string&) override {
        return Call("download " + std::to_string(requestId));
    }

private:
    int32_t Call(std::string call) {
        calls.push_back(std::move(call));
        return code;
    }
};

/// The manager over the sample's chat script, a stand-in service and an own character.
class InstantMessagesTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        StartSampleScripts();
        StringsMgr::OnLoadConfig("stringtable",
                                 Files::Read(BuildFolders::SampleSources() / "settings" / "stringtable.txt"));
        Application::SetPaths(Application::ContentPath(), (folder.Path() / "data").string());
        HostServices::messaging = service;
        IMManager::AppKey = "KEY";
        IMManager::AppSecrect = "SECRET";
        IMManager::ServerUrl = "http://127.0.0.1:1/im";
        Player::me()->mGuidString = "G1";
        self->name = "我";
        self->RoleId = 9;
        Player::me()->npc = self;
        HostObject::RegisterClass(sdk);
        agent = FedAgent(DovNetAgent::ConnectionState::GameServer);
        chat.InitChatSet();
        Messenger<std::string>::AddListener(Key_PushScreenTips, [this](std::string tip) { tips.push_back(tip); });
        Messenger<std::string, int32_t>::AddListener(Key_MsgSendChatLog,
                                                     [this](std::string text, int32_t) { chatLog.push_back(text); });
    }

    void TearDown() override {
        Player::me()->npc = nullptr;
        HostServices::messaging = nullptr;
        ScriptTest::TearDown();
    }

    /// Logs in, with the world and team rooms confirmed.
    void LogIn() {
        im.IMLogin();
        im.OnLogin(0, "G1");
        im.OnJoinRoom(0, "1_3");
        im.OnJoinRoom(0, "1_2");
        service->calls.clear();
    }

    /// What another player sends along, in its channel.
    static std::string Sender(int32_t channel, std::string name = "阿明") {
        return nlohmann::ordered_json{{"uname", name}, {"roleid", 42}, {"chl", channel}, {"level", 30},
                                      {"abLvl", 2},    {"vip", 1},     {"faction", 3},   {"sex", 1},
                                      {"camp", 2},     {"campPos", 1}, {"familyPos", 0}, {"server", 5},
                                      {"frameId", 4},  {"porVer", 6},  {"bubbleId", 2},  {"serverName", "青山"}}
            .dump();
    }

    static IMMessage Received(IMMessage::BodyType type, int32_t chatType, std::string sender, uint64_t id = 7) {
        IMMessage message;
        message.bodyType = type;
        message.chatType = chatType;
        message.senderId = "G2";
        message.requestId = id;
        message.text = type == IMMessage::BodyType::Text ? sender : "";
        message.attachedText = type == IMMessage::BodyType::Text ? "你好" : sender;
        message.duration = 4;
        return message;
    }

    /// The game server has told the head portrait of `name`, and with it the player's user id.
    void KnowPortrait(const std::string& name, const std::string& userId) {
        if (!HeadPortraitMgr::Exists()) SceneObject::Create("portraits")->AddComponent<HeadPortraitMgr>();
        Run("PortraitAnswer = {RoleName = '" + name + "', RoleUuid = '" + userId + "'}");
        HeadPortraitMgr::Instance().OnQueryHeadPortraitData(
            LuaScriptMgr::GetLuaMemberInPath<LuaTable>("PortraitAnswer"));
    }

    /// Of the manager of the moment: a test may make it anew.
    static ChatManager::ChatList Lines(int32_t channel) {
        ChatManager::ChatList lines;
        ChatManager::Instance().GetChat(channel, lines);
        return lines;
    }

    /// Lets local file reads and the decoding of what they read end, as frames do.
    void RunRequests() {
        for (int32_t i = 0; i < 3; ++i) {
            WebRequest::WaitForLocalFiles();
            WebRequest::DeliverAll();
            Workers::WaitUntilIdle();
            Workers::Deliver();
            chat.LogicUpdate();
        }
    }

    Ref<FakeMessaging> service = New<FakeMessaging>();
    /// The host's, which lets the client record.
    Ref<DesktopSdk> sdk = New<DesktopSdk>("test");
    Ref<DovNetAgent> agent;
    Ref<Npc> self = New<Npc>();
    IMManager& im = IMManager::Instance();
    ChatManager& chat = ChatManager::Instance();
    std::vector<std::string> tips;
    std::vector<std::string> chatLog;
};

TEST_F(InstantMessagesTest, ALoginJoinsTheStandardRoomsAndIsNotRepeated) {
    im.IMLogin();
    ASSERT_EQ(service->calls.size(), 2u);
    EXPECT_EQ(service->calls[0], "init KEY 1 http://127.0.0.1:1/im");
    // The password is the edition's; this fixture read none.
    EXPECT_EQ(service->calls[1], "login G1 ");
    im.OnLogin(0, "G1");
    EXPECT_EQ(service->calls,
              (std::vector<std::string>{service->calls[0], service->calls[1], "join 1_3", "join 1_1", "join 1_7_0"}));
    EXPECT_EQ(im.LoginId(), "G1");
    EXPECT_TRUE(im.CanSendMsg());

    // The same player again: the voice folder is made anew, and there is no second login.
    Files::WriteText(im.CacheFilePath() + "/old.wav", "x");
    service->calls.clear();
    im.IMLogin();
    EXPECT_TRUE(service->calls.empty());
    EXPECT_FALSE(Files::Exists(im.CacheFilePath() + "/old.wav"));
    EXPECT_TRUE(std::filesystem::is_directory(im.CacheFilePath()));

    // A logout that the client asked for is not undone; the folder goes with it.
    im.IMLoginOut();
    im.OnLogout();
    EXPECT_EQ(service->calls, std::vector<std::string>{"logout"});
    EXPECT_FALSE(std::filesystem::exists(im.CacheFilePath()));
    EXPECT_FALSE(im.CanSendMsg());
}

TEST_F(InstantMessagesTest, AnAnswerOfAlreadyLoggedInCountsAsALoginAndALostLoginIsMadeAgain) {
    service->loginCode = InstantMessaging::kAlreadyLoggedIn;
    im.IMLogin();
    EXPECT_TRUE(im.CanSendMsg());
    EXPECT_EQ(service->calls.back(), "join 1_7_0");

    // The service ended the login by itself: the client logs in once more.
    service->calls.clear();
    im.OnLogout();
    ASSERT_FALSE(service->calls.empty());
    EXPECT_EQ(service->calls[0], "login G1 ");
    EXPECT_TRUE(im.CanSendMsg());
}

TEST_F(InstantMessagesTest, AFailedLoginIsTriedAgainFiveSecondsLaterEachTimeItFails) {
    im.IMLogin();
    const auto logins = [&] { return std::ranges::count(service->calls, "login G1 "); };
    const auto runSeconds = [&](int32_t seconds) {
        for (; seconds > 0; --seconds) {
            clock->Advance(1);
            TimeListener::Instance().FixedUpdate();
        }
    };
    im.OnLogin(InstantMessaging::kNetworkError, "G1");
    EXPECT_FALSE(im.CanSendMsg());
    runSeconds(4);
    EXPECT_EQ(logins(), 1);
    runSeconds(2);
    EXPECT_EQ(logins(), 2);
    runSeconds(10);
    EXPECT_EQ(logins(), 2) << "one retry for each failure";

    // Two failures a second apart each have a retry of their own.
    im.OnLogin(InstantMessaging::kNetworkError, "G1");
    runSeconds(1);
    im.OnLogin(InstantMessaging::kNetworkError, "G1");
    runSeconds(10);
    EXPECT_EQ(logins(), 4);
}

TEST_F(InstantMessagesTest, ARoomIsJoinedOnceAndAChangedOneReplacesIt) {
    LogIn();
    im.JoinChatRoom(3, 0);
    EXPECT_TRUE(service->calls.empty());

    Run("ChatManager.MakeRoomId = function(self, kind, channel) return kind .. '_' .. channel .. '_b_' .. channel end");
    im.JoinChatRoom(3, 0);
    EXPECT_EQ(service->calls, (std::vector<std::string>{"leave 1_3", "join 1_3_b_3"}));
    // The new room is confirmed before the old one's leave: the channel keeps the new one.
    im.OnJoinRoom(0, "1_3_b_3");
    im.OnLeaveRoom(0, "1_3");
    EXPECT_TRUE(im.IsRoomJoined(3));
    im.OnLeaveRoom(0, "1_3_b_3");
    EXPECT_FALSE(im.IsRoomJoined(3));
    // A join that failed records nothing.
    im.OnJoinRoom(5, "1_4");
    EXPECT_FALSE(im.IsRoomJoined(4));
}

// A team's, a family's or a camp's lines and voice messages reach only its own members: the sample names their rooms
// after the player's own group, and reads the channel back from any of them.
TEST_F(InstantMessagesTest, TheSamplesRoomsOfATeamAFamilyAndACampAreTheirOwn) {
    TeamMgr::Instance().TeamID = 12;
    FamilyManager::Instance().SelfFamily->Id = 7;
    self->camp = 2;
    const struct {
        int32_t channel;
        const char* room;
    } kRooms[] = {{3, "1_3"}, {1, "1_1"}, {2, "1_2_12"}, {4, "1_4_7"}, {7, "1_7_2"}, {-2, "1_-2"}};
    for (const auto& [channel, room] : kRooms) {
        EXPECT_EQ(im.MakeChatRoomId(channel, 0), room);
        EXPECT_EQ(im.ParseChannelTypeFromId(room), channel) << room;
    }
    FamilyManager::Instance().SelfFamily->Id = 9;
    EXPECT_EQ(im.MakeChatRoomId(4, 0), "1_4_9") << "another family's room is another";
}

TEST_F(InstantMessagesTest, ATextGoesOnlyIntoAConfirmedRoomWithTheSendersData) {
    LogIn();
    // The anchor room was never confirmed: nothing is sent, and the send counts as not made.
    EXPECT_FALSE(im.SendTextMessage(-2, "嗨", 0, nullptr));
    EXPECT_TRUE(service->calls.empty());

    const Ref<ChatInputLinkInfo> expression = New<ChatInputLinkInfo>(10, List<Any>{int16_t{3}, int16_t{7}});
    ASSERT_TRUE(im.SendTextMessage(3, "看我", 0, expression));
    EXPECT_EQ(service->calls, std::vector<std::string>{"text 1_3 2"});
    EXPECT_EQ(service->attached, "看我");
    const nlohmann::json sent = nlohmann::json::parse(service->text);
    EXPECT_EQ(sent.at("uname"), "我");
    EXPECT_EQ(sent.at("chl"), 3);
    EXPECT_EQ(sent.at("text"), "看我");
    EXPECT_EQ(sent.at("local"), "RTC_HK_SERVER");
    EXPECT_EQ(sent.at("link"), "10,3,7");

    // The line shows once the service says it went.
    EXPECT_TRUE(Lines(3).IsEmpty());
    im.OnSendMessageStatus(service->nextRequest, 0, 0, false, 0, 0);
    ASSERT_EQ(Lines(3).Count(), 1);
    EXPECT_EQ(Lines(3)[0]->Target, "我");
    EXPECT_EQ(Lines(3)[0]->EmoticonId, 3);

    // A refused one leaves no line.
    ASSERT_TRUE(im.SendTextMessage(3, "再一次", 0, nullptr));
    im.OnSendMessageStatus(service->nextRequest, 12, 0, false, 0, 0);
    EXPECT_EQ(Lines(3).Count(), 1);
    EXPECT_THAT(log.Take(), testing::Contains(testing::HasSubstr("Send im text message error:12")));
}

TEST_F(InstantMessagesTest, AnAnchorLineThatTheServiceDidNotTakeLeavesNoTrace) {
    std::vector<std::string> anchorEvents;
    Messenger<std::string, int32_t>::AddListener(Key_SendAnchorChat,
                                                 [&](std::string text, int32_t) { anchorEvents.push_back(text); });
    Run("ChatManager.GetChatChannelInfo = function() return {{nChannelId = -2, bAllowInput = true, nCdTime = 5}} end");
    ChatManager::Instance().Release();
    EXPECT_FALSE(ChatManager::Instance().SendChat(-2, "", "主播好", {}));
    EXPECT_TRUE(anchorEvents.empty());
    EXPECT_TRUE(chatLog.empty());
    EXPECT_TRUE(ChatManager::Instance().HistoryInput().IsEmpty());
    EXPECT_EQ(ChatManager::Instance().GetLeftSendCdTime(-2), 0);
}

TEST_F(InstantMessagesTest, AGiftCarriesItsSenderAsTextsInTheirOrder) {
    LogIn();
    self->level = 31;
    ASSERT_TRUE(im.SendGiftToAnchor("A9", 2, 3, "加油"));
    EXPECT_EQ(service->calls, std::vector<std::string>{"gift A9 quorin 2 3"});
    EXPECT_EQ(service->text,
              R"({"nickname":"我","server_area":"","server_area_id":"0","location":"","score":"0","level":"31",)"
              R"("vip_level":"0","extra":"加油","faction":"0","sex":"0","frameId":"0","por_ver":"0","camp":"0",)"
              R"("ab_level":"0","camp_pos":"0","bubbleId":"1","roleId":"9"})");
    const GiftSenderInfo back = GiftSenderInfo::FromJson(service->text);
    EXPECT_EQ(back.Extra, "加油");
    EXPECT_EQ(back.RoleId, 9u);
    EXPECT_EQ(back.Level, 31);

    // The anchor's channel shows it once the service says it went.
    Run("ChatManager.GetChatChannelInfo = function() return {{nChannelId = -2, bAllowInput = true}} end");
    ChatManager::Instance().Release();
    im.OnSendMessageStatus(service->nextRequest, 0, 0, false, 0, 0);
    EXPECT_EQ(Lines(-2).Count(), 1);

    // A gift that the service refused counts as not sent, and its late answer shows nothing.
    service->code = InstantMessaging::kRefused;
    EXPECT_FALSE(im.SendGiftToAnchor("A9", 2, 3, "加油"));
    im.OnSendMessageStatus(service->nextRequest, 0, 0, false, 0, 0);
    EXPECT_EQ(Lines(-2).Count(), 1);
    // The VIP level is read from task values that this fixture leaves undefined.
    log.Take();
}

TEST_F(InstantMessagesTest, GiftSendersThatAreNotWholeAreRefused) {
    const std::string whole = GiftSenderInfo{.NickName = "甲", .RoleId = 4}.ToJson();
    for (const std::string& json : {std::string("[]"), std::string("{}"), std::string("not json"),
                                    Text::Replace(whole, R"("roleId":"4")", R"("roleId":"-4")"),
                                    Text::Replace(whole, R"("level":"0")", R"("level":0)"),
                                    Text::Replace(whole, R"("score":"0")", R"("score":"1x")")})
        EXPECT_THROW(GiftSenderInfo::FromJson(json), FormatError) << json;
    EXPECT_EQ(GiftSenderInfo::FromJson(whole).NickName, "甲");
}

TEST_F(InstantMessagesTest, AVoiceMessageIsRecordedSentAndShown) {
    LogIn();
    ASSERT_TRUE(im.IMStartRecord(3, 0));
    EXPECT_EQ(service->calls, std::vector<std::string>{"record 1_3 2"});
    const uint64_t id = service->nextRequest;
    im.IMStopRecord(chat.MakeSelfImJsonData(3));
    EXPECT_EQ(nlohmann::json::parse(service->attached).at("chl"), 3);

    im.OnSendAudioMessageStatus(id, 0, "晚上見", "/tmp/x.wav", 6, 0, false, 0, 0);
    ASSERT_EQ(Lines(3).Count(), 1);
    const Ref<ChatInfo> line = Lines(3)[0];
    EXPECT_TRUE(line->IsIM);
    EXPECT_TRUE(line->IsIMRead);
    EXPECT_EQ(line->IMLength, 6);
    EXPECT_EQ(line->ChatContent, "晚上見");
    EXPECT_EQ(chatLog, std::vector<std::string>{"(im)晚上見"});
    EXPECT_GT(chat.GetLeftSendCdTime(3), 0);
    // The VIP level is read from task values that this fixture leaves undefined.
    log.Take();
    // What was said stays out of the log.
    for (const LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        EXPECT_THAT(log.Take(level), testing::Each(testing::Not(testing::HasSubstr("晚上見"))));

    // Too short: a tip, and no line.
    ASSERT_TRUE(im.IMStartRecord(3, 0));
    im.IMStopRecord("");
    im.OnSendAudioMessageStatus(service->nextRequest, InstantMessaging::kSpeechTooShort, "", "", 0, 0, false, 0, 0);
    EXPECT_EQ(tips, std::vector<std::string>{StringsMgr::Get("ChatIM_SpeechTooShort")});
    EXPECT_EQ(Lines(3).Count(), 1);

    // Cancelled: the service throws it away, and a late answer finds nothing to show.
    ASSERT_TRUE(im.IMStartRecord(3, 0));
    im.IMCancelRecord();
    EXPECT_EQ(service->calls.back(), "cancel");
    im.OnSendAudioMessageStatus(service->nextRequest, 0, "", "", 3, 0, false, 0, 0);
    EXPECT_EQ(Lines(3).Count(), 1);

    // A recording that the service could not start is reported as not started.
    service->code = InstantMessaging::kNoRecordingDevice;
    EXPECT_FALSE(im.IMStartRecord(3, 0));
    // Without a confirmed room there is nothing to record for.
    service->code = InstantMessaging::kSuccess;
    EXPECT_FALSE(im.IMStartRecord(4, 0));
}

TEST_F(InstantMessagesTest, AReceivedMessageCountsOnlyAsItsChannelAndNameAllow) {
    LogIn();
    im.OnRecvMessage(Received(IMMessage::BodyType::Voice, 2, Sender(3)));
    ASSERT_EQ(Lines(3).Count(), 1);
    const Ref<ChatInfo> voice = Lines(3)[0];
    EXPECT_EQ(voice->Target, "阿明");
    EXPECT_EQ(voice->IMUserId, "G2");
    EXPECT_EQ(voice->IMRequestId, 7u);
    EXPECT_EQ(voice->IMLength, 4);
    EXPECT_FALSE(voice->IsIMRead);
    EXPECT_EQ(voice->Param, "青山");
    EXPECT_EQ(voice->RoleId, 42u);

    struct Case {
        const char* what;
        int32_t chatType;
        int32_t channel;
    };
    for (const Case& refused :
         {Case{"a room's message in the system channel", 2, 0}, Case{"a room's message in a room not joined", 2, 4},
          Case{"a room's message as private", 2, -1}, Case{"a private message in a room", 1, 3}}) {
        log.Take();
        im.OnRecvMessage(Received(IMMessage::BodyType::Text, refused.chatType, Sender(refused.channel)));
        EXPECT_EQ(Lines(3).Count(), 1) << refused.what;
        if (refused.channel != 3) EXPECT_TRUE(Lines(refused.channel).IsEmpty()) << refused.what;
    }
    // A custom message is nothing the chat shows.
    im.OnRecvMessage(Received(IMMessage::BodyType::Custom, 2, Sender(3)));
    EXPECT_EQ(Lines(3).Count(), 1);

    // A role id that the game server told stays with its name.
    chat.CacheRoleId("阿明", 500);
    im.OnRecvMessage(Received(IMMessage::BodyType::Text, 2, Sender(3), 8));
    ASSERT_EQ(Lines(3).Count(), 2);
    EXPECT_EQ(Lines(3)[1]->RoleId, 500u);
    EXPECT_EQ(Lines(3)[1]->ChatContent, "你好");

    // Once the name's own user id is known, only that user speaks under it.
    KnowPortrait("阿明", "G9");
    im.OnRecvMessage(Received(IMMessage::BodyType::Text, 2, Sender(3), 9));
    im.OnRecvMessage(Received(IMMessage::BodyType::Voice, 2, Sender(3), 10));
    EXPECT_EQ(Lines(3).Count(), 2);
    IMMessage own = Received(IMMessage::BodyType::Text, 2, Sender(3), 11);
    own.senderId = "G9";
    im.OnRecvMessage(own);
    ASSERT_EQ(Lines(3).Count(), 3);
    EXPECT_EQ(Lines(3)[2]->IMUserId, "G9");

    // What another player said stays out of the log.
    log.Take();
    IMMessage secret = Received(IMMessage::BodyType::Voice, 2, Sender(3), 12);
    secret.senderId = "G9";
    secret.recognisedText = "暗號是七";
    im.OnRecvMessage(secret);
    ASSERT_EQ(Lines(3).Count(), 4);
    for (const LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        EXPECT_THAT(log.Take(level), testing::Each(testing::Not(testing::HasSubstr("暗號是七"))));

    // The service never speaks in the system channel, even where that takes input and has a room.
    Run("ChatManager.GetChatChannelInfo = function() return {{nChannelId = 0, bAllowInput = true}} end");
    ChatManager::Instance().Release();
    im.OnJoinRoom(0, "1_0");
    im.OnRecvMessage(Received(IMMessage::BodyType::Text, 2, Sender(0, "阿華"), 13));
    EXPECT_TRUE(Lines(0).IsEmpty());
    log.Take();
}

TEST_F(InstantMessagesTest, AnOwnPrivateTextIsFiledUnderThePeer) {
    LogIn();
    // Without the peer's user id there is nobody to send to.
    EXPECT_FALSE(im.SendTextMessage("阿明", "在嗎", 0));
    EXPECT_EQ(tips, std::vector<std::string>{StringsMgr::Get("ChatMsg_PlayerNotOnline")});
    EXPECT_TRUE(service->calls.empty());

    KnowPortrait("阿明", "G9");
    chat.CacheRoleId("阿明", 500);
    ASSERT_TRUE(im.SendTextMessage("阿明", "在嗎", 0));
    EXPECT_EQ(service->calls, std::vector<std::string>{"text G9 1"});
    EXPECT_EQ(nlohmann::json::parse(service->text).at("chl"), -1);
    im.OnSendMessageStatus(service->nextRequest, 0, 0, false, 0, 0);
    ASSERT_TRUE(chat.PrivateChats().ContainsKey(500));
    EXPECT_FALSE(chat.PrivateChats().ContainsKey(self->RoleId));
    EXPECT_EQ(chat.GetRoleId("阿明"), 500u);
    // The VIP level is read from task values that this fixture leaves undefined.
    log.Take();
}

TEST_F(InstantMessagesTest, AnotherPlayersKeywordHidesTheTextButTheOwnStays) {
    LogIn();
    KeywordsMgr::SetKeywords("外掛代練");
    IMMessage text = Received(IMMessage::BodyType::Text, 2, Sender(3));
    text.attachedText = "外掛代練找我";
    im.OnRecvMessage(text);
    EXPECT_TRUE(Lines(3).IsEmpty());
    ASSERT_TRUE(im.SendTextMessage(3, "外掛代練找我", 0, nullptr));
    im.OnSendMessageStatus(service->nextRequest, 0, 0, false, 0, 0);
    EXPECT_EQ(Lines(3).Count(), 1);
    // The VIP level is read from task values that this fixture leaves undefined.
    log.Take();
}

TEST_F(InstantMessagesTest, AnOwnVoiceMessageIsAnnouncedAndWithoutACharacterThereAreNoOwnData) {
    std::vector<int32_t> kinds;
    Messenger<std::string, int32_t>::AddListener(Key_SendAnchorChat,
                                                 [&](std::string, int32_t kind) { kinds.push_back(kind); });
    LogIn();
    ASSERT_TRUE(im.IMStartRecord(3, 0));
    im.OnSendAudioMessageStatus(service->nextRequest, 0, "", "/tmp/x.wav", 2, 0, false, 0, 0);
    EXPECT_EQ(kinds, std::vector<int32_t>{static_cast<int32_t>(eAnchorChatType::Voice)});
    Player::me()->npc = nullptr;
    EXPECT_EQ(chat.MakeSelfImJsonData(3), "");
    log.Take();
}

TEST_F(InstantMessagesTest, TheTalkButtonShowsNoHintForARecordingThatDidNotStart) {
    LogIn();
    std::vector<bool> hints;
    Messenger<bool>::AddListener(Key_ShowIMTips, [&](bool show) { hints.push_back(show); });
    const Ref<SceneObject> object = SceneObject::Create("recordBtn");
    object->AddComponent<WidgetSprite>()->SetSize(100, 40);
    const Ref<UIIMChat> talk = object->AddComponent<UIIMChat>();
    talk->SendBtn = object->AddComponent<WidgetButton>();
    talk->SetChannel(4, "");
    talk->OnPress(true);
    EXPECT_FALSE(talk->IsPressed());
    EXPECT_TRUE(talk->SendBtn->IsEnabled());
    EXPECT_TRUE(hints.empty());
    EXPECT_TRUE(service->calls.empty());

    talk->SetChannel(3, "");
    talk->OnPress(true);
    EXPECT_TRUE(talk->IsPressed());
    EXPECT_FALSE(talk->SendBtn->IsEnabled());
    EXPECT_EQ(hints, std::vector<bool>{true});
    // A button that goes away while held lets go of its recording.
    object->SetActive(false);
    EXPECT_FALSE(talk->IsPressed());
    EXPECT_TRUE(talk->SendBtn->IsEnabled());
    EXPECT_EQ(hints, (std::vector<bool>{true, false}));
    EXPECT_EQ(service->calls.back(), "stop");
    // Gone before the hints it reports to.
    DestroyNow(object);
    // The sender's data read the VIP level from task values that this fixture leaves undefined.
    log.Take();
}

TEST_F(InstantMessagesTest, SenderDataThatAreNotWholeAreRefused) {
    const Ref<ChatInfo> info = chat.GetChatInfo();
    nlohmann::ordered_json whole = nlohmann::ordered_json::parse(Sender(3));
    struct Case {
        const char* key;
        nlohmann::ordered_json value;
    };
    for (const Case& bad : {Case{"uname", 5}, Case{"roleid", -1}, Case{"level", "30"}, Case{"bubbleId", 1.5},
                            Case{"camp", 4294967296LL}}) {
        nlohmann::ordered_json json = whole;
        json[bad.key] = bad.value;
        EXPECT_FALSE(chat.ParseImJsonData(info, json.dump())) << bad.key;
    }
    nlohmann::ordered_json missing = whole;
    missing.erase("porVer");
    EXPECT_FALSE(chat.ParseImJsonData(info, missing.dump()));
    EXPECT_FALSE(chat.ParseImJsonData(info, "{"));
    EXPECT_FALSE(chat.ParseImJsonData(info, "{\"uname\":\"" + std::string(5000, 'x')));
    // A run of them is one error, which quotes none of what came, and then one warning that counts the others.
    EXPECT_THAT(log.Take(), testing::ElementsAre(testing::SizeIs(testing::Lt(200u))));
    clock->Advance(1);
    chat.LogicUpdate();
    EXPECT_THAT(log.Take(LogLevel::Warning), testing::ElementsAre(testing::HasSubstr("7 more")));

    // The server's name and a link are optional.
    whole.erase("serverName");
    const Ref<ChatInfo> plain = chat.GetChatInfo();
    EXPECT_TRUE(chat.ParseImJsonData(plain, whole.dump()));
    EXPECT_EQ(plain->Param, "");
    EXPECT_EQ(plain->EmoticonId, 0);
    whole["serverName"] = "青山";
    whole["link"] = "10,3,7";
    EXPECT_TRUE(chat.ParseImJsonData(plain, whole.dump()));
    EXPECT_EQ(plain->EmoticonId, 3);
}

TEST_F(InstantMessagesTest, AKeptVoiceFilePlaysWithoutADownloadAndAMissingOneIsPassedOver) {
    LogIn();
    Files::WriteText(Format("{0}/{1}.wav", im.CacheFilePath(), 7), "not a sound");
    const Ref<ChatInfo> first = chat.GetChatInfo();
    first->IsIM = true;
    first->IMRequestId = 7;
    chat.PlayAudio(first, false);
    EXPECT_TRUE(first->IsIMRead);
    EXPECT_TRUE(service->calls.empty());

    // One plays or loads at a time: the second waits, as a copy of its own, whatever becomes of its record.
    const Ref<ChatInfo> second = chat.GetChatInfo();
    second->IsIM = true;
    second->IMRequestId = 8;
    chat.PlayAudio(second, false);
    chat.ReleaseChatInfo(second);
    EXPECT_TRUE(service->calls.empty());

    const Ref<ChatInfo> third = chat.GetChatInfo();
    third->IsIM = true;
    third->IMRequestId = 9;
    chat.PlayAudio(third, false);
    chat.ReleaseChatInfo(third);

    // The first cannot be played, so the second's turn comes, and its file is fetched.
    RunRequests();
    EXPECT_EQ(service->calls, std::vector<std::string>{"download 8"});
    EXPECT_THAT(log.Take(LogLevel::Warning), testing::Contains(testing::HasSubstr("could not be played")));

    // The second's file never came: the third's turn comes all the same.
    IMMessage fetched;
    fetched.requestId = 8;
    im.OnDownload(InstantMessaging::kNetworkError, fetched, Format("{0}/{1}.wav", im.CacheFilePath(), 8));
    RunRequests();
    EXPECT_EQ(service->calls, (std::vector<std::string>{"download 8", "download 9"}));

    chat.ClearAudioInfo();
    EXPECT_EQ(chat.PlayingAudioId(), 0u);
}

/// FLAC's checks of a frame: CRC-8 of its header and CRC-16 of all of it, most significant bit first.
template <class Sum>
Sum FlacCheck(std::string_view bytes, Sum polynomial) {
    constexpr int kBits = sizeof(Sum) * 8;
    Sum sum = 0;
    for (const char byte : bytes) {
        sum ^= static_cast<Sum>(static_cast<uint8_t>(byte) << (kBits - 8));
        for (int bit = 0; bit < 8; ++bit)
            sum = static_cast<Sum>(sum & (1u << (kBits - 1)) ? (sum << 1) ^ polynomial : sum << 1);
    }
    return sum;
}

/// Silence of two 16-bit channels that claims `frequency`, in blocks of 65,535 instants of a few bytes each: a small
/// file of many samples.
std::string SilentFlac(uint32_t frequency, int32_t seconds) {
    constexpr uint32_t kBlock = 65535;
    const uint64_t blocks = (uint64_t{frequency} * static_cast<uint32_t>(seconds) + kBlock - 1) / kBlock;
    const auto bigEndian = [](std::string& out, uint64_t value, int32_t bytes) {
        for (int32_t at = bytes - 1; at >= 0; --at) out += static_cast<char>(value >> (8 * at));
    };
    std::string flac = "fLaC";
    // The one block of metadata, the stream's information: block sizes, frame sizes unknown, frequency, two
    // channels of 16 bits, the instants, and no digest.
    flac += '\x80';
    bigEndian(flac, 34, 3);
    bigEndian(flac, kBlock, 2);
    bigEndian(flac, kBlock, 2);
    bigEndian(flac, 0, 6);
    bigEndian(flac, uint64_t{frequency} << 44 | uint64_t{1} << 41 | uint64_t{15} << 36 | blocks * kBlock, 8);
    flac.append(16, '\0');
    for (uint64_t number = 0; number < blocks; ++number) {
        // The block's size follows its number; the frequency is the stream's; the channels are apart, of 16 bits.
        std::string frame = "\xFF\xF8\x70\x18";
        // Its number as UTF-8 codes a character; the test's frames are fewer than 2,048.
        if (number < 0x80) {
            frame += static_cast<char>(number);
        } else {
            frame += static_cast<char>(0xC0 | number >> 6);
            frame += static_cast<char>(0x80 | (number & 0x3F));
        }
        bigEndian(frame, kBlock - 1, 2);
        frame += static_cast<char>(FlacCheck<uint8_t>(frame, 0x07));
        // Each channel a constant 0.
        frame.append(6, '\0');
        bigEndian(frame, FlacCheck<uint16_t>(frame, 0x8005), 2);
        flac += frame;
    }
    return flac;
}

/// Voice messages whose files are kept, played through the chat sound, with a worker's decoding let end by hand.
class VoicePlayback : public InstantMessagesTest {
protected:
    void SetUp() override {
        InstantMessagesTest::SetUp();
        AudioManager::Instance().OnLoadConfig("audio", AsBytes("Id\tType\n-\n704\tplayertalk\n"));
        SceneObject::Create("AudioObjMgr")->AddComponent<AudioObjManager>();
        // The audio root starts, without the mixers of the packed sample; the chat sound plays all the same.
        RunFrames();
        EXPECT_THAT(log.Take(), testing::ElementsAre(testing::HasSubstr("AssetLoadTool is empty")));
        LogIn();
    }

    void TearDown() override {
        // Without the packed sample there is no mixer for the chat sound to play into, which each sound logs.
        EXPECT_THAT(log.Take(), testing::Each(testing::StrEq("Audio Wrong playType!")));
        InstantMessagesTest::TearDown();
    }

    /// A message whose file holds `file`; with no file, the service is asked for one.
    Ref<ChatInfo> Message(uint64_t id, std::optional<std::string> file) const {
        if (file) Files::WriteText(Format("{0}/{1}.wav", im.CacheFilePath(), id), *file);
        const Ref<ChatInfo> info = chat.GetChatInfo();
        info->IsIM = true;
        info->IMRequestId = id;
        return info;
    }

    /// One second of silence at `frequency`, which tells its clip from others.
    static std::string Sound(int32_t frequency) {
        return AudioClip(std::vector<int16_t>(static_cast<size_t>(frequency)), 1, frequency).ToWav();
    }

    /// The reads of files end, and what they read goes to a worker, which is let run but not report.
    void ReadFiles() {
        WebRequest::WaitForLocalFiles();
        WebRequest::DeliverAll();
        chat.LogicUpdate();
        Workers::WaitUntilIdle();
    }

    /// The worker's decoding reports, and the next tick plays what it gave.
    void Decoded() {
        Workers::Deliver();
        chat.LogicUpdate();
    }

    /// The frequency of the clip that plays; 0 when none does.
    int32_t Playing() const {
        const Ref<AudioObj> sound = AudioManager::Instance().GetAudioObj(chat.PlayingAudioId());
        return sound ? sound->GetComponent<AudioSource>()->clip->Frequency() : 0;
    }
};

TEST_F(VoicePlayback, AMessageThatIsStillDecodingKeepsTheOthersWaiting) {
    const Ref<ChatInfo> first = Message(7, Sound(8000));
    chat.PlayAudio(first, false);
    ReadFiles();
    EXPECT_EQ(Playing(), 0);

    // The second waits for the first, which has not played yet, and is not fetched.
    chat.PlayAudio(Message(8, std::nullopt), false);
    // A record gone from its channel while its file decodes is still heard.
    chat.ReleaseChatInfo(first);
    EXPECT_TRUE(service->calls.empty());
    // Until the worker has reported, what it decodes is not played, whoever asks.
    chat.DoPlay();
    EXPECT_EQ(Playing(), 0);
    Decoded();
    EXPECT_EQ(Playing(), 8000);
    EXPECT_TRUE(service->calls.empty());
}

TEST_F(VoicePlayback, AStopOrAnotherMessageWhileOneDecodesLeavesItUnheard) {
    chat.PlayAudio(Message(7, Sound(8000)), false);
    ReadFiles();
    chat.PlayAudio(Message(8, std::nullopt), false);
    // A logout: what waited is forgotten, and what decodes is never played.
    chat.ClearAudioInfo();
    Decoded();
    EXPECT_EQ(Playing(), 0);
    EXPECT_TRUE(service->calls.empty());

    // A tap on another message while one decodes plays the other in its place.
    chat.PlayAudio(Message(7, std::nullopt), false);
    ReadFiles();
    chat.PlayAudio(Message(9, Sound(16000)), true);
    ReadFiles();
    Decoded();
    EXPECT_EQ(Playing(), 16000);
}

TEST_F(VoicePlayback, AFileThatFailsToDecodeGivesTheNextItsTurnWhenTheWorkerEnds) {
    chat.PlayAudio(Message(7, "not a sound"), false);
    chat.PlayAudio(Message(8, Sound(8000)), false);
    ReadFiles();
    EXPECT_THAT(log.Take(LogLevel::Warning), testing::IsEmpty());
    Decoded();
    EXPECT_THAT(log.Take(LogLevel::Warning), testing::Contains(testing::HasSubstr("could not be played")));
    ReadFiles();
    Decoded();
    EXPECT_EQ(Playing(), 8000);
}

TEST_F(VoicePlayback, AMessageIsHeardNoLongerThanARecordingLastsAndOneLargerThanAnyIsPassedOver) {
    // Eight thousand samples that claim to last a second each.
    chat.PlayAudio(Message(7, AudioClip(std::vector<int16_t>(8000, 1), 1, 1).ToWav()), false);
    chat.PlayAudio(Message(8, std::nullopt), false);
    ReadFiles();
    Decoded();
    ASSERT_EQ(Playing(), 1);
    EXPECT_THAT(log.Take(LogLevel::Warning), testing::Contains(testing::HasSubstr("was cut")));
    RunSeconds(InstantMessaging::kLongestVoiceSeconds + 1);
    RunRequests();
    EXPECT_EQ(service->calls, std::vector<std::string>{"download 8"});

    chat.PlayAudio(Message(9, std::string(InstantMessaging::kLargestVoiceFile + 1, 'x')), true);
    chat.PlayAudio(Message(10, Sound(8000)), false);
    EXPECT_THAT(log.Take(LogLevel::Warning), testing::Contains(testing::HasSubstr("larger than any recording")));
    ReadFiles();
    Decoded();
    EXPECT_EQ(Playing(), 8000);
}

TEST_F(VoicePlayback, AMessageIsHeardNoLongerThanTheSamplesOfARecordingWhateverFrequencyItClaims) {
    // A minute at the highest frequency of its format: a file of 11 KB, that would decode to 157 MB.
    constexpr uint32_t kFrequency = 655350;
    const std::string flac = SilentFlac(kFrequency, InstantMessaging::kLongestVoiceSeconds);
    ASSERT_LT(flac.size(), 12'000u);
    chat.PlayAudio(Message(7, flac), false);
    ReadFiles();
    Decoded();
    ASSERT_EQ(Playing(), static_cast<int32_t>(kFrequency));
    EXPECT_THAT(log.Take(LogLevel::Warning), testing::Contains(testing::HasSubstr("was cut")));
    const Ref<AudioObj> sound = AudioManager::Instance().GetAudioObj(chat.PlayingAudioId());
    const Ref<AudioClip> clip = sound->GetComponent<AudioSource>()->clip;
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_NEAR(clip->Length(), InstantMessaging::kMostVoiceSamples / 2.0 / kFrequency, 0.001);
}

TEST_F(VoicePlayback, AMessageThatIsStillDownloadingKeepsItsTurnAndADownloadWhoseTurnIsOverIsNotHeard) {
    const auto downloaded = [&](uint64_t id, int32_t frequency) {
        const std::string path = Format("{0}/{1}.wav", im.CacheFilePath(), id);
        Files::WriteText(path, Sound(frequency));
        IMMessage fetched;
        fetched.requestId = id;
        im.OnDownload(InstantMessaging::kSuccess, fetched, path);
        RunRequests();
    };
    chat.PlayAudio(Message(7, std::nullopt), false);
    EXPECT_EQ(service->calls, std::vector<std::string>{"download 7"});
    // One that comes while the first downloads waits for it.
    chat.PlayAudio(Message(8, Sound(8000)), false);
    RunRequests();
    EXPECT_EQ(Playing(), 0);
    downloaded(7, 16000);
    EXPECT_EQ(Playing(), 16000);
    // Its end gives the next its turn.
    RunSeconds(1.5);
    RunRequests();
    EXPECT_EQ(Playing(), 8000);

    // A tap on another message while one downloads: the file of the first is not heard when it comes.
    chat.PlayAudio(Message(9, std::nullopt), true);
    EXPECT_EQ(Playing(), 0);
    chat.PlayAudio(Message(10, std::nullopt), true);
    downloaded(9, 8000);
    EXPECT_EQ(Playing(), 0);
    downloaded(10, 16000);
    EXPECT_EQ(Playing(), 16000);
    // Nor after a logout; and it holds up no message after it.
    chat.PlayAudio(Message(11, std::nullopt), true);
    chat.ClearAudioInfo();
    downloaded(11, 8000);
    EXPECT_EQ(Playing(), 0);
    chat.PlayAudio(Message(12, Sound(16000)), false);
    RunRequests();
    EXPECT_EQ(Playing(), 16000);
    EXPECT_EQ(service->calls, (std::vector<std::string>{"download 7", "download 9", "download 10", "download 11"}));
}

/// The messaging service's stand-in over a web service of the test's own.
class LoopbackMessagingService : public EngineTest {
protected:
    using Reply = sandbox::WebService::Reply;

    sandbox::WebService web{0};
};

TEST_F(LoopbackMessagingService, ATokenOfAnyTextReachesTheServiceAsItIs) {
    const std::string token = "a+b c/d?e&f=g#h%25i";
    web.On("/im/login", [&](const auto&) { return Reply{nlohmann::json{{"code", 0}, {"token", token}}.dump()}; });
    web.On("/im/poll", [](const auto&) { return Reply{""}; });
    web.On("/im/voice/", [](const auto&) { return Reply{.body = "", .status = 404}; });
    const Ref<LoopbackMessaging> messaging = New<LoopbackMessaging>();
    ASSERT_EQ(messaging->Init("KEY", "SECRET", InstantMessaging::kSingaporeZone, web.Url() + "/im", "", "", ""),
              InstantMessaging::kSuccess);
    ASSERT_EQ(messaging->Login("G1", "secret", ""), InstantMessaging::kSuccess);
    const auto asked = [&](std::string_view path) {
        return std::ranges::count_if(web.Received(), [&](const auto& request) { return request.path == path; });
    };
    ASSERT_TRUE(RunUntil([&] { return asked("/im/poll") > 0; }));
    ASSERT_EQ(messaging->DownloadFile(7, (dataFolder.Path() / "7.wav").string()), InstantMessaging::kSuccess);
    ASSERT_TRUE(RunUntil([&] { return asked("/im/voice/7") > 0; }));
    for (const sandbox::WebService::Request& request : web.Received())
        if (request.path != "/im/login") EXPECT_EQ(request.values.at("token"), token) << request.path;
}

// A service that answers a login with success but no token has let nobody in: the client hears of a failure, which it
// tries again, rather than of a login that can join no room.
TEST_F(LoopbackMessagingService, ALoginAnsweredWithoutATokenHasFailed) {
    web.On("/im/login", [](const auto&) { return Reply{R"({"code":0})"}; });
    const Ref<LoopbackMessaging> messaging = New<LoopbackMessaging>();
    const Ref<MessagingListener> listener = New<MessagingListener>();
    messaging->SetListener(listener);
    ASSERT_EQ(messaging->Init("KEY", "SECRET", InstantMessaging::kSingaporeZone, web.Url() + "/im", "", "", ""),
              InstantMessaging::kSuccess);
    ASSERT_EQ(messaging->Login("G1", "secret", ""), InstantMessaging::kSuccess);
    ASSERT_TRUE(RunUntil([&] { return !listener->logins.empty(); }));
    EXPECT_THAT(listener->logins, testing::ElementsAre(InstantMessaging::kNetworkError));
    EXPECT_THAT(log.Take(LogLevel::Warning), testing::ElementsAre(testing::HasSubstr("holds no \"token\"")));
    EXPECT_EQ(messaging->JoinChatRoom("1_3"), InstantMessaging::kNotLoggedIn);
    // A second try, once the service gives a token, goes through.
    web.On("/im/login", [](const auto&) { return Reply{R"({"code":0,"token":"T","client":3})"}; });
    ASSERT_EQ(messaging->Login("G1", "secret", ""), InstantMessaging::kSuccess);
    ASSERT_TRUE(RunUntil([&] { return listener->logins.size() == 2; }));
    EXPECT_EQ(listener->logins[1], InstantMessaging::kSuccess);
}

// The password, the signature and the token go to the service in every request: only to one that is HTTPS or on
// loopback, where nobody between reads them.
TEST(LoopbackMessagingTest, TheServiceIsHttpsOrOnLoopback) {
    const struct {
        const char* address;
        int32_t result;
    } kCases[] = {
        {"https://im.example.org/im", InstantMessaging::kSuccess},
        {"http://127.0.0.1:8080/im", InstantMessaging::kSuccess},
        {"http://localhost/im", InstantMessaging::kSuccess},
        {"http://im.example.org/im", InstantMessaging::kBadArguments},
        {"http://127.0.0.1.example.org/im", InstantMessaging::kBadArguments},
    };
    for (const auto& [address, result] : kCases)
        EXPECT_EQ(
            New<LoopbackMessaging>()->Init("KEY", "SECRET", InstantMessaging::kSingaporeZone, address, "", "", ""),
            result)
            << address;
}

// The service gives each message once: a line that is no message costs itself alone, not those after it.
TEST(LoopbackMessagingTest, APolledLineThatIsNoMessageIsDroppedAlone) {
    const std::string gift = GiftSenderInfo{.NickName = "甲"}.ToJson();
    const std::string text =
        R"({"body":5,"chat":2,"sender":"G2","request":"4294967297","attached":"{}","duration":3,"recognised":""})"
        "\n\n" +
        nlohmann::json{{"body", 8},
                       {"chat", 2},
                       {"sender", "G3"},
                       {"request", "9"},
                       {"gift", {{"anchor", "A"}, {"giftId", 2}, {"giftCount", 5}, {"sender", gift}}}}
            .dump() +
        "\n"
        R"({"body":1,"request":"x"})"
        "\n"
        R"({"body":8,"request":"1"})"
        "\nnot JSON\n"
        R"({"body":1,"request":"3","text":"{}","attached":"後"})";
    const LoopbackMessaging::Polled polled = LoopbackMessaging::ParseMessages(text);
    EXPECT_EQ(polled.dropped, 3u);
    EXPECT_THAT(polled.firstDropped, testing::HasSubstr("\"x\""));
    const std::vector<IMMessage>& messages = polled.messages;
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].bodyType, IMMessage::BodyType::Voice);
    EXPECT_EQ(messages[0].requestId, 4294967297u);
    EXPECT_EQ(messages[0].duration, 3);
    ASSERT_TRUE(messages[1].gift);
    EXPECT_EQ(messages[1].gift->giftCount, 5);
    EXPECT_EQ(messages[1].gift->senderInfo.NickName, "甲");
    EXPECT_EQ(messages[2].requestId, 3u);
    EXPECT_EQ(messages[2].attachedText, "後");
}

}  // namespace
