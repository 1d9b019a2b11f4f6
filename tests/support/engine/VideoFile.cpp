/*
 * Builds small video files with libavcodec and libavformat: Write encodes one second of MPEG-4
 * pictures, and a Track supplies the sound. Both streams are declared before the container's
 * header is written. After each picture the track is asked for sound up to the same moment, so
 * that the two are interleaved, and at the end for whatever is left. Pictures and sound share one
 * packet, which the muxer empties on each write, so it can be filled again.
 */
#include "support/engine/VideoFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

using TestVideo::kFramesPerSecond;
using TestVideo::kSide;
using TestVideo::kSoundFrequency;

/// A YUV colour of a picture.
struct Shade {
    uint8_t y, u, v;
};
constexpr Shade kRed{76, 84, 255};
constexpr Shade kBlue{29, 255, 107};

}  // namespace

namespace {

/// A sound track, written a piece at a time between the pictures.
class Track {
public:
    virtual ~Track() = default;
    // Must run before the header is written, because the header describes the streams.
    virtual void Add(AVFormatContext& container) = 0;
    /// The sound up to `seconds`, from where the last call stopped; with no `seconds`, all that is left.
    virtual void WriteUntil(AVFormatContext& container, AVPacket& packet, std::optional<double> seconds) = 0;
};

/// The sound's stream, whose packets are the samples as they stand.
class SoundTrack final : public Track {
public:
    // Keeps a view, not a copy: the samples must outlive the track.
    explicit SoundTrack(std::span<const int16_t> samples) : mSamples(samples) {}

    void Add(AVFormatContext& container) override {
        // Without samples there is no stream and the file holds pictures alone; mStream stays
        // null, which WriteUntil checks.
        if (mSamples.empty()) return;
        mStream = avformat_new_stream(&container, nullptr);
        AVCodecParameters& format = *mStream->codecpar;
        format.codec_type = AVMEDIA_TYPE_AUDIO;
        format.codec_id = AV_CODEC_ID_PCM_S16LE;
        format.sample_rate = kSoundFrequency;
        av_channel_layout_default(&format.ch_layout, 2);
        format.bits_per_coded_sample = 16;
        // Two channels of two bytes each make 4 bytes, or 32 bits, for every tick of the time
        // base.
        format.block_align = 4;
        format.bit_rate = int64_t{kSoundFrequency} * 32;
        mStream->time_base = {1, kSoundFrequency};
    }

    /// What is left after the pictures comes in packets as long as a picture shows, as a muxer would write it.
    void WriteUntil(AVFormatContext& container, AVPacket& packet, std::optional<double> seconds) override {
        if (!seconds) {
            // The pictures last one second and the sound up to there is already written, so the
            // steps start at 1. Sound of 1.25 seconds goes on to 1.1, 1.2 and 1.3, where the last
            // packet is cut at the end of the samples.
            for (double next = 1; mWritten < mSamples.size(); next += 1.0 / kFramesPerSecond)
                WriteUntil(container, packet, next);
            return;
        }
        // Rounds down to whole stereo pairs before doubling, so a packet does not split a pair:
        // 0.1 seconds is 4410 pairs, or 8820 samples.
        const size_t end = std::min(mSamples.size(), static_cast<size_t>(*seconds * kSoundFrequency) * 2);
        if (!mStream || end <= mWritten) return;
        av_new_packet(&packet, static_cast<int>((end - mWritten) * sizeof(int16_t)));
        std::memcpy(packet.data, mSamples.data() + mWritten, packet.size);
        // Times count pairs, while mWritten counts single samples, hence the halving.
        packet.pts = packet.dts = static_cast<int64_t>(mWritten / 2);
        packet.duration = static_cast<int64_t>((end - mWritten) / 2);
        packet.stream_index = mStream->index;
        av_interleaved_write_frame(&container, &packet);
        mWritten = end;
    }

private:
    std::span<const int16_t> mSamples;
    AVStream* mStream = nullptr;
    // Samples of both channels already written, not pairs.
    size_t mWritten = 0;
};

/// Silence of one channel, compressed losslessly, which takes next to nothing however long it lasts.
class SilentTrack final : public Track {
public:
    SilentTrack(double seconds, int32_t frequency)
        : mFrequency(frequency), mPairs(static_cast<int64_t>(seconds * frequency)) {}
    // Both calls accept a pointer to null, so this also works when Add stopped early. The stream
    // belongs to the container and is not freed here.
    ~SilentTrack() override {
        av_frame_free(&mFrame);
        avcodec_free_context(&mEncoder);
    }

    void Add(AVFormatContext& container) override {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_FLAC);
        ASSERT_TRUE(codec);
        mEncoder = avcodec_alloc_context3(codec);
        mEncoder->sample_fmt = AV_SAMPLE_FMT_S16;
        mEncoder->sample_rate = mFrequency;
        av_channel_layout_default(&mEncoder->ch_layout, 1);
        mEncoder->time_base = {1, mFrequency};
        ASSERT_GE(avcodec_open2(mEncoder, codec, nullptr), 0);
        mStream = avformat_new_stream(&container, nullptr);
        // Copied only after the encoder is open, since opening fills in the data that the
        // container needs to describe FLAC.
        avcodec_parameters_from_context(mStream->codecpar, mEncoder);
        mStream->time_base = mEncoder->time_base;
        mFrame = av_frame_alloc();
        mFrame->format = mEncoder->sample_fmt;
        mFrame->sample_rate = mFrequency;
        av_channel_layout_default(&mFrame->ch_layout, 1);
        // The encoder sets its frame size when it opens. This one silent frame is sent again and
        // again, with only its time changed.
        mFrame->nb_samples = mEncoder->frame_size;
        av_frame_get_buffer(mFrame, 0);
        std::memset(mFrame->data[0], 0, static_cast<size_t>(mEncoder->frame_size) * sizeof(int16_t));
    }

