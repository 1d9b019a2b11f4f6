/*
 * Paints 60 pictures of a sunrise, encodes them and a song through FFmpeg into an MP4, and hands
 * its bytes to the art folder. Both tracks must join the container before its header is written;
 * then come all the pictures, all the sound and the trailer. The muxer sorts the packets of the
 * two tracks by time, so the pictures need not alternate with the sound. A failed Check throws,
 * and the owning pointers release what was made up to then.
 */
#include "art/Movie.h"

#include "art/ArtFolder.h"
#include "art/Palette.h"
#include "art/Sounds.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <unistd.h>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Width and height must stay even, since the colour planes hold one sample for each two by two
// pixels.
constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr int kFramesPerSecond = 15;
// Sets the length of the pictures and of the song and the pace of the sun, so the three stay in
// step.
constexpr double kSeconds = 4;
constexpr int kSongNumber = 1006;
constexpr int64_t kVideoBitRate = 400000;
constexpr int64_t kSoundBitRate = 128000;
/// As a sound device plays, so that the track is heard as it is decoded.
constexpr int kSoundRate = 2 * kSongSampleRate;
// Brings 16-bit samples into the range from -1 to 1 of the encoder's float format: 16384 becomes
// 0.5.
constexpr float kLoudness = 1.0f / 32768;

void Check(int result, const char* what) {
    if (result < 0) throw std::runtime_error(std::string("The movie cannot be written: ") + what);
}

// FFmpeg's free functions take the address of a pointer and null it; here that is the deleter's
// own copy.
template <class T, void (*Free)(T**)>
struct Freed {
    void operator()(T* pointer) const { Free(&pointer); }
};

using CodecContext = std::unique_ptr<AVCodecContext, Freed<AVCodecContext, avcodec_free_context>>;
using Frame = std::unique_ptr<AVFrame, Freed<AVFrame, av_frame_free>>;
using Packet = std::unique_ptr<AVPacket, Freed<AVPacket, av_packet_free>>;

struct ContainerFree {
    void operator()(AVFormatContext* container) const {
        // Null once EncodeMovie has closed the file itself. When an exception unwinds it may still
        // be open, and is closed here before WriteMovie removes the file.
        if (container->pb) avio_closep(&container->pb);
        avformat_free_context(container);
    }
};
using Container = std::unique_ptr<AVFormatContext, ContainerFree>;

/// An encoder and the stream that it writes to.
struct Track {
    CodecContext codec;
    AVStream* stream = nullptr;

