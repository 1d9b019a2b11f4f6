#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/Delegate.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/VoiceCodec.h"
#include "engine/platform/DatagramSocket.h"
#include "host/VoiceSdk.h"
#include "host/desktop/VoicePacket.h"
#include "host/desktop/VoicePlayout.h"

class AudioSource;
class AudioStream;
class Operation;
class SceneObject;
class WebRequest;

/// The voice service on a desktop. The vendor's service is a web service at the address that `SetServerAddress`
/// gives, spoken to in JSON: it keeps the channels and their members, and passes on which members have their
/// microphones open. The sound goes as datagrams to the port that the service names at the start, compressed frame
/// by frame: what the open microphone hears, and music played into the channel, which the service passes on to the
/// channel's other members. Where there is no microphone, or `usesMicrophone` is off, `voiceFile` stands for what it
/// would hear, over and over, for as long as it is open.
class LoopbackVoice final : public VoiceSdk {
public:
    LoopbackVoice();
    ~LoopbackVoice() override;

    bool usesMicrophone = true;
    /// A sound file, or empty.
    std::string voiceFile;

    /// Results besides `kAccepted`.
    static constexpr int32_t kNotReady = 1001;
    static constexpr int32_t kBadArgument = 1002;
    static constexpr int32_t kNoServer = 1003;
    static constexpr int32_t kNoFile = 1004;
    /// An event's error when no answer came.
    static constexpr int32_t kNoAnswer = 1005;
    /// An event's error when a sound file holds no sound that can be decoded.
    static constexpr int32_t kUnplayable = 1006;

    void SetReceiver(std::string objectName) override { mReceiver = std::move(objectName); }
    void SetServerAddress(std::string address) override;

    int32_t Init(const std::string& appKey, const std::string& appSecret, VoiceRegion region,
                 const std::string& customRegion, bool asksMicrophonePermission) override;
    int32_t UnInit() override;

    int32_t JoinSingleChannel(const std::string& userId, const std::string& channelId, VoiceUserRole role,
                              bool mustExist) override;
    void LeaveAllChannels() override;

    void SetMicrophoneMute(bool mute) override;
    bool GetMicrophoneMute() const override { return mIsMicrophoneMuted; }
    void SetSpeakerMute(bool mute) override;
    bool GetSpeakerMute() const override { return mIsSpeakerMuted; }
    void SetVolume(uint32_t volume) override { mVolume = std::min(volume, kMaxVolume); }
    uint32_t GetVolume() const override { return mVolume; }
    void ReleaseMicSync() override;
    void ResumeMicSync() override;
    void SetHeadsetMonitorOn(bool microphone, bool backgroundMusic) override;
    void PauseChannel() override;
    void ResumeChannel() override;

    int32_t PlayBackgroundMusic(const std::string& path, bool loops) override;
    void StopBackgroundMusic() override;
    void PauseBackgroundMusic() override;
    void ResumeBackgroundMusic() override;
    int32_t GetBackgroundMusicVolume() const override { return mMusicVolume; }
    void SetBackgroundMusicVolume(int32_t volume) override;

    /// What the service's answers may hold: an answer to a poll a page of notices, any other a few members. Past
    /// these an exchange fails.
    static constexpr int64_t kLargestAnswer = 16 << 10;
    static constexpr int64_t kLargestEventsAnswer = 1 << 20;
    static constexpr size_t kMostNotices = 1000;
    /// A session or a notice's text that is longer is not taken.
    static constexpr size_t kLongestSession = 256;
    static constexpr size_t kLongestNotice = 1024;
    /// Notices handed on in one frame; the next poll waits for those left.
    static constexpr int32_t kNoticesPerFrame = 50;
    /// Members of the channel told of as talking at once; a notice of one more is dropped.
    static constexpr size_t kMostTalking = 200;

    /// A notification that the service hands on, as the receiver's method and its text.
    struct Notice {
        std::string method;
        std::string text;
    };
    /// The service's answer to a poll.
    struct Notices {
        int32_t code = kNoAnswer;
        /// For the receiver, in order.
        std::vector<Notice> read;
        /// Entries that are no notice, or whose text is too long.
        int32_t unread = 0;
    };
    /// Throws for an answer that lists more than `kMostNotices`. It touches nothing else, so that a poll's own thread
    /// reads the answer.
    static Notices ReadNotices(std::string_view answer);

    /// The channel joined, empty for none.
    const std::string& Channel() const { return mChannel; }
    /// Whether music plays into the channel now; a paused song does not.
    bool IsMusicPlaying() const;
    /// Whether the own headset plays the music.
    bool MonitorsMusic() const { return mMonitorsMusic; }
    /// Whether sound can go to the service and come from it.
    bool HasSoundLink() const { return static_cast<bool>(mLink); }
    /// Whether the microphone, or what stands for it, is being heard and sent.
    bool IsCapturing() const { return mIsCapturing; }
    /// What became of the sound that others sent, since the start.
    const VoiceReception& Reception() const { return mReception; }
    /// Frames of the own microphone and of music that went to the service, since the start.
    int64_t SpeechFramesSent() const { return mSpeechSequence; }
    int64_t MusicFramesSent() const { return mMusicSequence; }

private:
    static constexpr uint32_t kMaxVolume = 100;
    enum class State : uint8_t { Off, Starting, Ready };
    enum class Music : uint8_t { None, Loading, Playing, Paused };
    using Answered = std::function<void(int32_t code, const nlohmann::json& answer)>;
    struct Request {
        /// The path beneath the service's address, such as "/rtc/join".
        std::string route;
        std::string body;
        Answered answered;
        /// For a poll, the request that every poll of the session sends again.
        Ref<WebRequest> poll;
        int32_t LoopbackVoice::*serial = nullptr;
        int32_t sentSerial = 0;
    };

