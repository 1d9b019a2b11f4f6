/*
 * Connects chat to the instant-messaging service: login, rooms, texts, gifts, and the recording
 * and playing of voice. Requests go out through Service() and answers come back through the On...
 * methods, as Init registers this object as the listener. Rooms can be joined only after OnLogin
 * has marked the login as held, and a room is entered in mCurJoinRoom only when OnJoinRoom
 * confirms it. A sent message waits in mIMTextInfoDic or mIMInfoDic under its request id until its
 * status arrives, and only a successful one is then handed to ChatManager.
 */
#include "chat/IMManager.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "base/Format.h"
#include "base/InnermostMessage.h"
#include "base/Text.h"
#include "chat/ChatBubbleMgr.h"
#include "chat/ChatEvents.h"
#include "chat/ChatLinkProcess.h"
#include "chat/ChatManager.h"
#include "chat/IChatManager.h"
#include "chat/VoiceManager.h"
#include "core/Messenger.h"
#include "core/TimeListener.h"
#include "core/Utils.h"
#include "core/defines/ClientConfig.h"
#include "core/defines/ClientHooks.h"
#include "core/defines/ServerInfo.h"
#include "core/sdk/NtModule.h"
#include "data/StringsMgr.h"
#include "engine/scene/Time.h"
#include "host/HostServices.h"
#include "hud/portraits/HeadPortraitMgr.h"
#include "ui/UIManager.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

using namespace Chat;
using namespace MessengerKeyDefine;
using ChatType = InstantMessaging::ChatType;

namespace {

constexpr int32_t kPrivateChannel = static_cast<int32_t>(eChatChannel::Private);
constexpr int32_t kAnchorChannel = static_cast<int32_t>(eChatChannel::Anchor);
constexpr int32_t kImRooms = static_cast<int32_t>(eChannelIdentifier::IM);
constexpr int32_t kExpressionLink = static_cast<int32_t>(eChatLinkType::expression);
constexpr const char* kCacheFolderName = "IM";

/// The one login password of every player: a setting, never shown or logged.
std::string& LoginPassword() {
    [[clang::no_destroy]] static std::string password;
    return password;
}

// A key that is missing or not a string gives an empty text, which ReadSettings counts as not set.
std::string SettingOf(const nlohmann::json& edition, const char* key) {
    const auto found = edition.find(key);
    return found != edition.end() && found->is_string() ? found->get<std::string>() : "";
}

}  // namespace

// Has to run before Init and IMLogin, which use these values. The fields are overwritten even when
// the result is false because one of the four is empty.
bool IMManager::ReadSettings() {
    const nlohmann::json& edition = ClientConfig::Section("edition");
    AppKey = SettingOf(edition, "AppKey");
    AppSecrect = SettingOf(edition, "AppSecrect");
    ServerUrl = SettingOf(edition, "IMServer");
    LoginPassword() = SettingOf(edition, "IMPassword");
    return !AppKey.empty() && !AppSecrect.empty() && !ServerUrl.empty() && !LoginPassword().empty();
}

Ref<InstantMessaging> IMManager::Service() { return HostServices::messaging; }

// ---- Login

bool IMManager::Init() {
    // Set only after full success, so a failed start is tried again at the next login.
    if (mInit) return true;
    const Ref<InstantMessaging> service = Service();
    if (!service) {
        // Only a program without a host, such as a tool, has no such service.
        Log::Warning("IM init failed,error code {0}", InstantMessaging::kNotInitialised);
        return false;
    }
    // Registered before the service starts, so that no notice it sends from then on lacks a
    // receiver.
    service->SetListener(this);
    const int32_t code = service->Init(AppKey, AppSecrect, kServerZone, ServerUrl, "", "", "");
    if (code != InstantMessaging::kSuccess) {
        Log::Error("IM init failed,error code {0}", code);
        return false;
    }
    mInit = true;
    return true;
}

// Runs on each login attempt that gets past the first checks, even if the same player is already
// logged in, so voice files kept from before are dropped. The path is set before the deletion, and
// a failure there is only logged: the login goes on.
void IMManager::ResetCacheFolder() {
    mCacheFilePath = (std::filesystem::path(Utils::GetDocumentPath()) / kCacheFolderName).string();
    try {
        if (std::filesystem::exists(mCacheFilePath)) std::filesystem::remove_all(mCacheFilePath);
        std::filesystem::create_directories(mCacheFilePath);
    } catch (const std::exception& error) {
        Log::Error("delete im directory error:{0}", InnermostMessage(error));
    }
}

