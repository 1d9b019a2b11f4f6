/*
 * Turns a sound track into 16-bit samples in three stages: a container gives packets, the codec
 * makes frames of them, and the converter brings the frames to the output format. The container
 * reads from memory or from a `MediaFile`, and after construction both take the same path.
 * `DecodeNext` drives it from the far end, asking the codec for a frame and sending it packets
 * only when it has none. At the end of the track the codec is drained first and the converter
 * after it.
 */
#include "engine/audio/SoundDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include <algorithm>

#include "base/Errors.h"
#include "engine/audio/MediaFile.h"

namespace {

constexpr int kReadSize = 16 << 10;

// FFmpeg's free functions take the address of the handle so that they can null it; the deleter
// passes the address of its own copy.
template <class T, auto Free>
using Owned = std::unique_ptr<T, decltype([](T* handle) { Free(&handle); })>;

void FreeInput(AVIOContext** input) {
    av_freep(&(*input)->buffer);
    avio_context_free(input);
}

// Passes a good result through, since some calls return a value in it, such as the index of the
// stream found.
int Checked(int result) {
    if (result >= 0) return result;
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(result, text, sizeof text);
    throw FormatError(std::string("cannot decode the sound: ") + text);
}

/// Bytes in memory, read as a file would be.
class MemoryInput {
public:
    MemoryInput(std::string_view bytes, const char* formats) : mBytes(bytes) {
        // Once, since workers decode too.
        static const bool isQuiet = (av_log_set_level(AV_LOG_QUIET), true);
        (void)isQuiet;
        auto* buffer = static_cast<uint8_t*>(av_malloc(kReadSize));
        mInput.reset(avio_alloc_context(buffer, kReadSize, 0, this, Read, nullptr, Seek));
        AVFormatContext* container = avformat_alloc_context();
        container->pb = mInput.get();
        container->format_whitelist = av_strdup(formats);
        Checked(avformat_open_input(&container, nullptr, nullptr, nullptr));
        // Owned only from here on: a failed open has already freed the container, and an owner
        // would free it again.
        mContainer.reset(container);
        Checked(avformat_find_stream_info(container, nullptr));
    }

    AVFormatContext* Container() const { return mContainer.get(); }

private:
    static int Read(void* self, uint8_t* buffer, int size) {
        MemoryInput& input = *static_cast<MemoryInput*>(self);
        // `copy` throws when the position lies beyond the bytes. `Seek` never lets it get there,
        // and at the very end it copies nothing, which is reported as the end of the file.
        const size_t count = input.mBytes.copy(reinterpret_cast<char*>(buffer), size, input.mPosition);
        input.mPosition += count;
        return count > 0 ? static_cast<int>(count) : AVERROR_EOF;
    }

    static int64_t Seek(void* self, int64_t position, int whence) {
        MemoryInput& input = *static_cast<MemoryInput*>(self);
        const int64_t size = std::ssize(input.mBytes);
        if (whence == AVSEEK_SIZE) return size;
        if (whence != SEEK_SET || position < 0 || position > size) return AVERROR(EINVAL);
        input.mPosition = position;
        return position;
    }

    std::string_view mBytes;
    size_t mPosition = 0;
    Owned<AVIOContext, FreeInput> mInput;
    // Declared after the input so that it is destroyed first, as the container still points to the
    // input while it closes.
    Owned<AVFormatContext, avformat_close_input> mContainer;
};

}  // namespace

// One of `memory` and `file` is set and owns the container that `container` borrows. Both are
// declared before the codec, so they outlive it on destruction.
struct SoundDecoder::Codec {
    std::unique_ptr<MemoryInput> memory;
    std::unique_ptr<MediaFile> file;
    AVFormatContext* container = nullptr;
    Owned<AVCodecContext, avcodec_free_context> codec;
    Owned<SwrContext, swr_free> converter{swr_alloc()};
    Owned<AVPacket, av_packet_free> packet{av_packet_alloc()};
    Owned<AVFrame, av_frame_free> frame{av_frame_alloc()};
    int stream = 0;
    bool isDrained = false;

