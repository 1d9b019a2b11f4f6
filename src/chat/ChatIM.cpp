/*
 * Turns instant messages into chat records, describes the own player to other clients, joins the
 * chat rooms and plays voice messages. An incoming text or voice message gets a pooled record,
 * which is filled from the sender's JSON or gift data, filtered, and then either filed or returned
 * to the pool. The JSON that GetMySelfInfoJson writes is what ParseImJsonData reads on the other
 * side, so their keys must agree. Voice playback passes through waiting for the file, loading,
 * decoding and playing, with one message in progress and the others queued; StepAudio moves it on
 * from loading.
 */
#include <filesystem>
#include <nlohmann/json.hpp>

#include "base/Errors.h"
#include "base/Format.h"
#include "base/InnermostMessage.h"
#include "base/Json.h"
#include "chat/ChatBubbleMgr.h"
#include "chat/ChatEvents.h"
#include "chat/ChatExpressionMgr.h"
#include "chat/ChatLinkProcess.h"
#include "chat/ChatManager.h"
#include "chat/ChatProtocol.h"
#include "chat/IChatManager.h"
#include "chat/IMManager.h"
#include "chat/KeywordsMgr.h"
#include "core/Messenger.h"
#include "core/Utils.h"
#include "core/defines/ClientHooks.h"
#include "core/defines/ServerInfo.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Workers.h"
#include "engine/scene/Time.h"
#include "engine/web/WebRequest.h"
#include "hud/portraits/HeadPortraitMgr.h"
#include "map/audio/AudioManager.h"
#include "social/family/FamilyManager.h"
#include "social/team/TeamMgr.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

using namespace Chat;
using namespace MessengerKeyDefine;
using Json = nlohmann::ordered_json;

namespace {

// Messages carry channels and link types as plain integers, so the enum values are converted once
// for the comparisons below.
constexpr int32_t kPrivateChannel = static_cast<int32_t>(eChatChannel::Private);
constexpr int32_t kSystemChannel = static_cast<int32_t>(eChatChannel::System);
constexpr int32_t kExpressionLink = static_cast<int32_t>(eChatLinkType::expression);
/// A run of dropped instant messages ends when none has been dropped for this long.
constexpr float kDroppedImRunSeconds = 1;

/// The rooms that every login joins, in this order, and what each is joined with.
enum class StandardRoom : int32_t { World = 3, Screen = 1, Family = 4, Team = 2, Country = 7 };

/// The sender's data that a record takes from the sender-info JSON, in the order of the keys.
struct SenderField {
    const char* key;
    // A pointer to member, so that one loop can fill all these fields of a record.
    int32_t ChatInfo::*number;
};

// Each key must be present in the sender's JSON as an integer, or the whole message is dropped.
// GetMySelfInfoJson writes the same names.
constexpr SenderField kSenderNumbers[] = {
    {"chl", &ChatInfo::ChatChannel}, {"level", &ChatInfo::PlayerLevel},    {"abLvl", &ChatInfo::AbLevel},
    {"vip", &ChatInfo::VipLvl},      {"faction", &ChatInfo::Faction},      {"sex", &ChatInfo::Sex},
    {"camp", &ChatInfo::Camp},       {"campPos", &ChatInfo::CampPosition},
};

// Returns a reference into the given JSON, which must outlive it. A missing key throws, so a
// caller handles absence and wrong types in one catch.
const Json& Member(const Json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end()) throw FormatError(Format("The sender's data lack \"{0}\"", key));
    return *found;
}

int32_t IntMember(const Json& json, const char* key) {
    const Json& value = Member(json, key);
    // The value is compared at 64 bits before it is narrowed: 2147483648 is refused instead of
    // wrapping to a negative number. A fraction such as 1.5 is no integer and fails the first
    // test.
    const bool fits =
        value.is_number_integer() && value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX;
    if (!fits) throw FormatError(Format("The sender's \"{0}\" is not a 32-bit integer", key));
    return value.get<int32_t>();
}

std::string TextOf(const Json& value, const char* key) {
    if (!value.is_string()) throw FormatError(Format("The sender's \"{0}\" is not a text", key));
    return value.get<std::string>();
}

std::string GiftText(const IMGiftMessage& gift) {
    return Json{{"anchor", gift.anchorId},
                {"giftId", gift.giftId},
                {"giftCount", gift.giftCount},
                {"sender", gift.senderInfo.NickName}}
        .dump();
}