void IMManager::IMLogin() {
    // The login id comes from the player, so without a character there is nobody to log in yet.
    if (!Init() || !Player::me()->npc) return;
    ResetCacheFolder();
    Service()->SetAudioCacheDir(mCacheFilePath);
    const std::string userId = Player::me()->GetGuidString();
    if (mIsLogined) {
        // The same player keeps the login; a different one must log out first, which also drops
        // the rooms and pending messages of the former.
        if (mLoginId == userId) return;
        IMLoginOut();
    }
    const int32_t code = Service()->Login(userId, LoginPassword(), "");
    Log::Info("IMlogin errorcode {0}", code);
    // The service already holds this login, so it is treated as a success: calling OnLogin here
    // sets the flags and joins the rooms.
    if (code == InstantMessaging::kAlreadyLoggedIn) OnLogin(InstantMessaging::kSuccess, userId);
}

void IMManager::OnLogin(int32_t code, const std::string& userId) {
    Log::Info("OnLogin: errorcode {0},contact: {1}", code, userId);
    if (code != InstantMessaging::kSuccess) {
        // Each retry has a key of its own, so that a retry never replaces another.
        TimeListener::Instance().AddTimeListener(Format("IMRelogin_{0}", Time::Real()), {this, &IMManager::Relogin},
                                                 kReloginSeconds);
        return;
    }
    mLoginId = userId;
    mIsLogined = true;
    mCanSendMsg = true;
    // Must follow the flags above, since JoinChatRoom returns at once while mIsLogined is false.
    ChatManager::Instance().JoinIMRoom();
}

void IMManager::OnLogout() {
    Log::Info("IMLogout");
    // After a logout of the client's own, IMLoginOut has already cleared the flag, so the notice
    // ends here and does not cause a new login.
    if (!mIsLogined) return;
    // The service ended a login that the client still holds: it logs in again, from the start, since a login that
    // it still counted as held would not be made again.
    mIsLogined = false;
    mCanSendMsg = false;
    mLoginId.clear();
    mCurJoinRoom.Clear();
    IMLogin();
}

void IMManager::IMLoginOut() {
    if (mIsLogined) {
        // Cleared before the service is told, so that OnLogout can tell this logout from one the
        // service made.
        mIsLogined = false;
        mCanSendMsg = false;
        mLoginId.clear();
        mCurJoinRoom.Clear();
        if (const Ref<InstantMessaging> service = Service()) service->Logout();
    }
    // Done even when not logged in. Messages still waiting are forgotten, and a status that
    // arrives for one later finds no entry and is ignored.
    mIMInfoDic.Clear();
    mIMTextInfoDic.Clear();
    mCurAudioId = 0;
    // The path is empty until the first login attempt has set it; there is no folder to remove
    // then.
    if (mCacheFilePath.empty()) return;
    // With an error code passed in, remove_all reports a failure there instead of throwing, so a
    // file still in use does not break the logout.
    std::error_code ignored;
    std::filesystem::remove_all(mCacheFilePath, ignored);
}

// ---- Rooms

std::string IMManager::MakeChatRoomId(int32_t chatChannel, int32_t) const {
    // The script alone decides how room ids look; ParseChannelTypeFromId asks it for the reverse.
    // The second parameter is not used, and without a script the id is empty.
    const Ref<IChatManager> script = ChatManager::LuaInstance();
    return script ? script->MakeRoomId(kImRooms, chatChannel) : "";
}

int32_t IMManager::ParseChannelTypeFromId(const std::string& roomId) const {
    const Ref<IChatManager> script = ChatManager::LuaInstance();
    return script ? script->ParseChannelIdFromRoomId(kImRooms, roomId) : 0;
}

void IMManager::JoinChatRoom(int32_t chatChannel, int32_t param) {
    if (!mIsLogined) return;
    const std::string roomId = MakeChatRoomId(chatChannel, param);
    // When a channel moves from room A to room B, A is left and B is joined, but the map changes
    // only in the callbacks. If B's join is confirmed first, the entry becomes B and the later
    // notice for A leaves it alone; if A's comes first, the entry is removed and then set to B.
    if (const std::string* joined = mCurJoinRoom.Find(chatChannel)) {
        if (*joined == roomId) return;
        Service()->LeaveChatRoom(*joined);
    }
    Service()->JoinChatRoom(roomId);
}

