#pragma once

#include <cstdint>
#include <optional>

#include "net/records/RecordIds.h"

/// How long each record of a game server is.
class GameServerProtocolSize {
public:
    /// The record states its own size.
    static constexpr int32_t kVariable = -1;

    /// The whole record with its id, or `kVariable`; nothing for an id that no game server sends.
    static std::optional<int32_t> GetSize(S2CProto id);
};
