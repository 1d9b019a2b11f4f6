/*
 * Drives records through one path for both directions: an encoder or decoder is wrapped in a Wire,
 * and Carry runs Head, Fields and Finish over it.
 */
#include "net/records/Protocol.h"

size_t Protocol::Serialize(std::span<uint8_t> buffer, size_t offset) {
    PacketEncoder encoder(buffer, offset);
    Encode(encoder);
    return encoder.EncodedBytes();
}

size_t Protocol::Deserialize(ByteView buffer, size_t offset) {
    PacketDecoder decoder(buffer, offset);
    Decode(decoder);
    return decoder.DecodedBytes();
}

Bytes Protocol::ToBytes() {
    // Left uninitialised, as only the written part is copied out; a record that needs more than
    // kMaxSize bytes throws.
    std::array<uint8_t, kMaxSize> buffer;
    return {buffer.begin(), buffer.begin() + Serialize(buffer)};
}

void Protocol::Carry(Wire wire) {
    // A size in the head also covers what Fields carries, so it cannot be known until both have
    // run; Finish therefore comes last.
    Head(wire);
    Fields(wire);
    wire.Finish();
}

void VariableLengthDovProtocol::Head(Wire& wire) {
    DovProtocol::Head(wire);
    wire.Size(ProtocolSize);
}

void DovVariableLengthProtocol::ClearAllData() {
    // Puts ProtocolSize back to 0, so that the next write fills it in for the new body.
    VariableLengthDovProtocol::ClearAllData();
    Data.clear();
}

void SubVariableLengthDovProtocol::Head(Wire& wire) {
    DovVariableLengthProtocol::Head(wire);
    wire(SubProto);
}

void WordCommandHeader::Head(Wire& wire) {
    DovProtocol::Head(wire);
    wire.Size(wLength);
    wire(wProtocol);
}
