/*
 * Drives the client's voice manager through logins, joins, leaves and music against a fake voice
 * service, checking what the service is asked and what the game hears. Requests go in through the
 * manager's methods, while the service's later replies are played by handing OnEvent a text made
 * of event number, error, channel and user. Entering a channel takes two steps: JoinChannel sends
 * the request, and event 2 makes the channel current. Outcomes are read from the fake's call list
 * and fields, and from the join numbers and tips that the fixture collects from broadcast
 * messages.
 */
#include "chat/VoiceManager.h"

#include "base/Files.h"
#include "chat/ChatEvents.h"
#include "chat/ChatManager.h"
#include "chat/IMManager.h"
#include "data/StringsMgr.h"
#include "host/HostServices.h"
#include "social/SocialEvents.h"
#include "social/family/FamilyManager.h"
#include "support/engine/BuildFolders.h"
#include "support/game/ScriptTest.h"
#include "ui/UIEvents.h"
#include "world/player/Player.h"

namespace {

using namespace MessengerKeyDefine;
using Channel = Chat::eVoiceChannel;

/// Writes down what the client asks of the voice service, and answers as told.
class FakeVoice final : public VoiceSdk {
public:
    // Requests in order of arrival, as text, so that a test can compare a whole sequence at once.
    // Mutes and volumes are kept in the fields below and leave no entry here.
    std::vector<std::string> calls;
    // Answers for the coming Init calls, used up from the front. Once the list is empty, Init
    // accepts.
    std::vector<int32_t> initResults;
    int32_t joinResult = kAccepted;
    int32_t musicResult = kAccepted;
    bool micMuted = false;
    // An open microphone, a muted speaker and a volume of 100 differ from what a family join is
    // expected to leave behind (muted, open, 70), so the checks after a join cannot pass on
    // starting values.
    bool speakerMuted = true;
    uint32_t volume = 100;
    // Differs from the 100 that the manager reports before the service is ready, which shows where
    // an answer came from.
    int32_t musicVolume = 55;

    void SetReceiver(std::string name) override { calls.push_back("receiver " + name); }
    void SetServerAddress(std::string address) override { calls.push_back("address " + address); }
    int32_t Init(const std::string& key, const std::string& secret, VoiceRegion region, const std::string& custom,
                 bool asks) override {
        // The brackets make an empty custom text visible in the expected strings.
        calls.push_back(Format("init {0} {1} {2} [{3}] {4}", key, secret, static_cast<int32_t>(region), custom, asks));
        if (initResults.empty()) return kAccepted;
        const int32_t result = initResults.front();
        initResults.erase(initResults.begin());
        return result;
    }
    // The comma operator records the call first and then yields kAccepted as the result.
    int32_t UnInit() override { return calls.push_back("uninit"), kAccepted; }
    int32_t JoinSingleChannel(const std::string& user, const std::string& channel, VoiceUserRole role,
                              bool mustExist) override {
        calls.push_back(Format("join {0} {1} {2} {3}", user, channel, static_cast<int32_t>(role), mustExist));
        return joinResult;
    }
    void LeaveAllChannels() override { calls.push_back("leave"); }
    void SetMicrophoneMute(bool mute) override { micMuted = mute; }
    bool GetMicrophoneMute() const override { return micMuted; }
    void SetSpeakerMute(bool mute) override { speakerMuted = mute; }
    bool GetSpeakerMute() const override { return speakerMuted; }
    void SetVolume(uint32_t value) override { volume = value; }
    uint32_t GetVolume() const override { return volume; }
    void ReleaseMicSync() override { calls.push_back("release mic"); }
    void ResumeMicSync() override { calls.push_back("resume mic"); }
    void SetHeadsetMonitorOn(bool mic, bool music) override { calls.push_back(Format("monitor {0} {1}", mic, music)); }
    void PauseChannel() override { calls.push_back("pause"); }
    void ResumeChannel() override { calls.push_back("resume"); }
    int32_t PlayBackgroundMusic(const std::string& path, bool loops) override {
        calls.push_back(Format("play {0} {1}", path, loops));
        return musicResult;
    }
    void StopBackgroundMusic() override { calls.push_back("stop music"); }
    void PauseBackgroundMusic() override { calls.push_back("pause music"); }
    void ResumeBackgroundMusic() override { calls.push_back("resume music"); }
    int32_t GetBackgroundMusicVolume() const override { return musicVolume; }
    void SetBackgroundMusicVolume(int32_t value) override { musicVolume = value; }
};

/// The manager over the sample's chat scripts, whose family room is "voice_family_7", and a fake service.
class VoiceManagerTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        StartSampleScripts();
        StringsMgr::OnLoadConfig("stringtable",
                                 Files::Read(BuildFolders::SampleSources() / "settings" / "stringtable.txt"));
        Player::me()->mGuidString = "G1";
        FamilyManager::Instance().SelfFamily->Id = kFamily;
        IMManager::AppKey = "KEY";
        IMManager::AppSecrect = "SECRET";
        IMManager::ServerUrl = "http://127.0.0.1:9";
        // The manager reaches the service through this pointer, so a test that needs another fake
        // swaps it before calling Init.
        HostServices::voice = sdk;
        // Hears the channel's number when a join is confirmed, 2 for the family, and 0 when a
        // channel is left.
        subscriptions.Add<int32_t>(Key_JoinVoiceChannel, [this](int32_t channel) { joins.push_back(channel); });
        subscriptions.Add<std::string>(Key_PushScreenTips, [this](std::string tip) { tips.push_back(tip); });
    }

    void TearDown() override {
        // The subscribed lambdas hold this fixture, so they go before the rest of it is torn down.
        subscriptions.RemoveAll();
        ScriptTest::TearDown();
    }

    /// Initialised, with the service's end of initialisation.
    VoiceManager& Ready() {
        voice().Init();
        // Event 0 with error 0 is the service's word that it is ready. An accepted Init alone is
        // not enough.
        voice().OnEvent("0,0,,");
        // Drops the calls made by the initialisation, so that a test compares just what it causes
        // itself.
        sdk->calls.clear();
        return voice();
    }

    static VoiceManager& voice() { return VoiceManager::Instance(); }

    // Ends up in the room name "voice_family_7", which the expected joins and the events spell
    // out.
    static constexpr uint32_t kFamily = 7;
    Ref<FakeVoice> sdk = New<FakeVoice>();
    Subscriptions subscriptions;
    std::vector<int32_t> joins;
    std::vector<std::string> tips;
};

