#include "engine/video/VideoPlayer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <deque>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/MediaFile.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/platform/Workers.h"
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
/// How much more is decoded ahead of that, so that what a worker decodes comes before it is needed, after a long frame
/// too.
constexpr double kSoundAheadSeconds = 1;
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

/// Decodes one picture ahead of the one shown. Opening it and decoding are a worker's, since a file's streams may lie
/// far apart in it; showing is the main thread's.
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
        DecodeNext(0);
    }

    bool HasPending() const { return mHasPending; }
    double PendingTime() const { return mPendingTime; }
    /// When the picture shown last stops showing.
    double EndOfShown() const { return mEndOfShown; }

    /// Puts the pending picture into `texture`; the next is to be decoded then.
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
    }

    /// Decodes the picture after the one shown, or, when the playback has fallen behind, the one whose time is not
    /// over by `until` seconds, since those before it would be replaced at once. The last is never stepped over.
    void DecodeNext(double until) {
        mHasPending = false;
        const std::optional<double> time = Receive(*mPending, mEndOfShown);
        if (!time) return;
        mPendingTime = *time;
        mHasPending = true;
        while (mPendingTime + mFrameSeconds <= until) {
            const std::optional<double> later = Receive(*mLater, mPendingTime + mFrameSeconds);
            if (!later) return;
            av_frame_unref(mPending.get());
            av_frame_move_ref(mPending.get(), mLater.get());
            mPendingTime = *later;
        }
    }

    ~Decoder() { sws_freeContext(mScaler); }