    void WriteUntil(AVFormatContext& container, AVPacket& packet, std::optional<double> seconds) override {
        const int64_t end = seconds ? std::min(mPairs, static_cast<int64_t>(*seconds * mFrequency)) : mPairs;
        // Only whole frames are sent, so the track may run past `end` by less than one frame, and
        // the next call starts from there. With frames of 4608, an end of 4410 writes one frame
        // and an end of 8820 one more.
        for (; mWritten < end; mWritten += mEncoder->frame_size) {
            mFrame->pts = mWritten;
            avcodec_send_frame(mEncoder, mFrame);
            Drain(container, packet);
        }
        if (seconds) return;
        // A null frame flushes the encoder, which then takes no more input, so the call without
        // `seconds` must be the last.
        avcodec_send_frame(mEncoder, nullptr);
        Drain(container, packet);
    }

private:
    void Drain(AVFormatContext& container, AVPacket& packet) {
        // A negative result means that the encoder wants more input or is finished; either ends
        // the loop.
        while (avcodec_receive_packet(mEncoder, &packet) >= 0) {
            // The muxer may choose another time base for the stream when it writes the header, so
            // times are converted from the encoder's.
            av_packet_rescale_ts(&packet, mEncoder->time_base, mStream->time_base);
            packet.stream_index = mStream->index;
            av_interleaved_write_frame(&container, &packet);
        }
    }

    int32_t mFrequency;
    int64_t mPairs;
    int64_t mWritten = 0;
    AVCodecContext* mEncoder = nullptr;
    AVStream* mStream = nullptr;
    AVFrame* mFrame = nullptr;
};

void Write(const std::filesystem::path& path, const char* format, Track& track) {
    AVFormatContext* container = nullptr;
    // The ASSERT_ macros leave the function by a plain return, so it must be void.
    ASSERT_GE(avformat_alloc_output_context2(&container, nullptr, format, path.c_str()), 0);
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    ASSERT_TRUE(codec);
    AVStream* stream = avformat_new_stream(container, nullptr);
    AVCodecContext* encoder = avcodec_alloc_context3(codec);
    encoder->width = kSide;
    encoder->height = kSide;
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->time_base = {1, kFramesPerSecond};
    encoder->framerate = {kFramesPerSecond, 1};
    ASSERT_GE(avcodec_open2(encoder, codec, nullptr), 0);
    avcodec_parameters_from_context(stream->codecpar, encoder);
    stream->time_base = encoder->time_base;
    track.Add(*container);
    ASSERT_GE(avio_open(&container->pb, path.c_str(), AVIO_FLAG_WRITE), 0);
    ASSERT_GE(avformat_write_header(container, nullptr), 0);

    AVFrame* frame = av_frame_alloc();
    frame->format = encoder->pix_fmt;
    frame->width = kSide;
    frame->height = kSide;
    av_frame_get_buffer(frame, 0);
    AVPacket* packet = av_packet_alloc();
    const auto drain = [&] {
        while (avcodec_receive_packet(encoder, packet) >= 0) {
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(container, packet);
        }
    };
    for (int index = 0; index < kFramesPerSecond; ++index) {
        const Shade shade = index < kFramesPerSecond / 2 ? kRed : kBlue;
        // The encoder may still hold the last picture's buffer; this gives the frame a buffer of
        // its own before it is painted over.
        av_frame_make_writable(frame);
        // Rows are addressed by linesize because they may be padded beyond the picture's width. In
        // YUV 4:2:0 the two colour planes have half the width and height, here 16 by 16.
        for (int row = 0; row < kSide; ++row) std::memset(frame->data[0] + row * frame->linesize[0], shade.y, kSide);
        for (int row = 0; row < kSide / 2; ++row) {
            std::memset(frame->data[1] + row * frame->linesize[1], shade.u, kSide / 2);
            std::memset(frame->data[2] + row * frame->linesize[2], shade.v, kSide / 2);
        }
        frame->pts = index;
        avcodec_send_frame(encoder, frame);
        drain();
        // Picture 0 is followed by sound up to 0.1 seconds, picture 9 by sound up to 1.
        track.WriteUntil(*container, *packet, static_cast<double>(index + 1) / kFramesPerSecond);
    }
    // Pictures that the encoder held back must come out before the trailer closes the container.
    avcodec_send_frame(encoder, nullptr);
    drain();
    track.WriteUntil(*container, *packet, std::nullopt);
    // The trailer is written through the open file, so it comes before the close.
    av_write_trailer(container);
    avio_closep(&container->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    avformat_free_context(container);
}

}  // namespace

void TestVideo::WriteVideo(const std::filesystem::path& path, std::span<const int16_t> sound) {
    SoundTrack track(sound);
    Write(path, "avi", track);
}

void TestVideo::WriteVideoWithSilence(const std::filesystem::path& path, double seconds, int32_t frequency) {
    SilentTrack track(seconds, frequency);
    Write(path, "matroska", track);
}