// The root exists before the manager is first asked for, and the manager's object must be placed
// under it. A second Instance call must return the same manager.
TEST_F(VoiceManagerTest, LivesUnderTheRootClientObject) {
    const Ref<SceneObject> root = SceneObject::Create("GameClient");
    VoiceManager& manager = voice();
    EXPECT_EQ(manager.Owner()->Name(), "VoiceManager");
    EXPECT_EQ(manager.Owner()->Parent(), root);
    EXPECT_EQ(&VoiceManager::Instance(), &manager);
}

// The receiver and the address have to be set before init, and comparing the whole list checks
// that order. The 1 in the init text is the region's number, for which RegionName gives the name.
TEST_F(VoiceManagerTest, InitialisesWithTheSharedKeyAndTheRegion) {
    voice().Init();
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"receiver VoiceManager", "address http://127.0.0.1:9",
                                                    "init KEY SECRET 1 [] True"}));
    EXPECT_EQ(VoiceManager::RegionName(), "RTC_HK_SERVER");
    EXPECT_FALSE(voice().PlayBackgroundMusic("song.mp3")) << "not ready before the service says so";

    sdk->calls.clear();
    // This Init repeats the three calls because the service has not reported ready. The one after
    // the event adds nothing, so the list holds the sequence once.
    voice().Init();
    voice().OnEvent("0,0,,");
    voice().Init();
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"receiver VoiceManager", "address http://127.0.0.1:9",
                                                    "init KEY SECRET 1 [] True"}))
        << "a second login initialises again only until the service is ready";
}

// A first refusal leads to a shutdown and a second attempt, and there is no third. With {5, 0} the
// second attempt is accepted; with {5, 6} both are refused.
TEST_F(VoiceManagerTest, ARefusedInitialisationIsTriedOnceMore) {
    struct Case {
        std::vector<int32_t> results;
        int32_t attempts;
        bool isUndoneAtTheEnd;
    };
    for (const Case& test : {Case{{5, 0}, 2, true}, Case{{5, 6}, 2, false}}) {
        const Ref<FakeVoice> fresh = New<FakeVoice>();
        fresh->initResults = test.results;
        HostServices::voice = fresh;
        voice().Init();
        // One entry is expected in both cases, so the second refusal, 6, is not logged.
        EXPECT_THAT(log.Take(), testing::ElementsAre(testing::HasSubstr("init voice error:5")));
        // The text "uninit" does not begin with "init", so shutdowns stay out of this count.
        EXPECT_EQ(std::ranges::count_if(fresh->calls, [](const std::string& call) { return call.starts_with("init"); }),
                  test.attempts);
        EXPECT_EQ(std::ranges::count(fresh->calls, "uninit"), 1) << "shut down between the attempts";
        EXPECT_EQ(tips.back(), "語音服務啟動失敗");
        fresh->calls.clear();
        voice().UnInit();
        // After {5, 0} the service is running and has to be shut down. After {5, 6} there is
        // nothing to undo, so UnInit must not call it.
        EXPECT_EQ(std::ranges::count(fresh->calls, "uninit"), test.isUndoneAtTheEnd ? 1 : 0);
        // The singleton would carry its state into the next case, so its object is destroyed at
        // once and the next voice() call starts with a new manager.
        DestroyNow(voice().Owner());
    }
}

