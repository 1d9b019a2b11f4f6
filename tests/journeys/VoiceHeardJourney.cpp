#include "base/Files.h"
#include "chat/VoiceManager.h"
#include "core/settings/PlayerSettings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/FrameLoop.h"
#include "sandbox/Session.h"
#include "sandbox/features/Family.h"
#include "sandbox/features/Voice.h"
#include "social/family/FamilyManager.h"
#include "support/engine/RealTime.h"
#include "support/engine/Tones.h"
#include "support/game/PlayTest.h"
#include "world/player/Player.h"

namespace {

using Channel = Chat::eVoiceChannel;

constexpr const char* kFamily = "和聲";
constexpr float kHertz = 440;
/// How loud the tone goes in, and how loud a member hears it: the volume set at every join is 70.
constexpr float kAmplitude = 0.25f;
constexpr float kJoinVolume = 0.7f;
constexpr double kTalkSeconds = 5;

/// Two members of a family's voice room: what one says into his microphone, the other hears.
class VoiceHeardJourney : public PlayTest {
protected:
    static VoiceManager& voice() { return VoiceManager::Instance(); }

    void JoinTheRoom() {
        Await(
            "the family", [] { return FamilyManager::HaveFamily(); }, 60);
        Tap("Social/Family");
        AwaitShown("Voice/State");
        RunSeconds(1);
        Tap("voiceJoin");
        Await("the room", [] { return voice().CurJoinChannel() == Channel::Family; });
        RunSeconds(1);
    }

    /// As the family window says it.
    void AwaitRoomState(const std::string& text) {
        Await(text, [&] { return TextOf("Voice/State") == text; });
    }

    /// A tone that goes round for as long as the microphone is open stands for the player's voice.
    void SpeakATone() {
        const std::filesystem::path file = dataFolder.Path() / "tone.wav";
        const int32_t frequency = VoiceFormat::kSpeech.frequency;
        Files::WriteText(file, AudioClip(SineTone(kHertz, 1, frequency, 1, kAmplitude), 1, frequency).ToWav());
        host->voice->usesMicrophone = false;
        host->voice->voiceFile = file.string();
    }

    /// The game's own music and sounds go silent by the settings' sliders, so that what is heard is the room.
    void SilenceTheGame() {
        TurnDownBySettings({"Music", "Sound"});
        const PlayerSettings& settings = PlayerSettings::Instance();
        EXPECT_EQ(std::pair(settings.bgmVolume, settings.soundVolume),
                  std::pair(AudioMixer::kSilence, AudioMixer::kSilence));
    }

    /// Keeps what the sound output plays, in step with the clock, from now on.
    void Listen() { FrameLoop::AddSystem(FramePhase::EndOfFrame, mListen); }

    /// What was played in the next `seconds`.
    Hearing HearFor(double seconds) {
        const size_t from = mHeard.size();
        RunSeconds(seconds);
        return ::Listen(std::span(mHeard).subspan(from), 2, AudioOutput::kRecordedFrequency, kHertz);
    }

    /// How loud the output plays the tone as a sound of its own, at full volume.
    float Played() {
        const int32_t frequency = VoiceFormat::kSpeech.frequency;
        const auto source = SceneObject::Create("Tone")->AddComponent<AudioSource>();
        source->clip = New<AudioClip>(SineTone(kHertz, 1, frequency, 1, kAmplitude), 1, frequency);
        source->loop = true;
        source->Play();
        RunSeconds(0.2);
        const float level = HearFor(1).level;
        DestroyNow(source->Owner());
        RunSeconds(0.2);
        return level;
    }

    std::vector<int16_t> mHeard;
    Callback<> mListen = [this] {
        const std::vector<int16_t> samples =
            AudioOutput::Record(static_cast<int32_t>(AudioOutput::kRecordedFrequency * kFrameSeconds));
        mHeard.insert(mHeard.end(), samples.begin(), samples.end());
    };
};

JOURNEY(VoiceHeardJourney, VoiceHeard) {
    const auto speaker = [&] {
        EnterAs("流螢", "聽風");
        SpeakATone();
        const uint32_t family = sandbox::FoundFamily(servers.game, servers.roles, sessionOf("流螢").role->id, kFamily);
        sandbox::JoinFamily(servers.game, servers.roles, sessionOf("聽風").role->id, family);
        JoinTheRoom();
        // The sound goes through the service's thread as the clock goes, so the clock goes no faster than the wall.
        const RealTimePace pace;
        const std::string room = Format("voice_family_{0}", family);
        Await("the listener in the room", [&] { return sandbox::VoiceChannelMembers(servers, room).size() == 2; });

        const std::string me = Player::me()->GetGuidString();
        Tap("voiceMic");
        Await("the voice at the service", [&] { return sandbox::VoiceSpeechFrom(servers, me) > 0; });
        RunSeconds(kTalkSeconds);
        TakePicture("voice-heard-speaking");
        EXPECT_GT(host->voice->SpeechFramesSent(), (kTalkSeconds - 1) / VoiceFormat::kFrameSeconds);

        // A closed microphone sends nothing at all.
        Tap("voiceMic");
        RunSeconds(0.5);
        EXPECT_FALSE(host->voice->IsCapturing());
        const int64_t sent = host->voice->SpeechFramesSent();
        const int64_t passed = sandbox::VoiceSpeechFrom(servers, me);
        Await(
            "the listener's leave", [&] { return sandbox::VoiceChannelMembers(servers, room).size() == 1; }, 60);
        EXPECT_EQ(host->voice->SpeechFramesSent(), sent);
        EXPECT_EQ(sandbox::VoiceSpeechFrom(servers, me), passed);
    };
    const auto listener = [&] {
        options.sound = AudioOutput::Mode::Recorded;
        EnterAs("聽風", "流螢");
        host->voice->usesMicrophone = false;
        SilenceTheGame();
        Listen();
        const float played = Played();
        EXPECT_LT(HearFor(1).level, 0.001f) << "the game itself is silent";
        JoinTheRoom();
        const RealTimePace pace;

        AwaitRoomState("語音中・1人開麥");
        RunSeconds(0.5);
        const Hearing heard = HearFor(2);
        EXPECT_GT(heard.purity, 0.9f) << "the other's tone, and nothing else";
        EXPECT_NEAR(heard.level, played * kJoinVolume, played * 0.1f) << "at the volume of the room";
        const VoiceReception reception = host->voice->Reception();
        EXPECT_GT(reception.played, 0.9 * 2 / VoiceFormat::kFrameSeconds);
        EXPECT_EQ(reception.lost + reception.dropped, 0);
        TakePicture("voice-heard-listening");

        // The other closes his microphone: silence, and no more of his frames.
        AwaitRoomState("語音中");
        RunSeconds(0.5);
        const int64_t frames = host->voice->Reception().played;
        EXPECT_LT(HearFor(1.5).level, 0.001f);
        EXPECT_EQ(host->voice->Reception().played, frames);
        Tap("voiceJoin");
        Await("the leave", [] { return voice().CurJoinChannel() == Channel::None; });
        RunSeconds(1);
    };
    PlayTogether(speaker, listener);
}

}  // namespace
