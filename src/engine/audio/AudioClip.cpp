#include "engine/audio/AudioClip.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <memory>

namespace {

constexpr int kReadSize = 16 << 10;
constexpr size_t kMostSamples = 128 << 20;
// Clips come from the network too, and some of the other formats name further files to open.
constexpr const char* kAllowedFormats = "wav,ogg,mp3,aac,mov,flac,amr";

template <class T, auto Free>
using Owned = std::unique_ptr<T, decltype([](T* handle) { Free(&handle); })>;

void FreeInput(AVIOContext** input) {
    av_freep(&(*input)->buffer);
    avio_context_free(input);
}

int Checked(int result) {
    if (result >= 0) return result;
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(result, text, sizeof text);
    throw FormatError(std::string("cannot decode the sound: ") + text);
}

class Decoder {
public:
    /// Takes no more than `seconds` of the sound, nor more than `mostSamples` samples, where these are above 0.
    Decoder(std::string_view bytes, const char* formats, int32_t channels = 0, int32_t frequency = 0, float seconds = 0,
            size_t mostSamples = 0)
        : mBytes(bytes),
          mWantedChannels(channels),
          mWantedFrequency(frequency),
          mSeconds(seconds),
          mMostSamples(mostSamples) {
        // Once, since workers decode too.
        static const bool isQuiet = (av_log_set_level(AV_LOG_QUIET), true);
        (void)isQuiet;
        OpenContainer(formats);
        OpenCodec();
    }

    /// Throws when no sound comes of the bytes.
    void Run() {
        const Owned<AVPacket, av_packet_free> packet(av_packet_alloc());
        while (!mIsCut && av_read_frame(mContainer.get(), packet.get()) >= 0) {
            // A damaged packet costs only its own samples.
            if (packet->stream_index == mStream && avcodec_send_packet(mCodec.get(), packet.get()) >= 0) TakeFrames();
            av_packet_unref(packet.get());
        }
        if (!mIsCut) {
            avcodec_send_packet(mCodec.get(), nullptr);
            TakeFrames();
            Flush();
        }
        Checked(mSamples.empty() || mFrequency < 1 ? AVERROR_INVALIDDATA : 0);
    }

    AudioSamples TakeSamples() { return {std::move(mSamples), mChannels, mFrequency, mIsCut}; }

private:
    static int Read(void* self, uint8_t* buffer, int size) {
        Decoder& decoder = *static_cast<Decoder*>(self);
        const size_t count = decoder.mBytes.copy(reinterpret_cast<char*>(buffer), size, decoder.mPosition);
        decoder.mPosition += count;
        return count > 0 ? static_cast<int>(count) : AVERROR_EOF;
    }

    static int64_t Seek(void* self, int64_t position, int whence) {
        Decoder& decoder = *static_cast<Decoder*>(self);
        const int64_t size = std::ssize(decoder.mBytes);
        if (whence == AVSEEK_SIZE) return size;
        if (whence != SEEK_SET || position < 0 || position > size) return AVERROR(EINVAL);
        decoder.mPosition = position;
        return position;
    }

    void OpenContainer(const char* formats) {
        auto* buffer = static_cast<uint8_t*>(av_malloc(kReadSize));
        mInput.reset(avio_alloc_context(buffer, kReadSize, 0, this, Read, nullptr, Seek));
        AVFormatContext* container = avformat_alloc_context();
        container->pb = mInput.get();
        container->format_whitelist = av_strdup(formats);
        Checked(avformat_open_input(&container, nullptr, nullptr, nullptr));
        mContainer.reset(container);
        Checked(avformat_find_stream_info(container, nullptr));
    }

    void OpenCodec() {
        const AVCodec* codec = nullptr;
        mStream = Checked(av_find_best_stream(mContainer.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0));
        mCodec.reset(avcodec_alloc_context3(codec));
        Checked(avcodec_parameters_to_context(mCodec.get(), mContainer->streams[mStream]->codecpar));
        Checked(avcodec_open2(mCodec.get(), codec, nullptr));
    }

    void TakeFrames() {
        const Owned<AVFrame, av_frame_free> frame(av_frame_alloc());
        while (!mIsCut && avcodec_receive_frame(mCodec.get(), frame.get()) >= 0) Append(*frame);
    }

    void Append(AVFrame& frame) {
        if (mSamples.empty()) {
            mChannels = mWantedChannels > 0 ? mWantedChannels : std::clamp(frame.ch_layout.nb_channels, 1, 2);
            mFrequency = mWantedFrequency > 0 ? mWantedFrequency : frame.sample_rate;
        }
        if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
            av_channel_layout_default(&frame.ch_layout, frame.ch_layout.nb_channels);
        }
        const Owned<AVFrame, av_frame_free> converted(av_frame_alloc());
        av_channel_layout_default(&converted->ch_layout, mChannels);
        converted->format = AV_SAMPLE_FMT_S16;
        converted->sample_rate = mFrequency;
        Checked(swr_convert_frame(mConverter.get(), converted.get(), &frame));
        Keep(*converted);
    }

