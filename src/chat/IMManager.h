#pragma once

#include <optional>
#include <string>

#include "base/Dictionary.h"
#include "base/Log.h"
#include "chat/ChatInfo.h"
#include "core/Singleton.h"
#include "host/InstantMessaging.h"

namespace Chat {
class ChatInputLinkInfo;
}

/// A voice message, sent or received.
struct REFLECTED IMInfo final : Object {
    bool isSelfIMInfo = false;
    /// The sender's user id, of a received one.
    std::string userId;
    /// The recorded file, of an own one.
    std::string audioPath;
    uint64_t audioId = 0;
    /// Own: the name that the chat line shows (the own one in a channel, the partner's in private). Received: the
    /// sender-info JSON that came with it.
    std::string target;
    /// Only of own ones: a received one carries its channel in the sender-info JSON.
    int32_t channel = 0;
    int32_t voiceLength = 0;
    /// The words recognised in it.
    std::string content;
    Chat::eChatType chatType = Chat::eChatType::None;
};

/// A text or a gift, sent or received.
struct REFLECTED IMTextInfo final : Object {
    bool isSelfInfo = false;
    std::string userId;
    uint64_t textId = 0;
    /// Empty for a gift.
    std::string content;
    /// As `IMInfo::target`; empty for a received gift.
    std::string target;
    int32_t channel = 0;
    Chat::eChatType chatType = Chat::eChatType::None;
    NOT_REFLECTED std::optional<IMGiftMessage> giftMessage;
    Ref<Chat::ChatInputLinkInfo> linkInfo;
};

/// The client of the instant-messaging service: the player's login to it, a room for each chat channel that uses it,
/// and the texts, gifts and voice messages that go through those rooms or privately. Every message sent or received
/// is handed to `ChatManager`, which makes the chat line. The game server never carries these messages.
class REFLECTED IMManager final : public Singleton<IMManager, IMListener> {
public:
    /// Of the vendor's service, shared with the voice channels: settings of the edition, never shown or logged.
    [[clang::no_destroy]] static inline std::string AppKey;
    [[clang::no_destroy]] static inline std::string AppSecrect;
    /// Where the service is.
    [[clang::no_destroy]] static inline std::string ServerUrl;
    static constexpr int32_t kServerZone = InstantMessaging::kSingaporeZone;
    static constexpr float kReloginSeconds = 5;

    /// Reads the settings of the service from the edition. False when any is missing, and the service cannot be used.
    static bool ReadSettings();

    bool Init();
    void IMLogin();
    void IMLoginOut();

    /// `param` (a team, family or camp) is not used: the scripts derive the room from the player's state.
    void JoinChatRoom(int32_t chatChannel, int32_t param);
    void LeaveChatRoom(int32_t chatChannel, int32_t param = 0);
    std::string MakeChatRoomId(int32_t chatChannel, int32_t param) const;
    int32_t ParseChannelTypeFromId(const std::string& roomId) const;
    /// Whether the service has confirmed the channel's room.
    bool IsRoomJoined(int32_t chatChannel) const { return mCurJoinRoom.ContainsKey(chatChannel); }
    /// The user id of another player, from that name's head portrait; empty when the name has none.
    std::string GetOtherPlayerId(const std::string& playerName) const;

    /// These give whether the service took the message.
    bool SendTextMessage(int32_t chatChannel, const std::string& content, int32_t param,
                         const Ref<Chat::ChatInputLinkInfo>& linkInfo);
    bool SendTextMessage(const std::string& target, const std::string& content, int32_t param);
    bool SendGiftToAnchor(const std::string& anchorGameId, int32_t giftId, int32_t giftCount, const std::string& msg);

    /// These give whether the recording started.
    bool IMStartRecord(int32_t chatChannel, int32_t param);
    bool IMStartRecord(const std::string& target);
    void IMStopRecord(const std::string& param);
    void IMCancelRecord();
    void IMPlayRecord(uint64_t audioId, const std::string& filePath);
    /// The file that a voice message is kept in: its own path, or one named by its id in the cache folder.
    std::string VoiceFilePath(uint64_t audioId, const std::string& filePath) const;

    void ShowMessage(const std::string& text) const;

    const std::string& LoginId() const { return mLoginId; }
    bool CanSendMsg() const { return mCanSendMsg; }
    const IMUserInfo& CurQueryUserInfo() const { return mCurQueryUserInfo; }
    const std::string& CacheFilePath() const { return mCacheFilePath; }

    // ---- What the service tells

    NOT_REFLECTED void OnLogin(int32_t code, const std::string& userId) override;
    NOT_REFLECTED void OnLogout() override;
    NOT_REFLECTED void OnJoinRoom(int32_t code, const std::string& roomId) override;
    NOT_REFLECTED void OnLeaveRoom(int32_t code, const std::string& roomId) override;
    NOT_REFLECTED void OnSendMessageStatus(uint64_t requestId, int32_t code, uint32_t sendTime, bool isForbidRoom,
                                           int32_t reasonType, uint64_t forbidEndTime) override;
    NOT_REFLECTED void OnStartSendAudioMessage(uint64_t requestId, int32_t code, const std::string& text,
                                               const std::string& path, int32_t duration) override;
    NOT_REFLECTED void OnSendAudioMessageStatus(uint64_t requestId, int32_t code, const std::string& text,
                                                const std::string& path, int32_t duration, uint32_t sendTime,
                                                bool isForbidRoom, int32_t reasonType, uint64_t forbidEndTime) override;
    NOT_REFLECTED void OnRecvMessage(const IMMessage& message) override;
    NOT_REFLECTED void OnDownload(int32_t code, const IMMessage& message, const std::string& savePath) override;
    NOT_REFLECTED void OnGetForbiddenSpeakInfo(int32_t code, const std::vector<IMForbiddenSpeakInfo>& list) override;
    NOT_REFLECTED void OnGetUserInfo(int32_t code, const std::string& userId, const IMUserInfo& info) override;

private:
    static Ref<InstantMessaging> Service();
    void ResetCacheFolder();
    void Relogin() { IMLogin(); }
    bool StartRecord(const std::string& receiverId, InstantMessaging::ChatType chatType, int32_t channel,
                     Chat::eChatType recordType, const std::string& target, std::string_view logFormat);
    std::string TextJson(int32_t chatChannel, const std::string& content,
                         const Ref<Chat::ChatInputLinkInfo>& linkInfo) const;

    std::string mCacheFilePath;
    bool mCanSendMsg = false;
    bool mInit = false;
    bool mIsLogined = false;
    uint64_t mCurAudioId = 0;
    Dictionary<uint64_t, Ref<IMInfo>> mIMInfoDic;
    Dictionary<uint64_t, Ref<IMTextInfo>> mIMTextInfoDic;
    Dictionary<int32_t, std::string> mCurJoinRoom;
    std::string mLoginId;
    IMUserInfo mCurQueryUserInfo;
};
