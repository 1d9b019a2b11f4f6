#include "engine/video/VideoPlayer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cmath>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/MediaFile.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace {

// Some other formats name further files or addresses to open.
constexpr const char* kAllowedFormats = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,avi,mpeg,mpegts,mjpeg";
constexpr double kDefaultFrameSeconds = 1.0 / 30;
/// How far a stream's packets may lie apart in the file. Past the last packet, no more than this is read before the
/// stream counts as ended, so that a file far larger than its streams is read only as far as they go.
constexpr int64_t kMostGapBytes = 16 << 20;
/// How much sound is handed to the output ahead of the pictures' time, so that it never runs dry between two frames.
constexpr double kSoundLeadSeconds = 0.2;
/// How far the sound may fall behind the pictures, as after a long frame, before it is put back in step.
constexpr double kMostSoundDrift = 0.1;
/// The most decoded sound held back at once, when one packet brings more than the lead needs.
constexpr double kMostHeldSeconds = 2;
/// The highest frequency of a sound track in use. A header that tells more would make a moment of the track hold any
/// amount of it.
constexpr int32_t kMostSoundFrequency = 384000;

template <class T, auto Free>
using Owned = std::unique_ptr<T, decltype([](T* handle) { Free(&handle); })>;

int Checked(int result) {
    if (result >= 0) return result;
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(result, text, sizeof text);
    throw FormatError(text);
}

}  // namespace

/// Decodes one picture ahead of the one shown.
class VideoPlayer::Decoder {
public:
    explicit Decoder(const std::string& path) : mFile(path, kAllowedFormats, kMostGapBytes) {
        AVFormatContext* container = mFile.Container();
        const AVCodec* codec = nullptr;
        mStream = Checked(av_find_best_stream(container, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0));
        // The sound's packets are stepped over unread: it has a reader of its own.
        for (unsigned index = 0; index < container->nb_streams; ++index)
            if (static_cast<int>(index) != mStream) container->streams[index]->discard = AVDISCARD_ALL;
        const AVStream& stream = *container->streams[mStream];
        mCodec.reset(avcodec_alloc_context3(codec));
        Checked(avcodec_parameters_to_context(mCodec.get(), stream.codecpar));
        Checked(avcodec_open2(mCodec.get(), codec, nullptr));
        mTimeBase = av_q2d(stream.time_base);
        const double rate = av_q2d(stream.avg_frame_rate);
        mFrameSeconds = rate > 0 ? 1 / rate : kDefaultFrameSeconds;
        DecodeNext();
    }

    bool HasPending() const { return mHasPending; }
    double PendingTime() const { return mPendingTime; }
    /// When the picture shown last stops showing.
    double EndOfShown() const { return mEndOfShown; }

    /// Puts the pending picture into `texture` and decodes the next.
    void Show(Texture& texture) {
        const AVFrame& frame = *mPending;
        Checked(frame.width > 0 && frame.height > 0 && frame.width <= Texture::kLargestSide &&
                        frame.height <= Texture::kLargestSide
                    ? 0
                    : AVERROR_INVALIDDATA);
        mScaler =
            sws_getCachedContext(mScaler, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                 frame.width, frame.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        Checked(mScaler ? 0 : AVERROR(EINVAL));
        const size_t rowBytes = static_cast<size_t>(frame.width) * sizeof(Pixel);
        mPixels.resize(static_cast<size_t>(frame.width) * frame.height);
        // The texture's rows run upwards, the picture's downwards.
        uint8_t* lastRow = reinterpret_cast<uint8_t*>(mPixels.data()) + rowBytes * (frame.height - 1);
        uint8_t* planes[4] = {lastRow, nullptr, nullptr, nullptr};
        const int strides[4] = {-static_cast<int>(rowBytes), 0, 0, 0};
        sws_scale(mScaler, frame.data, frame.linesize, 0, frame.height, planes, strides);
        if (texture.Width() != frame.width || texture.Height() != frame.height)
            texture.Resize(frame.width, frame.height);
        texture.SetPixels({0, 0, frame.width, frame.height}, mPixels);
        mEndOfShown = mPendingTime + mFrameSeconds;
        DecodeNext();
    }

    ~Decoder() { sws_freeContext(mScaler); }

private:
    void DecodeNext() {
        mHasPending = false;
        while (true) {
            const int received = avcodec_receive_frame(mCodec.get(), mPending.get());
            if (received >= 0) return TakePending();
            if (received == AVERROR_EOF) return;
            if (received != AVERROR(EAGAIN)) Checked(received);
            if (!SendPacket()) avcodec_send_packet(mCodec.get(), nullptr);
        }
    }

    /// False at the end of the file.
    bool SendPacket() {
        if (mFlushed) return true;
        const Owned<AVPacket, av_packet_free> packet(av_packet_alloc());
        while (av_read_frame(mFile.Container(), packet.get()) >= 0) {
            const bool isOurs = packet->stream_index == mStream;
            // A damaged packet costs only its own pictures.
            if (isOurs) avcodec_send_packet(mCodec.get(), packet.get());
            av_packet_unref(packet.get());
            if (!isOurs) continue;
            mFile.Took();
            return true;
        }
        mFlushed = true;
        return false;
    }

    void TakePending() {
        const int64_t stamp = mPending->best_effort_timestamp;
        mPendingTime = stamp == AV_NOPTS_VALUE ? mEndOfShown : static_cast<double>(stamp) * mTimeBase;
        if (!mHasShownAny) mStartTime = mPendingTime;
        mPendingTime -= mStartTime;
        mHasShownAny = true;
        mHasPending = true;
    }

    MediaFile mFile;
    Owned<AVCodecContext, avcodec_free_context> mCodec;
    Owned<AVFrame, av_frame_free> mPending{av_frame_alloc()};
    SwsContext* mScaler = nullptr;
    std::vector<Pixel> mPixels;
    int mStream = 0;
    double mTimeBase = 0;
    double mFrameSeconds = kDefaultFrameSeconds;
    double mStartTime = 0;
    double mPendingTime = 0;
    double mEndOfShown = 0;
    bool mHasPending = false;
    bool mHasShownAny = false;
    bool mFlushed = false;
};

/// The sound track, decoded a little ahead of the pictures as they play, so that however long it is, no more than
/// a moment of it is held.
class VideoPlayer::Sound {
public:
    explicit Sound(const std::string& path) : mDecoder(path, kAllowedFormats, kMostGapBytes) {}