// The script writes the visible line for a gift. Without a script instance the content is empty.
std::string ContentOfGift(const IMGiftMessage& gift) {
    const Ref<IChatManager> script = ChatManager::LuaInstance();
    return script ? script->GetContentFromAnchorGift(GiftText(gift)) : "";
}

}  // namespace

// ---- The sender's data

void ChatManager::AttachOwnCharacter(const Ref<ChatInfo>& info, const Npc& self) const {
    info->RoleId = self.RoleId;
    info->PlayerLevel = static_cast<int32_t>(self.level);
    info->AbLevel = self.GetCurABTitleLevel();
    info->VipLvl = Player::me()->curVipLevel();
    info->Faction = static_cast<int32_t>(self.factionId);
    info->Sex = self.sex;
    info->Camp = self.camp;
    info->CampPosition = self.CampPos;
    info->FamilyPostion =
        FamilyManager::GetFamilyPostionDesc(static_cast<int32_t>(FamilyManager::Instance().SelfPosition()));
    info->BubbleId = ChatBubbleMgr::UsedBubbleId();
}

// Fills a record with the own player's data. Without a character it returns early and leaves the
// record as it was.
void ChatManager::AttachSelfInfo(const Ref<ChatInfo>& info) const {
    const Ref<Player>& me = Player::me();
    const Ref<Npc> self = me->npc;
    if (!self) return;
    AttachOwnCharacter(info, *self);
    info->ServerIndex = me->GetServerId();
}

// Gives null when there is no character to describe. ParseImJsonData needs all the keys set here
// except "serverName"; its optional "link" is not set here.
std::unique_ptr<Json> ChatManager::GetMySelfInfoJson(int32_t chatChannel) const {
    const Ref<Player>& me = Player::me();
    const Ref<Npc> self = me->npc;
    if (!self) return nullptr;
    // Without a portrait manager both portrait values are sent as 0, because the receiver insists
    // on finding the keys.
    const bool hasPortraits = HeadPortraitMgr::Exists();
    auto json = std::make_unique<Json>();
    Json& object = *json;
    object["uname"] = self->name;
    object["roleid"] = self->RoleId;
    object["chl"] = chatChannel;
    object["level"] = self->level;
    object["abLvl"] = self->GetCurABTitleLevel();
    object["vip"] = me->curVipLevel();
    object["faction"] = self->factionId;
    object["sex"] = self->sex;
    object["camp"] = self->camp;
    object["campPos"] = self->CampPos;
    object["familyPos"] = static_cast<int32_t>(FamilyManager::Instance().SelfPosition());
    object["server"] = me->GetServerId();
    object["frameId"] = hasPortraits ? HeadPortraitMgr::Instance().MyHeadFrameId() : 0;
    object["porVer"] = hasPortraits ? HeadPortraitMgr::Instance().MyPortraitVersion() : 0;
    object["bubbleId"] = ChatBubbleMgr::UsedBubbleId();
    object["serverName"] = Hooks().currentServer()->ClientName;
    return json;
}

std::string ChatManager::MakeSelfImJsonData(int32_t chatChannel) const {
    const std::unique_ptr<Json> json = GetMySelfInfoJson(chatChannel);
    return json ? json->dump() : "";
}

// An expression that the catalogue does not know leaves ExpressionData null and IsExpression
// false, while EmoticonId is stored either way.
void ChatManager::SetExpression(const Ref<ChatInfo>& info, int32_t emoticonId, int32_t expressionId) const {
    info->ExpressionData = ChatExpressionMgr::Instance().GetExpressionData(emoticonId, expressionId);
    info->EmoticonId = emoticonId;
    info->IsExpression = static_cast<bool>(info->ExpressionData);
}