    Track(AVFormatContext& container, AVCodecID id, const std::function<void(AVCodecContext&)>& setUp) {
        const AVCodec* encoder = avcodec_find_encoder(id);
        if (!encoder) throw std::runtime_error(std::string("This FFmpeg has no encoder for ") + avcodec_get_name(id));
        codec.reset(avcodec_alloc_context3(encoder));
        codec->flags |= AV_CODEC_FLAG_BITEXACT;
        // Must be set before the encoder opens: MP4 keeps the codec's setup data in its own
        // header, not in the packets.
        if (container.oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        setUp(*codec);
        Check(avcodec_open2(codec.get(), encoder, nullptr), "open");
        stream = avformat_new_stream(&container, nullptr);
        // Has to follow the opening, which is when the encoder fills in its setup data.
        Check(avcodec_parameters_from_context(stream->codecpar, codec.get()), "parameters");
        stream->time_base = codec->time_base;
    }

    /// Sends one frame, or the end when there is none, and writes what the encoder has ready.
    void Encode(AVFormatContext& container, const AVFrame* frame, AVPacket& packet) {
        Check(avcodec_send_frame(codec.get(), frame), "send");
        // The loop ends when the encoder wants another frame or, after the null frame, when it is
        // empty. An emptied encoder takes no more frames, so the null frame comes last.
        while (avcodec_receive_packet(codec.get(), &packet) >= 0) {
            // Writing the header may change the stream's time base, so it is read here each time.
            // If it became 1/15360, picture 1 at 1/15 of a second would get the timestamp 1024.
            av_packet_rescale_ts(&packet, codec->time_base, stream->time_base);
            packet.stream_index = stream->index;
            // This takes over the packet's data and leaves the packet blank for the next round, so
            // no unref is needed.
            Check(av_interleaved_write_frame(&container, &packet), "write");
        }
    }
};

/// The sky from night to gold as the sun climbs over the hills.
Palette::Colour Dawn(float x, float y, float time) {
    using namespace Palette;
    const float rise = time / static_cast<float>(kSeconds);
    // The height of the ridge, with y growing downward: the two waves keep it between 0.63 and
    // 0.81.
    const float hill = 0.72f + 0.06f * std::sin(x * 7.0f + 1.3f) + 0.03f * std::sin(x * 17.0f);
    // The ground is settled before the sun, so the hills hide it. At time 0 the sun's top is at
    // 0.67 and the ridge there at about 0.66, so none of it shows.
    if (y > hill) return glm::mix(kBark, kMoss, rise);
    const glm::vec2 sun(0.62f, 0.78f - 0.5f * rise);
    // Scaling x by the aspect ratio measures in picture heights and keeps the sun round, with a
    // radius of about 20 pixels.
    if (glm::distance(glm::vec2(x * kWidth / kHeight, y), glm::vec2(sun.x * kWidth / kHeight, sun.y)) < 0.11f)
        return kCream;
    const Palette::Colour high = glm::mix(kInk, kBlue, rise);
    const Palette::Colour low = glm::mix(kPlum, kGold, rise);
    return glm::mix(high, low, std::clamp(y / hill, 0.0f, 1.0f));
}

/// One picture in the encoder's YUV planes, by the usual studio-range weights.
void Paint(AVFrame& frame, float time) {
    for (int row = 0; row < kHeight; ++row) {
        for (int column = 0; column < kWidth; ++column) {
            const Palette::Colour rgb = Dawn((column + 0.5f) / kWidth, (row + 0.5f) / kHeight, time) * 255.0f;
            // White gives 235 and black 16, so the cast to a byte cannot overflow.
            const float luma = 16 + 0.257f * rgb.r + 0.504f * rgb.g + 0.098f * rgb.b;
            frame.data[0][row * frame.linesize[0] + column] = static_cast<uint8_t>(luma);
            // The colour planes have half the width and height, so the top left pixel of each two
            // by two block speaks for all four.
            if (row % 2 != 0 || column % 2 != 0) continue;
            const float blue = 128 - 0.148f * rgb.r - 0.291f * rgb.g + 0.439f * rgb.b;
            const float red = 128 + 0.439f * rgb.r - 0.368f * rgb.g - 0.071f * rgb.b;
            frame.data[1][row / 2 * frame.linesize[1] + column / 2] = static_cast<uint8_t>(blue);
            frame.data[2][row / 2 * frame.linesize[2] + column / 2] = static_cast<uint8_t>(red);
        }
    }
}

void WritePictures(AVFormatContext& container, Track& video, AVPacket& packet) {
    const Frame frame(av_frame_alloc());
    frame->format = video.codec->pix_fmt;
    frame->width = kWidth;
    frame->height = kHeight;
    Check(av_frame_get_buffer(frame.get(), 0), "picture");
    const int count = static_cast<int>(kSeconds * kFramesPerSecond);
    for (int index = 0; index < count; ++index) {
        // The encoder may still hold the last picture's buffer; this gives the frame a fresh one
        // in that case, so painting does not alter a picture in use.
        Check(av_frame_make_writable(frame.get()), "writable");
        Paint(*frame, static_cast<float>(index) / kFramesPerSecond);
        // Counts in the codec's time base of 1/15 second, so the index itself is the time.
        frame->pts = index;
        video.Encode(container, frame.get(), packet);
    }
    video.Encode(container, nullptr, packet);
}

/// The tune at twice its rate, by halfway samples.
std::vector<float> DoubledSong() {
    const std::vector<int16_t> song = SampleSong(kSongNumber, kSeconds);
    std::vector<float> doubled;
    for (size_t index = 0; index < song.size(); ++index) {
        // The last sample has no successor and goes halfway to silence. Samples 100 and 300 become
        // 100, 200, 300 and 150, before scaling.
        const float next = index + 1 < song.size() ? song[index + 1] : 0;
        doubled.push_back(static_cast<float>(song[index]) * kLoudness);
        doubled.push_back((static_cast<float>(song[index]) + next) / 2 * kLoudness);
    }
    return doubled;
}

/// The tune on both sides.
void WriteSound(AVFormatContext& container, Track& sound, AVPacket& packet) {
    const std::vector<float> song = DoubledSong();
    const Frame frame(av_frame_alloc());
    frame->format = sound.codec->sample_fmt;
    // Known only once the encoder is open. It fixes how many samples each frame carries.
    frame->nb_samples = sound.codec->frame_size;
    Check(av_channel_layout_copy(&frame->ch_layout, &sound.codec->ch_layout), "layout");
    Check(av_frame_get_buffer(frame.get(), 0), "samples");
    for (size_t start = 0; start < song.size(); start += static_cast<size_t>(frame->nb_samples)) {
        Check(av_frame_make_writable(frame.get()), "writable");
        for (int side = 0; side < frame->ch_layout.nb_channels; ++side) {
            auto* out = reinterpret_cast<float*>(frame->data[side]);
            for (int i = 0; i < frame->nb_samples; ++i) {
                const size_t index = start + static_cast<size_t>(i);
                // The last frame is filled up with silence: with 1024 to a frame, 2500 samples
                // make three frames, the third with 452 samples and 572 zeros.
                out[i] = index < song.size() ? song[index] : 0;
            }
        }
        frame->pts = static_cast<int64_t>(start);
        sound.Encode(container, frame.get(), packet);
    }
    sound.Encode(container, nullptr, packet);
}

/// The MP4 muxer goes back to the start of its file at the end, so it writes to a file of its own first.
std::string EncodeMovie(const std::filesystem::path& scratch) {
    AVFormatContext* opened = nullptr;
    Check(avformat_alloc_output_context2(&opened, nullptr, "mp4", scratch.c_str()), "container");
    const Container container(opened);
    container->flags |= AVFMT_FLAG_BITEXACT;
    Track video(*container, AV_CODEC_ID_MPEG4, [](AVCodecContext& codec) {
        codec.width = kWidth;
        codec.height = kHeight;
        codec.pix_fmt = AV_PIX_FMT_YUV420P;
        codec.time_base = {1, kFramesPerSecond};
        codec.framerate = {kFramesPerSecond, 1};
        codec.bit_rate = kVideoBitRate;
    });
    Track sound(*container, AV_CODEC_ID_AAC, [](AVCodecContext& codec) {
        codec.sample_fmt = AV_SAMPLE_FMT_FLTP;
        codec.sample_rate = kSoundRate;
        codec.time_base = {1, kSoundRate};
        codec.bit_rate = kSoundBitRate;
        av_channel_layout_default(&codec.ch_layout, 2);
    });
    Check(avio_open(&container->pb, scratch.c_str(), AVIO_FLAG_WRITE), "file");
    Check(avformat_write_header(container.get(), nullptr), "header");
    const Packet packet(av_packet_alloc());
    WritePictures(*container, video, *packet);
    WriteSound(*container, sound, *packet);
    Check(av_write_trailer(container.get()), "trailer");
    // Closing flushes the buffered bytes, so the file is complete before it is read back.
    avio_closep(&container->pb);
    std::ifstream in(scratch, std::ios::binary);
    return {std::istreambuf_iterator(in), {}};
}

}  // namespace

void WriteMovie(const ArtFolder& folder) {
    // The process id keeps runs at the same time from writing to one file.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("wayfarer-movie-" + std::to_string(getpid()) + ".mp4");
    std::string movie;
    try {
        movie = EncodeMovie(scratch);
    } catch (...) {
        // Removing a file that does not exist is no error, so this also serves a failure before
        // the file was opened.
        std::filesystem::remove(scratch);
        throw;
    }
    std::filesystem::remove(scratch);
    folder.Write("loose/Movie/" + std::string(kSampleMovie) + ".mp4", movie);
}
