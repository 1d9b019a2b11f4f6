#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Log.h"
#include "chat/ChatInfo.h"
#include "chat/PrivateChatInfo.h"
#include "chat/RedPacketMgr.h"
#include "core/managers/ManagerBasic.h"
#include "data/TableHandler.h"

class AudioClip;
class IChatManager;
class Npc;
class WebRequest;
struct IMInfo;
struct IMTextInfo;
namespace Chat {
class ChatInputLinkInfo;
}
namespace Kprotocol {
class CHAT_SOMEONECHAT_SYNC;
class CHAT_CHANNELCHAT_SYNC;
class CHAT_FEEDBACK;
}  // namespace Kprotocol

/// Owns chat on the client: the channel list, the records of every channel and private conversation, the unread
/// counts, the dynamic channels, the recent inputs, the send rules and the player's channel settings. Much of the
/// rules are the script twin's (`IChatManager`).
class REFLECTED ChatManager final : public Manager<ChatManager> {
public:
    using ChatList = List<Ref<Chat::ChatInfo>>;

    /// Start the instant-message and voice services at login end.
    static inline bool UseIM = true;
    static inline bool UseTalk = true;
    [[clang::no_destroy]] static inline std::string MainMsgAcceptKey = "MainMsgSet";
    [[clang::no_destroy]] static inline std::string IMPlaySetKey = "IMAutoPalySet";
    /// The anchor page, from the remote settings; only scripts read it.
    [[clang::no_destroy]] static inline std::string AnchorUrl;
    /// Records kept per channel and listed per channel view; records kept per conversation.
    static inline int32_t ChannelChatMaxCount = 30;
    static inline int32_t PrivateChatMaxCount = 50;
    /// Run the local word filter over received channel text.
    static inline bool EnableLocalTextFilter = false;
    static constexpr int32_t kMaxHistoryInput = 10;
    static constexpr float kSaveDelaySeconds = 10;

    /// The record that was filed last: the main screen and the heads show it.
    Ref<Chat::ChatInfo> LastChatInfo;
    /// The dynamic channels open now, in opening order.
    List<int32_t> DynChannelList;

    static Ref<IChatManager> LuaInstance();

    // ---- Life (ChatManager.cpp)

    bool InitMgr() override;
    void UnInitMgr() override;
    void LogicUpdate() override;
    void OnLoginEnd() override;
    void OnLogout() override;
    void OnMainPlayerSet();
    void InitChatSet();
    /// Stops the voice message that plays and forgets those that wait.
    void ClearAudioInfo();

    // ---- Records in (ChatRecordsIn.cpp)

    NOT_REFLECTED void AddChat(const Kprotocol::CHAT_SOMEONECHAT_SYNC& msg);
    NOT_REFLECTED void AddChat(const Kprotocol::CHAT_FEEDBACK& msg);
    NOT_REFLECTED void AddChat(const Kprotocol::CHAT_CHANNELCHAT_SYNC& msg);
    NOT_REFLECTED void AddAds(const Kprotocol::CHAT_SOMEONECHAT_SYNC& msg);
    /// A notice of another feature, or a line of the own character.
    void AddChat(int32_t chatChannel, const std::string& msg, bool pushTip);
    /// A red packet's line, in the family or the world channel. False when it was refused.
    bool AddChat(const Ref<RedPacketMgr::RedPacketDataBase>& data);
    /// Files a record: the step every entry ends in. False when it was refused (and went back to the pool).
    bool AddChat(const Ref<Chat::ChatInfo>& info);
    void AddDynChannel(int32_t chatChannel, const std::string& channelName);
    void RemoveDynChannel(int32_t chatChannel);
    /// Turns a server message's bytes into the record's content; false when a link could not be read.
    bool ParseChatContent(ByteView bytes, const Ref<Chat::ChatInfo>& info);

    // ---- Instant messages (ChatIM.cpp)

    /// A voice message, text or gift that the instant-message service sent or brought.
    NOT_REFLECTED void AddChat(const Ref<IMInfo>& im);
    NOT_REFLECTED void AddChat(const Ref<IMTextInfo>& text);
    /// The own character's data, into a record of an own message.
    void AttachSelfInfo(const Ref<Chat::ChatInfo>& info) const;
    /// The data that go with every instant message; none before the own character exists.
    NOT_REFLECTED std::unique_ptr<nlohmann::ordered_json> GetMySelfInfoJson(int32_t chatChannel) const;
    /// Their text, or "".
    std::string MakeSelfImJsonData(int32_t chatChannel) const;
    /// Reads another's data into the record. False, with the error logged, for what is not such data.
    bool ParseImJsonData(const Ref<Chat::ChatInfo>& info, const std::string& json) const;
    /// The rooms of the standard channels, after a login to the service.
    void JoinIMRoom();
    /// One voice message at a time: a record that comes while another is fetched, decoded or played waits its turn.
    void PlayAudio(const Ref<Chat::ChatInfo>& chatInfo, bool abort);
    /// Loads the file that the messaging service hands back for the message whose turn it is; any other is passed over.
    void PlayAudioAtPath(const std::string& audioPath);
    /// Plays what a worker decoded, once it has reported; when nothing came of it, the next message's turn comes.
    void DoPlay();
    /// The sound of the voice message that plays; 0 when none does.
    uint32_t PlayingAudioId() const { return mPlayingAudioId; }

