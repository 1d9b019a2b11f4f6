#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Ref.h"

/// Who sent a gift, as it travels with the gift.
struct GiftSenderInfo {
    std::string NickName;
    std::string ServerArea;
    std::string ServerAreaID;
    std::string Location;
    int64_t Score = 0;
    int32_t Level = 0;
    int32_t VipLevel = 0;
    /// What the sender wrote with the gift.
    std::string Extra;
    int32_t Faction = 0;
    int32_t Sex = 0;
    int32_t FrameId = 0;
    int32_t PorVer = 0;
    int32_t Camp = 0;
    int32_t CampPos = 0;
    int32_t AbLevel = 0;
    int32_t BubbleId = 0;
    uint32_t RoleId = 0;

    /// One JSON object whose values are all strings.
    std::string ToJson() const;
    /// Throws `FormatError` unless `json` is such an object with every key and decimal numbers.
    static GiftSenderInfo FromJson(std::string_view json);
};

struct IMGiftMessage {
    std::string anchorId;
    int32_t giftId = 0;
    int32_t giftCount = 0;
    GiftSenderInfo senderInfo;
};

/// A message that another user sent.
struct IMMessage {
    enum class BodyType : int32_t { Text = 1, Custom = 2, Voice = 5, Gift = 8 };

    BodyType bodyType = BodyType::Text;
    /// 1 private, 2 a room's.
    int32_t chatType = 0;
    std::string senderId;
    uint64_t requestId = 0;
    std::string text;
    std::string attachedText;
    /// A voice message's seconds, and the words recognised in it.
    int32_t duration = 0;
    std::string recognisedText;
    std::optional<IMGiftMessage> gift;
};

struct IMForbiddenSpeakInfo {
    std::string channelId;
    bool isForbidRoom = false;
    int32_t reasonType = 0;
    uint64_t endTime = 0;
};

struct IMUserInfo {
    std::string userId;
    std::string nickName;
};

/// What the messaging service tells. Each comes on the main thread, in a later frame than the call that caused it.
class IMListener : public Object {
public:
    virtual void OnLogin(int32_t code, const std::string& userId) = 0;
    virtual void OnLogout() = 0;
    virtual void OnJoinRoom(int32_t code, const std::string& roomId) = 0;
    virtual void OnLeaveRoom(int32_t code, const std::string& roomId) = 0;
    virtual void OnSendMessageStatus(uint64_t requestId, int32_t code, uint32_t sendTime, bool isForbidRoom,
                                     int32_t reasonType, uint64_t forbidEndTime) = 0;
    virtual void OnStartSendAudioMessage(uint64_t requestId, int32_t code, const std::string& text,
                                         const std::string& path, int32_t duration) = 0;
    virtual void OnSendAudioMessageStatus(uint64_t requestId, int32_t code, const std::string& text,
                                          const std::string& path, int32_t duration, uint32_t sendTime,
                                          bool isForbidRoom, int32_t reasonType, uint64_t forbidEndTime) = 0;
    virtual void OnRecvMessage(const IMMessage& message) = 0;
    virtual void OnDownload(int32_t code, const IMMessage& message, const std::string& savePath) = 0;
    virtual void OnGetForbiddenSpeakInfo(int32_t code, const std::vector<IMForbiddenSpeakInfo>& list) = 0;
    virtual void OnGetUserInfo(int32_t code, const std::string& userId, const IMUserInfo& info) = 0;
};

/// The outside instant-messaging service: a login, chat rooms, and texts, gifts and recorded voice messages, to a
/// room or to one user. A call answers at once with a result code, 0 for success; what the service says of it comes
/// later to the listener.
class InstantMessaging : public Object {
public:
    enum class ChatType : int32_t { Private = 1, Room = 2 };

    static constexpr int32_t kSuccess = 0;
    static constexpr int32_t kNotInitialised = 1;
    static constexpr int32_t kNotLoggedIn = 2;
    static constexpr int32_t kBadArguments = 3;
    static constexpr int32_t kAlreadyLoggedIn = 7;
    static constexpr int32_t kNetworkError = 8;
    static constexpr int32_t kRefused = 9;
    static constexpr int32_t kNoRecordingDevice = 10;
    static constexpr int32_t kNotRecording = 11;
    static constexpr int32_t kSpeechTooShort = 2010;
    /// The only zone there is.
    static constexpr int32_t kSingaporeZone = 1;
    /// A recording stops growing here, and a voice message that plays longer is cut.
    static constexpr int32_t kLongestVoiceSeconds = 60;
    /// The samples of the longest recording, of two channels at 48 kHz: a voice message is cut there too, whatever
    /// frequency it claims, since a small compressed file may claim a high one.
    static constexpr size_t kMostVoiceSamples = size_t{kLongestVoiceSeconds} * 48000 * 2;
    /// That recording as a WAV file, and a little for its headers: a voice message's file that is larger is none.
    static constexpr size_t kLargestVoiceFile = kMostVoiceSamples * sizeof(int16_t) + 4096;

    virtual void SetListener(const Ref<IMListener>& listener) = 0;

    /// `domain` names the service; the three others may be empty.
    virtual int32_t Init(const std::string& appKey, const std::string& appSecret, int32_t zone,
                         const std::string& domain, const std::string& backupDomain, const std::string& backupAddress,
                         const std::string& backupPort) = 0;
    /// Where voice messages are kept.
    virtual void SetAudioCacheDir(const std::string& folder) = 0;
    /// 0: the result comes to `OnLogin`.
    virtual int32_t Login(const std::string& userId, const std::string& password, const std::string& token) = 0;
    virtual void Logout() = 0;
    virtual int32_t JoinChatRoom(const std::string& roomId) = 0;
    virtual int32_t LeaveChatRoom(const std::string& roomId) = 0;

    virtual int32_t SendTextMessage(const std::string& receiverId, ChatType chatType, const std::string& text,
                                    const std::string& attachedText, uint64_t& requestId) = 0;
    virtual int32_t SendGift(const std::string& anchorId, const std::string& channel, int32_t giftId, int32_t giftCount,
                             const GiftSenderInfo& senderInfo, uint64_t& requestId) = 0;

    /// Records from the microphone until `StopAudioMessage`, which sends the recording with `attachedText`.
    virtual int32_t StartAudioMessage(const std::string& receiverId, ChatType chatType, uint64_t& requestId) = 0;
    virtual int32_t StopAudioMessage(const std::string& attachedText) = 0;
    virtual void CancelAudioMessage() = 0;
    /// Fetches the voice message of `requestId` into `savePath`; `OnDownload` tells how it went.
    virtual int32_t DownloadFile(uint64_t requestId, const std::string& savePath) = 0;
};
