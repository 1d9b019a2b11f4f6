/*
 * Sends tones through the voice encoder and decoder and compares pitch and level before and after,
 * then feeds the decoder bytes that it must refuse and lets it fill in for a lost packet. The
 * codec carries state from one frame to the next, so one encoder and one decoder serve a whole
 * stream and take its frames in order.
 */
#include "engine/audio/VoiceCodec.h"

#include <gmock/gmock.h>

#include "base/Errors.h"
#include "support/engine/Tones.h"

namespace {

constexpr float kHertz = 440;

/// A tone through an encoder and a decoder, frame by frame; the first frames, in which the codec settles, are left out.
std::vector<int16_t> ThroughTheCodec(const VoiceFormat& format, const std::vector<int16_t>& sound) {
    constexpr size_t kSettlingFrames = 5;
    VoiceEncoder encoder(format);
    VoiceDecoder decoder(format);
    std::vector<int16_t> decoded;
    const size_t frameSamples = format.FrameSamples();
    // Goes on only while a whole frame is left, since the encoder refuses a shorter one.
    for (size_t at = 0, frame = 0; at + frameSamples <= sound.size(); at += frameSamples, ++frame) {
        const Bytes packet = encoder.Encode(std::span(sound).subspan(at, frameSamples));
        EXPECT_TRUE(decoder.IsFrame(packet));
        const std::optional<std::vector<int16_t>> samples = decoder.Decode(packet);
        EXPECT_TRUE(samples);
        // The settling frames are still decoded, because the decoder needs them to reach its
        // steady state; only their samples are dropped.
        if (samples && frame >= kSettlingFrames) decoded.insert(decoded.end(), samples->begin(), samples->end());
    }
    return decoded;
}

TEST(VoiceCodec, SpeechAndMusicKeepTheirToneAndLevel) {
    for (const VoiceFormat& format : {VoiceFormat::kSpeech, VoiceFormat::kMusic}) {
        SCOPED_TRACE(format.frequency);
        // A frame is a fiftieth of a second, 20 ms, counted over all channels: 8000 Hz in stereo
        // would give 8000 / 50 * 2 = 320 samples.
        EXPECT_EQ(format.FrameSamples(), static_cast<size_t>(format.frequency / 50 * format.channels));
        const std::vector<int16_t> tone = SineTone(kHertz, 1, format.frequency, format.channels);
        const Hearing sent = Listen(tone, format.channels, format.frequency, kHertz);
        const Hearing heard = Listen(ThroughTheCodec(format, tone), format.channels, format.frequency, kHertz);
        EXPECT_GT(heard.purity, 0.95f);
        EXPECT_NEAR(heard.level, sent.level, sent.level * 0.1f);
    }
}

TEST(VoiceCodec, RefusesWhatIsNoWholeFrameAndConcealsALostOne) {
    const VoiceFormat& format = VoiceFormat::kSpeech;
    VoiceEncoder encoder(format);
    EXPECT_THROW(encoder.Encode(std::vector<int16_t>(format.FrameSamples() - 1)), ArgumentError);

    VoiceDecoder decoder(format);
    // An encoder of other frames: 40 ms of speech, or stereo music, is not a frame of this stream.
    VoiceEncoder music(VoiceFormat::kMusic);
    const Bytes stereo = music.Encode(std::vector<int16_t>(VoiceFormat::kMusic.FrameSamples()));
    const Bytes noise{0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    // Bad packets give an empty result rather than an exception, unlike bad input to the encoder.
    // The same decoder goes on to decode the tone below, so refusing them must not upset it.
    for (const Bytes& bytes : {Bytes{}, noise, Bytes(2000, 0x08), stereo}) {
        EXPECT_FALSE(decoder.IsFrame(bytes)) << bytes.size();
        EXPECT_FALSE(decoder.Decode(bytes)) << bytes.size();
    }

    // Ten frames, which give the decoder something to continue from when it conceals.
    const std::vector<int16_t> tone = SineTone(kHertz, 0.2, format.frequency);
    for (size_t at = 0; at + format.FrameSamples() <= tone.size(); at += format.FrameSamples())
        ASSERT_TRUE(decoder.Decode(encoder.Encode(std::span(tone).subspan(at, format.FrameSamples()))));
    // What stands for a lost frame goes on with the tone, fainter, and is never louder.
    const std::vector<int16_t> concealed = decoder.Conceal();
    ASSERT_EQ(concealed.size(), format.FrameSamples());
    const Hearing made = Listen(concealed, 1, format.frequency, kHertz);
    EXPECT_GT(made.level, 0.01f);
    EXPECT_LE(made.level, Listen(tone, 1, format.frequency, kHertz).level * 1.1f);
}

}  // namespace
