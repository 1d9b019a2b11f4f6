#pragma once

#include "net/records/Protocol.h"

// Each chat record sends `data` when that is not empty, and else its text and a zero; reading always fills `data`.
// A text too long for its length field is refused with `CastError`.

/// What a dynamic-channel record does.
enum class DYNCHAN_MSGTYPE : uint8_t {
    DYNCHAN_MSG_SYNC = 0,
    DYNCHAN_MSG_FINI = 1,
    DYNCHAN_MSG_RECV = 2,
    DYNCHAN_MSG_SEND = 3,
    DYNCHAN_MSG_COUNT = 4,
};

/// A line for a channel, or for the chat log.
struct SCHAT_CHANNELCHAT_CMD : DovVariableLengthProtocol {
    static constexpr uint8_t kChannelChat = 33;
    static constexpr uint8_t kChatLog = 43;

    SCHAT_CHANNELCHAT_CMD() : DovVariableLengthProtocol(C2SProto::c2s_chat) {}

    uint8_t subProtocol = kChannelChat;
    uint16_t subSize = 0;
    uint8_t channelType = 0;
    uint8_t sentlen = 0;
    Bytes data;
    std::string msg;

private:
    void Fields(Wire& wire) override;
};

struct SCHAT_DYNCHANNEL_HEADER : DovVariableLengthProtocol {
    static constexpr uint8_t kDynamicChannel = 38;

    SCHAT_DYNCHANNEL_HEADER() : DovVariableLengthProtocol(C2SProto::c2s_chat) {}

    uint8_t nSubProtocolType = kDynamicChannel;
    DYNCHAN_MSGTYPE nMessageType = DYNCHAN_MSGTYPE::DYNCHAN_MSG_RECV;

protected:
    void Head(Wire& wire) override;
};

/// A line for a dynamic channel.
struct SCHAT_DYNCHANNEL_RECVMSG : SCHAT_DYNCHANNEL_HEADER {
    uint16_t wChannelID = 0;
    uint16_t wMessageLeng = 0;
    Bytes data;
    std::string msg;

private:
    void Fields(Wire& wire) override;
};

/// The body of a private message or an advertisement.
struct CHAT_SOMEONECHAT_SYNC {
    static constexpr uint8_t kPrivateChat = 32;
    static constexpr uint8_t kAdvertisement = 34;

    uint8_t ProtocolType = kPrivateChat;
    uint16_t wSize = 0;
    uint32_t packageID = UINT32_MAX;
    uint8_t bCheck = 0;
    std::string someone;
    int32_t nLevel = 0;
    int32_t nVipLevel = 0;
    uint32_t nRoleId = 0;
    uint8_t byFuction = 0;
    uint8_t byTitle = 0;
    uint8_t sentlen = 0;
    uint8_t onlyOnline = 1;
    Bytes data;
    std::string chatConent;

    void Fields(Wire& wire);
};

struct PrivateChat : DovVariableLengthProtocol {
    PrivateChat() : DovVariableLengthProtocol(C2SProto::c2s_chat) {}

    CHAT_SOMEONECHAT_SYNC block;

    void Init(std::string_view someone, uint32_t roleId, std::string_view chatContent);
    /// Only this form tells the sender's level and faction.
    void Init(std::string_view someone, uint32_t roleId, ByteView data, int32_t ownLevel, uint8_t ownFaction);

private:
    void Fields(Wire& wire) override { wire(block); }
};
