/*
 * Checks voice chat from both ends: the service, driven by small clients, and the desktop's voice
 * layer, heard through the songs it plays. A client starts a session over HTTP and gets back a
 * session id, a sound key and a port; orders and notices then go over HTTP and sound goes as
 * datagrams to that port. The service ties the two together, since what it passes on depends on
 * the channel joined and on the microphone's state. The music tests need no such client: they
 * drive the voice manager's singleton with files written into the data folder and watch the layer,
 * the messages and the log.
 */
#include <httplib.h>

#include "base/Files.h"
#include "chat/ChatEvents.h"
#include "chat/ChatManager.h"
#include "chat/IMManager.h"
#include "chat/VoiceManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/DatagramSocket.h"
#include "host/HostServices.h"
#include "host/desktop/LoopbackVoice.h"
#include "host/desktop/VoicePacket.h"
#include "sandbox/features/Voice.h"
#include "support/game/WireTest.h"

namespace {

using nlohmann::json;
using Voice = WireTest;

/// A client of the voice service, started with the edition's key and secret.
class VoiceClient {
public:
    // The routes are the path of the edition's IMServer with "/rtc/" behind it. The path is cut
    // out by the length of the web server's address, so IMServer has to begin with that address.
    explicit VoiceClient(const sandbox::Sandbox& servers)
        : mClient(servers.web.Url()),
          mRoutes(std::string(servers.clientConfig.at("edition").at("IMServer")).substr(servers.web.Url().size()) +
                  "/rtc/"),
          mEdition(servers.clientConfig.at("edition")) {}

    // An empty secret stands for the edition's own, so a test names one only to be refused. A
    // reply without a session or media leaves those fields as they were, and the same client can
    // start again after a 401. The sound key comes as hexadecimal text, hence base 16.
    json Start(std::string secret = "") {
        if (secret.empty()) secret = mEdition.at("AppSecrect");
        const json reply = Post("init", {{"appKey", mEdition.at("AppKey")}, {"appSecret", secret}});
        if (reply.contains("session")) session = reply.at("session");
        if (reply.contains("media")) {
            soundKey = std::stoull(std::string(reply.at("media").at("key")), nullptr, 16);
            sound = DatagramSocket::Connect("127.0.0.1", reply.at("media").at("port"));
        }
        return reply;
    }

    // A key given here replaces the client's own for this one packet. The assertion leaves only
    // this helper when it fails; the calling test runs on.
    void SendSound(VoiceKind kind, uint32_t sequence, Bytes frame, std::optional<uint64_t> key = {}) const {
        ASSERT_TRUE(sound.Send(VoicePacket{kind, key.value_or(soundKey), sequence, std::move(frame)}.Write()));
    }

    /// What the service passes on within a while, or nothing.
    std::optional<VoicePacket> HeardSound() const {
        // Takes one packet at most. A test that expects silence spends the whole wait here, and
        // bytes that do not read as a packet count as silence too.
        if (!sound.Wait(kWaitMilliseconds)) return std::nullopt;
        const std::optional<Bytes> bytes = sound.Receive();
        return bytes ? VoicePacket::Read(*bytes) : std::nullopt;
    }

    // A reply without a code throws, which fails the test.
    int32_t Code(const std::string& route, json body = json::object()) {
        return Post(route, std::move(body)).at("code");
    }

    /// The texts of the notices that came since the last poll.
    std::vector<std::string> Notices() {
        // Notices pile up until they are asked for, and tests compare the whole list. A client
        // that has not polled since its start therefore finds the start's own notice ahead of the
        // later ones.
        std::vector<std::string> texts;
        const json reply = Post("events", json::object());
        for (const json& notice : reply.at("notices")) texts.push_back(notice.at("text"));
        return texts;
    }

    // Empty until a start succeeds, and not cleared by "uninit", so later requests still name the
    // ended session.
    std::string session;
    uint64_t soundKey = 0;
    DatagramSocket sound;

private:
    static constexpr int32_t kWaitMilliseconds = 300;

    // The body is the helper's own copy, to which the session is added once there is one. It has
    // to be a JSON object for that.
    json Post(const std::string& route, json body) {
        if (!session.empty()) body["session"] = session;
        const httplib::Result result = mClient.Post(mRoutes + route, body.dump(), "application/json");
        return json::parse(result->body);
    }