// Reads the data in two stages. A fault in the first drops the message and returns false, with the
// record possibly half filled, so the caller must release it; a fault in the second keeps the
// message.
bool ChatManager::ParseImJsonData(const Ref<ChatInfo>& info, const std::string& json) const {
    Json object;
    try {
        object = ReadOrderedJson(json);
        if (!object.is_object()) throw FormatError("The sender's data are not a JSON object");
        info->Target = TextOf(Member(object, "uname"), "uname");
        const Json& roleId = Member(object, "roleid");
        // A parsed -1 is not unsigned and 4294967296 is above UINT32_MAX, so both are refused
        // before the narrowing.
        if (!roleId.is_number_unsigned() || roleId.get<uint64_t>() > UINT32_MAX)
            throw FormatError("The sender's \"roleid\" is not a role id");
        info->RoleId = roleId.get<uint32_t>();
        // This overwrites ChatChannel, which the caller had set from the message, with the channel
        // that the sender claims. AcceptsImSender checks that claim afterwards.
        for (const SenderField& field : kSenderNumbers) (*info).*field.number = IntMember(object, field.key);
        info->FamilyPostion = FamilyManager::GetFamilyPostionDesc(IntMember(object, "familyPos"));
        info->ServerIndex = IntMember(object, "server");
        info->FrameId = IntMember(object, "frameId");
        info->PortraitVersion = IntMember(object, "porVer");
        info->BubbleId = IntMember(object, "bubbleId");
    } catch (const std::exception& error) {
        TellDroppedIm(LogLevel::Error, InnermostMessage(error));
        return false;
    }
    try {
        info->Param = TextOf(Member(object, "serverName"), "serverName");
        const std::string link = TextOf(Member(object, "link"), "link");
        int32_t at = 0;
        int32_t type = 0;
        // The link is a run of numbers read from left to right, with the position kept in at:
        // first the type, then, for an expression, the package and the expression id.
        Utils::ExtractNumber(link, at, type, true);
        if (type == kExpressionLink) {
            int32_t emoticonId = 0;
            int32_t expressionId = 0;
            Utils::ExtractNumber(link, at, emoticonId, true);
            Utils::ExtractNumber(link, at, expressionId, true);
            SetExpression(info, emoticonId, expressionId);
        }
    } catch (const std::exception&) {
        // Both are optional.
    }
    return true;
}

// Checks what the sender claims about itself and must run after ParseImJsonData, which supplies
// the channel and the name. On false the caller still owns the record and releases it.
bool ChatManager::AcceptsImSender(const Ref<ChatInfo>& info) const {
    // The channel must be the one the message came by: a private message claims the private channel, and a room's
    // message only a channel whose room is joined; the system channel never comes by the service.
    const int32_t channel = info->ChatChannel;
    if (info->ChatType == eChatType::OneToSelf
            ? channel != kPrivateChannel
            : channel == kPrivateChannel || channel == kSystemChannel || !IMManager::Instance().IsRoomJoined(channel)) {
        TellDroppedIm(LogLevel::Warning, Format("An instant message that claims channel {0} was dropped", channel));
        return false;
    }
    // Anyone may write any name: it counts only when the name's own user id is not known or is the sender's.
    const std::string known = IMManager::Instance().GetOtherPlayerId(info->Target);
    if (!known.empty() && known != info->IMUserId) {
        TellDroppedIm(LogLevel::Warning, "An instant message under another player's name was dropped");
        return false;
    }
    // A role id that the game server told keeps its name.
    if (const uint32_t roleId = GetRoleId(info->Target); roleId != 0) info->RoleId = roleId;
    return true;
}

void ChatManager::TellDroppedIm(LogLevel level, const std::string& why) const {
    // Every drop renews the time, so a steady stream counts as one run, of which only the first
    // drop is logged here.
    mLastDroppedIm = Time::Real();
    if (mDroppedImRun++ > 0) return;
    if (level == LogLevel::Error)
        Log::Error("{0}", why);
    else
        Log::Warning("{0}", why);
}

// Has to be called repeatedly, since nothing else here closes a run. After five drops and a quiet
// second it reports 4 more, because the first was logged at once; a run of one ends silently.
void ChatManager::EndDroppedImRun() {
    if (mDroppedImRun == 0 || Time::Real() - mLastDroppedIm < kDroppedImRunSeconds) return;
    if (mDroppedImRun > 1)
        Log::Warning("{0} more instant messages of others were dropped after that one, for the same or another fault",
                     mDroppedImRun - 1);
    mDroppedImRun = 0;
}

// Takes the record over: it is either filed or returned to its pool, so the caller must not use it
// afterwards. A channel without a description counts as closed to input.
void ChatManager::FileIMRecord(const Ref<ChatInfo>& info) {
    const Ref<ChatChannelInfo> channel = GetChatChannelInfo(info->ChatChannel);
    if (channel && channel->IsInputAllowed)
        AddChat(info);
    else
        ReleaseChatInfo(info);
}

// ---- Records