TEST_F(VoiceManagerTest, AFamilyJoinAskedForEarlyTakesPlaceWhenTheServiceIsReady) {
    voice().Init();
    voice().JoinChannel(Channel::Family);
    // Before the service is ready, the request is just remembered as the waiting channel, and the
    // ready event sends it.
    EXPECT_EQ(voice().WaitJoinChannel(), Channel::Family);
    EXPECT_EQ(std::ranges::count(sdk->calls, "join G1 voice_family_7 1 False"), 0);

    voice().OnEvent("0,0,,");
    EXPECT_EQ(std::ranges::count(sdk->calls, "join G1 voice_family_7 1 False"), 1);
    // Sending the request does not end the wait. The channel keeps waiting until event 2 confirms
    // it.
    EXPECT_EQ(voice().WaitJoinChannel(), Channel::Family);
    EXPECT_EQ(voice().CurUserRole(), VoiceUserRole::FreeTalker);

    voice().OnEvent("2,0,voice_family_7,");
    EXPECT_EQ(voice().CurJoinChannel(), Channel::Family);
    // Count means that no channel is waiting, whereas None means that no channel is current.
    EXPECT_EQ(voice().WaitJoinChannel(), Channel::Count);
    EXPECT_TRUE(voice().GetMicrophoneMute());
    EXPECT_FALSE(voice().GetSpeakerMute());
    EXPECT_EQ(voice().GetVolume(), 70);
    EXPECT_EQ(joins, (std::vector<int32_t>{2}));
    EXPECT_EQ(tips.back(), "已進入家族語音，麥克風已關閉");
}

TEST_F(VoiceManagerTest, ALeaveBeforeTheServiceIsReadyForgetsTheEarlyJoin) {
    voice().Init();
    voice().JoinChannel(Channel::Family);
    // The leave has to clear the waiting channel, or the ready event would still send the join. As
    // no join was sent, no 0 is broadcast either.
    voice().LeaveChannel();
    voice().OnEvent("0,0,,");
    EXPECT_EQ(std::ranges::count_if(sdk->calls, [](const std::string& call) { return call.starts_with("join"); }), 0);
    EXPECT_EQ(voice().CurJoinChannel(), Channel::None);
    EXPECT_EQ(voice().WaitJoinChannel(), Channel::Count);
    EXPECT_TRUE(joins.empty());
}

TEST_F(VoiceManagerTest, JoiningAgainDoesNothingAndAnotherChannelLeavesFirst) {
    VoiceManager& manager = Ready();
    manager.JoinChannel(Channel::Family);
    // A repeated request is ignored both while the channel is waiting and once it is current.
    manager.JoinChannel(Channel::Family);
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"join G1 voice_family_7 1 False"})) << "being joined";
    manager.OnEvent("2,0,voice_family_7,");
    manager.JoinChannel(Channel::Family);
    EXPECT_EQ(sdk->calls.size(), 1u) << "joined";

    // The old channel is left before the new one is requested, and that leave broadcasts the 0.
    // Until event 2 arrives for the new room, there is no current channel.
    manager.JoinChannel(Channel::Anchor);
    EXPECT_EQ(sdk->calls,
              (std::vector<std::string>{"join G1 voice_family_7 1 False", "leave", "join G1 quorin 3 False"}));
    EXPECT_EQ(joins, (std::vector<int32_t>{2, 0}));
    EXPECT_TRUE(sdk->micMuted);
    EXPECT_TRUE(sdk->speakerMuted) << "a leave mutes both";
    EXPECT_EQ(manager.CurJoinChannel(), Channel::None);
    EXPECT_EQ(manager.WaitJoinChannel(), Channel::Anchor);
}