    // ---- Records out and queries (ChatManager.cpp)

    /// What a view of the channel lists, oldest first; the private channel's gathers every conversation.
    void GetChat(int32_t channel, ChatList& list) const;
    Ref<Chat::ChatInfo> GetChatInfo() const;
    void ReleaseChatInfo(const Ref<Chat::ChatInfo>& info) const;

    const List<Ref<Chat::ChatChannelInfo>>& GetChatChannelInfoList();
    Ref<Chat::ChatChannelInfo> GetChatChannelInfo(int32_t channel);
    std::string GetChannelName(int32_t channel);
    std::string GetChannelColor(int32_t channel);
    std::string GetRoleNameColor(int32_t channel);
    static std::string GetChannelLabelStr(int32_t channel);
    bool CanMsgDisplayInChannel(int32_t selectChannel, int32_t msgChannel);
    bool CanDisplayChatMsg(int32_t chatChannel) const;
    bool AutoPlayIM(int32_t chatChannel) const;
    void SaveQuickChatSetValue(int32_t chatChannel, bool select);
    void SaveImPlaySetValue(int32_t chatChannel, bool select);
    int32_t MainMsgValue() const { return mMainMsgValue; }
    int32_t ImAutoPlayValue() const { return mImAutoPlayValue; }

    const List<Ref<Chat::ChatInputHistory>>& HistoryInput() const { return mChatHistory; }
    void AddInputHistory(const std::string& str, const List<Ref<Chat::ChatInputLinkInfo>>& data);

    void CacheRoleId(const std::string& target, uint32_t roleId);
    uint32_t GetRoleId(const std::string& target) const;

    // ---- Private conversations (ChatPrivate.cpp)

    Ref<Chat::PrivateChatInfo> GetPrivateChatInfo(const std::string& target) const;
    /// Marks it read first. A new empty list for an unknown name.
    ChatList GetPrivateChatData(const std::string& target);
    ChatList GetPrivateChatOriginalData(const std::string& target);
    /// Peer name to unread count, over every peer with a count and a conversation.
    const Dictionary<std::string, int32_t>& GetPrivateChatReview();
    int32_t GetPrivateChatReviewNum(const std::string& name) const;
    bool HasNotReadPrivateChat() const;
    void AddUnReadMsg(uint32_t target, bool add);
    void ClearPrivateChatData(const std::string& target);
    void SetPirvateChatDirty(const Ref<Chat::PrivateChatInfo>& privateChatInfo);
    void FixedPrivateView();
    /// The peers' conversations by role id.
    const Dictionary<uint32_t, Ref<Chat::PrivateChatInfo>>& PrivateChats() const { return mPrivateChat; }
    /// Reads the index of the role's conversations.
    void LoadHistoryChatData();
    /// Writes the index and every changed conversation, when a save is waiting.
    void SaveDataToDisk();
    /// The folder of the role's history; empty when the role's GUID text cannot name a file.
    static std::string HistoryFolder();
    static std::string HistoryIndexPath();
    /// The GUID text of the role whose history is read and written: the own player's, or once its record is gone, as
    /// it is by the time the managers hear of a logout, the one of the last login end, so that the logout still saves.
    static std::string HistoryGuid();
    static std::string& LoggedInGuid();

    void ClearChannelChatData(int32_t channel);
    void Clear();

    // ---- Sending (ChatSend.cpp)

    /// False when the scripts refuse it or the network drops it; true for an unlisted channel, which sends nothing.
    bool SendChat(int32_t channel, const std::string& target, std::string text,
                  const List<Ref<Chat::ChatInputLinkInfo>>& list);
    bool SendChatLink(int32_t channel, const std::string& target, const Ref<Chat::ChatInputLinkInfo>& linkInfo);
    bool CanSend(int32_t channel, const std::string& target) const;
    bool CheckChannelCanUse(int32_t chatChannel, const std::string& target) const;
    /// `des` tells why not.
    bool CheckChatLimit(int32_t chatChannel, const std::string& target, std::string& des) const;
    void SetSendTime(int32_t channel);
    float GetLeftSendCdTime(int32_t channel);
    /// 0 is free; a negative value is minus the level needed.
    int32_t GetChatCostInfo(int32_t channel, int32_t level);
    static int32_t MakeChatCostData(int32_t first, int32_t second) { return first << 16 | second; }