void ChatManager::AddChat(const Ref<IMInfo>& im) {
    // Taken from a pool, so each way out of this method must either file the record or release it.
    const Ref<ChatInfo> info = GetChatInfo();
    info->IMRequestId = im->audioId;
    info->IsIM = true;
    info->IMFilePath = im->audioPath;
    info->ChatChannel = im->channel;
    info->IMLength = im->voiceLength;
    info->ChatContent = im->content;
    info->ChatType = im->chatType;
    // The meaning of target depends on the direction: for an own message it is a name, for another
    // player's message it is the JSON that describes the sender.
    if (im->isSelfIMInfo) {
        info->Target = im->target;
        AttachSelfInfo(info);
        // Must follow AttachSelfInfo, which has just stored the own role id; a private record
        // needs the other side's.
        if (im->channel == kPrivateChannel) info->RoleId = GetRoleId(info->Target);
        // The own voice message counts as heard from the start.
        info->IsIMRead = true;
        ChatProtocol::SendChatLog(im->channel, Format("(im){0}", im->content));
        Messenger<std::string, int32_t>::Broadcast(Key_SendAnchorChat, im->content,
                                                   static_cast<int32_t>(eAnchorChatType::Voice));
    } else {
        info->IsIMRead = false;
        info->IMUserId = im->userId;
        // The second check runs only when parsing succeeded, since it relies on the parsed name
        // and channel.
        if (!ParseImJsonData(info, im->target) || !AcceptsImSender(info)) return ReleaseChatInfo(info);
    }
    info->ChatContent = GetFilterString(info->ChatContent, true);
    FileIMRecord(info);
}

void ChatManager::AddChat(const Ref<IMTextInfo>& text) {
    const Ref<ChatInfo> info = GetChatInfo();
    info->ChatChannel = text->channel;
    info->ChatContent = text->content;
    info->ChatType = text->chatType;
    if (text->isSelfInfo) {
        info->Target = text->target;
        AttachSelfInfo(info);
        // The peer's role id, as for an own voice message: the private conversation is filed under it.
        if (text->channel == kPrivateChannel) info->RoleId = GetRoleId(info->Target);
        // The content of a gift message is replaced by the script's line, for own and received
        // gifts alike.
        if (text->giftMessage) {
            info->ChatContent = ContentOfGift(*text->giftMessage);
            Messenger<std::string, int32_t>::Broadcast(Key_SendAnchorChat, info->ChatContent,
                                                       static_cast<int32_t>(eAnchorChatType::Gift));
        } else if (text->linkInfo && text->linkInfo->linkType == kExpressionLink &&
                   text->linkInfo->dataList.Count() >= 2) {
            // The first entry is the package and the second the expression; the count is tested
            // beforehand so that both exist.
            SetExpression(info, text->linkInfo->dataList[0].As<int16_t>(), text->linkInfo->dataList[1].As<int16_t>());
        }
    } else if (text->giftMessage) {
        // A gift brings its sender's data as fields, so no JSON is parsed on this path.
        const GiftSenderInfo& sender = text->giftMessage->senderInfo;
        info->Target = sender.NickName;
        info->RoleId = sender.RoleId;
        info->PlayerLevel = sender.Level;
        info->AbLevel = sender.AbLevel;
        info->VipLvl = sender.VipLevel;
        info->Faction = sender.Faction;
        info->Sex = sender.Sex;
        info->Camp = sender.Camp;
        info->CampPosition = sender.CampPos;
        info->PortraitVersion = sender.PorVer;
        info->FrameId = sender.FrameId;
        info->BubbleId = sender.BubbleId;
        info->Param = sender.ServerArea;
        // The server id comes as text. If it is not a number, ServerIndex keeps the value it had.
        if (const std::optional<int32_t> server = TryParse<int32_t>(sender.ServerAreaID)) info->ServerIndex = *server;
        info->ChatContent = ContentOfGift(*text->giftMessage);
        info->IMUserId = text->userId;
    } else {
        info->IMUserId = text->userId;
        if (!ParseImJsonData(info, text->target) || !AcceptsImSender(info)) return ReleaseChatInfo(info);
    }
    // Another player's text with a listed keyword is dropped whole, while an own text goes on to
    // the filter. The keywords are looked for before GetFilterString can change the content.
    if (info->ChatType != eChatType::SelfToOne && info->Target != OwnName() &&
        KeywordsMgr::hasKeyWords(info->ChatContent))
        return ReleaseChatInfo(info);
    info->ChatContent = GetFilterString(info->ChatContent, false);
    FileIMRecord(info);
}