    void Open() {
        const AVCodec* found = nullptr;
        stream = Checked(av_find_best_stream(container, AVMEDIA_TYPE_AUDIO, -1, -1, &found, 0));
        // The other streams' packets are stepped over unread.
        for (unsigned index = 0; index < container->nb_streams; ++index)
            if (static_cast<int>(index) != stream) container->streams[index]->discard = AVDISCARD_ALL;
        codec.reset(avcodec_alloc_context3(found));
        Checked(avcodec_parameters_to_context(codec.get(), container->streams[stream]->codecpar));
        Checked(avcodec_open2(codec.get(), found, nullptr));
    }

    /// Sends the next packet of the track to the codec; at the end of the file, tells it that no more come.
    /// False when there was nothing more to send.
    bool SendNext() {
        if (isDrained) return false;
        while (av_read_frame(container, packet.get()) >= 0) {
            const bool isOurs = packet->stream_index == stream;
            // A damaged packet costs only its own samples.
            if (isOurs) avcodec_send_packet(codec.get(), packet.get());
            av_packet_unref(packet.get());
            if (!isOurs) continue;
            if (file) file->Took();
            return true;
        }
        // A null packet puts the codec into draining, where it hands out the frames it still
        // holds. `isDrained` keeps this to one time, and the next call returns false.
        avcodec_send_packet(codec.get(), nullptr);
        isDrained = true;
        return true;
    }
};

SoundDecoder::SoundDecoder(std::string_view bytes, const char* formats, int32_t channels, int32_t frequency)
    : mCodec(std::make_unique<Codec>()), mWantedChannels(channels), mWantedFrequency(frequency) {
    mCodec->memory = std::make_unique<MemoryInput>(bytes, formats);
    mCodec->container = mCodec->memory->Container();
    mCodec->Open();
}

SoundDecoder::SoundDecoder(const std::string& path, const char* formats, int64_t mostGap)
    : mCodec(std::make_unique<Codec>()) {
    mCodec->file = std::make_unique<MediaFile>(path, formats, mostGap);
    mCodec->container = mCodec->file->Container();
    mCodec->Open();
}

SoundDecoder::~SoundDecoder() = default;

// One packet can give several frames or none, so the codec is asked before it is fed. Each further
// pass uses up a packet or the single drain, so the loop comes to an end.
bool SoundDecoder::DecodeNext(std::vector<int16_t>& samples) {
    if (mHasEnded) return false;
    Codec& codec = *mCodec;
    while (true) {
        const int received = avcodec_receive_frame(codec.codec.get(), codec.frame.get());
        if (received >= 0) break;
        // Another error leaves the codec as it was: the next packet may decode.
        if (received != AVERROR_EOF && codec.SendNext()) continue;
        mHasEnded = true;
        break;
    }
    AVFrame* frame = mHasEnded ? nullptr : codec.frame.get();
    if (frame && mChannels == 0) {
        // The first frame settles the output format for the whole track. With no wanted count, a
        // track of six channels is mixed down to 2, and a mono one stays at 1.
        mChannels = mWantedChannels > 0 ? mWantedChannels : std::clamp(frame->ch_layout.nb_channels, 1, 2);
        mFrequency = mWantedFrequency > 0 ? mWantedFrequency : frame->sample_rate;
    }
    // Some tracks tell only how many channels they have; the converter needs to know which they
    // are, so the usual layout for that count is assumed.
    if (frame && frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&frame->ch_layout, frame->ch_layout.nb_channels);
    // A converter that changes the frequency holds back the last few samples until it is told that no more come.
    if (!frame && (mChannels == 0 || !swr_is_initialized(codec.converter.get()))) return false;
    const Owned<AVFrame, av_frame_free> converted(av_frame_alloc());
    av_channel_layout_default(&converted->ch_layout, mChannels);
    converted->format = AV_SAMPLE_FMT_S16;
    converted->sample_rate = mFrequency;
    // The first frame sets the converter up from the formats of both frames. A null frame flushes
    // the samples it held back.
    const int result = swr_convert_frame(codec.converter.get(), converted.get(), frame);
    if (frame) {
        // Released before the check, which may throw. An error while flushing is not thrown; it
        // only adds no samples.
        av_frame_unref(frame);
        Checked(result);
    }
    const auto* first = reinterpret_cast<const int16_t*>(converted->data[0]);
    // `nb_samples` counts for each channel, so 1024 in stereo are 2048 values.
    if (result >= 0 && first) samples.insert(samples.end(), first, first + converted->nb_samples * mChannels);
    // The call that returns false may have appended the flushed samples, so the caller must use
    // them before it stops.
    return !mHasEnded;
}
