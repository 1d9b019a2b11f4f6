#pragma once

#include <string>

#include "base/Bytes.h"

/// The chat's door to the game server: its requests, and the record that brings chat in.
class ChatProtocol {
public:
    /// The sub-protocols of chat, in both directions.
    enum class chat_Protocol : uint8_t {
        micropackbegin = 31,
        someonechat,
        channelchat,
        advtisechat,
        feedback,
        set_route,
        localchannel,
        dynchannel,
        chatroom,
        someonechat_sell,
        feedback_sell,
        someone_groupchat,
        monitor_chatlog,
    };

    // Each send gives whether the network took the record.
    static bool SendToChannel(ByteView chatContent, int32_t chatChannel);
    static bool SendToChannelStr(const std::string& chatContent, int32_t chatChannel);
    static bool SendToDynChannel(ByteView chatContent, uint16_t channelID);
    static bool SomeoneChat(const std::string& someone, uint32_t roleId, ByteView chatContent);
    static bool SomeoneChatStr(const std::string& someone, uint32_t roleId, const std::string& chatContent);
    static bool SendAds(const std::string& someone, uint32_t roleId, ByteView chatContent);
    static bool SendAdsStr(const std::string& someone, uint32_t roleId, const std::string& chatContent);
    /// A copy of a sent text for the server's chat log; nothing for the recruiting channel.
    static void SendChatLog(int32_t chatChannel, const std::string& chatContent);

    /// The body of `s2c_extendchat`.
    static void OnExtendChat(ByteView body);
};