    httplib::Client mClient;
    std::string mRoutes;
    json mEdition;
};

// Both clients join as the same player, the only one in the game, and are still counted as two
// members: the channel counts sessions and not players.
TEST_F(Voice, OnlyAPlayerInTheGameJoinsAndTheOthersHearOfHisMicrophone) {
    VoiceClient first(servers), second(servers);
    EXPECT_EQ(first.Start("wrong").at("code"), 401);
    ASSERT_EQ(first.Start().at("code"), 0);
    ASSERT_EQ(second.Start().at("code"), 0);
    // The notice of the finished start. Reading it here keeps it out of the list that is compared
    // further down.
    EXPECT_EQ(first.Notices(), (std::vector<std::string>{"0,0,,"}));
    const std::string room = "voice_family_1";
    EXPECT_EQ(first.Code("join", {{"user", "00001001-0000-4000-8000-000000000000"}, {"channel", room}}), 403)
        << "not in the game";

    EnterGame();
    const std::string guid = servers.game.Players().at(0)->role->Guid();
    EXPECT_EQ(first.Code("microphone", {{"open", true}}), 409) << "in no channel";
    ASSERT_EQ(first.Code("join", {{"user", guid}, {"channel", room}}), 0);
    ASSERT_EQ(first.Code("microphone", {{"open", true}}), 0);
    // A newcomer hears who talks already; then the first closes his microphone.
    ASSERT_EQ(second.Code("join", {{"user", guid}, {"channel", room}}), 0);
    // This is the second client's first poll, so its start comes first, followed by 16 for the
    // microphone that was open before it joined. Its own joining is not told to it.
    EXPECT_EQ(second.Notices(), (std::vector<std::string>{"0,0,,", "16,0,voice_family_1," + guid}));
    ASSERT_EQ(first.Code("microphone", {{"open", false}}), 0);
    EXPECT_EQ(second.Notices(), (std::vector<std::string>{"17,0,voice_family_1," + guid}));
    // One notice only: the second client's joining. The first hears nothing of its own microphone.
    const std::vector<std::string> joined = first.Notices();
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(json::parse(joined[0]), json({{"channel", room}, {"user", guid}, {"joined", true}}));
    EXPECT_EQ(sandbox::VoiceChannelMembers(servers, room).size(), 2u);

    // The end of the game session takes the player out of the channel.
    agent->Close();
    // Only the first client polls while waiting, and the count waited for is one: the second stays
    // a member until its "uninit" below.
    ASSERT_TRUE(RunUntil([&] {
        (void)first.Notices();
        return sandbox::VoiceChannelMembers(servers, room).size() == 1;
    }));
    ASSERT_EQ(second.Code("uninit"), 0);
    EXPECT_TRUE(sandbox::VoiceChannelMembers(servers, room).empty());
    EXPECT_EQ(second.Code("events"), 404) << "the session is gone";
}

// The clients share one player, so only their sessions and keys tell them apart. Two are in one
// room and the third is in another, to show that sound stays in its channel.
TEST_F(Voice, SpeechPassesOnWhileTheMicrophoneIsOpenAndMusicAlways) {
    EnterGame();
    const std::string guid = servers.game.Players().at(0)->role->Guid();
    const std::string room = "voice_family_1";
    VoiceClient first(servers), second(servers), elsewhere(servers);
    for (VoiceClient* client : {&first, &second, &elsewhere}) {
        ASSERT_EQ(client->Start().at("code"), 0);
        ASSERT_NE(client->soundKey, 0u);
    }
    ASSERT_EQ(first.Code("join", {{"user", guid}, {"channel", room}}), 0);
    ASSERT_EQ(second.Code("join", {{"user", guid}, {"channel", room}}), 0);
    ASSERT_EQ(elsewhere.Code("join", {{"user", guid}, {"channel", "voice_camp_2"}}), 0);
    // The service learns where the others are from what they send.
    second.SendSound(VoiceKind::Hello, 0, {});
    elsewhere.SendSound(VoiceKind::Hello, 0, {});

    // The frames carry different sequence numbers, so the 8 expected below proves that frame 7 was
    // dropped and not merely late.
    first.SendSound(VoiceKind::Speech, 7, {1, 2, 3});
    EXPECT_FALSE(second.HeardSound()) << "the microphone is closed";
    ASSERT_EQ(first.Code("microphone", {{"open", true}}), 0);
    first.SendSound(VoiceKind::Speech, 8, {4, 5});
    const std::optional<VoicePacket> speech = second.HeardSound();
    ASSERT_TRUE(speech);
    EXPECT_EQ(speech->kind, VoiceKind::Speech);
    EXPECT_EQ(speech->sequence, 8u);
    EXPECT_EQ(speech->frame, (Bytes{4, 5}));
    EXPECT_NE(speech->sender, first.soundKey) << "a member's key stays his own";
    EXPECT_FALSE(first.HeardSound()) << "nobody hears himself";
    EXPECT_FALSE(elsewhere.HeardSound()) << "nor another channel";
    // Two speech frames were sent, but only the one sent with the microphone open counts.
    EXPECT_EQ(sandbox::VoiceSpeechFrom(servers, guid), 1);

    ASSERT_EQ(first.Code("microphone", {{"open", false}}), 0);
    // The microphone is closed again first, so only the kind of the packet can let this through.
    first.SendSound(VoiceKind::Music, 3, {9});
    const std::optional<VoicePacket> music = second.HeardSound();
    ASSERT_TRUE(music);
    EXPECT_EQ(music->kind, VoiceKind::Music);
    EXPECT_EQ(music->sender, speech->sender);

    // Nothing passes of a key that the service did not give, or of bytes that are no packet.
    first.SendSound(VoiceKind::Music, 4, {9}, first.soundKey + 1);
    // Goes out through the bare socket because SendSound can only write well-formed packets. The
    // one silence below covers this and the packet with the wrong key.
    ASSERT_TRUE(first.sound.Send(Bytes{2, 1, 0, 0}));
    EXPECT_FALSE(second.HeardSound());
    ASSERT_EQ(first.Code("uninit"), 0);
    // The client keeps its socket and key after "uninit", so it is the service that drops this
    // packet.
    first.SendSound(VoiceKind::Music, 5, {9});
    EXPECT_FALSE(second.HeardSound()) << "the session has ended";
}

// The hold delays only the notice: "init" still answers 0 at once, and "0,0,," comes after the
// release.
TEST_F(Voice, AHeldStartFinishesWhenLetGo) {
    sandbox::HoldVoiceStart(servers, true);
    VoiceClient client(servers);
    ASSERT_EQ(client.Start().at("code"), 0);
    EXPECT_TRUE(client.Notices().empty());
    sandbox::HoldVoiceStart(servers, false);
    EXPECT_EQ(client.Notices(), (std::vector<std::string>{"0,0,,"}));
}

/// The voice service of the desktop, started, with songs in the data folder.
class VoiceMusic : public WireTest {
protected:
    // Starting takes some frames, so a short song is asked for again and again until the manager
    // accepts one. It is then stopped, so that each test begins in silence.
    void SetUp() override {
        WireTest::SetUp();
        ChatManager::UseTalk = true;
        ASSERT_TRUE(IMManager::ReadSettings());
        HostServices::voice = layer;
        voice.Init();
        ASSERT_TRUE(RunUntil([&] { return voice.PlayBackgroundMusic(Song("ready.wav", 0.1f)); }));
        voice.StopBackgroundMusic();
    }

