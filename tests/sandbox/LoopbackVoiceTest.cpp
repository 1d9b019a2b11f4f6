/*
 * Runs voice channel members against the sandbox's service and checks the notices they hear, how
 * they take bad answers, and the sound they pass on. A member is started, joined to the room and
 * then unmuted. Starting and joining finish some frames after the call is accepted, so the helpers
 * run frames until the outcome shows. Notices reach a listener object as text of the form
 * "event,code,channel,who", which the tests compare. The first fixture talks to the service
 * directly, the second puts a hostile one in between, and the third records the output to measure
 * tones. A test enters the game and sets the shared guid before it joins.
 */
#include "host/desktop/LoopbackVoice.h"

#include <gmock/gmock.h>

#include "base/Files.h"
#include "base/Text.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/FrameLoop.h"
#include "support/base/LogCapture.h"
#include "support/engine/HostListener.h"
#include "support/engine/RealTime.h"
#include "support/engine/Tones.h"
#include "support/game/HostileService.h"
#include "support/game/WireTest.h"

namespace {

/// Two members of a voice channel of the sandbox's service, each with its own receiver.
class LoopbackVoiceTest : public WireTest {
protected:
    // The two belong together by name: the voice's receiver is the name of the scene object that
    // carries the listener.
    struct Member {
        Ref<LoopbackVoice> voice = New<LoopbackVoice>();
        Ref<HostListener> heard;
    };

    // Brings a member up to a finished start. The listener, receiver and address are set before
    // Init, whose kAccepted says no more than that the start was taken; success is the later
    // notice "0,0,,". An empty address means the one in the edition's configuration. The checks
    // are EXPECT because googletest's ASSERT needs a function that returns void, so a failed start
    // still returns a Member.
    Member Start(const std::string& name, const std::string& address = "") {
        const nlohmann::json& edition = servers.clientConfig.at("edition");
        Member member{.heard = SceneObject::Create(name)->AddComponent<HostListener>()};
        member.voice->SetReceiver(name);
        member.voice->SetServerAddress(address.empty() ? edition.at("IMServer").get<std::string>() : address);
        EXPECT_EQ(member.voice->Init(edition.at("AppKey"), edition.at("AppSecrect"), VoiceRegion::HongKong, "", true),
                  VoiceSdk::kAccepted);
        EXPECT_TRUE(RunUntil([&] { return member.heard->heard.Contains("0,0,,"); }));
        return member;
    }

    // Needs guid set and the member started. It waits until Channel() names the room, since an
    // accepted join is not yet a finished one. A failed ASSERT here leaves this helper, not the
    // test that called it.
    void Join(Member& member) {
        ASSERT_EQ(member.voice->JoinSingleChannel(guid, kRoom, VoiceUserRole::FreeTalker, false), VoiceSdk::kAccepted);
        ASSERT_TRUE(RunUntil([&] { return member.voice->Channel() == kRoom; }));
    }

    static constexpr const char* kRoom = "voice_family_1";
    // Set by the tests from the first player, once the game is entered. Members join under this
    // same guid, so a notice about one of them carries it whichever member spoke.
    std::string guid;
};

TEST_F(LoopbackVoiceTest, NoticesKeepComingThroughJoinsAndLeaves) {
    EnterGame();
    guid = servers.game.Players().at(0)->role->Guid();
    Member first = Start("First");
    Member second = Start("Second");
    // Joins and leaves fall while the second's polls are on their way.
    for (int32_t round = 0; round < 30; ++round) {
        // A single frame follows, not a wait for the join, so the leave may come before the join's
        // answer does.
        ASSERT_EQ(second.voice->JoinSingleChannel(guid, kRoom, VoiceUserRole::FreeTalker, false), VoiceSdk::kAccepted);
        RunFrames(1);
        second.voice->LeaveAllChannels();
        RunFrames(1);
    }
    // The second is in the channel before the first unmutes, so it is there to be told of event
    // 16, a member who begins to talk.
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
    // With no address set, the refusal is Init's own return value. The address is then given to
    // the same voice, which must still be able to start.
    EXPECT_EQ(voice.Init("key", "secret", VoiceRegion::HongKong, "", true), LoopbackVoice::kNoServer);
    voice.SetServerAddress(servers.clientConfig.at("edition").at("IMServer"));
    voice.SetReceiver("Listener");
    ASSERT_EQ(voice.Init("key", "secret", VoiceRegion::HongKong, "", true), VoiceSdk::kAccepted);
    // No frame has run since Init was accepted, so the start is still open and both calls must be
    // turned down.
    EXPECT_EQ(voice.JoinSingleChannel("G", kRoom, VoiceUserRole::Listener, false), LoopbackVoice::kNotReady);
    EXPECT_EQ(voice.PlayBackgroundMusic("/none.mp3", false), LoopbackVoice::kNotReady);
    ASSERT_TRUE(RunUntil([&] { return !heard->heard.IsEmpty(); }));
    // The whole list is compared: the refused join and music may add no notice of their own. Event
    // 1 is a failed start, where event 0 was a finished one, and the code after it is 401.
    EXPECT_EQ(heard->heard, List<std::string>{"1,401,,"});
    voice.UnInit();
}

/// The same service, behind one that answers as a hostile service might where a test says so.
class HostileVoiceTest : public LoopbackVoiceTest {
protected:
    static constexpr const char* kInit = "/im/rtc/init";
    static constexpr const char* kEvents = "/im/rtc/events";

