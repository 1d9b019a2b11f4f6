/*
 * Decodes wave data and plays sources, mixer groups and streams, then judges the result by the
 * samples that the output recorded, or by playback positions when it is silent. Settings reach the
 * device as frames run, so a test changes something, runs a frame, discards a short recording
 * where old sound may linger, and only then measures. Levels are compared as ratios to an earlier
 * recording of the same sound, which keeps the tests free of absolute loudness.
 */
#include <thread>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "support/engine/Tones.h"
#include "support/engine/WindowlessTest.h"

namespace {

using testing::ElementsAre;

constexpr int32_t kFrequency = 8000;

/// One second of a tone.
Ref<AudioClip> Tone() {
    std::vector<int16_t> samples(kFrequency);
    for (size_t index = 0; index < samples.size(); ++index) {
        // One period is 20 samples, so the tone is 8000 / 20 = 400 Hz with a peak of 8000, well
        // within 16 bits.
        samples[index] = static_cast<int16_t>(8000 * std::sin(static_cast<float>(index) * kPi / 10));
    }
    return New<AudioClip>(samples, 1, kFrequency);
}

class Audio : public WindowlessTest {
protected:
    Audio() { options.sound = AudioOutput::Mode::Recorded; }

    static Ref<AudioSource> Playing(const Ref<AudioMixerGroup>& output = nullptr) {
        const auto source = SceneObject::Create("Sound")->AddComponent<AudioSource>();
        source->clip = Tone();
        source->output = output;
        source->Play();
        return source;
    }

    /// The loudest left and right samples, once the device has settled on this frame's settings.
    Vector2 Heard() {
        RunFrames();
        AudioOutput::Record(16384);
        const std::vector<int16_t> samples = AudioOutput::Record(1024);
        Vector2 peak;
        for (size_t index = 0; index < samples.size(); ++index) {
            // Left and right samples alternate, so even indices go to x and odd ones to y.
            peak[index % 2] = std::max(peak[index % 2], std::abs(static_cast<float>(samples[index])));
        }
        return peak;
    }

    // A recording whose peak is no higher than this counts as silence.
    static constexpr float kDither = 2;
};

TEST(AudioClip, DecodesAWaveFileAndRefusesAnythingElse) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the length of the literal; without it the view would end at the first
    // zero byte.
    const std::string_view wave =
        "RIFF\x2C\0\0\0WAVEfmt \x10\0\0\0\1\0\2\0\x40\x1F\0\0\0\x7D\0\0\4\0\x10\0data\x08\0\0\0\1\0\2\0\xFF\x7F\0\x80"sv;
    const Ref<AudioClip> clip = AudioClip::Decode(wave);
    EXPECT_THAT(std::vector(clip->Samples().begin(), clip->Samples().end()), ElementsAre(1, 2, 32767, -32768));
    EXPECT_EQ(clip->Channels(), 2);
    // Four samples in two channels are two frames, so the length is 2 / 8000 of a second.
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f / 8000);

    // Nothing at all, a header cut short, and a playlist that only names a file: each must be a
    // format error.
    for (const std::string_view bytes : {""sv, wave.substr(0, 30), "#EXTM3U\n#EXTINF:1,\nfile:///etc/hosts\n"sv}) {
        EXPECT_THROW(AudioClip::Decode(bytes), FormatError);
    }
}

