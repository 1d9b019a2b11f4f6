#pragma once

#include <string>
#include <tuple>

#include "base/Bytes.h"
#include "lua/LuaScriptMgr.h"

namespace Chat {
class ChatInfo;
class ChatInputLinkInfo;
}  // namespace Chat
class UIChatItemBase;

/// What the scripts decide of chat: the channel list, who may send, which records are kept, the costs, and the links
/// that the compiled code does not know.
class IChatManager final : public LuaInterface {
public:
    int32_t GetLinkLength(int32_t linkType, ByteView data, int32_t offset) const {
        return Call<int32_t>(__func__, linkType, std::string(AsText(data)), offset);
    }
    void ParseLinkData(int32_t linkType, ByteView data, int32_t offset, const Ref<Chat::ChatInfo>& info) const {
        Call(__func__, linkType, std::string(AsText(data)), offset, info);
    }
    void DoLink(const List<std::string>& linkData) const { Call(__func__, linkData); }
    std::string GetChatLinkInputDesc(const Ref<Chat::ChatInputLinkInfo>& info) const {
        return Call<std::string>(__func__, info);
    }
    float GetChannelSendCdTime(int32_t channel) const { return Call<float>(__func__, channel); }
    bool CanSend(int32_t channel, std::string_view target) const { return Call<bool>(__func__, channel, target); }
    void OnChatItemChilck(const Ref<UIChatItemBase>& chatItem) const { Call(__func__, chatItem); }
    void SetChatItemTitle(const Ref<UIChatItemBase>& chatItem, bool showChannelTag) const {
        Call(__func__, chatItem, showChannelTag);
    }
    /// Entries 1 to n, each with the keys of `ChatChannelInfo`.
    Ref<LuaTable> GetChatChannelInfo() const { return Call<LuaTable>(__func__); }
    bool CheckChannelCanUse(int32_t chatChannel, std::string_view target) const {
        return Call<bool>(__func__, chatChannel, target);
    }
    /// Channel id to a list of {level, cost}; and a list of {VIP level, percent}.
    Ref<LuaTable> tbChatCost() const { return Get<LuaTable>(__func__); }
    Ref<LuaTable> tbChatVipDiscount() const { return Get<LuaTable>(__func__); }
    Ref<LuaTable> tbDisplayLinkType() const { return Get<LuaTable>(__func__); }
    bool CanOpenMicrophone(int32_t voiceChannel) const { return Call<bool>(__func__, voiceChannel); }
    int32_t GetUserRole(int32_t voiceChannel) const { return Call<int32_t>(__func__, voiceChannel); }
    void OnRequestRestApi(std::string_view strParam) const { Call(__func__, strParam); }
    std::string GetContentFromAnchorGift(std::string_view giftMessage) const {
        return Call<std::string>(__func__, giftMessage);
    }
    /// Whether the record is kept.
    bool AddChat(const Ref<Chat::ChatInfo>& chatInfo) const { return Call<bool>(__func__, chatInfo); }
    /// Whether the send is allowed, and if not, why.
    std::tuple<bool, std::string> CheckChatLimit(int32_t chatChannel, std::string_view target) const {
        return Call<std::tuple<bool, std::string>>(__func__, chatChannel, target);
    }
    std::string MakeRoomId(int32_t channelIdentifier, int32_t channel) const {
        return Call<std::string>(__func__, channelIdentifier, channel);
    }
    int32_t ParseChannelIdFromRoomId(int32_t channelIdentifier, std::string_view chatRoomId) const {
        return Call<int32_t>(__func__, channelIdentifier, chatRoomId);
    }
};
