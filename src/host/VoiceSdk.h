#pragma once

#include <cstdint>
#include <string>

#include "base/Ref.h"

/// The servers of the voice service, by the vendor's numbers.
enum class VoiceRegion : int32_t { HongKong = 1 };

/// What a member of a voice channel may do, by the vendor's numbers.
enum class VoiceUserRole : int32_t {
    None = 0,
    FreeTalker = 1,
    TalkerOnDemand = 2,
    Listener = 3,
    Commander = 4,
    Host = 5,
    Guest = 6,
};

/// The numbers of the notifications that reach the receiver's `OnEvent`, as the first part of its text.
enum class VoiceEvent : int32_t {
    InitFinished = 0,
    InitFailed = 1,
    JoinedChannel = 2,
    JoinFailed = 3,
    LeftChannel = 4,
    MusicEnded = 13,
    MusicFailed = 14,
    OtherMicOn = 16,
    OtherMicOff = 17,
    MicOn = 29,
    MicOff = 30,
    SpeakerOn = 31,
    SpeakerOff = 32,
};

/// The outside real-time voice service: one channel at a time, with the own microphone and speaker, and music played
/// into the channel. Its notifications go to the receiver on the main thread, on a later frame, as calls of
/// `OnEvent(text)`, `OnRequestRestApi(text)` and `OnMemberChange(text)` on the components of the active object that
/// `SetReceiver` names. An event's text is "event,error,channel,parameter".
/// Calls that answer a result code answer 0 when the service took them; their outcome arrives later as an event.
class VoiceSdk : public Object {
public:
    static constexpr int32_t kAccepted = 0;

    /// The text by which the vendor names a region.
    static std::string RegionName(VoiceRegion region);

    virtual void SetReceiver(std::string objectName) = 0;
    /// Where the service is, when the edition has one of its own: a base address of the web.
    virtual void SetServerAddress(std::string address) = 0;

    /// Ends with `InitFinished` or `InitFailed`. `customRegion` names a region outside the vendor's list, or is empty.
    virtual int32_t Init(const std::string& appKey, const std::string& appSecret, VoiceRegion region,
                         const std::string& customRegion, bool asksMicrophonePermission) = 0;
    virtual int32_t UnInit() = 0;

    /// Leaves any other channel. Ends with `JoinedChannel` or `JoinFailed`, whose channel is `channelId`.
    /// Without `mustExist` the channel is made when nobody is in it yet.
    virtual int32_t JoinSingleChannel(const std::string& userId, const std::string& channelId, VoiceUserRole role,
                                      bool mustExist) = 0;
    virtual void LeaveAllChannels() = 0;

    virtual void SetMicrophoneMute(bool mute) = 0;
    virtual bool GetMicrophoneMute() const = 0;
    virtual void SetSpeakerMute(bool mute) = 0;
    virtual bool GetSpeakerMute() const = 0;
    /// 0 to 100.
    virtual void SetVolume(uint32_t volume) = 0;
    virtual uint32_t GetVolume() const = 0;
    /// Lets another recorder have the microphone, and takes it back.
    virtual void ReleaseMicSync() = 0;
    virtual void ResumeMicSync() = 0;
    /// Whether the own headset plays the own microphone and the music played into the channel.
    virtual void SetHeadsetMonitorOn(bool microphone, bool backgroundMusic) = 0;
    virtual void PauseChannel() = 0;
    virtual void ResumeChannel() = 0;

    /// Plays a sound file into the channel, and ends with `MusicEnded` or `MusicFailed` unless it loops.
    virtual int32_t PlayBackgroundMusic(const std::string& path, bool loops) = 0;
    virtual void StopBackgroundMusic() = 0;
    virtual void PauseBackgroundMusic() = 0;
    virtual void ResumeBackgroundMusic() = 0;
    /// 0 to 100.
    virtual int32_t GetBackgroundMusicVolume() const = 0;
    virtual void SetBackgroundMusicVolume(int32_t volume) = 0;
};
