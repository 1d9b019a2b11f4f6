/*
 * Keeps the player in at most one voice channel and passes on the microphone, speaker, volume and
 * music controls to the voice service. Init starts the service, but mIsInit turns true only when
 * the service reports through OnEvent, and until then a requested channel waits in
 * mWaitJoinChannel. Joining works the same way: JoinChannel sends the request and OnJoinChannel
 * records the outcome in mCurJoinChannel. Room ids, roles and microphone rights come from the chat
 * script. Other code learns of changes through Messenger broadcasts.
 */
#include "chat/VoiceManager.h"

#include "base/Immortal.h"
#include "base/InnermostMessage.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "chat/ChatEvents.h"
#include "chat/ChatManager.h"
#include "chat/IChatManager.h"
#include "chat/IMManager.h"
#include "data/StringsMgr.h"
#include "host/HostServices.h"
#include "social/SocialEvents.h"
#include "ui/UIManager.h"
#include "world/player/Player.h"

using namespace MessengerKeyDefine;
using Chat::eChannelIdentifier;

namespace {

constexpr const char* kObjectName = "VoiceManager";
constexpr const char* kRootObjectName = "GameClient";
/// The service shows its own request for the microphone.
constexpr bool kAsksMicrophonePermission = true;
/// A channel need not exist before the first member joins it.
constexpr bool kChannelMustExist = false;
constexpr bool kMusicLoops = false;
// Reported as the music volume while the service is not ready.
constexpr int32_t kMusicVolumeUnknown = 100;
/// Event, error, channel and parameter; the parameter keeps any further commas.
constexpr size_t kEventParts = 4;

// Handed to the script both when a room id is made and when one is read back, so the two calls
// must use the same value.
constexpr int32_t kVoiceKind = static_cast<int32_t>(eChannelIdentifier::Voice);

// Dereferences without a check. Init tests the pointer first, and the other methods call this only
// once mIsInit or mNeedUnInit is set.
VoiceSdk& Sdk() { return *HostServices::voice; }

Ref<VoiceManager>& Registered() { return Immortal<Ref<VoiceManager>, VoiceManager>(); }

struct EventText {
    int32_t event = 0;
    std::string channelId;
    std::string parameter;
};

// Splits at the first three commas only. "5,0,room,a,b" gives event 5, channel "room" and
// parameter "a,b", while "5,0,room" has too few parts and yields nothing.
std::optional<EventText> ReadEvent(std::string_view text) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < kEventParts) {
        const size_t comma = text.find(',');
        if (comma == std::string_view::npos) break;
        parts.push_back(text.substr(0, comma));
        text.remove_prefix(comma + 1);
    }
    parts.push_back(text);
    if (parts.size() != kEventParts) return std::nullopt;
    const std::optional<int32_t> event = TryParse<int32_t>(parts[0]);
    // The error part must be a number for the text to count as an event, though its value is not
    // kept.
    if (!event || !TryParse<int32_t>(parts[1])) return std::nullopt;
    return EventText{*event, std::string(parts[2]), std::string(parts[3])};
}

}  // namespace

// Creates the component on first use. AddComponent must run OnCreate before it returns, because
// OnCreate fills the reference dereferenced below.
VoiceManager& VoiceManager::Instance() {
    if (!Registered()) {
        const Ref<SceneObject> root = SceneObject::FindActive(kRootObjectName);
        const Ref<SceneObject> object = SceneObject::Create(kObjectName, root);
        // Without the root object to hang from, the new object has to outlive scene changes by
        // itself.
        if (!root) object->KeepAcrossScenes();
        object->AddComponent<VoiceManager>();
    }
    return *Registered();
}

void VoiceManager::OnCreate() {
    Registered() = this;
    mSubscriptions.Add(FamilyMsg_QuitFamily, {this, &VoiceManager::OnQuitFamily});
}

void VoiceManager::OnDeactivate() { UnInit(); }

void VoiceManager::OnDispose() {
    mSubscriptions.RemoveAll();
    // Clears the reference only if it still points here, so disposing of an older component leaves
    // a newer one registered.
    if (Registered().Identity() == this) Registered() = nullptr;
}