void IMManager::LeaveChatRoom(int32_t chatChannel, int32_t) {
    // The entry stays until OnLeaveRoom confirms, so until then the room still counts as joined.
    if (const std::string* joined = mCurJoinRoom.Find(chatChannel)) Service()->LeaveChatRoom(*joined);
}

void IMManager::OnJoinRoom(int32_t code, const std::string& roomId) {
    if (code != InstantMessaging::kSuccess) return;
    // The notice carries only the room id, so the channel is worked out from it.
    mCurJoinRoom.Set(ParseChannelTypeFromId(roomId), roomId);
    Log::Info("join room {0}", roomId);
}

void IMManager::OnLeaveRoom(int32_t code, const std::string& roomId) {
    if (code != InstantMessaging::kSuccess) return;
    // A room that has since been replaced by the channel's next one stays joined.
    const int32_t channel = ParseChannelTypeFromId(roomId);
    if (const std::string* joined = mCurJoinRoom.Find(channel); joined && *joined == roomId)
        mCurJoinRoom.Remove(channel);
}

// Finds the peer's id through the portrait data. An empty result means the id is not known here,
// and the private senders then show the not-online tip.
std::string IMManager::GetOtherPlayerId(const std::string& playerName) const {
    if (!HeadPortraitMgr::Exists()) return "";
    const Ref<HeadPortraitData> data = HeadPortraitMgr::Instance().GetPortraitData(playerName);
    return data ? data->UUID : "";
}

// ---- Texts and gifts

std::string IMManager::TextJson(int32_t chatChannel, const std::string& content,
                                const Ref<ChatInputLinkInfo>& linkInfo) const {
    // Without the player's own info there is nothing to send: the empty result makes both
    // SendTextMessage overloads return false.
    const std::unique_ptr<nlohmann::ordered_json> json = ChatManager::Instance().GetMySelfInfoJson(chatChannel);
    if (!json) return "";
    (*json)["text"] = content;
    (*json)["local"] = VoiceManager::RegionName();
    // Only an expression link goes into the JSON; any other kind travels as the visible text
    // alone. The value is the link type followed by each data number, so data 7 and 9 give the
    // type number and then ",7,9".
    if (linkInfo && linkInfo->linkType == kExpressionLink) {
        std::string link = std::to_string(kExpressionLink);
        for (const Any& value : linkInfo->dataList) link += "," + std::to_string(value.As<int64_t>());
        (*json)["link"] = link;
    }
    return json->dump();
}

bool IMManager::SendTextMessage(int32_t chatChannel, const std::string& content, int32_t param,
                                const Ref<ChatInputLinkInfo>& linkInfo) {
    // Both conditions are needed: a login that may send, and a confirmed join of this channel's
    // room.
    if (!mCanSendMsg || !IsRoomJoined(chatChannel)) return false;
    const std::string json = TextJson(chatChannel, content, linkInfo);
    if (json.empty()) return false;
    // Filled in by the service during the call; it is the key by which OnSendMessageStatus finds
    // the message again.
    uint64_t requestId = 0;
    const int32_t code =
        Service()->SendTextMessage(MakeChatRoomId(chatChannel, param), ChatType::Room, json, content, requestId);
    if (code != InstantMessaging::kSuccess) return false;
    const Ref<IMTextInfo> info = New<IMTextInfo>();
    info->isSelfInfo = true;
    info->textId = requestId;
    info->content = content;
    // In a room the target is the speaker, here the player; in the private overload it is the
    // peer.
    info->target = Player::me()->GetPlayerName();
    info->channel = chatChannel;
    info->chatType = eChatType::OneSay;
    info->linkInfo = linkInfo;
    // Stored only once the service has taken the message, so a refused send leaves nothing
    // waiting.
    mIMTextInfoDic.Set(requestId, info);
    return true;
}