private:
    /// The next picture's time, with `unstamped` for one that tells none; nothing at the end.
    std::optional<double> Receive(AVFrame& frame, double unstamped) {
        while (true) {
            const int received = avcodec_receive_frame(mCodec.get(), &frame);
            if (received >= 0) return TimeOf(frame, unstamped);
            if (received == AVERROR_EOF) return std::nullopt;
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

    double TimeOf(const AVFrame& frame, double unstamped) {
        const int64_t stamp = frame.best_effort_timestamp;
        const double time = stamp == AV_NOPTS_VALUE ? unstamped : static_cast<double>(stamp) * mTimeBase;
        if (!std::exchange(mHasDecodedAny, true)) mStartTime = time;
        return time - mStartTime;
    }

    MediaFile mFile;
    Owned<AVCodecContext, avcodec_free_context> mCodec;
    Owned<AVFrame, av_frame_free> mPending{av_frame_alloc()};
    /// A picture decoded after the pending one while the playback catches up.
    Owned<AVFrame, av_frame_free> mLater{av_frame_alloc()};
    SwsContext* mScaler = nullptr;
    std::vector<Pixel> mPixels;
    int mStream = 0;
    double mTimeBase = 0;
    double mFrameSeconds = kDefaultFrameSeconds;
    double mStartTime = 0;
    double mPendingTime = 0;
    double mEndOfShown = 0;
    bool mHasPending = false;
    bool mHasDecodedAny = false;
    bool mFlushed = false;
};

/// The sound track as a worker decodes it, a little ahead of what is played. While a worker decodes, nothing else
/// touches it.
struct VideoPlayer::Track {
    /// What one packet brought.
    struct Piece {
        std::vector<int16_t> samples;
        /// Samples of the packet that were cut off.
        size_t overflow = 0;
        int32_t channels = 0;
        int32_t frequency = 0;
    };

    std::string path;
    std::unique_ptr<SoundDecoder> decoder;
    std::deque<Piece> decoded;
    bool hasEnded = false;
    std::string problem;

    /// Opens the track, when it is not open, and decodes at least `seconds` of it, or up to its end.
    void DecodeAhead(double seconds) {
        try {
            if (!decoder) decoder = std::make_unique<SoundDecoder>(path, kAllowedFormats, kMostGapBytes);
            for (double ahead = 0; !hasEnded && ahead < seconds;) {
                Piece piece;
                hasEnded = !decoder->DecodeNext(piece.samples);
                piece.channels = decoder->Channels();
                piece.frequency = decoder->Frequency();
                if (piece.frequency > kMostSoundFrequency)
                    throw FormatError(Format("a frequency of {0} Hz is none that a sound track has", piece.frequency));
                const size_t most = static_cast<size_t>(kMostHeldSeconds * piece.frequency) * piece.channels;
                // The rest of a packet too long to hold is never heard; its time passes in silence.
                if (piece.samples.size() > most)
                    piece.overflow = piece.samples.size() - most, piece.samples.resize(most);
                if (piece.samples.empty()) continue;
                if (piece.frequency > 0 && piece.channels > 0)
                    ahead += static_cast<double>(piece.samples.size() / piece.channels) / piece.frequency;
                decoded.push_back(std::move(piece));
            }
        } catch (const std::exception& error) {
            problem = error.what();
        }
    }
};

/// The sound track, decoded a little ahead of the pictures as they play, so that however long it is, no more than
/// a moment of it is held.
class VideoPlayer::Sound {
public:
    Sound(std::string path, WeakRef<VideoPlayer> player)
        : mTrack(std::make_shared<Track>(Track{.path = std::move(path)})), mPlayer(std::move(player)) {
        DecodeAhead();
    }

    /// Whether the track could not be opened: there is none.
    bool IsMissing() const { return !mIsDecoding && !mTrack->decoder; }
    const std::string& Problem() const { return mTrack->problem; }
    /// Takes in what the worker decoded.
    void TakeDecoded() {
        mIsDecoding = false;
        for (Track::Piece& piece : mTrack->decoded) mPieces.push_back(std::move(piece));
        mTrack->decoded.clear();
        mHasEnded = mTrack->hasEnded;
    }

    /// Gives `stream` the track up to `seconds` and a little beyond, from where it left off. Throws what the worker
    /// met, once what it decoded before is given.
    void PlayUntil(double seconds, AudioStream& stream) {
        // What came before a problem is heard first.
        if (!mIsDecoding && !mTrack->problem.empty() && mPieces.empty() && mHeld.empty())
            throw FormatError(mTrack->problem);
        if (!(mHasEnded && mPieces.empty() && mHeld.empty())) {
            if (Seconds(mGiven) - static_cast<double>(stream.QueuedSeconds()) < seconds - kMostSoundDrift) {
                // What the output still holds would come too late.
                stream.Clear();
                Give(seconds, nullptr);
            }
            Give(seconds + kSoundLeadSeconds, &stream);
        }
        if (Seconds(mGiven) + HeldSeconds() < seconds + kSoundLeadSeconds + kSoundAheadSeconds) DecodeAhead();
    }

private:
    /// Has a worker decode more of the track, unless one does or it has ended.
    void DecodeAhead() {
        if (mIsDecoding || mHasEnded || !mTrack->problem.empty()) return;
        mIsDecoding = true;
        Workers::Run([track = mTrack] { track->DecodeAhead(kSoundAheadSeconds); },
                     [player = mPlayer, track = mTrack] {
                         if (player && player->mSoundTrack && player->mSoundTrack->mTrack == track) player->TakeSound();
                     });
    }

private:
    /// Hands `stream` the track up to `seconds`, or drops it up to there when there is none.
    void Give(double seconds, AudioStream* stream) {
        while (Hold() && mGiven < InstantsAt(seconds)) {
            const size_t count = std::min(mHeld.size(), (InstantsAt(seconds) - mGiven) * mChannels);
            if (stream && (stream->Channels() != mChannels || stream->Frequency() != mFrequency))
                stream->SetFormat(mChannels, mFrequency);
            if (stream) stream->Push(std::span(mHeld).first(count));
            mHeld.erase(mHeld.begin(), mHeld.begin() + static_cast<ptrdiff_t>(count));
            mGiven += (count + (mHeld.empty() ? std::exchange(mOverflow, 0) : 0)) / mChannels;
        }
    }

    /// Until some sound is held; false when none has been decoded.
    bool Hold() {
        while (mHeld.empty() && !mPieces.empty()) {
            Track::Piece& piece = mPieces.front();
            mHeld = std::move(piece.samples);
            mOverflow += piece.overflow;
            mChannels = piece.channels;
            mFrequency = piece.frequency;
            mPieces.pop_front();
        }
        return !mHeld.empty();
    }

    double HeldSeconds() const {
        size_t samples = mHeld.size();
        for (const Track::Piece& piece : mPieces) samples += piece.samples.size();
        return mChannels > 0 ? Seconds(samples / mChannels) : 0;
    }
    double Seconds(size_t instants) const { return mFrequency > 0 ? static_cast<double>(instants) / mFrequency : 0; }
    size_t InstantsAt(double seconds) const { return static_cast<size_t>(std::llround(seconds * mFrequency)); }

    std::shared_ptr<Track> mTrack;
    WeakRef<VideoPlayer> mPlayer;
    bool mIsDecoding = false;
    /// Decoded by the worker and not held yet.
    std::deque<Track::Piece> mPieces;
    /// Decoded and not given yet.
    std::vector<int16_t> mHeld;
    /// Samples of the packet held that were cut off.
    size_t mOverflow = 0;
    int32_t mChannels = 0;
    int32_t mFrequency = 0;
    /// Instants of the track, a sample of each channel, given to the stream or dropped.
    size_t mGiven = 0;
    bool mHasEnded = false;
};

/// The decoder and what a worker brings of it. While a worker reads, nothing else touches it.
struct VideoPlayer::Aside {
    std::string path;
    std::unique_ptr<Decoder> decoder;
    std::string problem;

    /// Opens the file, or decodes the picture that is to show at `until` seconds.
    void Read(double until) {
        try {
            if (!decoder)
                decoder = std::make_unique<Decoder>(path);
            else
                decoder->DecodeNext(until);
        } catch (const std::exception& error) {
            problem = error.what();
        }
    }
};

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Play() {
    Stop();
    mTime = 0;
    mStarted = false;
    mAside = std::make_shared<Aside>(Aside{.path = url});
    ReadAside();
    mSoundTrack = std::make_unique<Sound>(url, this);
}

void VideoPlayer::TakeSound() {
    mSoundTrack->TakeDecoded();
    if (!mSoundTrack->IsMissing()) return;
    Log::Info("The video {0} plays without sound: {1}", url, mSoundTrack->Problem());
    mSoundTrack.reset();
}

void VideoPlayer::ReadAside() {
    mIsReading = true;
    // What the worker decodes is shown at the next frame at the soonest, so it is the picture of that frame's time,
    // should the frames come more slowly than the pictures.
    const double nextFrame = mTime + static_cast<double>(Time::UnscaledDelta());
    Workers::Run([aside = mAside, nextFrame] { aside->Read(nextFrame); },
                 [self = WeakRef(this), aside = mAside] {
                     if (self && self->mAside == aside) self->TakeRead();
                 });
}

void VideoPlayer::TakeRead() {
    mIsReading = false;
    if (const std::string problem = mAside->problem; !problem.empty()) Finish(problem);
}

void VideoPlayer::Stop() {
    mAside.reset();
    mIsReading = false;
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
    if (!mAside) return;
    if (mStarted) mTime += static_cast<double>(Time::UnscaledDelta());
    if (!mIsReading) ShowDue();
    if (mAside) FollowSound();
}

void VideoPlayer::ShowDue() {
    Decoder& decoder = *mAside->decoder;
    if (!decoder.HasPending()) {
        if (mTime >= decoder.EndOfShown()) Finish({});
        return;
    }
    if (mStarted && decoder.PendingTime() > mTime) return;
    try {
        if (!mTexture) mTexture = New<Texture>(1, 1);
        decoder.Show(*mTexture);
    } catch (const std::exception& error) {
        return Finish(error.what());
    }
    ReadAside();
    if (!std::exchange(mStarted, true)) started(this);
}
