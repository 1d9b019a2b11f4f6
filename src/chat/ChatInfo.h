#pragma once

#include <string>

#include "base/Bytes.h"
#include "base/DateTime.h"
#include "base/List.h"
#include "base/Marks.h"
#include "chat/ChatExpressionMgr.h"
#include "core/CSPool.h"

class Item;
class WineRuneItem;

namespace Chat {

class ChatInputLinkInfo;

enum class REFLECTED eChatChannel : int32_t {
    Anchor = -2,
    Private,
    System,
    Screen,
    Team,
    World,
    Family,
    Recruit,
    Group,
    Country,
    ServerLog_Anchor,
    ServerLog_Private,
    General,
    Alliance,
    Brother,
    Count = 16,
};

enum class REFLECTED eChatType : int32_t { None, OneToSelf, SelfToOne, OneSay };
enum class REFLECTED eChatMsgType : int32_t { Normal, Speaker, RedPacket };
/// The kind of an instant-message or voice room id.
enum class REFLECTED eChannelIdentifier : int32_t { Normal, IM, Voice };
/// What the player sent to the anchor channel.
enum class REFLECTED eAnchorChatType : int32_t { Normal, Gift, Voice };
enum class REFLECTED eVoiceChannel : int32_t { None, Anchor, Family, Camp, Count = 10 };

/// Per-channel settings and channel masks give channel c the bit (c + 5) mod 32; bit 31 is never used.
inline constexpr int32_t kChannelOffset = 5;
inline constexpr int32_t kAllChannelsOn = 0x7FFFFFFF;

constexpr int32_t ChannelBit(int32_t channel, int32_t offset = kChannelOffset) {
    return static_cast<int32_t>(1u << static_cast<uint32_t>((channel + offset) & 31));
}
constexpr bool IsChannelBitSet(int32_t mask, int32_t channel, int32_t offset = kChannelOffset) {
    return (mask & ChannelBit(channel, offset)) > 0;
}

/// One chat message, as the windows show it and the private history stores it.
class REFLECTED ChatInfo final : public Object, public IPoolObjectInterface {
public:
    /// Orders the records; -1 after a reset.
    int32_t ChatIndex = 0;
    int32_t ChatChannel = 0;
    eChatType ChatType = eChatType::None;
    eChatMsgType ChatMsgType = eChatMsgType::Normal;
    /// The local time at which it was filed, or the stored one.
    NOT_REFLECTED DateTime CreateTime;
    /// The sender, or for a private record the peer.
    std::string Target;
    int32_t Faction = 0;
    int32_t Sex = 0;
    int32_t Camp = 0;
    int32_t CampPosition = 0;
    int32_t PlayerLevel = 0;
    int32_t VipLvl = 0;
    int32_t AbLevel = 0;
    /// Plain text with the display markup of the decoded links.
    std::string ChatContent;
    int32_t ServerIndex = 0;
    int32_t FrameId = 0;
    int32_t PortraitVersion = 0;
    int32_t BubbleId = 1;
    uint32_t RoleId = 0;
    std::string IMUserId;
    bool IsIMRead = false;
    bool IsIM = false;
    int32_t IMLength = 0;
    uint64_t IMRequestId = 0;
    std::string IMFilePath;
    float LastClickTime = 0;
    /// The items and wing runes that the message's links carry, in link order.
    List<Ref<Item>> ViewItemList;
    NOT_REFLECTED List<Ref<WineRuneItem>> ViewWineRuneList;
    bool IsExpression = false;
    int32_t EmoticonId = 0;
    Ref<ChatExpressionMgr::ChatExpressionData> ExpressionData;
    std::string FamilyPostion;
    /// The red packet's text, or the server of an instant-message sender.
    std::string Param;
    int32_t SwornPosition = 0;
    int32_t MedalId = 0;

    void ClearAllData() override;

    /// The compact JSON form of the private history.
    Bytes Serialize() const;
    /// False for text that is not a whole record; the fields read before the failure keep their values.
    bool Deserialize(std::string_view jsonText);
    /// Copies what a quick-chat line keeps.
    void Clone(ChatInfo& info) const;
    bool IsSelfChat() const;

    /// `CreateTime` as 100-nanosecond intervals since the start of year 1.
    int64_t CreateTicks() const;
    static int64_t ToTicks(DateTime time);
    static DateTime FromTicks(int64_t ticks);
};

/// One channel, as the script's channel list describes it.
struct REFLECTED ChatChannelInfo final : Object {
    int32_t ChatChannel = 0;
    std::string UnSelSpriteName;
    std::string SelSpriteName;
    std::string ChannelDisplayName;
    std::string ChannelColor;
    std::string RoleNameColor;
    /// Seconds between two sends.
    float SendCdTime = 0;
    /// Engine time of the last send; 0 until the first.
    float LastSendTime = 0;
    bool IsInputAllowed = false;
    bool IsDynChannel = false;
    /// The channel that the window hides while this dynamic one is open.
    int32_t ReplaceChannel = 0;
    bool DefaultShowMsgOnMainUI = false;
    bool DefaultPalyIM = false;
    bool ShowChannelTag = false;
    /// 0: only its own records; otherwise the channel bits of the channels it lists.
    int32_t ChannelMsgMask = 0;

    /// Whether a view of this channel lists the records of `msgChannel`.
    bool Lists(int32_t msgChannel) const {
        return ChannelMsgMask == 0 ? ChatChannel == msgChannel : IsChannelBitSet(ChannelMsgMask, msgChannel);
    }
};

/// The colour codes of a channel's tag and of its senders' names: white and cyan for a channel that the list does not
/// describe.
inline std::string ChannelColorOf(const Ref<ChatChannelInfo>& channel) {
    return channel ? channel->ChannelColor : "FFFFFF";
}
inline std::string RoleNameColorOf(const Ref<ChatChannelInfo>& channel) {
    return channel ? channel->RoleNameColor : "00ffff";
}

/// A send that waits for the outside text check.
class REFLECTED ChatSendInfo final : public Object, public IPoolObjectInterface {
public:
    int32_t RequestId = 0;
    int32_t ChatChannel = 0;
    std::string Target;
    std::string Content;
    List<Ref<ChatInputLinkInfo>> ChatLinkArray;

    void Init(int32_t chatChannel, std::string target, std::string content, List<Ref<ChatInputLinkInfo>> linkArray);
    void ClearAllData() override;
};

/// One of the recent inputs.
class REFLECTED ChatInputHistory final : public Object {
public:
    /// The text as typed, links shown as their descriptions.
    std::string mDisplayStr;
    List<Ref<ChatInputLinkInfo>> mData;

    static bool IsSameHistoryInput(const Ref<ChatInputHistory>& left, const Ref<ChatInputHistory>& right);
};

struct REFLECTED DynChannelInfo final : Object {
    std::string szChannelName;
    uint16_t nChannelId = 0;
};

}  // namespace Chat
