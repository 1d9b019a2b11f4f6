/*
 * Turns outgoing chat into network records for `DovNetAgent`, and incoming bodies into calls on
 * `ChatManager`. Content that does not fit a one-byte length is refused with a warning before
 * anything is sent, except a log line, which is cut. Each kind of line can be sent as raw bytes or
 * as text, and text needs one byte more for its closing zero. On the way in, the first byte picks
 * the message type and the handler, and a dynamic channel message has a second byte for its
 * action.
 */
#include "chat/ChatProtocol.h"

#include "base/Text.h"
#include "chat/ChatEvents.h"
#include "chat/ChatInfo.h"
#include "chat/ChatManager.h"
#include "core/Messenger.h"
#include "net/DovNetAgent.h"
#include "net/Messages.h"
#include "net/ProtoFactory.h"
#include "net/records/ChatRecords.h"
#include "proto/kprotocol.pb.h"
#include "world/player/Player.h"

using namespace Chat;

namespace {

using enum ChatProtocol::chat_Protocol;

/// The records carry a content's length in one byte.
constexpr size_t kLongestContent = 255;
/// A packet id that asks for no answer of its own.
constexpr uint32_t kNoPackage = 0xFFFFFFFF;
// The action byte of a dynamic channel message: 0 adds the channel, 1 removes it.
constexpr uint8_t kSyncAction = 0;
constexpr uint8_t kFinishAction = 1;

// 255 bytes pass and 256 are refused. A caller that sends text must count the closing zero in
// `size`.
bool Fits(size_t size) {
    if (size <= kLongestContent) return true;
    Log::Warning("A chat line of {0} bytes is too long to send.", size);
    return false;
}

bool Send(Protocol& record) { return DovNetAgent::Instance()->Send(record); }

/// `text` cut to the longest run of whole characters that fits, with room for its closing zero.
std::string CutToFit(std::string_view text) {
    constexpr size_t kRoom = kLongestContent - 1;
    if (text.size() <= kRoom) return std::string(text);
    // In UTF-8, bytes of the form 10xxxxxx continue a character. If a three-byte character fills
    // bytes 253 to 255, the cut at 254 falls on such a byte and moves back to 253, which drops the
    // whole character instead of sending part of it.
    size_t end = kRoom;
    while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

// Private lines and advertisements share this record and differ only in `type`. With `ownData` the
// own level and faction go along; without it both are sent as 0.
bool SendPrivate(uint8_t type, const std::string& someone, uint32_t roleId, ByteView content, bool ownData) {
    if (!Fits(content.size())) return false;
    PrivateChat record;
    record.block.ProtocolType = type;
    if (ownData)
        record.Init(someone, roleId, content, Player::me()->GetLevel(),
                    static_cast<uint8_t>(Player::me()->GetFactionId()));
    else
        record.Init(someone, roleId, content, 0, 0);
    record.block.packageID = kNoPackage;
    record.block.bCheck = 0;
    record.block.onlyOnline = 1;
    return Send(record);
}

// `Message` has to be named by the caller, while the handler's type is deduced. The handler runs
// before this returns, so it may capture locals by reference.
template <class Message, class Handler>
void Deliver(ByteView body, Handler handler) {
    const auto message = ProtoFactory::Read<Message>(body);
    handler(*message);
}

}  // namespace

bool ChatProtocol::SendToChannel(ByteView chatContent, int32_t chatChannel) {
    if (!Fits(chatContent.size())) return false;
    SCHAT_CHANNELCHAT_CMD record;
    record.subProtocol = static_cast<uint8_t>(channelchat);
    // The channel travels in one byte, so only 0 to 255 arrive unchanged.
    record.channelType = static_cast<uint8_t>(chatChannel);
    record.data.assign(chatContent.begin(), chatContent.end());
    return Send(record);
}

bool ChatProtocol::SendToChannelStr(const std::string& chatContent, int32_t chatChannel) {
    // The closing zero counts towards the limit, so the longest text is 254 bytes.
    if (!Fits(chatContent.size() + 1)) return false;
    SCHAT_CHANNELCHAT_CMD record;
    record.subProtocol = static_cast<uint8_t>(channelchat);
    record.channelType = static_cast<uint8_t>(chatChannel);
    record.msg = chatContent;
    return Send(record);
}

bool ChatProtocol::SendToDynChannel(ByteView chatContent, uint16_t channelID) {
    if (!Fits(chatContent.size())) return false;
    SCHAT_DYNCHANNEL_RECVMSG record;
    record.nMessageType = DYNCHAN_MSGTYPE::DYNCHAN_MSG_RECV;
    // A dynamic channel is named by a 16-bit id, not by the one-byte channel type of the standard
    // channels.
    record.wChannelID = channelID;
    record.data.assign(chatContent.begin(), chatContent.end());
    return Send(record);
}

bool ChatProtocol::SomeoneChat(const std::string& someone, uint32_t roleId, ByteView chatContent) {
    return SendPrivate(CHAT_SOMEONECHAT_SYNC::kPrivateChat, someone, roleId, chatContent, true);
}

bool ChatProtocol::SomeoneChatStr(const std::string& someone, uint32_t roleId, const std::string& chatContent) {
    // The private record takes plain bytes, so the closing zero is added here and is part of the
    // length that `SendPrivate` checks.
    const Bytes content = ToBytes(chatContent + '\0');
    return SendPrivate(CHAT_SOMEONECHAT_SYNC::kPrivateChat, someone, roleId, content, false);
}

bool ChatProtocol::SendAds(const std::string& someone, uint32_t roleId, ByteView chatContent) {
    return SendPrivate(CHAT_SOMEONECHAT_SYNC::kAdvertisement, someone, roleId, chatContent, true);
}

bool ChatProtocol::SendAdsStr(const std::string& someone, uint32_t roleId, const std::string& chatContent) {
    const Bytes content = ToBytes(chatContent + '\0');
    return SendPrivate(CHAT_SOMEONECHAT_SYNC::kAdvertisement, someone, roleId, content, false);
}

void ChatProtocol::SendChatLog(int32_t chatChannel, const std::string& chatContent) {
    // Recruit lines are neither logged nor announced to listeners.
    if (chatChannel == static_cast<int32_t>(eChatChannel::Recruit)) return;
    SCHAT_CHANNELCHAT_CMD record;
    record.subProtocol = static_cast<uint8_t>(monitor_chatlog);
    // Private and anchor lines are logged under channel numbers of their own; any other channel
    // keeps its number.
    record.channelType = static_cast<uint8_t>(chatChannel == static_cast<int32_t>(eChatChannel::Private)
                                                  ? static_cast<int32_t>(eChatChannel::ServerLog_Private)
                                              : chatChannel == static_cast<int32_t>(eChatChannel::Anchor)
                                                  ? static_cast<int32_t>(eChatChannel::ServerLog_Anchor)
                                                  : chatChannel);
    // Only the sent copy is cut. The listeners below get the whole text and the original channel,
    // whether or not the send succeeded.
    record.msg = CutToFit(chatContent);
    Send(record);
    Messenger<std::string, int32_t>::Broadcast(MessengerKeyDefine::Key_MsgSendChatLog, chatContent, chatChannel);
}

void ChatProtocol::OnExtendChat(ByteView body) {
    if (body.empty()) return;
    ChatManager& chat = ChatManager::Instance();
    // The byte may hold a value outside the enum; it then reaches `default` and the message is
    // ignored.
    const auto sub = static_cast<chat_Protocol>(body[0]);
    const ByteView message = body.subspan(1);
    switch (sub) {
        case someonechat:
            return Deliver<Kprotocol::CHAT_SOMEONECHAT_SYNC>(message, [&](const auto& m) { chat.AddChat(m); });
        case channelchat:
            return Deliver<Kprotocol::CHAT_CHANNELCHAT_SYNC>(message, [&](const auto& m) { chat.AddChat(m); });
        case advtisechat:
            // Advertisements arrive as the same message type as private lines, so the
            // sub-protocol, not the overload, has to tell them apart.
            return Deliver<Kprotocol::CHAT_SOMEONECHAT_SYNC>(message, [&](const auto& m) { chat.AddAds(m); });
        case feedback: return Deliver<Kprotocol::CHAT_FEEDBACK>(message, [&](const auto& m) { chat.AddChat(m); });
        case dynchannel: {
            // A body of just the sub-protocol byte has no action to read. An action other than the
            // two known ones is ignored as well.
            if (message.empty()) return;
            const uint8_t action = message[0];
            const ByteView rest = message.subspan(1);
            if (action == kSyncAction)
                return Deliver<Kprotocol::CHAT_DYNCHANNEL_SYNCMSG>(
                    rest, [&](const auto& m) { chat.AddDynChannel(m.channel_id(), m.channel_name()); });
            if (action == kFinishAction)
                return Deliver<Kprotocol::CHAT_DYNCHANNEL_FINIMSG>(
                    rest, [&](const auto& m) { chat.RemoveDynChannel(m.channel_id()); });
            return;
        }
        default: return;
    }
}