    // Ends in "/im", which the paths above repeat because the hostile service is asked for the
    // whole path. Change one and the other must follow.
    std::string Behind() const { return hostile.Url() + "/im"; }

    // Needs the address of the servers, which come from the base fixture and so are built before
    // this member.
    HostileService hostile{servers.web.Url()};
    LogCapture logged;
};

TEST_F(HostileVoiceTest, AStartPastItsBoundsFailsAndItsSessionIsNeverSentBack) {
    const nlohmann::json& edition = servers.clientConfig.at("edition");
    // A null logged means that the case expects the failure notice but no particular warning.
    struct Case {
        const char* what;
        HostileService::Answer answer;
        const char* logged;
    };
    // Each case trips one bound. The body with 300 letters is 323 bytes, well under 16384, so it
    // is the session's own limit of 256 that refuses it. The redirect leads back to the same
    // machine under another name, so it must be refused for the name alone.
    const Case cases[] = {
        {"a session of 100 MB", HostileService::Repeated(R"({"code":0,"session":")", "A", int64_t{100} << 20),
         "larger than 16384 bytes"},
        {"a session of 300 bytes", HostileService::Body(R"({"code":0,"session":")" + std::string(300, 'A') + "\"}"),
         "longer than 256 bytes"},
        {"a redirect to another host",
         HostileService::Redirect(Text::Replace(hostile.Url(), "127.0.0.1", "localhost") + kInit),
         "A redirect to another host is refused"},
        // 2^32, whose lower 32 bits are 0: a refusal, told of as any other.
        {"a code of 2^32", HostileService::Body(R"({"code":4294967296,"session":"S"})"), nullptr},
    };
    for (const Case& test : cases) {
        hostile.Give(kInit, test.answer);
        const Ref<HostListener> heard = SceneObject::Create("Listener")->AddComponent<HostListener>();
        const Ref<LoopbackVoice> voice = New<LoopbackVoice>();
        voice->SetReceiver("Listener");
        voice->SetServerAddress(Behind());
        // Read before Init, so that the difference taken below covers this round alone.
        const int64_t sent = hostile.ReceivedBytes("/im/rtc/");
        ASSERT_EQ(voice->Init(edition.at("AppKey"), edition.at("AppSecrect"), VoiceRegion::HongKong, "", true),
                  VoiceSdk::kAccepted);
        ASSERT_TRUE(RunUntil([&] { return !heard->heard.IsEmpty(); })) << test.what;
        EXPECT_EQ(heard->heard, List<std::string>{"1,1005,,"}) << test.what;
        if (test.logged)
            EXPECT_THAT(logged.Take(LogLevel::Warning), testing::Contains(testing::HasSubstr(test.logged)))
                << test.what;
        // Gives a request that should not be sent the time to arrive and be counted.
        RunSeconds(1);
        // The length of the one request body that a start sends. A field added to that request
        // must be added here too, or the count no longer matches.
        const int64_t init =
            nlohmann::json{{"appKey", edition.at("AppKey")}, {"appSecret", edition.at("AppSecrect")}, {"region", 1}}
                .dump()
                .size();
        EXPECT_EQ(hostile.ReceivedBytes("/im/rtc/") - sent, init) << test.what << ": nothing after the start";
        voice->UnInit();
        // The next round makes another object named "Listener", so this one has to be gone by
        // then.
        DestroyNow(heard->Owner());
    }
    // The next start is answered as it should be.
    Member member = Start("Member", Behind());
    member.voice->UnInit();
}