    // The manager is a singleton and outlives the fixture, so it is shut down while the layer is
    // still in place.
    void TearDown() override {
        voice.UnInit();
        HostServices::voice = nullptr;
        WireTest::TearDown();
    }

    // Writes a WAV file of equal, non-zero samples and returns its path. At 8000 samples a second,
    // 0.5 seconds make 4000 samples.
    std::string Song(const std::string& name, float seconds) const {
        constexpr int32_t kFrequency = 8000;
        const std::filesystem::path path = dataFolder.Path() / name;
        const auto count = static_cast<size_t>(seconds * kFrequency);
        Files::WriteText(path, AudioClip(std::vector<int16_t>(count, 1000), 1, kFrequency).ToWav());
        return path.string();
    }

    const Ref<LoopbackVoice> layer = New<LoopbackVoice>();
    VoiceManager& voice = VoiceManager::Instance();
};

TEST_F(VoiceMusic, APauseAskedForWhileTheSongIsStillReadHolds) {
    // The file is read and decoded on a worker, so the pause comes before the song is ready.
    ASSERT_TRUE(voice.PlayBackgroundMusic(Song("song.wav", 2)));
    voice.PauseBackgroundMusic(true);
    RunFrames(10);
    EXPECT_FALSE(layer->IsMusicPlaying());
    // No frame runs between this call and the check, so the song starts within the call itself.
    voice.PauseBackgroundMusic(false);
    EXPECT_TRUE(layer->IsMusicPlaying()) << "the song was read and waits";
}

TEST_F(VoiceMusic, ASongPlaysToItsEndAndAFileWithoutSoundFails) {
    Watch(MessengerKeyDefine::Key_VoiceMusicPlayEnd);
    Watch(MessengerKeyDefine::Key_VoiceMusicPlayFailed);
    const std::string noise = (dataFolder.Path() / "noise.mp3").string();
    Files::WriteText(noise, "no song");
    // Accepted although the file holds no sound: the failure is known only after decoding and
    // comes as a message.
    ASSERT_TRUE(voice.PlayBackgroundMusic(noise));
    ASSERT_TRUE(RunUntil([&] { return CountOf("Key_VoiceMusicPlayFailed") == 1; }));
    EXPECT_THAT(log.Take(LogLevel::Warning),
                testing::Contains(testing::StartsWith("The music " + noise + " cannot be played: cannot decode")));

    // A song asked for while another is decoded takes its place; the first is dropped unheard.
    ASSERT_TRUE(voice.PlayBackgroundMusic(noise));
    ASSERT_TRUE(voice.PlayBackgroundMusic(Song("short.wav", 0.5f)));
    RunFrames(2);
    EXPECT_TRUE(layer->IsMusicPlaying());
    ASSERT_TRUE(RunUntil([&] { return CountOf("Key_VoiceMusicPlayEnd") == 1; }));
    EXPECT_FALSE(layer->IsMusicPlaying());
    // Still the one failure from before: the second request for the noise file was dropped and
    // reported nothing.
    EXPECT_EQ(CountOf("Key_VoiceMusicPlayFailed"), 1);
}

}  // namespace
