#pragma once

#include <algorithm>
#include <cstdint>

#include "base/Bytes.h"
#include "base/Log.h"
#include "net/records/Protocol.h"
#include "support/game/WorldStage.h"

/// Cuts the input into records of a kind byte, a length byte and a body of up to that length, the last of which may
/// be cut short, and hands each kind and body to `enter`, at most `most` of them.
template <class Enter>
void ForEachRecord(ByteView input, int32_t most, Enter&& enter) {
    constexpr size_t kHeadLength = 2;
    for (int32_t count = 0; count < most && input.size() >= kHeadLength; ++count) {
        const ByteView body = input.subspan(kHeadLength, std::min<size_t>(input[1], input.size() - kHeadLength));
        enter(input[0], body);
        input = input.subspan(kHeadLength + body.size());
    }
}

/// Hands the body to the world as the game server's record `id`; what its reader throws is logged.
inline void ReceiveRecord(const WorldStage& world, S2CProto id, ByteView body) {
    DovVariableLengthProtocol record(id);
    record.Data.assign(body.begin(), body.end());
    Guarded("Record", [&] { world.Receive(record.ToBytes()); });
}