    /// An answer comes only while `serial` is what it was when the request went.
    void Post(const std::string& route, nlohmann::json body, Answered answered = {},
              int32_t LoopbackVoice::*serial = &LoopbackVoice::mChannelSerial);
    Ref<WebRequest> MadeRequest(const std::string& route, const std::string& body) const;
    void SendNext();
    void Hear(const WebRequest& reply);
    /// The result code and the answer, an empty object where there is none.
    static std::pair<int32_t, nlohmann::json> AnswerOf(const WebRequest& reply);
    void Step();
    void Poll();
    void Polled(const WebRequest& reply);
    void HandOnNotices();
    /// Whether a notice that a member talks or has stopped is one that the channel can hold.
    bool IsHeld(const Notice& notice);
    void ForgetTalking();
    void Notify(const std::string& method, const std::string& text) const;
    void NotifyEvent(VoiceEvent event, int32_t error, const std::string& channel = "",
                     const std::string& parameter = "") const;
    /// Tells the service whether the others can hear the own microphone.
    void ReportMicrophone();
    bool IsMicrophoneOpen() const { return !mIsMicrophoneMuted && !mIsMicrophoneLent && !mIsPaused; }
    struct Song;
    void StartMusic(const std::string& path, Song& song, bool loops, int32_t serial);
    void FitMusicVolume();
    void EndMusic(VoiceEvent event);

    /// The sound's side, in its own file.
    void OpenSoundLink(const nlohmann::json& answer);
    void CloseSoundLink();
    void StepSound();
    void SendHello();
    void Send(VoiceKind kind, uint32_t& sequence, ByteView frame);
    void Receive();
    void TakeSound(VoicePacket packet, double now);
    /// The parent of the streams that the channel plays.
    const Ref<SceneObject>& SoundObject();
    void StepPlayouts(double now);
    void ForgetPlayouts();
    void Capture(double now);
    void StartCapture(double now);
    void StopCapture();
    void SendSpeech(std::span<const int16_t> samples);
    /// Sends the song as far as it has played, or, where nobody hears it, only keeps up with it.
    void SendMusic(bool isHeard);

    DatagramSocket mLink;
    uint64_t mLinkKey = 0;
    double mNextHello = 0;
    VoiceReception mReception;
    VoicePlayouts mPlayouts{mReception};
    Ref<SceneObject> mSoundObject;
    Microphone mMicrophone;
    bool mIsCapturing = false;
    /// Neither the microphone nor a voice file could be had since the microphone was opened.
    bool mCannotCapture = false;
    /// What stands for the microphone, mono at its frequency, read when it is first needed; the file it came of.
    std::vector<int16_t> mStandIn;
    std::string mStandInFile;
    double mCaptureStart = 0;
    size_t mStandInTaken = 0;
    /// Heard and not sent yet, less than a frame.
    std::vector<int16_t> mCaptured;
    Ref<AudioStream> mMonitor;
    std::optional<VoiceEncoder> mSpeechEncoder;
    std::optional<VoiceEncoder> mMusicEncoder;
    uint32_t mSpeechSequence = 0;
    uint32_t mMusicSequence = 0;
    /// Samples of the song that went into the channel, and the song's samples in the rounds that it has looped.
    size_t mMusicSent = 0;
    size_t mMusicRounds = 0;
    float mMusicPosition = 0;

    std::string mReceiver;
    std::string mAddress;
    /// The service's name for this client; like a password, it is never logged.
    std::string mSession;
    State mState = State::Off;
    bool mIsStepping = false;
    /// Count the starts and ends of the service, and those and the joins and leaves, so that an answer to a request
    /// of an earlier session or channel is dropped.
    int32_t mSessionSerial = 0;
    int32_t mChannelSerial = 0;
    std::string mChannel;
    bool mIsMicrophoneMuted = true;
    bool mIsMicrophoneLent = false;
    bool mWasMicrophoneOpen = false;
    bool mIsSpeakerMuted = false;
    bool mMonitorsMicrophone = false;
    bool mMonitorsMusic = true;
    bool mIsPaused = false;
    uint32_t mVolume = kMaxVolume;
    int32_t mMusicVolume = kMaxVolume;
    /// Waiting to be sent, and the one whose answer is awaited while `mIsSending`.
    std::vector<Request> mRequests;
    Request mSent;
    bool mIsSending = false;
    /// Told of each answer, holding this weakly.
    Delegate<void(Ref<Operation>)> mHeard;
    bool mIsPolling = false;
    float mNextPoll = 0;
    Ref<WebRequest> mPoll;
    /// The session that `mPoll` asks for.
    int32_t mPollSerial = 0;
    /// Why the last poll failed, or that its answer held notices that cannot be read; empty after one that was
    /// answered well, so that a service that is away, or that sends the same wrong notices, is told of once.
    std::string mPollError;
    /// Notices not yet handed on.
    std::deque<Notice> mNotices;
    /// The members of the channel who talk, as the service told; those told of past `kMostTalking` while it was
    /// full, and whether a warning has told of them.
    std::set<std::string> mTalking;
    int32_t mUntold = 0;
    bool mToldUntold = false;

    Ref<SceneObject> mMusicObject;
    Ref<AudioSource> mMusicSource;
    Music mMusic = Music::None;
    /// A pause asked for while the song is still being read.
    bool mStartsPaused = false;
    /// Counts the songs asked for, so that a file decoded for an earlier one is not played.
    int32_t mMusicSerial = 0;
};
