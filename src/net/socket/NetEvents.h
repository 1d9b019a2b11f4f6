#pragma once

#include "base/Bytes.h"

/// The end of a connection attempt; also the argument of "Key_NetConnect".
struct ConnectEndEventArgs {
    bool Connected = false;
};

/// One packet, without its length. The bytes last only as long as the event.
struct PacketReceivedEventArgs {
    std::span<uint8_t> PacketData;

    size_t PacketSize() const { return PacketData.size(); }
};