    /// A converter that changes the frequency holds back the last few samples until it is told that no more come.
    void Flush() {
        if (mSamples.empty() || !swr_is_initialized(mConverter.get())) return;
        const Owned<AVFrame, av_frame_free> converted(av_frame_alloc());
        av_channel_layout_default(&converted->ch_layout, mChannels);
        converted->format = AV_SAMPLE_FMT_S16;
        converted->sample_rate = mFrequency;
        if (swr_convert_frame(mConverter.get(), converted.get(), nullptr) >= 0) Keep(*converted);
    }

    void Keep(const AVFrame& converted) {
        const auto* samples = reinterpret_cast<const int16_t*>(converted.data[0]);
        if (samples) mSamples.insert(mSamples.end(), samples, samples + converted.nb_samples * mChannels);
        Checked(mSamples.size() > kMostSamples ? AVERROR(EFBIG) : 0);
        size_t most = mMostSamples > 0 ? mMostSamples : mSamples.size();
        if (mSeconds > 0)
            most = std::min(most, static_cast<size_t>(static_cast<double>(mSeconds) * mFrequency) * mChannels);
        if (mSamples.size() <= most) return;
        // The samples of the channels are interleaved; the cut comes between two instants.
        mSamples.resize(most - most % static_cast<size_t>(mChannels));
        mIsCut = true;
    }

    std::string_view mBytes;
    int32_t mWantedChannels;
    int32_t mWantedFrequency;
    float mSeconds;
    size_t mMostSamples;
    bool mIsCut = false;
    size_t mPosition = 0;
    Owned<AVIOContext, FreeInput> mInput;
    Owned<AVFormatContext, avformat_close_input> mContainer;
    Owned<AVCodecContext, avcodec_free_context> mCodec;
    Owned<SwrContext, swr_free> mConverter{swr_alloc()};
    int mStream = 0;
    int32_t mChannels = 0;
    int32_t mFrequency = 0;
    std::vector<int16_t> mSamples;
};

}  // namespace

Ref<AudioClip> AudioClip::Decode(std::string_view bytes) { return Make(DecodeSamples(bytes)); }

AudioSamples AudioClip::DecodeSamples(std::string_view bytes) { return DecodeSamples(bytes, kAllowedFormats); }

AudioSamples AudioClip::DecodeSamplesUpTo(std::string_view bytes, float seconds, size_t mostSamples) {
    Decoder decoder(bytes, kAllowedFormats, 0, 0, seconds, mostSamples);
    decoder.Run();
    return decoder.TakeSamples();
}

AudioSamples AudioClip::DecodeSamples(std::string_view bytes, const char* formats) {
    Decoder decoder(bytes, formats);
    decoder.Run();
    return decoder.TakeSamples();
}

AudioSamples AudioClip::DecodeSamplesInto(std::string_view bytes, int32_t channels, int32_t frequency) {
    if (channels < 0 || channels > 2 || frequency < 0) throw ArgumentError("no such sound to decode into");
    Decoder decoder(bytes, kAllowedFormats, channels, frequency);
    decoder.Run();
    return decoder.TakeSamples();
}

Ref<AudioClip> AudioClip::Make(AudioSamples sound) {
    return New<AudioClip>(std::move(sound.samples), sound.channels, sound.frequency);
}

bool AudioClip::IsSound(std::string_view bytes) {
    try {
        Decoder(bytes, kAllowedFormats).Run();
        return true;
    } catch (const FormatError&) {
        return false;
    }
}

AudioClip::AudioClip(std::vector<int16_t> samples, int32_t channels, int32_t frequency)
    : mSamples(std::move(samples)), mChannels(channels), mFrequency(frequency) {
    if (channels < 1 || channels > 2 || frequency < 1) {
        throw ArgumentError("a clip needs one or two channels and a frequency");
    }
}

float AudioClip::Length() const {
    return static_cast<float>(mSamples.size() / mChannels) / static_cast<float>(mFrequency);
}

std::string AudioClip::ToWav() const {
    constexpr uint32_t kFormatSize = 16;
    constexpr uint16_t kPcm = 1;
    constexpr uint16_t kBitsPerSample = 16;
    const auto dataSize = static_cast<uint32_t>(mSamples.size() * sizeof(int16_t));
    const auto frameSize = static_cast<uint16_t>(mChannels * sizeof(int16_t));
    std::string wav;
    wav.reserve(44 + dataSize);
    const auto put = [&wav](uint32_t value, int32_t bytes) {
        for (int32_t i = 0; i < bytes; ++i) wav += static_cast<char>(value >> (8 * i));
    };
    wav += "RIFF";
    put(4 + 8 + kFormatSize + 8 + dataSize, 4);
    wav += "WAVEfmt ";
    put(kFormatSize, 4);
    put(kPcm, 2);
    put(static_cast<uint32_t>(mChannels), 2);
    put(static_cast<uint32_t>(mFrequency), 4);
    put(static_cast<uint32_t>(mFrequency) * frameSize, 4);
    put(frameSize, 2);
    put(kBitsPerSample, 2);
    wav += "data";
    put(dataSize, 4);
    for (const int16_t sample : mSamples) put(static_cast<uint16_t>(sample), 2);
    return wav;
}