void VoiceManager::OnPause(bool paused) {
    if (!mIsInit) return;
    if (paused)
        Sdk().PauseChannel();
    else
        Sdk().ResumeChannel();
}

// ---- The service

void VoiceManager::Init() {
    if (!ChatManager::UseTalk || mIsInit) return;
    if (!HostServices::voice) {
        // Only a program without a host, such as a tool, has no such service.
        Log::Warning("The voice service is missing");
        return;
    }
    VoiceSdk& sdk = Sdk();
    // The scene object made in Instance bears this same name; both use kObjectName and must stay
    // equal.
    sdk.SetReceiver(kObjectName);
    sdk.SetServerAddress(IMManager::ServerUrl);
    const auto start = [&] {
        return sdk.Init(IMManager::AppKey, IMManager::AppSecrect, VoiceServerRegion, "", kAsksMicrophonePermission);
    };
    int32_t result = start();
    if (result != VoiceSdk::kAccepted) {
        // The failed start is undone before the one further try below.
        sdk.UnInit();
        UIManager::PushScreenTip(StringsMgr::Get("Voice_InitFailed"));
        Log::Error("init voice error:{0}", result);
        result = start();
        // The next login tries again.
        if (result != VoiceSdk::kAccepted) return;
    }
    // Set as soon as the start is accepted, earlier than mIsInit, so that UnInit also shuts down a
    // service which has not yet reported itself ready.
    mNeedUnInit = true;
}

void VoiceManager::UnInit() {
    if (!mNeedUnInit) return;
    // Must come while mIsInit is still true; otherwise LeaveChannel would only change the waiting
    // channel and send nothing to the service.
    LeaveChannel();
    Sdk().UnInit();
    mIsInit = false;
    mNeedUnInit = false;
}

void VoiceManager::OnInited() {
    mIsInit = true;
    if (mWaitJoinChannel == eVoiceChannel::Count) return;
    // The waiting channel is reset to Count before the call, since JoinChannel ignores a channel
    // that equals mWaitJoinChannel.
    JoinChannel(std::exchange(mWaitJoinChannel, eVoiceChannel::Count));
}

// ---- Channels

void VoiceManager::JoinChannel(eVoiceChannel channel) {
    if (!mIsInit) {
        // Only the latest request is kept; OnInited carries it out.
        mWaitJoinChannel = channel;
        return;
    }
    // A repeated request for the current or pending channel changes nothing, so the player is not
    // thrown out and joined again.
    if (channel == mCurJoinChannel || channel == mWaitJoinChannel) return;
    const std::string channelId = MakeRoomId(channel);
    LeaveChannel();
    // The id is empty when there is no chat script. The player has then already left the old
    // channel and joins no other.
    if (channelId.empty()) return;
    // Must follow LeaveChannel, which resets this field to Count.
    mWaitJoinChannel = channel;
    mCurUserRole = GetUserRole(channel);
    const int32_t result =
        Sdk().JoinSingleChannel(Player::me()->GetGuidString(), channelId, mCurUserRole, kChannelMustExist);
    // Acceptance means only that the join has begun; OnJoinChannel receives its result. A refusal
    // ends the wait here at once.
    if (result == VoiceSdk::kAccepted) return;
    mWaitJoinChannel = eVoiceChannel::Count;
    PushTip("Voice_JoinChannel_Fail", channel);
}

void VoiceManager::OnJoinChannel(bool isJoined, const std::string& channelId) {
    mWaitJoinChannel = eVoiceChannel::Count;
    const eVoiceChannel channel = ParseVoiceChannel(channelId);
    if (!isJoined) {
        PushTip("Voice_JoinChannel_Fail", channel);
        return;
    }
    PushTip("Voice_JoinChannel_Succ", channel);
    // Stored before the broadcast below, so that a listener asking for the current channel sees
    // the new one.
    mCurJoinChannel = channel;
    // A member always comes in silent.
    SetMicrophoneMute(true);
    SetSpeakerMute(false);
    SetVolume(mDefautVolume);
    Messenger<int32_t>::Broadcast(Key_JoinVoiceChannel, static_cast<int32_t>(channel));
}