TEST_F(VoiceManagerTest, AChannelWithoutARoomIsOnlyALeave) {
    VoiceManager& manager = Ready();
    manager.JoinChannel(Channel::Family);
    manager.OnEvent("2,0,voice_family_7,");
    sdk->calls.clear();
    // The sample's player stands in no camp.
    manager.JoinChannel(Channel::Camp);
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"leave"}));
    EXPECT_EQ(manager.WaitJoinChannel(), Channel::Count);
    manager.JoinChannel(Channel::None);
    EXPECT_EQ(sdk->calls.size(), 1u) << "nothing is left to leave";
    EXPECT_EQ(joins, (std::vector<int32_t>{2, 0}));
}

TEST_F(VoiceManagerTest, AJoinRefusedAtOnceOrLaterEndsInNoChannel) {
    VoiceManager& manager = Ready();
    // A refusal in the return value is dealt with before JoinChannel returns, with no event
    // needed.
    sdk->joinResult = 9;
    manager.JoinChannel(Channel::Family);
    EXPECT_EQ(manager.WaitJoinChannel(), Channel::Count);
    EXPECT_EQ(tips.back(), "無法進入家族語音");

    sdk->joinResult = VoiceSdk::kAccepted;
    manager.JoinChannel(Channel::Family);
    // Event 3 is a refusal that comes after the request was accepted. It clears the waiting
    // channel and shows the same tip as the immediate refusal.
    manager.OnEvent("3,403,voice_family_7,");
    EXPECT_EQ(manager.CurJoinChannel(), Channel::None);
    EXPECT_EQ(manager.WaitJoinChannel(), Channel::Count);
    EXPECT_EQ(tips, (std::vector<std::string>{"無法進入家族語音", "無法進入家族語音"}));
    // A failed join broadcasts no number, not even the 0 of a leave.
    EXPECT_TRUE(joins.empty());
}

TEST_F(VoiceManagerTest, QuittingTheFamilyLeavesItsChannelJoinedOrJoining) {
    VoiceManager& manager = Ready();
    manager.JoinChannel(Channel::Family);
    Messenger<>::Broadcast(FamilyMsg_QuitFamily);
    EXPECT_EQ(sdk->calls.back(), "leave") << "while joining";
    EXPECT_EQ(manager.WaitJoinChannel(), Channel::Count);

    manager.JoinChannel(Channel::Family);
    manager.OnEvent("2,0,voice_family_7,");
    Messenger<>::Broadcast(FamilyMsg_QuitFamily);
    EXPECT_EQ(manager.CurJoinChannel(), Channel::None);
    // The first 0 comes from quitting while the join was under way, so a leave is broadcast even
    // for a channel not yet entered. The 2 and the last 0 belong to the second join and quit.
    EXPECT_EQ(joins, (std::vector<int32_t>{0, 2, 0}));

    manager.JoinChannel(Channel::Anchor);
    manager.OnEvent("2,0,quorin,");
    sdk->calls.clear();
    Messenger<>::Broadcast(FamilyMsg_QuitFamily);
    EXPECT_TRUE(sdk->calls.empty()) << "another channel stays";
}

// A text needs at least four parts between commas, and the first two must be numbers, with spaces
// around them allowed. The fourth part takes the rest of the text, commas included.
TEST_F(VoiceManagerTest, ReadsOnlyEventsOfFourPartsWithNumbersFirst) {
    VoiceManager& manager = Ready();
    manager.JoinChannel(Channel::Family);
    struct Case {
        const char* text;
        bool isHandled;
    };
    // The handled case stands last: once joined, the family channel stays current, and a rejected
    // text after it would look handled.
    const Case cases[] = {{"2,0", false},
                          {"2,0,voice_family_7", false},
                          {"x,0,voice_family_7,", false},
                          {"2,y,voice_family_7,", false},
                          {" 2 ,0,voice_family_7,a,b", true}};
    for (const Case& test : cases) {
        manager.OnEvent(test.text);
        EXPECT_EQ(manager.CurJoinChannel() == Channel::Family, test.isHandled) << test.text;
    }

    std::vector<std::string> heard;
    subscriptions.Add<std::string, bool>(
        Key_NoticeOtherMicState, [&](std::string user, bool on) { heard.push_back(Format("mic {0} {1}", user, on)); });
    subscriptions.Add(Key_VoiceMusicPlayEnd, [&] { heard.push_back("music ended"); });
    subscriptions.Add(Key_VoiceMusicPlayFailed, [&] { heard.push_back("music failed"); });
    subscriptions.Add(Key_RefreshMicrophoneState, [&] { heard.push_back("own mic"); });
    subscriptions.Add(Key_RefreshVoiceSpeakerState, [&] { heard.push_back("own speaker"); });
    // Events 16 and 17 report another user's microphone going on and off, and "G2,x" arrives whole
    // as one user. Events 29 and 30 both refresh the own microphone, 31 and 32 the own speaker.
    // Event 5 causes none of these messages, so nine events give eight entries.
    for (const char* text : {"16,0,voice_family_7,G2,x", "17,0,voice_family_7,G2", "13,0,,", "14,7,,", "29,0,,",
                             "30,0,,", "31,0,,", "32,0,,", "5,0,,"})
        manager.OnEvent(text);
    EXPECT_EQ(heard, (std::vector<std::string>{"mic G2,x True", "mic G2 False", "music ended", "music failed",
                                               "own mic", "own mic", "own speaker", "own speaker"}));

    // Event 1 takes readiness away again, and a manager that is not ready reports a volume of 0.
    manager.OnEvent("1,0,,");
    EXPECT_EQ(manager.GetVolume(), 0) << "not ready after a failed initialisation";
}

