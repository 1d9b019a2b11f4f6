#pragma once

#include "net/records/Protocol.h"
#include "proto/TradeEnums.h"

namespace google::protobuf {
class Message;
}

/// The request record that the chamber of commerce and the player market share: a module, a request kind within
/// it, and one serialized message.
class MallProtoHeader final : public VariableLengthDovProtocol {
public:
    MallProtoHeader() : VariableLengthDovProtocol(C2SProto::c2s_mall) {}
    MallProtoHeader(MallProtoMallId module, IdByte proto, Bytes message)
        : VariableLengthDovProtocol(C2SProto::c2s_mall),
          module_id(static_cast<uint8_t>(module)),
          proto_id(proto.value),
          data(std::move(message)) {}

    uint8_t module_id = 0;
    uint8_t proto_id = 0;
    /// Never empty on the way out: the record cannot carry an empty message, and writing one is refused.
    Bytes data;

    /// Sends `message` serialized as it stands. A message with all its fields at their defaults serializes to nothing
    /// and is not sent. False when nothing went out.
    static bool Send(MallProtoMallId module, IdByte proto, const google::protobuf::Message& message);
    /// Sends the bytes as they are; false when nothing went out.
    static bool Send(MallProtoMallId module, IdByte proto, Bytes message);

    void ClearAllData() override;

protected:
    void Fields(Wire& wire) override;
};