// Joins the world and screen rooms always, and the family and team rooms only when the player has
// one. AcceptsImSender drops a room message whose channel is not joined, so this decides what can
// be received.
void ChatManager::JoinIMRoom() {
    IMManager& im = IMManager::Instance();
    im.JoinChatRoom(static_cast<int32_t>(StandardRoom::World), 0);
    im.JoinChatRoom(static_cast<int32_t>(StandardRoom::Screen), 0);
    if (const uint32_t familyId = FamilyManager::Instance().SelfFamily->Id; familyId != 0)
        im.JoinChatRoom(static_cast<int32_t>(StandardRoom::Family), static_cast<int32_t>(familyId));
    if (TeamMgr::Instance().IsInTheTeam())
        im.JoinChatRoom(static_cast<int32_t>(StandardRoom::Team), static_cast<int32_t>(TeamMgr::Instance().TeamID));
    const Ref<Npc> self = Player::me()->npc;
    // The country room is joined by camp, with 0 when there is no character.
    im.JoinChatRoom(static_cast<int32_t>(StandardRoom::Country), self ? self->camp : 0);
}

// ---- Voice playback

/// A voice file between its request and its clip. A long message takes longer to decode than a frame lasts, so a
/// worker decodes it; the clip is made on the main thread.
struct ChatManager::AudioDecode {
    // The file's content as loaded. Run empties it after decoding, so the encoded bytes do not
    // stay in memory beside the samples.
    Bytes bytes;
    AudioSamples sound;
    /// Why no sound came of the file; empty when one did.
    std::string error;
    // Set by the completion callback and not by Run; DoPlay leaves sound and error alone until it
    // is true.
    bool isDone = false;

    void Run() {
        try {
            sound = AudioClip::DecodeSamplesUpTo(AsText(bytes), InstantMessaging::kLongestVoiceSeconds,
                                                 InstantMessaging::kMostVoiceSamples);
        } catch (const std::exception& failure) {
            // The failure is kept as text, so that it does not leave the worker and DoPlay can
            // report it later.
            error = failure.what();
        }
        bytes = {};
    }
};

// Plays a voice message or queues it behind the current one. With abort set, whatever is playing,
// loading or queued is thrown away first, so the message starts at once; PlayNextAudio passes
// false to keep the rest of the queue.
void ChatManager::PlayAudio(const Ref<ChatInfo>& chatInfo, bool abort) {
    chatInfo->IsIMRead = true;
    if (abort) ClearAudioInfo();
    // One test for each stage: playing, waiting for the file, loading and decoding. Whoever calls
    // PlayNextAudio must have cleared its own stage, or the message would go back to the end of
    // the queue.
    if (mPlayingAudioId != 0 || !mAwaitedAudioPath.empty() || mCurAudioRequest || mAudioDecode) {
        // The queue keeps a copy of its own: the record may go back to its pool before its turn.
        const Ref<ChatInfo> waiting = New<ChatInfo>();
        waiting->IsIM = true;
        waiting->IsIMRead = true;
        waiting->IMRequestId = chatInfo->IMRequestId;
        waiting->IMFilePath = chatInfo->IMFilePath;
        mAudioPlayQueue.Add(waiting);
        return;
    }
    IMManager& im = IMManager::Instance();
    // The service may hand the file back at once, or once it has downloaded it.
    mAwaitedAudioPath = im.VoiceFilePath(chatInfo->IMRequestId, chatInfo->IMFilePath);
    // Comes after the path is stored: if the service hands the file back within this call,
    // PlayAudioAtPath compares it with that path and would turn it away otherwise.
    im.IMPlayRecord(chatInfo->IMRequestId, chatInfo->IMFilePath);
}

void ChatManager::PlayAudioAtPath(const std::string& audioPath) {
    // A download that ends after a stop, a logout or a tap on another message brings a file whose turn is over.
    if (audioPath.empty() || audioPath != mAwaitedAudioPath) return;
    // Cleared so that a second report of the same file is ignored.
    mAwaitedAudioPath.clear();
    // A file still being decoded is still loading, and the new one replaces it as well.
    mAudioDecode = nullptr;
    if (mCurAudioRequest) mCurAudioRequest->Abort();
    mCurAudioRequest = nullptr;
    std::error_code failure;
    // The size is tested before loading, so an oversized file never gets into memory. If the size
    // cannot be read, the request is still sent, and StepAudio deals with its failure.
    if (const uintmax_t size = std::filesystem::file_size(audioPath, failure);
        !failure && size > InstantMessaging::kLargestVoiceFile) {
        Log::Warning("A voice message of {0} bytes is larger than any recording, and was not played", size);
        return PlayNextAudio();
    }
    mCurAudioRequest = WebRequest::Get(Format("file://{0}", audioPath))->Send();
}

