// The delay of a voice channel: from one member's microphone to the sound output of another, through the sandbox's
// voice service on loopback, by the real clock.

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "Figure.h"
#include "base/Files.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "host/desktop/LoopbackVoice.h"
#include "sandbox/Session.h"
#include "support/engine/HostListener.h"
#include "support/engine/Tones.h"
#include "support/game/WireTest.h"

namespace {

constexpr const char* kRoom = "voice_family_1";
/// Each second that the microphone hears begins with this much silence, and then a tone.
constexpr double kSilentSeconds = 0.5;
constexpr float kLoud = 0.5f;
/// What the output must give, against its full scale, for the tone to count as heard.
constexpr float kHeardLevel = 0.05f;
constexpr int32_t kOnsets = 8;

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class VoiceDelay final : public WireTest {
public:
    VoiceDelay() { options.sound = AudioOutput::Mode::Recorded; }
    ~VoiceDelay() override { StopEngine(); }

    /// The seconds from each onset of the tone at the microphone to its onset at the output, in order.
    std::vector<double> Measure() {
        SetUp();
        EnterGame();
        guid = servers.game.Players().at(0)->role->Guid();
        const Ref<LoopbackVoice> speaker = Join("Speaker");
        const Ref<LoopbackVoice> listener = Join("Listener");
        speaker->usesMicrophone = false;
        speaker->voiceFile = WriteVoice();
        speaker->SetMicrophoneMute(false);
        if (!RunUntil([&] { return speaker->IsCapturing(); })) throw StateError("The microphone did not open");
        // It opened during that frame, whose time the clock still shows.
        const double opened = Time::PreciseReal();
        return Listen(opened);
    }

private:
    void TestBody() override {}

    Ref<LoopbackVoice> Join(const std::string& name) {
        const nlohmann::json& edition = servers.clientConfig.at("edition");
        const Ref<HostListener> heard = SceneObject::Create(name)->AddComponent<HostListener>();
        const Ref<LoopbackVoice> voice = New<LoopbackVoice>();
        voice->SetReceiver(name);
        voice->SetServerAddress(edition.at("IMServer"));
        voice->Init(edition.at("AppKey"), edition.at("AppSecrect"), VoiceRegion::HongKong, "", true);
        if (!RunUntil([&] { return heard->heard.Contains("0,0,,"); })) throw StateError("The voice did not start");
        voice->JoinSingleChannel(guid, kRoom, VoiceUserRole::FreeTalker, false);
        if (!RunUntil([&] { return voice->Channel() == kRoom; })) throw StateError("The channel was not joined");
        if (!voice->HasSoundLink()) throw StateError("The voice service takes no sound");
        return voice;
    }

    std::string WriteVoice() const {
        const int32_t frequency = VoiceFormat::kSpeech.frequency;
        std::vector<int16_t> second(static_cast<size_t>(kSilentSeconds * frequency));
        const std::vector<int16_t> tone = SineTone(1000, 1 - kSilentSeconds, frequency, 1, kLoud);
        second.insert(second.end(), tone.begin(), tone.end());
        const std::filesystem::path file = dataFolder.Path() / "onsets.wav";
        Files::WriteText(file, AudioClip(second, 1, frequency).ToWav());
        return file.string();
    }

    /// Runs the engine by the real clock, as the program does, and takes what the output plays as it would play it.
    std::vector<double> Listen(double opened) {
        constexpr double kMostSeconds = kOnsets + 5;
        constexpr auto kFrame = std::chrono::milliseconds(10);
        const double start = Time::PreciseReal();
        double wall = WallSeconds();
        int64_t rendered = 0;
        double lastLoud = -kMostSeconds;
        std::vector<double> delays;
        while (std::ssize(delays) < kOnsets) {
            std::this_thread::sleep_for(kFrame);
            const double now = WallSeconds();
            engine->Step(now - std::exchange(wall, now));
            const double clock = Time::PreciseReal();
            if (clock - start > kMostSeconds) throw StateError("The tone was not heard");
            const auto due = static_cast<int64_t>((clock - start) * AudioOutput::kRecordedFrequency) - rendered;
            const std::vector<int16_t> samples = AudioOutput::Record(static_cast<int32_t>(due));
            for (size_t index = 0; index < samples.size(); index += 2) {
                const float level = std::abs(static_cast<float>(samples[index])) / 32768;
                const double at = start + static_cast<double>(rendered + static_cast<int64_t>(index / 2)) /
                                              AudioOutput::kRecordedFrequency;
                if (level < kHeardLevel) continue;
                // A tone passes through nothing twice in each of its periods; silence lasts longer.
                if (at - std::exchange(lastLoud, at) < kSilentSeconds / 2) continue;
                // The n-th onset heard is the n-th tone spoken, which began at the microphone n seconds after the
                // first, so that a delay of a second or more reads as long as it is.
                const double spoken = opened + kSilentSeconds + static_cast<double>(delays.size());
                if (at < spoken) throw StateError("A tone was heard before it was spoken");
                delays.push_back(at - spoken);
            }
            rendered += due;
        }
        return delays;
    }

    std::string guid;
};

const Figure kDelay("voice.delay", 0.25, [] {
    std::vector<double> delays = VoiceDelay().Measure();
    std::ranges::sort(delays);
    fmt::print("  {:.0f} to {:.0f} ms over {} onsets of a tone\n", delays.front() * 1000, delays.back() * 1000,
               delays.size());
    return delays[delays.size() / 2];
});

}  // namespace