// The private form: it needs no joined room, but the peer's name must lead to a known id. The last
// parameter is not used.
bool IMManager::SendTextMessage(const std::string& target, const std::string& content, int32_t) {
    if (!mCanSendMsg) return false;
    const std::string receiver = GetOtherPlayerId(target);
    if (receiver.empty()) {
        UIManager::PushScreenTip(StringsMgr::Get("ChatMsg_PlayerNotOnline"));
        return false;
    }
    const std::string json = TextJson(kPrivateChannel, content, nullptr);
    if (json.empty()) return false;
    uint64_t requestId = 0;
    if (Service()->SendTextMessage(receiver, ChatType::Private, json, content, requestId) != InstantMessaging::kSuccess)
        return false;
    const Ref<IMTextInfo> info = New<IMTextInfo>();
    info->isSelfInfo = true;
    info->textId = requestId;
    info->content = content;
    info->target = target;
    info->channel = kPrivateChannel;
    info->chatType = eChatType::SelfToOne;
    mIMTextInfoDic.Set(requestId, info);
    return true;
}

bool IMManager::SendGiftToAnchor(const std::string& anchorGameId, int32_t giftId, int32_t giftCount,
                                 const std::string& msg) {
    const Ref<InstantMessaging> service = Service();
    const Ref<Player>& me = Player::me();
    const Ref<Npc> self = me->npc;
    // Gifts do not pass the mCanSendMsg test, so the service itself is checked for here, along
    // with the character whose details go into the sender info.
    if (!service || !self) return false;
    GiftSenderInfo sender;
    sender.NickName = self->name;
    sender.Level = static_cast<int32_t>(self->level);
    sender.Faction = static_cast<int32_t>(self->factionId);
    sender.Sex = self->sex;
    sender.Camp = self->camp;
    sender.CampPos = self->CampPos;
    sender.AbLevel = self->GetCurABTitleLevel();
    sender.BubbleId = ChatBubbleMgr::UsedBubbleId();
    sender.ServerArea = Hooks().currentServer()->ClientName;
    sender.ServerAreaID = std::to_string(me->GetServerId());
    sender.VipLevel = me->curVipLevel();
    // Without the portrait manager both fields keep their default values and the gift is still
    // sent.
    if (HeadPortraitMgr::Exists()) {
        sender.FrameId = HeadPortraitMgr::Instance().MyHeadFrameId();
        sender.PorVer = HeadPortraitMgr::Instance().MyPortraitVersion();
    }
    sender.RoleId = self->RoleId;
    sender.Extra = msg;
    uint64_t requestId = 0;
    const int32_t code =
        service->SendGift(anchorGameId, VoiceManager::AnchorChannel, giftId, giftCount, sender, requestId);
    if (code != InstantMessaging::kSuccess) return false;
    const Ref<IMTextInfo> info = New<IMTextInfo>();
    info->isSelfInfo = true;
    info->textId = requestId;
    info->target = me->GetPlayerName();
    info->channel = kAnchorChannel;
    info->chatType = eChatType::OneSay;
    // Keeps the same kind of gift record that a received gift brings, so the player's own gift
    // reaches ChatManager in the same form.
    info->giftMessage =
        IMGiftMessage{.anchorId = anchorGameId, .giftId = giftId, .giftCount = giftCount, .senderInfo = sender};
    mIMTextInfoDic.Set(requestId, info);
    return true;
}

void IMManager::OnSendMessageStatus(uint64_t requestId, int32_t code, uint32_t, bool, int32_t, uint64_t) {
    const Ref<IMTextInfo> info = mIMTextInfoDic.GetOr(requestId);
    // An id that is not waiting, such as one dropped by a logout, is ignored.
    if (!info) return;
    // Removed before the code is looked at, so a failed message does not stay behind either.
    mIMTextInfoDic.Remove(requestId);
    if (code != InstantMessaging::kSuccess) {
        Log::Error("Send im text message error:{0}", code);
        return;
    }
    // The player's own text or gift enters the chat here, not at the time of sending.
    ChatManager::Instance().AddChat(info);
}

// ---- Voice

