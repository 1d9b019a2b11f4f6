/*
 * Packs one trade request as a module byte, a kind byte and a message, and sends it through
 * DovNetAgent; the typed Send serializes first and then relies on the byte version's check for
 * emptiness.
 */
#include "items/trade/MallProtoHeader.h"

#include "base/Errors.h"
#include "base/Log.h"
#include "net/DovNetAgent.h"
#include "net/Messages.h"

bool MallProtoHeader::Send(MallProtoMallId module, IdByte proto, const google::protobuf::Message& message) {
    return Send(module, proto, SerializeMessage(message));
}

bool MallProtoHeader::Send(MallProtoMallId module, IdByte proto, Bytes message) {
    if (message.empty()) {
        Log::Warning("MallProtoHeader: request {0} of module {1} holds nothing and is not sent.", proto.value,
                     static_cast<int32_t>(module));
        return false;
    }
    MallProtoHeader record(module, proto, std::move(message));
    return DovNetAgent::Instance()->Send(record);
}

void MallProtoHeader::ClearAllData() {
    VariableLengthDovProtocol::ClearAllData();
    module_id = proto_id = 0;
    data.clear();
}

void MallProtoHeader::Fields(Wire& wire) {
    // Only writing demands data; on reading it is still to be filled.
    if (!wire.IsReading() && data.empty()) throw ArgumentError("Size must be larger than 0.");
    wire(module_id, proto_id);
    // The message takes the remainder of the record, so it must stay the last field.
    wire.Rest(data);
}