    /// Gives `stream` the track up to `seconds` and a little beyond, from where it left off.
    void PlayUntil(double seconds, AudioStream& stream) {
        if (mHasEnded && mHeld.empty()) return;
        if (Seconds(mGiven) - static_cast<double>(stream.QueuedSeconds()) < seconds - kMostSoundDrift) {
            // What the output still holds would come too late.
            stream.Clear();
            Give(seconds, nullptr);
        }
        Give(seconds + kSoundLeadSeconds, &stream);
    }

private:
    /// Hands `stream` the track up to `seconds`, or drops it up to there when there is none.
    void Give(double seconds, AudioStream* stream) {
        while (Decode() && mGiven < InstantsAt(seconds)) {
            const size_t count = std::min(mHeld.size(), (InstantsAt(seconds) - mGiven) * mDecoder.Channels());
            if (stream && (stream->Channels() != mDecoder.Channels() || stream->Frequency() != mDecoder.Frequency()))
                stream->SetFormat(mDecoder.Channels(), mDecoder.Frequency());
            if (stream) stream->Push(std::span(mHeld).first(count));
            mHeld.erase(mHeld.begin(), mHeld.begin() + static_cast<ptrdiff_t>(count));
            mGiven += (count + (mHeld.empty() ? std::exchange(mOverflow, 0) : 0)) / mDecoder.Channels();
        }
    }

    /// Until some sound is held; false at the end of the track.
    bool Decode() {
        while (mHeld.empty() && !mHasEnded) {
            mHasEnded = !mDecoder.DecodeNext(mHeld);
            if (mDecoder.Frequency() > kMostSoundFrequency)
                throw FormatError(Format("a frequency of {0} Hz is none that a sound track has", mDecoder.Frequency()));
            const size_t most = static_cast<size_t>(kMostHeldSeconds * mDecoder.Frequency()) * mDecoder.Channels();
            // The rest of a packet too long to hold is never heard; its time passes in silence.
            if (mHeld.size() > most) mOverflow += mHeld.size() - most, mHeld.resize(most);
        }
        return !mHeld.empty();
    }

    double Seconds(size_t instants) const {
        return mDecoder.Frequency() > 0 ? static_cast<double>(instants) / mDecoder.Frequency() : 0;
    }
    size_t InstantsAt(double seconds) const {
        return static_cast<size_t>(std::llround(seconds * mDecoder.Frequency()));
    }

    SoundDecoder mDecoder;
    /// Decoded and not given yet.
    std::vector<int16_t> mHeld;
    /// Samples of the packet held that were cut off.
    size_t mOverflow = 0;
    /// Instants of the track, a sample of each channel, given to the stream or dropped.
    size_t mGiven = 0;
    bool mHasEnded = false;
};

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Play() {
    Stop();
    mTime = 0;
    mStarted = false;
    try {
        mDecoder = std::make_unique<Decoder>(url);
    } catch (const std::exception& error) {
        return Finish(error.what());
    }
    try {
        mSoundTrack = std::make_unique<Sound>(url);
    } catch (const std::exception& error) {
        Log::Info("The video {0} plays without sound: {1}", url, error.what());
    }
}

void VideoPlayer::Stop() {
    mDecoder.reset();
    mEndPending = false;
    mSoundTrack.reset();
    if (mSound) mSound->Clear();
}

void VideoPlayer::Finish(std::string_view problem) {
    if (!problem.empty()) Log::Error("The video {0} cannot be played: {1}", url, problem);
    Stop();
    mEndPending = true;
}

void VideoPlayer::FollowSound() {
    if (!mSoundTrack || !mStarted) return;
    if (!mSound) mSound = Owner()->AddComponent<AudioStream>();
    mSound->output = audioOutput;
    try {
        mSoundTrack->PlayUntil(mTime, *mSound);
    } catch (const std::exception& error) {
        Log::Info("The video {0} plays on without sound: {1}", url, error.what());
        mSoundTrack.reset();
    }
}

void VideoPlayer::OnFrame() {
    if (std::exchange(mEndPending, false)) return endReached(this);
    if (!mDecoder) return;
    if (mStarted) mTime += static_cast<double>(Time::UnscaledDelta());
    try {
        while (true) {
            if (!mDecoder->HasPending()) {
                if (mTime >= mDecoder->EndOfShown()) return Finish({});
                break;
            }
            if (mStarted && mDecoder->PendingTime() > mTime) break;
            if (!mTexture) mTexture = New<Texture>(1, 1);
            mDecoder->Show(*mTexture);
            if (std::exchange(mStarted, true)) continue;
            started(this);
            // A listener may have stopped the player.
            if (!mDecoder) return;
        }
    } catch (const std::exception& error) {
        return Finish(error.what());
    }
    if (mDecoder) FollowSound();
}