TEST_F(HostileVoiceTest, AnEventsAnswerPastItsBoundsIsDroppedAndNoticesComeABoundedNumberAFrame) {
    EnterGame();
    guid = servers.game.Players().at(0)->role->Guid();
    Member member = Start("Member", Behind());
    Join(member);
    RunSeconds(1);
    // What the start and the join brought is thrown away, notices and warnings alike, since the
    // checks below want an empty list and exactly one warning.
    member.heard->heard.Clear();
    logged.Take(LogLevel::Warning);
    // Doubled braces come out as single ones: talking("M") gives
    // {"method":"OnEvent","text":"16,0,voice_family_1,M"}, which is 51 bytes.
    const auto talking = [](const std::string& who) {
        return Format(R"({{"method":"OnEvent","text":"16,0,{0},{1}"}})", kRoom, who);
    };
    const std::string head = R"({"code":0,"notices":[)";
    std::string many = head;
    for (int32_t notice = 0; notice < 2000; ++notice) many += talking("M") + ",";
    // Turns the last comma into the bracket that closes the list; the brace is added where the
    // answer is given.
    many.back() = ']';
    struct Case {
        const char* what;
        HostileService::Answer answer;
        const char* logged;
    };
    // With its comma a notice takes 52 bytes. A million make 52000000, past the limit in bytes,
    // while 2000 make a body of 104022, which is within it and so is refused for its number of
    // notices.
    const Case cases[] = {
        {"a million notices",
         HostileService::Repeated(head, talking("M") + ",", 1000000 * std::ssize(talking("M") + ",")),
         "larger than 1048576 bytes"},
        {"2000 notices", HostileService::Body(many + "}"), "more than 1000 notices"},
    };
    for (const Case& test : cases) {
        hostile.Give(kEvents, test.answer);
        // Nothing left to give means that a poll has been answered, not that the client has dealt
        // with the answer, hence the second wait.
        ASSERT_TRUE(RunUntil([&] { return hostile.LeftToGive(kEvents) == 0; })) << test.what;
        std::vector<std::string> warnings;
        // Also stops when a notice gets through, so that a wrongly accepted answer fails at the
        // check below instead of running out the wait.
        ASSERT_TRUE(RunUntil([&] {
            warnings = logged.Take(LogLevel::Warning);
            return !member.heard->heard.IsEmpty() || !warnings.empty();
        })) << test.what;
        EXPECT_THAT(warnings, testing::ElementsAre(testing::HasSubstr(test.logged))) << test.what;
        EXPECT_TRUE(member.heard->heard.IsEmpty()) << test.what;
    }
    // 16 << 20 is 16777216 bytes, less than a third of what the million notices would take in
    // full.
    EXPECT_LT(hostile.SentBytes(), 16 << 20) << "nothing like a million notices was read";

    // Polls whose answers hold a notice that cannot be read, one after another, are one warning.
    const auto drain = [&](const std::string& answer) {
        // Gives the same answer to 20 polls, then allows a second for the last of them to be
        // handled before the warnings are taken.
        hostile.Give(kEvents, HostileService::Body(answer, 20));
        EXPECT_TRUE(RunUntil([&] { return hostile.LeftToGive(kEvents) == 0; }));
        RunSeconds(1);
        return logged.Take(LogLevel::Warning);
    };
    EXPECT_THAT(drain(head + R"({"method":"OnSecret","text":""}]})"),
                testing::ElementsAre(testing::HasSubstr("1 notices that cannot be read")));

    // A thousand members who talk, of whom a channel holds no more than some, told a few at a time.
    std::string members = head;
    // Names M0 to M999: exactly 1000 notices, which is not more than 1000, so the answer is
    // accepted and the limit on talking members is what applies.
    for (int32_t notice = 0; notice < 1000; ++notice) members += talking(Format("M{0}", notice)) + ",";
    members.back() = ']';
    hostile.Give(kEvents, HostileService::Body(members + "}"));
    int64_t mostInAFrame = 0;
    std::vector<std::string> warnings;
    ASSERT_TRUE(RunUntil([&] {
        // Counted right around one frame, so that notices from several frames are never added up
        // as one.
        const int64_t before = member.heard->heard.Count();
        RunFrames(1);
        mostInAFrame = std::max(mostInAFrame, member.heard->heard.Count() - before);
        warnings = logged.Take(LogLevel::Warning);
        return !warnings.empty();
    }));
    // 800 of 1000 left out means 200 told, and those must have been heard by the time the warning
    // comes, as the next check counts them.
    EXPECT_THAT(warnings, testing::ElementsAre(testing::HasSubstr("told of 800 more members")));
    EXPECT_EQ(member.heard->heard.Count(), static_cast<int64_t>(LoopbackVoice::kMostTalking));
    EXPECT_LE(mostInAFrame, LoopbackVoice::kNoticesPerFrame);
    EXPECT_THAT(drain(head + talking("M1000") + "]}"), testing::IsEmpty())
        << "more members talking, poll after poll, while the channel is full";

    // In the channel joined next, what the service says is heard.
    member.voice->LeaveAllChannels();
    // Joining anew must start the count of talking members afresh; with the channel still full,
    // the talker's guid would be one too many and go untold.
    Join(member);
    member.heard->heard.Clear();
    // Started without an address, so it goes straight to the service while the other member still
    // polls through the hostile one.
    Member talker = Start("Talker");
    Join(talker);
    talker.voice->SetMicrophoneMute(false);
    EXPECT_TRUE(RunUntil([&] { return member.heard->heard.Contains(Format("16,0,{0},{1}", kRoom, guid)); }));
    member.voice->UnInit();
    talker.voice->UnInit();
}