bool IMManager::StartRecord(const std::string& receiverId, ChatType chatType, int32_t channel, eChatType recordType,
                            const std::string& target, std::string_view logFormat) {
    // The voice channel gives up the microphone before recording starts. Every end of a recording
    // has to call ResumeMicSync: the failure just below, IMStopRecord and IMCancelRecord.
    VoiceManager::ReleaseMicSync();
    mCurAudioId = 0;
    const int32_t code = Service()->StartAudioMessage(receiverId, chatType, mCurAudioId);
    Log::Info(logFormat, code, receiverId);
    if (code != InstantMessaging::kSuccess) {
        // Nothing records, so the voice channel has its microphone back at once.
        VoiceManager::ResumeMicSync();
        return false;
    }
    // Only what is known at the start is kept; OnSendAudioMessageStatus adds the text, file path
    // and duration under the same id.
    const Ref<IMInfo> info = New<IMInfo>();
    info->audioId = mCurAudioId;
    info->channel = channel;
    info->chatType = recordType;
    info->target = target;
    mIMInfoDic.Set(mCurAudioId, info);
    return true;
}

bool IMManager::IMStartRecord(int32_t chatChannel, int32_t param) {
    // All checks come before StartRecord, so a refused recording never takes the microphone from
    // the voice channel.
    if (!NtModule::canRecordAudio() || !mCanSendMsg || !IsRoomJoined(chatChannel)) return false;
    return StartRecord(MakeChatRoomId(chatChannel, param), ChatType::Room, chatChannel, eChatType::OneSay,
                       Player::me()->GetPlayerName(), "startRecord errorcode: {0},RoomId: {1}");
}

bool IMManager::IMStartRecord(const std::string& target) {
    if (!NtModule::canRecordAudio() || !mCanSendMsg) return false;
    const std::string receiver = GetOtherPlayerId(target);
    if (receiver.empty()) {
        UIManager::PushScreenTip(StringsMgr::Get("ChatMsg_PlayerNotOnline"));
        return false;
    }
    // The tip for an unknown peer comes first, so the microphone is not touched for a message that
    // has no receiver.
    return StartRecord(receiver, ChatType::Private, kPrivateChannel, eChatType::SelfToOne, target,
                       "startRecord errorcode: {0},targetId: {1}");
}

void IMManager::IMStopRecord(const std::string& param) {
    const Ref<InstantMessaging> service = Service();
    // A missing service is logged as a code like any other failure, and the microphone is given
    // back in either case. The waiting entry stays, because the send status is still to come.
    const int32_t code = service ? service->StopAudioMessage(param) : InstantMessaging::kNotInitialised;
    Log::Info("stopRecord errorcode: {0}", code);
    VoiceManager::ResumeMicSync();
}

void IMManager::IMCancelRecord() {
    if (const Ref<InstantMessaging> service = Service()) service->CancelAudioMessage();
    // With the entry gone, a late status for this recording finds nothing and adds no line to the
    // chat.
    mIMInfoDic.Remove(mCurAudioId);
    VoiceManager::ResumeMicSync();
}

void IMManager::OnStartSendAudioMessage(uint64_t requestId, int32_t code, const std::string&, const std::string&,
                                        int32_t) {
    Log::Info("OnStopSendAudioMessage request:{0}errorcode:{1}", requestId, code);
}

void IMManager::OnSendAudioMessageStatus(uint64_t requestId, int32_t code, const std::string& text,
                                         const std::string& path, int32_t duration, uint32_t, bool, int32_t, uint64_t) {
    // What was said is private: the log tells where the recording is, not what it says.
    Log::Info("OnSendAudioMessageStatus request:{0}errorcode:{1} path:{2}", requestId, code, path);
    const Ref<IMInfo> info = mIMInfoDic.GetOr(requestId);
    if (!info) return;
    // Taken out before the code is checked, so a recording that was too short or failed is not
    // kept waiting.
    mIMInfoDic.Remove(requestId);
    if (code == InstantMessaging::kSpeechTooShort) {
        UIManager::PushScreenTip(StringsMgr::Get("ChatIM_SpeechTooShort"));
        return;
    }
    if (code != InstantMessaging::kSuccess) return;
    info->content = text;
    info->audioPath = path;
    info->voiceLength = duration;
    info->isSelfIMInfo = true;
    ChatManager::Instance().AddChat(info);
    // The cool-down of a voice message starts when its sending is confirmed, not when recording
    // begins, so cancelled and failed recordings cost none.
    ChatManager::Instance().SetSendTime(info->channel);
}

// ---- Received

