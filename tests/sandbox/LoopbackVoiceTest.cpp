#include "host/desktop/LoopbackVoice.h"

#include "support/engine/HostListener.h"
#include "support/game/WireTest.h"

namespace {

/// Two members of a voice channel of the sandbox's service, each with its own receiver.
class LoopbackVoiceTest : public WireTest {
protected:
    struct Member {
        Ref<LoopbackVoice> voice = New<LoopbackVoice>();
        Ref<HostListener> heard;
    };

    Member Start(const std::string& name) {
        const nlohmann::json& edition = servers.clientConfig.at("edition");
        Member member{.heard = SceneObject::Create(name)->AddComponent<HostListener>()};
        member.voice->SetReceiver(name);
        member.voice->SetServerAddress(edition.at("IMServer"));
        EXPECT_EQ(member.voice->Init(edition.at("AppKey"), edition.at("AppSecrect"), VoiceRegion::HongKong, "", true),
                  VoiceSdk::kAccepted);
        EXPECT_TRUE(RunUntil([&] { return member.heard->heard.Contains("0,0,,"); }));
        return member;
    }

    void Join(Member& member) {
        ASSERT_EQ(member.voice->JoinSingleChannel(guid, kRoom, VoiceUserRole::FreeTalker, false), VoiceSdk::kAccepted);
        ASSERT_TRUE(RunUntil([&] { return member.voice->Channel() == kRoom; }));
    }

    static constexpr const char* kRoom = "voice_family_1";
    std::string guid;
};

TEST_F(LoopbackVoiceTest, NoticesKeepComingThroughJoinsAndLeaves) {
    EnterGame();
    guid = servers.game.Players().at(0)->role->Guid();
    Member first = Start("First");
    Member second = Start("Second");
    // Joins and leaves fall while the second's polls are on their way.
    for (int32_t round = 0; round < 30; ++round) {
        ASSERT_EQ(second.voice->JoinSingleChannel(guid, kRoom, VoiceUserRole::FreeTalker, false), VoiceSdk::kAccepted);
        RunFrames(1);
        second.voice->LeaveAllChannels();
        RunFrames(1);
    }
    Join(second);
    Join(first);
    first.voice->SetMicrophoneMute(false);
    EXPECT_TRUE(RunUntil([&] { return second.heard->heard.Contains("16,0,voice_family_1," + guid); }));
    EXPECT_TRUE(first.heard->heard.Contains("29,0,voice_family_1,")) << "the own microphone, at once";

    first.voice->LeaveAllChannels();
    EXPECT_TRUE(RunUntil([&] { return second.heard->heard.Contains("17,0,voice_family_1," + guid); }))
        << "a member who leaves talks no more";
    first.voice->UnInit();
    second.voice->UnInit();
}

TEST_F(LoopbackVoiceTest, AWrongSecretEndsTheStartAndNothingJoinsBeforeIt) {
    const Ref<HostListener> heard = SceneObject::Create("Listener")->AddComponent<HostListener>();
    LoopbackVoice voice;
    EXPECT_EQ(voice.Init("key", "secret", VoiceRegion::HongKong, "", true), LoopbackVoice::kNoServer);
    voice.SetServerAddress(servers.clientConfig.at("edition").at("IMServer"));
    voice.SetReceiver("Listener");
    ASSERT_EQ(voice.Init("key", "secret", VoiceRegion::HongKong, "", true), VoiceSdk::kAccepted);
    EXPECT_EQ(voice.JoinSingleChannel("G", kRoom, VoiceUserRole::Listener, false), LoopbackVoice::kNotReady);
    EXPECT_EQ(voice.PlayBackgroundMusic("/none.mp3", false), LoopbackVoice::kNotReady);
    ASSERT_TRUE(RunUntil([&] { return !heard->heard.IsEmpty(); }));
    EXPECT_EQ(heard->heard, List<std::string>{"1,401,,"});
    voice.UnInit();
}

}  // namespace