TEST(AudioClip, AWorkerDecodesTheSamplesAndTheMainThreadMakesTheClip) {
    using namespace std::string_view_literals;
    const std::string_view wave =
        "RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1F\0\0\x80\x3E\0\0\2\0\x10\0data\x04\0\0\0\x05\0\xFB\xFF"sv;
    // This clip only shows where the instance ids stand. An engine object made while decoding
    // would take the next id, and the clip below would then get a later one than before + 1.
    const int32_t before = New<AudioClip>(std::vector<int16_t>{0}, 1, kFrequency)->InstanceId();
    AudioSamples sound;
    bool refusesNoise = false;
    std::thread([&] {
        sound = AudioClip::DecodeSamples(wave);
        // Caught inside the thread, because an exception that leaves a thread's function ends the
        // whole program.
        try {
            AudioClip::DecodeSamples("RIFF"sv);
        } catch (const FormatError&) {
            refusesNoise = true;
        }
    }).join();
    // The thread has been joined by now, so its results can be read without a lock.
    EXPECT_THAT(sound.samples, ElementsAre(5, -5));
    EXPECT_EQ(sound.channels, 1);
    EXPECT_EQ(sound.frequency, kFrequency);
    EXPECT_TRUE(refusesNoise);

    const Ref<AudioClip> clip = AudioClip::Make(std::move(sound));
    EXPECT_EQ(clip->InstanceId(), before + 1) << "decoding made no engine object";
    EXPECT_THAT(std::vector(clip->Samples().begin(), clip->Samples().end()), ElementsAre(5, -5));
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f / kFrequency);
}

TEST_F(Audio, SourcesKeepTimeWithNoDevice) {
    // Takes the place of the recorded output that the fixture chose.
    AudioOutput::Open(AudioOutput::Mode::Silent);
    const auto once = Playing(), looping = Playing(), paused = Playing(), hidden = Playing();
    looping->loop = true;
    RunFrames();
    RunSeconds(0.5);
    paused->Pause();
    hidden->Owner()->SetActive(false);
    EXPECT_TRUE(once->IsPlaying());
    EXPECT_FALSE(hidden->IsPlaying());

    RunSeconds(0.7);
    // The clip lasts one second and 1.2 have passed: the plain source has ended, and the looping
    // one is 0.2 into its second round.
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_NEAR(looping->Position(), 0.2f, 0.001f);
    paused->Resume();
    RunSeconds(0.1);
    // Paused at 0.5 and resumed for 0.1; the 0.7 seconds in between do not count.
    EXPECT_NEAR(paused->Position(), 0.6f, 0.001f);
}

TEST_F(Audio, MixerParametersScaleTheirGroupsAndTalkLowersTheMusic) {
    const auto mixer = OpenBundle("audio/mastermixer")->Load<AudioMixer>("MasterMixer");
    const auto music = Playing(mixer->FindGroups("Master/Bgm").First());
    music->loop = true;
    const float full = Heard().x;
    ASSERT_GT(full, 1000);

    mixer->SetParameter("MasterVolume", -6);
    mixer->SetParameter("BgmVolume", -14);
    // Decibels add up from group to parent: -6 and -14 make -20, which is a tenth of the
    // amplitude.
    EXPECT_NEAR(Heard().x / full, 0.1f, 0.005f);
    mixer->SetParameter("BgmVolume", -60);
    EXPECT_LE(Heard().x, kDither);
    EXPECT_FALSE(mixer->SetParameter("Loudness", 0));

    mixer->SetParameter("MasterVolume", 0);
    mixer->SetParameter("BgmVolume", 0);
    const auto talkMixer = OpenBundle("audio/talkaudiomixer")->Load<AudioMixer>("TalkAudioMixer");
    // Muted, so that only the music is measured, yet the playing talk still lowers it: 0.316 is 10
    // decibels down. Setting the send's parameter to -70 below undoes that.
    Playing(talkMixer->FindGroups("Master/NpcTalk").First())->mute = true;
    EXPECT_NEAR(Heard().x / full, 0.316f, 0.005f);
    mixer->SetParameter("TalkSendBgmVolume", -70);
    EXPECT_NEAR(Heard().x / full, 1, 0.005f);

    DestroyNow(music->Owner());
    EXPECT_LE(Heard().x, kDither);
}