/// The same, with what the sound output plays kept in step with the clock.
class LoopbackVoiceSound : public LoopbackVoiceTest {
protected:
    static constexpr float kSpeech = 440;
    static constexpr float kMusic = 660;
    static constexpr float kAmplitude = 0.25f;

    // Set in the constructor because googletest calls SetUp after it, so the mode is in place by
    // then.
    LoopbackVoiceSound() { options.sound = AudioOutput::Mode::Recorded; }
    // The callback holds this fixture's address, so it must be gone from the frame loop before the
    // fixture is, even when a failed ASSERT ends a test early.
    ~LoopbackVoiceSound() override { FrameLoop::RemoveSystem(FramePhase::EndOfFrame, mListen); }

    std::string WriteTone(const std::string& name, float hertz, int32_t channels, int32_t frequency) const {
        const std::filesystem::path file = dataFolder.Path() / name;
        const AudioClip clip(SineTone(hertz, 1, frequency, channels, kAmplitude), channels, frequency);
        Files::WriteText(file, clip.ToWav());
        return file.string();
    }

    // Must come before Heard or Played, which measure what this callback gathers.
    void Listen() { FrameLoop::AddSystem(FramePhase::EndOfFrame, mListen); }

    /// What the output played in the next second, after a fifth of one in which the sound settles.
    Hearing Heard(float hertz) {
        RunSeconds(0.2);
        // An index and not a pointer, because the vector grows during the next second and may move
        // its samples.
        const size_t from = mHeard.size();
        RunSeconds(1);
        // The leading colons pick the free function that measures a tone; the plain name would
        // find the member above.
        return ::Listen(std::span(mHeard).subspan(from), 2, AudioOutput::kRecordedFrequency, hertz);
    }

    /// The level at which the output plays the speech's tone as a sound of its own.
    float Played() {
        // A yardstick taken from the same output, so that speech is judged against it and not
        // against a fixed number. It has to run while nobody talks, and the source is destroyed so
        // that its tone does not sound in later measurements.
        const auto source = SceneObject::Create("Tone")->AddComponent<AudioSource>();
        source->clip = New<AudioClip>(SineTone(kSpeech, 1, kFrequency, 1, kAmplitude), 1, kFrequency);
        source->loop = true;
        source->Play();
        const float level = Heard(kSpeech).level;
        DestroyNow(source->Owner());
        return level;
    }

    static constexpr int32_t kFrequency = 16000;

private:
    std::vector<int16_t> mHeard;
    // Takes one frame's worth of samples at the end of each frame, so the recording grows at the
    // pace of the frames.
    Callback<> mListen = [this] {
        const std::vector<int16_t> samples =
            AudioOutput::Record(static_cast<int32_t>(AudioOutput::kRecordedFrequency * kFrameSeconds));
        mHeard.insert(mHeard.end(), samples.begin(), samples.end());
    };
};