TEST_F(VoiceManagerTest, VolumesAndMusicWaitForTheService) {
    // Until the service is ready, the manager gives fixed answers: 100 although the fake holds 55,
    // and an open speaker although the fake's is muted.
    EXPECT_EQ(voice().GetBackgroundMusicVolume(), 100);
    EXPECT_FALSE(voice().PlayBackgroundMusic("a.mp3"));
    EXPECT_FALSE(voice().GetSpeakerMute());
    voice().SetVolume(30);
    voice().PauseBackgroundMusic(true);
    VoiceManager::ReleaseMicSync();
    EXPECT_TRUE(sdk->calls.empty());

    VoiceManager& manager = Ready();
    EXPECT_EQ(manager.GetBackgroundMusicVolume(), 55);
    // A volume above the range reads back as the upper limit, 100.
    manager.SetVolume(250);
    EXPECT_EQ(manager.GetVolume(), 100);
    EXPECT_TRUE(manager.PlayBackgroundMusic("a.mp3"));
    manager.PauseBackgroundMusic(true);
    manager.PauseBackgroundMusic(false);
    VoiceManager::ReleaseMicSync();
    VoiceManager::ResumeMicSync();
    manager.SetHeadsetMonitorOn(false, true);
    manager.StopBackgroundMusic();
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"play a.mp3 False", "pause music", "resume music", "release mic",
                                                    "resume mic", "monitor False True", "stop music"}));

    // A refused start returns false and leaves a log entry with both the path and the service's
    // error number.
    sdk->musicResult = 12;
    EXPECT_FALSE(manager.PlayBackgroundMusic("b.mp3"));
    EXPECT_THAT(log.Take(),
                testing::ElementsAre(testing::HasSubstr("voice background music play failed. path:b.mp3, error:12")));
}

TEST_F(VoiceManagerTest, TheChannelPausesWithTheApplicationOnceTheServiceIsReady) {
    voice().Init();
    sdk->calls.clear();
    // A pause before readiness is not passed on, nor made up for when the ready event comes: the
    // final list holds just the later pause and resume.
    FrameLoop::NotifyPause(true);
    EXPECT_TRUE(sdk->calls.empty());
    voice().OnEvent("0,0,,");
    FrameLoop::NotifyPause(true);
    FrameLoop::NotifyPause(false);
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(VoiceManagerTest, TheEndLeavesAndShutsTheServiceDown) {
    VoiceManager& manager = Ready();
    manager.JoinChannel(Channel::Family);
    manager.OnEvent("2,0,voice_family_7,");
    sdk->calls.clear();
    // Disabling the component performs the full shutdown. The channel is left first, which
    // broadcasts the 0, and then the service is closed, after which the volume reads 0 again.
    manager.SetEnabled(false);
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"leave", "uninit"}));
    EXPECT_EQ(joins, (std::vector<int32_t>{2, 0}));
    EXPECT_EQ(manager.GetVolume(), 0);
}

TEST_F(VoiceManagerTest, TheScriptsHearTheServicesRequestsAndTheirErrorsAreLogged) {
    // The request reaches a method of the script's ChatManager. An error raised there must end in
    // the log and not reach the caller.
    Run("function ChatManager:OnRequestRestApi(text) error('the service sent ' .. text) end");
    voice().OnRequestRestApi("{}");
    EXPECT_THAT(log.Take(), testing::ElementsAre(testing::HasSubstr("the service sent {}")));
    // Replacing the method takes effect on the next request, and the text must arrive in the
    // script unchanged.
    Run("heard = nil; function ChatManager:OnRequestRestApi(text) heard = text end");
    voice().OnRequestRestApi("{\"a\":1}");
    EXPECT_EQ(Run("return heard"), "{\"a\":1}");
}

}  // namespace
