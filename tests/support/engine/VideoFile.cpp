#include "support/engine/VideoFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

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

/// The sound's stream, whose packets are the samples as they stand.
class SoundTrack {
public:
    explicit SoundTrack(std::span<const int16_t> samples) : mSamples(samples) {}

    void Add(AVFormatContext& container) {
        if (mSamples.empty()) return;
        mStream = avformat_new_stream(&container, nullptr);
        AVCodecParameters& format = *mStream->codecpar;
        format.codec_type = AVMEDIA_TYPE_AUDIO;
        format.codec_id = AV_CODEC_ID_PCM_S16LE;
        format.sample_rate = kSoundFrequency;
        av_channel_layout_default(&format.ch_layout, 2);
        format.bits_per_coded_sample = 16;
        format.block_align = 4;
        format.bit_rate = int64_t{kSoundFrequency} * 32;
        mStream->time_base = {1, kSoundFrequency};
    }

    /// The samples up to the pair `end`, from where the last call stopped.
    void WriteUntil(AVFormatContext& container, AVPacket& packet, size_t end) {
        end = std::min(mSamples.size(), end * 2);
        if (!mStream || end <= mWritten) return;
        av_new_packet(&packet, static_cast<int>((end - mWritten) * sizeof(int16_t)));
        std::memcpy(packet.data, mSamples.data() + mWritten, packet.size);
        packet.pts = packet.dts = static_cast<int64_t>(mWritten / 2);
        packet.duration = static_cast<int64_t>((end - mWritten) / 2);
        packet.stream_index = mStream->index;
        av_interleaved_write_frame(&container, &packet);
        mWritten = end;
    }

private:
    std::span<const int16_t> mSamples;
    AVStream* mStream = nullptr;
    size_t mWritten = 0;
};

}  // namespace

void TestVideo::WriteVideo(const std::filesystem::path& path, std::span<const int16_t> sound) {
    AVFormatContext* container = nullptr;
    ASSERT_GE(avformat_alloc_output_context2(&container, nullptr, "avi", path.c_str()), 0);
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
    SoundTrack track(sound);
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
        av_frame_make_writable(frame);
        for (int row = 0; row < kSide; ++row) std::memset(frame->data[0] + row * frame->linesize[0], shade.y, kSide);
        for (int row = 0; row < kSide / 2; ++row) {
            std::memset(frame->data[1] + row * frame->linesize[1], shade.u, kSide / 2);
            std::memset(frame->data[2] + row * frame->linesize[2], shade.v, kSide / 2);
        }
        frame->pts = index;
        avcodec_send_frame(encoder, frame);
        drain();
        track.WriteUntil(*container, *packet, static_cast<size_t>(index + 1) * kSoundFrequency / kFramesPerSecond);
    }
    avcodec_send_frame(encoder, nullptr);
    drain();
    track.WriteUntil(*container, *packet, sound.size());
    av_write_trailer(container);
    avio_closep(&container->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    avformat_free_context(container);
}
