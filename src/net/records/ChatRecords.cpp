/*
 * Reads and writes the chat records, with one Fields method for both directions. Content picks the
 * raw data or the zero-ended text, and CarryContent puts it behind its length. The private form
 * splits these steps, because other fields stand between its sizes and the content.
 */
#include "net/records/ChatRecords.h"

namespace {

/// What the server adds to the text's length to get `wSize`, although 56 bytes come before the text.
constexpr uint16_t kPrivateChatOverhead = 51;

Bytes Content(const Bytes& data, const std::string& text) { return data.empty() ? ToBytes(text + '\0') : data; }

template <class Length>
void CarryContent(Wire& wire, Length& length, Bytes& data, const std::string& text) {
    Bytes content = Content(data, text);
    // A read fills `data`; a write sends the temporary, so the record's own bytes stay unchanged.
    wire.CountAndItems(length, wire.IsReading() ? data : content);
}

}  // namespace

void SCHAT_CHANNELCHAT_CMD::Fields(Wire& wire) {
    wire(subProtocol);
    wire.Size(subSize);
    wire(channelType);
    CarryContent(wire, sentlen, data, msg);
}

void SCHAT_DYNCHANNEL_HEADER::Head(Wire& wire) {
    DovVariableLengthProtocol::Head(wire);
    wire(nSubProtocolType, nMessageType);
}

void SCHAT_DYNCHANNEL_RECVMSG::Fields(Wire& wire) {
    wire(wChannelID);
    CarryContent(wire, wMessageLeng, data, msg);
}

void CHAT_SOMEONECHAT_SYNC::Fields(Wire& wire) {
    Bytes content = Content(data, chatConent);
    // Both sizes travel ahead of the content, so a write sets them first: "hi" gives sentlen 3 and
    // wSize 54.
    if (!wire.IsReading()) {
        sentlen = CheckedCast<uint8_t>(content.size());
        wSize = sentlen + kPrivateChatOverhead;
    }
    wire(ProtocolType, wSize, packageID, bCheck, FixedText{someone, kNameSize}, nLevel, nVipLevel, nRoleId, byFuction,
         byTitle, sentlen, onlyOnline);
    wire.Counted(sentlen, wire.IsReading() ? data : content);
}

void PrivateChat::Init(std::string_view someone, uint32_t roleId, std::string_view chatContent) {
    Init(someone, roleId, {}, 0, 0);
    // The text is set last, since the other Init replaces the whole block.
    block.chatConent = chatContent;
}

void PrivateChat::Init(std::string_view someone, uint32_t roleId, ByteView data, int32_t ownLevel, uint8_t ownFaction) {
    // Only ProtocolType survives; fields not named here return to their defaults.
    block = {.ProtocolType = block.ProtocolType,
             .someone = std::string(someone),
             .nLevel = ownLevel,
             .nRoleId = roleId,
             .byFuction = ownFaction,
             .data = {data.begin(), data.end()}};
}
