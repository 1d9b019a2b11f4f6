#pragma once

#include "base/Bytes.h"
#include "base/Errors.h"

namespace google::protobuf {
class Message;
}

/// The base of the classes generated from the schemas in proto/.
using ProtoMessage = google::protobuf::Message;

/// Adds what `body` holds to a message; throws `FormatError` when it is malformed.
void MergeMessage(ProtoMessage& message, ByteView body);

Bytes SerializeMessage(const ProtoMessage& message);

/// For records that cannot carry an empty body: a message with nothing set gets its field 1 written all the same.
Bytes SerializeNonEmpty(const ProtoMessage& message);

/// Takes the sub-id off the front of a record's body. Every reader of a raw body begins here.
template <class Id = uint8_t>
Id TakeSubId(ByteView& body) {
    if (body.empty()) throw FormatError("The record has no sub-id.");
    const auto id = static_cast<Id>(body.front());
    body = body.subspan(1);
    return id;
}