TEST_F(Audio, ASpatialSoundComesFromItsSideAndFadesWithDistance) {
    const auto ear = SceneObject::Create("Ear")->AddComponent<AudioListener>()->GetTransform();
    const auto source = Playing();
    source->spatial = true;
    source->loop = true;
    source->GetTransform()->SetPosition({1, 0, 0});
    const Vector2 near = Heard();
    EXPECT_GT(near.y, near.x * 2);

    ear->SetPosition({-3, 0, 0});
    // The distance grows from 1 to 4, and the level falls to 1 / 4.
    EXPECT_NEAR(Heard().y / near.y, 0.25f, 0.01f);
    // Facing the other way puts the same source on the listener's left.
    ear->SetForward(-kForward);
    const Vector2 turned = Heard();
    EXPECT_GT(turned.x, turned.y * 2);
}

}  // namespace

namespace {

TEST_F(Audio, AStreamPlaysWhatComesInOrderAndIsSilentWhenNothingMoreHas) {
    constexpr float kHertz = 500;
    constexpr int32_t kStreamFrequency = 16000;
    // A tenth of a second at the device's rate, as long as each push, so pushing and recording
    // keep pace.
    constexpr int32_t kFramesToRender = AudioOutput::kRecordedFrequency / 10;
    const auto stream = SceneObject::Create("Voice")->AddComponent<AudioStream>();
    stream->SetFormat(1, kStreamFrequency);
    // A tenth of a second at a time, pushed and then heard, as a voice comes frame by frame.
    const auto heard = [&](float volume, bool mute) {
        stream->volume = volume;
        stream->mute = mute;
        std::vector<int16_t> output;
        for (int32_t round = 0; round < 5; ++round) {
            stream->Push(SineTone(kHertz, 0.1, kStreamFrequency));
            RunFrames();
            const std::vector<int16_t> samples = AudioOutput::Record(kFramesToRender);
            // The first round is heard but not kept, so neither the start of the stream nor a
            // volume left from the previous call enters the measurement.
            if (round > 0) output.insert(output.end(), samples.begin(), samples.end());
        }
        return Listen(output, 2, AudioOutput::kRecordedFrequency, kHertz);
    };
    const Hearing full = heard(1, false);
    EXPECT_GT(full.purity, 0.9f);
    // As loud as the same sound played whole.
    const auto whole = SceneObject::Create("Whole")->AddComponent<AudioSource>();
    whole->clip = New<AudioClip>(SineTone(kHertz, 1, kStreamFrequency), 1, kStreamFrequency);
    whole->Play();
    RunFrames();
    AudioOutput::Record(kFramesToRender);
    // With the tenth discarded above this takes 0.6 seconds, so the one-second clip does not run
    // out.
    const float wholeLevel =
        Listen(AudioOutput::Record(kFramesToRender * 5), 2, AudioOutput::kRecordedFrequency, kHertz).level;
    // It has the same pitch as the stream and would be mixed into every later measurement.
    DestroyNow(whole->Owner());
    EXPECT_NEAR(full.level, wholeLevel, wholeLevel * 0.05f);
    EXPECT_NEAR(heard(0.5f, false).level / full.level, 0.5f, 0.05f);
    EXPECT_LT(heard(1, true).level, 0.001f);

    // Once what came has played, the stream is silent, and it plays again when more comes.
    const auto silence = [&] {
        RunFrames();
        // The device's mixing lags by a few samples.
        AudioOutput::Record(kFramesToRender / 10);
        return Listen(AudioOutput::Record(kFramesToRender), 2, AudioOutput::kRecordedFrequency, kHertz).level;
    };
    EXPECT_GT(heard(1, false).purity, 0.9f);
    EXPECT_LT(silence(), 0.001f);
    EXPECT_GT(heard(1, false).purity, 0.9f);

    // What waits unplayed is dropped when the stream's object is hidden.
    stream->Push(SineTone(kHertz, 0.3, kStreamFrequency));
    RunFrames();
    // Only 0.01 of the 0.3 seconds pushed is recorded before hiding. The rest would outlast what
    // silence() records, so it would be heard if it were kept.
    AudioOutput::Record(kFramesToRender / 10);
    stream->Owner()->SetActive(false);
    EXPECT_LT(silence(), 0.001f);
}

}  // namespace