// Starts the oldest waiting message. An empty queue simply ends playback.
void ChatManager::PlayNextAudio() {
    if (mAudioPlayQueue.IsEmpty()) return;
    PlayAudio(mAudioPlayQueue.TakeAt(0), false);
}

void ChatManager::DecodeAudio() {
    const auto decode = std::make_shared<AudioDecode>();
    // The exchange clears mCurAudioRequest, so the next StepAudio sees the decoding stage instead
    // of a finished request.
    decode->bytes = std::exchange(mCurAudioRequest, nullptr)->Content();
    mAudioDecode = decode;
    // The worker holds the decode of its own: a stop or a newer file only lets go of the manager's hold.
    Workers::Run([decode] { decode->Run(); }, [decode] { decode->isDone = true; });
}

void ChatManager::DoPlay() {
    // Until the worker has reported, what it decodes is its own.
    if (!mAudioDecode || !mAudioDecode->isDone) return;
    // Taken out of the member before anything else, because PlayNextAudio would otherwise find a
    // decode in progress and queue the next message again.
    const std::shared_ptr<AudioDecode> decode = std::exchange(mAudioDecode, nullptr);
    if (decode->sound.isCut)
        Log::Warning("A voice message longer than any recording, of {0} seconds or {1} samples, was cut there",
                     InstantMessaging::kLongestVoiceSeconds, InstantMessaging::kMostVoiceSamples);
    Ref<AudioClip> clip;
    try {
        // Making the clip can fail as well; its error joins that of the decoding, so one warning
        // covers both.
        if (decode->error.empty()) clip = AudioClip::Make(std::move(decode->sound));
    } catch (const Error& error) {
        decode->error = error.what();
    }
    if (!decode->error.empty()) Log::Warning("A voice message could not be played: {0}", decode->error);
    const uint32_t sound = clip ? AudioManager::Instance().PlayChat(clip) : 0;
    // No clip and a sound id of 0 are treated alike: this message is given up and the queue moves
    // on.
    if (sound == 0) return PlayNextAudio();
    mPlayingClip = clip;
    mPlayingAudioId = sound;
    // The end is worked out from the clock and not asked of the audio manager: a clip of 3.5
    // seconds started at 100 ends at 103.5.
    mAudioPlayEndTime = Time::Now() + mPlayingClip->Length();
}

// Moves playback on by at most one stage per call and must be called regularly. The stages are
// tested in the order request, decode, playing; nothing happens here while the file is still
// awaited.
void ChatManager::StepAudio() {
    if (mCurAudioRequest) {
        if (!mCurAudioRequest->IsDone()) return;
        if (!mCurAudioRequest->Succeeded()) {
            // The failed request is let go before the next message starts, since it would count as
            // busy.
            mCurAudioRequest = nullptr;
            return PlayNextAudio();
        }
        return DecodeAudio();
    }
    if (mAudioDecode) return DoPlay();
    if (mPlayingAudioId != 0 && Time::Now() >= mAudioPlayEndTime) {
        // Both members are reset first, so that PlayAudio finds the player idle and starts the
        // next message.
        mPlayingAudioId = 0;
        mPlayingClip = nullptr;
        PlayNextAudio();
    }
}

// Returns every stage to idle. A file that arrives later no longer matches the cleared path, and a
// decode still running on the worker finishes on its own hold with nobody reading the result.
void ChatManager::ClearAudioInfo() {
    mAudioPlayQueue.Clear();
    mAwaitedAudioPath.clear();
    if (mCurAudioRequest) mCurAudioRequest->Abort();
    mCurAudioRequest = nullptr;
    mAudioDecode = nullptr;
    // The sound is stopped while its id is still known; the id is zeroed only afterwards.
    if (mPlayingAudioId != 0) AudioManager::Instance().Stop(mPlayingAudioId);
    mPlayingAudioId = 0;
    mAudioPlayEndTime = 0;
    mPlayingClip = nullptr;
}
