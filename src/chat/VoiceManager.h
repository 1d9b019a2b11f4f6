#pragma once

#include <string>

#include "chat/ChatInfo.h"
#include "core/Messenger.h"
#include "engine/scene/Component.h"
#include "host/VoiceSdk.h"

/// The voice channels: the anchor's, the family's and the camp's, of which the player is in one at most. The scripts
/// decide when to join and with which role; this carries the joins out over the voice service, keeps a join asked for
/// before the service was ready, and plays the music player's songs into the channel. It lives on the object
/// "VoiceManager" under the root client object, from its first use to the end of the process.
class VoiceManager final : public Component {
public:
    using eVoiceChannel = Chat::eVoiceChannel;

    /// The vendor's servers; the texts sent along with instant messages name them.
    static inline VoiceRegion VoiceServerRegion = VoiceRegion::HongKong;
    /// The anchor's channel at the vendor's service, which gifts go to.
    [[clang::no_destroy]] static inline std::string AnchorChannel = "quorin";

    static VoiceManager& Instance();
    static std::string RegionName() { return VoiceSdk::RegionName(VoiceServerRegion); }

    void Init();
    void UnInit();
    /// As the service's end of initialisation.
    void OnInited();

    /// Leaves the current channel first; `None` only leaves.
    void JoinChannel(eVoiceChannel channel);
    void LeaveChannel();

    eVoiceChannel CurJoinChannel() const { return mCurJoinChannel; }
    /// `Count` when no join is under way or waiting.
    eVoiceChannel WaitJoinChannel() const { return mWaitJoinChannel; }
    VoiceUserRole CurUserRole() const { return mCurUserRole; }

    /// The channel's id at the service, as the scripts make it; empty for none.
    static std::string MakeRoomId(eVoiceChannel channel);
    static eVoiceChannel ParseVoiceChannel(const std::string& roomId);
    static VoiceUserRole GetUserRole(eVoiceChannel channel);
    static bool CanOpenMicrophone(eVoiceChannel channel);
    static std::string GetChannelDisplayName(eVoiceChannel channel);

    void SetMicrophoneMute(bool mute);
    bool GetMicrophoneMute() const;
    void SetSpeakerMute(bool mute);
    bool GetSpeakerMute() const;
    /// Above 100 sets 100.
    void SetVolume(uint32_t volume);
    int32_t GetVolume() const;

    /// Lend the microphone to a voice message's recording, and take it back.
    static void ReleaseMicSync();
    static void ResumeMicSync();
    void SetHeadsetMonitorOn(bool microphone, bool backgroundMusic);

    /// Plays the file into the channel once. False when it did not start.
    bool PlayBackgroundMusic(const std::string& path);
    void StopBackgroundMusic();
    void PauseBackgroundMusic(bool pause);
    /// 100 before the service is ready.
    int32_t GetBackgroundMusicVolume() const;
    void SetBackgroundMusicVolume(int32_t volume);

    /// The service's notifications, "event,error,channel,parameter".
    void OnEvent(const std::string& text);
    void OnRequestRestApi(const std::string& text);
    void OnMemberChange(const std::string& text);

private:
    static constexpr uint32_t kMaxVolume = 100;

    void OnCreate() override;
    void OnDeactivate() override;
    void OnDispose() override;
    void OnPause(bool paused) override;

    void OnJoinChannel(bool isJoined, const std::string& channelId);
    void OnQuitFamily();
    static void PushTip(const char* format, eVoiceChannel channel);

    Subscriptions mSubscriptions;
    bool mIsInit = false;
    bool mNeedUnInit = false;
    uint32_t mDefautVolume = 70;
    eVoiceChannel mWaitJoinChannel = eVoiceChannel::Count;
    eVoiceChannel mCurJoinChannel = eVoiceChannel::None;
    VoiceUserRole mCurUserRole = VoiceUserRole::Listener;
};
