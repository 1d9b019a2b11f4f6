#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "base/Numbers.h"
#include "net/records/RecordIds.h"

/// How long each record of a game server is.
class GameServerProtocolSize {
public:
    /// The record states its own size.
    static constexpr int32_t kVariable = -1;

    /// The whole record with its id, or `kVariable`; nothing for an id that no game server sends.
    /// Asked once for every record that comes, so it is at hand where the walk is.
    static std::optional<int32_t> GetSize(S2CProto id) {
        const int32_t size = sSizes[Underlying(id)];
        return size == 0 ? std::nullopt : std::optional(size);
    }

private:
    /// By id; 0 for none.
    static const std::array<int16_t, UINT8_MAX + 1> sSizes;
};
