/*
 * Reads and writes protobuf bodies for records, with a special form for those that may not be
 * empty.
 */
#include "net/Messages.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/wire_format.h>

void MergeMessage(ProtoMessage& message, ByteView body) {
    const google::protobuf::StringPiece bytes(AsText(body).data(), body.size());
    // An empty body leaves the message as it was.
    if (!body.empty() && !message.ParseFrom<ProtoMessage::kMerge>(bytes))
        throw FormatError("The body is no valid " + message.GetTypeName());
}

Bytes SerializeMessage(const ProtoMessage& message) {
    Bytes bytes(message.ByteSizeLong());
    // This call relies on the sizes that ByteSizeLong has just cached.
    if (!bytes.empty()) message.SerializeWithCachedSizesToArray(bytes.data());
    return bytes;
}

// With an int32 as field 1, an empty message becomes 08 00; without a field 1, it is the single
// byte 00.
Bytes SerializeNonEmpty(const ProtoMessage& message) {
    Bytes bytes = SerializeMessage(message);
    if (!bytes.empty()) return bytes;
    // After a tag, a zero reads as the number 0 or as the length of an empty list.
    const auto* const first = message.GetDescriptor()->FindFieldByNumber(1);
    if (first) bytes.push_back(static_cast<uint8_t>(google::protobuf::internal::WireFormat::MakeTag(first)));
    bytes.push_back(0);
    return bytes;
}