TEST_F(LoopbackVoiceSound, SpeechAndMusicReachTheOtherMemberAsHisSpeakerHasThem) {
    EnterGame();
    guid = servers.game.Players().at(0)->role->Guid();
    Member speaker = Start("Speaker");
    Member listener = Start("Listener");
    // The tone file stands in for the microphone, which makes the speech a known pitch and level.
    speaker.voice->usesMicrophone = false;
    speaker.voice->voiceFile = WriteTone("speech.wav", kSpeech, 1, kFrequency);
    // Nobody else hears the music here, so that what the output plays is what the listener hears.
    speaker.voice->SetHeadsetMonitorOn(false, false);
    Join(speaker);
    Join(listener);
    ASSERT_TRUE(speaker.voice->HasSoundLink());
    Listen();
    const RealTimePace pace;
    const float played = Played();

    speaker.voice->SetMicrophoneMute(false);
    const Hearing full = Heard(kSpeech);
    EXPECT_GT(full.purity, 0.9f);
    EXPECT_NEAR(full.level, played, played * 0.15f);
    listener.voice->SetVolume(50);
    // Volume is a share in hundredths: 50 must give about half of the level measured at full.
    EXPECT_NEAR(Heard(kSpeech).level / full.level, 0.5f, 0.08f);
    listener.voice->SetSpeakerMute(true);
    const int64_t frames = listener.voice->Reception().played;
    EXPECT_LT(Heard(kSpeech).level, 0.001f);
    EXPECT_GT(listener.voice->Reception().played, frames) << "a muted speaker still takes the sound in";
    // A headset that plays the own microphone lets the speaker hear himself.
    speaker.voice->SetHeadsetMonitorOn(true, false);
    EXPECT_GT(Heard(kSpeech).purity, 0.9f);
    speaker.voice->SetHeadsetMonitorOn(false, false);
    EXPECT_LT(Heard(kSpeech).level, 0.001f);
    listener.voice->SetSpeakerMute(false);
    listener.voice->SetVolume(100);

    // A voice message that borrows the microphone takes it from the channel while it records.
    speaker.voice->ReleaseMicSync();
    EXPECT_FALSE(speaker.voice->IsCapturing()) << "let go before the recording opens it";
    RunFrames();
    // Read after frames have run since the release, so that an unchanged count shows that no
    // speech was sent while the microphone was lent out.
    const int64_t sent = speaker.voice->SpeechFramesSent();
    EXPECT_LT(Heard(kSpeech).level, 0.001f);
    EXPECT_EQ(speaker.voice->SpeechFramesSent(), sent);
    speaker.voice->ResumeMicSync();
    EXPECT_GT(Heard(kSpeech).purity, 0.9f);

    // Music goes into the channel whether the microphone is open or not, at its own volume there.
    speaker.voice->SetMicrophoneMute(true);
    ASSERT_EQ(speaker.voice->PlayBackgroundMusic(WriteTone("song.wav", kMusic, 2, 44100), true), VoiceSdk::kAccepted);
    const Hearing music = Heard(kMusic);
    EXPECT_GT(music.purity, 0.9f);
    speaker.voice->SetBackgroundMusicVolume(25);
    EXPECT_NEAR(Heard(kMusic).level / music.level, 0.25f, 0.05f);
    EXPECT_GT(speaker.voice->MusicFramesSent(), 0);

    // A paused channel neither sends nor plays, and a member who has left hears no more.
    speaker.voice->PauseChannel();
    EXPECT_LT(Heard(kMusic).level, 0.001f);
    speaker.voice->ResumeChannel();
    // The music is heard again before the listener leaves, so the silence after that is due to the
    // leaving and not to the pause.
    EXPECT_GT(Heard(kMusic).purity, 0.9f);
    listener.voice->LeaveAllChannels();
    EXPECT_LT(Heard(kMusic).level, 0.001f);
    // Read after the leave, so the counts of what was received must outlast the channel.
    const VoiceReception& reception = listener.voice->Reception();
    EXPECT_EQ(reception.lost + reception.dropped, 0) << "nothing is lost on loopback";
    speaker.voice->UnInit();
    listener.voice->UnInit();
}

TEST_F(LoopbackVoiceSound, MusicPlayedBeforeTheJoinGoesOnFromWhereItIs) {
    EnterGame();
    guid = servers.game.Players().at(0)->role->Guid();
    Member player = Start("Player");
    Listen();
    const RealTimePace pace;
    ASSERT_EQ(player.voice->PlayBackgroundMusic(WriteTone("song.wav", kMusic, 2, 44100), true), VoiceSdk::kAccepted);
    RunSeconds(1);
    ASSERT_TRUE(player.voice->IsMusicPlaying());
    EXPECT_EQ(player.voice->MusicFramesSent(), 0);
    Join(player);
    const int64_t atJoin = player.voice->MusicFramesSent();
    // Had the second before the join been sent as well, the count would be about five times this
    // bound.
    EXPECT_LT(atJoin, 0.2 / VoiceFormat::kFrameSeconds) << "the second before the join is not sent";
    RunSeconds(0.5);
    // Half a second must add half a second's frames, give or take five, so the music neither
    // stalls nor hurries to catch up.
    EXPECT_NEAR(player.voice->MusicFramesSent() - atJoin, 0.5 / VoiceFormat::kFrameSeconds, 5);
    player.voice->UnInit();
}

}  // namespace