void VoiceManager::LeaveChannel() {
    if (!mIsInit) {
        // Replaces a channel requested before the service was ready, so that OnInited does not
        // enter it after all.
        mWaitJoinChannel = eVoiceChannel::None;
        return;
    }
    // With no channel joined and none pending there is nothing to leave, and listeners get no
    // needless broadcast. A pending join does go on, and is dropped along with the rest.
    if (mCurJoinChannel == eVoiceChannel::None && mWaitJoinChannel == eVoiceChannel::Count) return;
    Sdk().LeaveAllChannels();
    mWaitJoinChannel = eVoiceChannel::Count;
    mCurJoinChannel = eVoiceChannel::None;
    // Leaving uses the same key as joining, with None as the value. Switching channels therefore
    // sends two broadcasts: None first, then the new channel once it is joined.
    Messenger<int32_t>::Broadcast(Key_JoinVoiceChannel, static_cast<int32_t>(eVoiceChannel::None));
    SetMicrophoneMute(true);
    SetSpeakerMute(true);
}

void VoiceManager::OnQuitFamily() {
    // A join still under way counts too, or the player would enter the family channel after
    // quitting. Other channels are left alone.
    if (mCurJoinChannel == eVoiceChannel::Family || mWaitJoinChannel == eVoiceChannel::Family) LeaveChannel();
}

// Empty without a chat script, which JoinChannel takes as having no room to enter.
std::string VoiceManager::MakeRoomId(eVoiceChannel channel) {
    const Ref<IChatManager> script = ChatManager::LuaInstance();
    return script ? script->MakeRoomId(kVoiceKind, static_cast<int32_t>(channel)) : "";
}

// The reverse of MakeRoomId, needed because the service's notifications carry the room id and not
// the channel.
VoiceManager::eVoiceChannel VoiceManager::ParseVoiceChannel(const std::string& roomId) {
    const Ref<IChatManager> script = ChatManager::LuaInstance();
    return script ? static_cast<eVoiceChannel>(script->ParseChannelIdFromRoomId(kVoiceKind, roomId))
                  : eVoiceChannel::None;
}

VoiceUserRole VoiceManager::GetUserRole(eVoiceChannel channel) {
    const Ref<IChatManager> script = ChatManager::LuaInstance();
    return script ? static_cast<VoiceUserRole>(script->GetUserRole(static_cast<int32_t>(channel)))
                  : VoiceUserRole::Listener;
}

// Without a chat script the answer is no.
bool VoiceManager::CanOpenMicrophone(eVoiceChannel channel) {
    const Ref<IChatManager> script = ChatManager::LuaInstance();
    return script && script->CanOpenMicrophone(static_cast<int32_t>(channel));
}

std::string VoiceManager::GetChannelDisplayName(eVoiceChannel channel) {
    // The channel's number completes the key: channel 2 looks up "VoiceChannel_2". Renumbering the
    // enum would change the names shown.
    return StringsMgr::Get(Format("VoiceChannel_{0}", static_cast<int32_t>(channel)));
}

void VoiceManager::PushTip(const char* format, eVoiceChannel channel) {
    UIManager::PushScreenTip(StringsMgr::Get(format, GetChannelDisplayName(channel)));
}

// ---- Microphone, speaker and volume

void VoiceManager::SetMicrophoneMute(bool mute) {
    if (mIsInit) Sdk().SetMicrophoneMute(mute);
}

// False also while the service is not ready, so it does not prove that the microphone is open.
bool VoiceManager::GetMicrophoneMute() const { return mIsInit && Sdk().GetMicrophoneMute(); }

void VoiceManager::SetSpeakerMute(bool mute) {
    if (mIsInit) Sdk().SetSpeakerMute(mute);
}

bool VoiceManager::GetSpeakerMute() const { return mIsInit && Sdk().GetSpeakerMute(); }

void VoiceManager::SetVolume(uint32_t volume) {
    // A volume above kMaxVolume is lowered to it.
    if (mIsInit) Sdk().SetVolume(std::min(volume, kMaxVolume));
}