    std::string GetFilterString(const std::string& text, bool forceLocalFilter) const;

    // ---- Robot names (ChatManager.cpp)

    static void OnLoadConfig(std::string_view config, ByteView data);
    static void AddRobotName(std::string_view name);
    static bool StringIsInRobotName(const std::string& text);

private:
    void SetExpression(const Ref<Chat::ChatInfo>& info, int32_t emoticonId, int32_t expressionId) const;
    /// Whether another's message may be filed as it claims: its channel, its name and its role id.
    bool AcceptsImSender(const Ref<Chat::ChatInfo>& info) const;
    void FileIMRecord(const Ref<Chat::ChatInfo>& info);
    /// Tells of another's instant message that was dropped: the first of a run as it is, and those after it in one
    /// line with their count once a second has passed without another, so that a service fills no log.
    void TellDroppedIm(LogLevel level, const std::string& why) const;
    void EndDroppedImRun();
    struct AudioDecode;
    void StepAudio();
    void PlayNextAudio();
    /// Hands the file that the request read to a worker to decode.
    void DecodeAudio();
    Ref<Chat::PrivateChatInfo> PrivateChatOf(uint32_t roleId, const std::string& target);
    void ReturnRecord(const Ref<Chat::ChatInfo>& info);
    std::string OwnName() const;
    bool IsBlacklisted(const std::string& name) const;
    void FillServerFields(const Ref<Chat::ChatInfo>& info, const auto& msg) const;
    /// The own character's role id, levels, camp, family post and bubble, into a record of an own message.
    void AttachOwnCharacter(const Ref<Chat::ChatInfo>& info, const Npc& self) const;
    bool SendContent(int32_t channel, const std::string& peer, ByteView bytes, std::string_view anchorText,
                     const Ref<Chat::ChatInputLinkInfo>& anchorLink);
    void LoadCostTables();
    int32_t LoadChannelSetting(const std::string& key, bool Chat::ChatChannelInfo::*byDefault);
    void StoreChannelSetting(int32_t& value, const std::string& key, int32_t chatChannel, bool select);

    Dictionary<int32_t, ChatList> mChatInfos;
    int32_t mIncreaseIndex = 0;
    List<Ref<Chat::ChatInputHistory>> mChatHistory;
    Dictionary<uint32_t, Ref<Chat::PrivateChatInfo>> mPrivateChat;
    Dictionary<std::string, uint32_t> mName2RoleId;
    float mNextSavePrivateChatTime = 0;
    HashSet<uint32_t> mPrivateChatDirtyTable;
    Dictionary<uint32_t, int32_t> mUnReadMsgDic;
    Dictionary<int32_t, Ref<Chat::ChatChannelInfo>> mChannelInfoDic;
    List<Ref<Chat::ChatChannelInfo>> mChannelInfoList;
    List<int32_t> mChatLink_indexList;
    List<bool> mChatLink_bList;
    List<int32_t> mChatLink_linkList;
    List<int32_t> mChatLink_LengthList;
    Dictionary<std::string, int32_t> mUnReadMsgNameDic;
    Dictionary<int32_t, List<int32_t>> mChatCostData;
    List<int32_t> mChatVipDiscountData;
    int32_t mMainMsgValue = Chat::kAllChannelsOn;
    int32_t mImAutoPlayValue = Chat::kAllChannelsOn;
    std::string mMainMsgKey;
    std::string mImAutoPlayKey;
    int32_t mChatSetChannelOffset = Chat::kChannelOffset;
    /// The instant messages dropped in the run that goes on, and when the last was.
    mutable int32_t mDroppedImRun = 0;
    mutable float mLastDroppedIm = 0;
    /// The file that the messaging service is to hand back for the message whose turn it is; empty when none is.
    std::string mAwaitedAudioPath;
    Ref<WebRequest> mCurAudioRequest;
    /// The file that the request read, while a worker decodes it; none when none is.
    std::shared_ptr<AudioDecode> mAudioDecode;
    uint32_t mPlayingAudioId = 0;
    Ref<AudioClip> mPlayingClip;
    float mAudioPlayEndTime = 0;
    /// Copies of the records that wait to be played.
    List<Ref<Chat::ChatInfo>> mAudioPlayQueue;
};
