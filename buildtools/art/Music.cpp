/*
 * Encodes five sample songs as MP3 and writes each to the art folder under its id. Each song gets
 * an encoder of its own, because one that has been flushed accepts no more frames. The samples go
 * in frame by frame, and the packets that come out are joined into one string with no container
 * around them.
 */
#include "art/Music.h"

#include "art/ArtFolder.h"
#include "art/Sounds.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// In bits per second: 12 seconds come to about 96000 bytes a song.
constexpr int64_t kBitRate = 64000;
constexpr double kSongSeconds = 12;
/// The ids that the sandbox's catalogue gives its songs.
constexpr int kSongIds[] = {1001, 1002, 1003, 1004, 1005};

void Check(int result, const char* what) {
    if (result < 0) throw std::runtime_error(std::string("MP3 encoding failed: ") + what);
}

// Adapts FFmpeg's free functions, which take the address of a pointer, to the deleter that
// unique_ptr expects.
template <class T, void (*Free)(T**)>
struct Freed {
    void operator()(T* pointer) const { Free(&pointer); }
};

using CodecContext = std::unique_ptr<AVCodecContext, Freed<AVCodecContext, avcodec_free_context>>;
using Frame = std::unique_ptr<AVFrame, Freed<AVFrame, av_frame_free>>;
using Packet = std::unique_ptr<AVPacket, Freed<AVPacket, av_packet_free>>;

/// Sends one frame, or the end when there is none, and takes what the encoder has ready.
void Encode(AVCodecContext& codec, const AVFrame* frame, AVPacket& packet, std::string& mp3) {
    Check(avcodec_send_frame(&codec, frame), "send");
    // One frame may yield no packet, since the encoder can hold samples back, so running out here
    // is normal.
    while (avcodec_receive_packet(&codec, &packet) >= 0) {
        // The bytes are copied, so the packet's buffer can be released right after.
        mp3.append(reinterpret_cast<const char*>(packet.data), static_cast<size_t>(packet.size));
        av_packet_unref(&packet);
    }
}

/// Mono MP3 frames with no tags, which any MP3 decoder reads.
std::string ToMp3(const std::vector<int16_t>& samples) {
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MP3);
    // FFmpeg encodes MP3 only through an external library, so a build may lack it.
    if (!encoder) throw std::runtime_error("This FFmpeg has no MP3 encoder");
    const CodecContext codec(avcodec_alloc_context3(encoder));
    codec->bit_rate = kBitRate;
    codec->sample_rate = kSongSampleRate;
    codec->sample_fmt = AV_SAMPLE_FMT_S16P;
    av_channel_layout_default(&codec->ch_layout, 1);
    Check(avcodec_open2(codec.get(), encoder, nullptr), "open");

    const Frame frame(av_frame_alloc());
    frame->format = codec->sample_fmt;
    // Set by the opening of the encoder, so the frame cannot be laid out earlier.
    frame->nb_samples = codec->frame_size;
    Check(av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout), "layout");
    Check(av_frame_get_buffer(frame.get(), 0), "buffer");
    const Packet packet(av_packet_alloc());

    std::string mp3;
    for (size_t start = 0; start < samples.size(); start += static_cast<size_t>(frame->nb_samples)) {
        // The encoder may still refer to the previous frame's buffer, which must not be
        // overwritten.
        Check(av_frame_make_writable(frame.get()), "writable");
        auto* out = reinterpret_cast<int16_t*>(frame->data[0]);
        for (int i = 0; i < frame->nb_samples; ++i) {
            const size_t index = start + static_cast<size_t>(i);
            // Silence fills the last frame, so a song may end slightly later than its samples do.
            out[i] = index < samples.size() ? samples[index] : 0;
        }
        frame->pts = static_cast<int64_t>(start);
        Encode(*codec, frame.get(), *packet, mp3);
    }
    // Draws out the samples that the encoder still holds; without it the end of the song would be
    // lost.
    Encode(*codec, nullptr, *packet, mp3);
    return mp3;
}

}  // namespace

void WriteMusic(const ArtFolder& folder) {
    for (const int id : kSongIds) {
        folder.Write("sandbox/music/" + std::to_string(id) + ".mp3", ToMp3(SampleSong(id, kSongSeconds)));
    }
}
