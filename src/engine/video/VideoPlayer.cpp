#include "engine/video/VideoPlayer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cmath>

#include "base/Files.h"
#include "base/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Workers.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace {

// Some other formats name further files or addresses to open.
constexpr const char* kAllowedFormats = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,avi,mpeg,mpegts,mjpeg";
constexpr const char* kAllowedProtocols = "file";
constexpr double kDefaultFrameSeconds = 1.0 / 30;
/// How far the sound may run from the pictures, as after a long frame, before it is put back in step.
constexpr float kMostSoundDrift = 0.1f;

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
    explicit Decoder(const std::string& path) {
        av_log_set_level(AV_LOG_QUIET);
        AVFormatContext* container = avformat_alloc_context();
        container->format_whitelist = av_strdup(kAllowedFormats);
        container->protocol_whitelist = av_strdup(kAllowedProtocols);
        Checked(avformat_open_input(&container, path.c_str(), nullptr, nullptr));
        mContainer.reset(container);
        Checked(avformat_find_stream_info(container, nullptr));
        const AVCodec* codec = nullptr;
        mStream = Checked(av_find_best_stream(container, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0));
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
        while (av_read_frame(mContainer.get(), packet.get()) >= 0) {
            const bool isOurs = packet->stream_index == mStream;
            // A damaged packet costs only its own pictures.
            if (isOurs) avcodec_send_packet(mCodec.get(), packet.get());
            av_packet_unref(packet.get());
            if (isOurs) return true;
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

    Owned<AVFormatContext, avformat_close_input> mContainer;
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

/// A sound track between its worker and its clip.
struct VideoPlayer::SoundDecode {
    AudioSamples sound;
    /// Why the file gave no sound; empty when it did.
    std::string error;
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
    DecodeSound();
}

void VideoPlayer::DecodeSound() {
    const auto decode = std::make_shared<SoundDecode>();
    mSoundDecode = decode;
    Workers::Run(
        [decode, path = url] {
            try {
                decode->sound = AudioClip::DecodeSamples(Files::ReadText(path), kAllowedFormats);
            } catch (const std::exception& error) {
                decode->error = error.what();
            }
        },
        [self = WeakRef<VideoPlayer>(this), decode] {
            const Ref<VideoPlayer> player = self.Lock();
            // A stop, or a playback started since, has no use for it.
            if (!player || player->mSoundDecode != decode) return;
            player->mSoundDecode = nullptr;
            if (decode->error.empty()) return void(player->mSoundTrack = AudioClip::Make(std::move(decode->sound)));
            Log::Info("The video {0} plays without sound: {1}", player->url, decode->error);
        });
}

void VideoPlayer::Stop() {
    mDecoder.reset();
    mEndPending = false;
    mSoundTrack = nullptr;
    mSoundDecode = nullptr;
    if (mSound) mSound->Stop();
}

void VideoPlayer::Finish(std::string_view problem) {
    if (!problem.empty()) Log::Error("The video {0} cannot be played: {1}", url, problem);
    Stop();
    mEndPending = true;
}

void VideoPlayer::FollowSound() {
    if (!mSoundTrack || !mStarted) return;
    if (!mSound) {
        mSound = Owner()->AddComponent<AudioSource>();
        mSound->playOnActivate = false;
    }
    mSound->output = audioOutput;
    if (mSound->clip != mSoundTrack) {
        mSound->clip = mSoundTrack;
        mSound->Play();
    }
    // A track shorter than the pictures has ended, and stays so.
    if (mSound->IsPlaying() && std::abs(mSound->Position() - static_cast<float>(mTime)) > kMostSoundDrift)
        mSound->SetPosition(static_cast<float>(mTime));
}

void VideoPlayer::OnFrame() {
    if (std::exchange(mEndPending, false)) return endReached(this);
    if (!mDecoder || mSoundDecode) return;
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