void IMManager::OnRecvMessage(const IMMessage& message) {
    // Everything that is not private counts as said in a room.
    const eChatType chatType =
        message.chatType == static_cast<int32_t>(ChatType::Private) ? eChatType::OneToSelf : eChatType::OneSay;
    switch (message.bodyType) {
        case IMMessage::BodyType::Voice: {
            // What was said is private: the log tells only that a voice message came.
            Log::Info("OnRecvMessage voice");
            const Ref<IMInfo> info = New<IMInfo>();
            info->userId = message.senderId;
            info->audioId = message.requestId;
            // The attached text goes to the target here, and the recognised speech becomes the
            // content.
            info->target = message.attachedText;
            info->chatType = chatType;
            info->voiceLength = message.duration;
            info->content = message.recognisedText;
            ChatManager::Instance().AddChat(info);
            return;
        }
        case IMMessage::BodyType::Gift: {
            // A gift body without its gift data is dropped. One that has it is filed under the
            // anchor channel as OneSay, whatever the chat type of the message.
            if (!message.gift) return;
            // The name is the sender's own to write, of any length.
            Log::Info("send gift from:{0}", Text::Excerpt(message.gift->senderInfo.NickName));
            const Ref<IMTextInfo> info = New<IMTextInfo>();
            info->chatType = eChatType::OneSay;
            info->channel = kAnchorChannel;
            info->userId = message.senderId;
            info->giftMessage = message.gift;
            ChatManager::Instance().AddChat(info);
            return;
        }
        case IMMessage::BodyType::Text: {
            const Ref<IMTextInfo> info = New<IMTextInfo>();
            info->chatType = chatType;
            info->userId = message.senderId;
            // The other way round from a voice message: here the attached text is the content, and
            // the message's own text goes to the target.
            info->target = message.text;
            info->content = message.attachedText;
            ChatManager::Instance().AddChat(info);
            return;
        }
        default: return;
    }
}

// ---- Playing

std::string IMManager::VoiceFilePath(uint64_t audioId, const std::string& filePath) const {
    // A given path wins; otherwise the name comes from the id, so id 42 becomes 42.wav in the
    // cache folder. The same id thus finds its earlier download again.
    return filePath.empty() ? Format("{0}/{1}.wav", mCacheFilePath, audioId) : filePath;
}

void IMManager::IMPlayRecord(uint64_t audioId, const std::string& filePath) {
    const std::string path = VoiceFilePath(audioId, filePath);
    // A file that is already there plays at once. Otherwise the call ends after the request, and
    // OnDownload starts the playing when the service answers.
    if (Files::Exists(path)) return ChatManager::Instance().PlayAudioAtPath(path);
    const Ref<InstantMessaging> service = Service();
    if (!service || service->DownloadFile(audioId, path) != InstantMessaging::kSuccess)
        // Nothing will come: the voice queue moves on as for a file that did not arrive.
        ChatManager::Instance().PlayAudioAtPath(path);
}

// The result code is not looked at: a failed download goes the same way, so that the voice queue
// is not left waiting for it.
void IMManager::OnDownload(int32_t, const IMMessage&, const std::string& savePath) {
    ChatManager::Instance().PlayAudioAtPath(savePath);
}

// ---- Other notices

void IMManager::OnGetForbiddenSpeakInfo(int32_t code, const std::vector<IMForbiddenSpeakInfo>& list) {
    std::string text = Format("OnGetForbiddenSpeakInfo:{0},{1}", code, list.size());
    for (const IMForbiddenSpeakInfo& entry : list)
        text += Format("jinyan:{0},{1},{2},{3}", entry.channelId, entry.isForbidRoom, entry.reasonType, entry.endTime);
    // The text goes in as an argument, not as the format, so braces inside it are not read as
    // placeholders.
    Log::Info("{0}", text);
}

void IMManager::OnGetUserInfo(int32_t code, const std::string& userId, const IMUserInfo& info) {
    if (code != InstantMessaging::kSuccess) return;
    // Holds only the latest answer. It is set before the broadcast, which carries just the user
    // id, so that listeners can read the details from here.
    mCurQueryUserInfo = info;
    Messenger<std::string>::Broadcast(Key_GetIMUserInfo, userId);
}

void IMManager::ShowMessage(const std::string& text) const { UIManager::ShowMessageBox(text, ""); }