int32_t VoiceManager::GetVolume() const { return mIsInit ? static_cast<int32_t>(Sdk().GetVolume()) : 0; }

// Static, so it goes through Instance, which creates the component if there is none yet.
void VoiceManager::ReleaseMicSync() {
    if (Instance().mIsInit) Sdk().ReleaseMicSync();
}

void VoiceManager::ResumeMicSync() {
    if (Instance().mIsInit) Sdk().ResumeMicSync();
}

void VoiceManager::SetHeadsetMonitorOn(bool microphone, bool backgroundMusic) {
    if (mIsInit) Sdk().SetHeadsetMonitorOn(microphone, backgroundMusic);
}

// ---- Music into the channel

bool VoiceManager::PlayBackgroundMusic(const std::string& path) {
    if (!mIsInit) return false;
    // The track plays once; a later MusicEnded or MusicFailed event is broadcast by OnEvent.
    const int32_t result = Sdk().PlayBackgroundMusic(path, kMusicLoops);
    if (result == VoiceSdk::kAccepted) return true;
    Log::Error("voice background music play failed. path:{0}, error:{1}", path, result);
    return false;
}

void VoiceManager::StopBackgroundMusic() {
    if (mIsInit) Sdk().StopBackgroundMusic();
}

void VoiceManager::PauseBackgroundMusic(bool pause) {
    if (!mIsInit) return;
    if (pause)
        Sdk().PauseBackgroundMusic();
    else
        Sdk().ResumeBackgroundMusic();
}

int32_t VoiceManager::GetBackgroundMusicVolume() const {
    return mIsInit ? Sdk().GetBackgroundMusicVolume() : kMusicVolumeUnknown;
}

void VoiceManager::SetBackgroundMusicVolume(int32_t volume) {
    if (mIsInit) Sdk().SetBackgroundMusicVolume(volume);
}

// ---- Notifications

void VoiceManager::OnEvent(const std::string& text) {
    const std::optional<EventText> read = ReadEvent(text);
    // Text that does not split into a valid event is dropped without a log entry.
    if (!read) return;
    Log::Info("{0} {1}", read->event, text);
    switch (static_cast<VoiceEvent>(read->event)) {
        case VoiceEvent::InitFinished: OnInited(); break;
        // mNeedUnInit is not touched, so UnInit can still shut the service down.
        case VoiceEvent::InitFailed: mIsInit = false; break;
        case VoiceEvent::JoinedChannel: OnJoinChannel(true, read->channelId); break;
        case VoiceEvent::JoinFailed: OnJoinChannel(false, read->channelId); break;
        case VoiceEvent::MusicEnded: Messenger<>::Broadcast(Key_VoiceMusicPlayEnd); break;
        case VoiceEvent::MusicFailed: Messenger<>::Broadcast(Key_VoiceMusicPlayFailed); break;
        case VoiceEvent::OtherMicOn:
            Messenger<std::string, bool>::Broadcast(Key_NoticeOtherMicState, read->parameter, true);
            break;
        case VoiceEvent::OtherMicOff:
            Messenger<std::string, bool>::Broadcast(Key_NoticeOtherMicState, read->parameter, false);
            break;
        // Both states send one message without a value, so listeners have to ask for the present
        // state, for example through GetMicrophoneMute.
        case VoiceEvent::MicOn:
        case VoiceEvent::MicOff: Messenger<>::Broadcast(Key_RefreshMicrophoneState); break;
        case VoiceEvent::SpeakerOn:
        case VoiceEvent::SpeakerOff: Messenger<>::Broadcast(Key_RefreshVoiceSpeakerState); break;
        default: break;
    }
}

void VoiceManager::OnRequestRestApi(const std::string& text) {
    const Ref<IChatManager> script = ChatManager::LuaInstance();
    if (!script) return;
    try {
        script->OnRequestRestApi(text);
    } catch (const std::exception& error) {
        // An exception from the script ends here as a log entry and does not reach whoever
        // delivered the notification.
        Log::Error("{0}", InnermostMessage(error));
    }
}

void VoiceManager::OnMemberChange(const std::string& /*text*/) {}
