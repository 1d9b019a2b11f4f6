#pragma once

#include "base/Bytes.h"

/// Reads the mall record: its first byte names the market whose reply follows.
class MallProtoDispatcher {
public:
    /// Hands the rest of the body, the reply's kind and its message, to the chamber of commerce or the player market.
    /// A body without its module byte is refused.
    static void DispatchProto(ByteView body);
};
