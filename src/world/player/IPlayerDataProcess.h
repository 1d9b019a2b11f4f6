#pragma once

#include "base/Bytes.h"
#include "base/Marks.h"
#include "base/Object.h"

/// A part of a player's record that has server records of its own.
class REFLECTED IPlayerDataProcess : public Object {
public:
    /// `body` begins with the part's own sub-id.
    virtual void ProtocolProcess(ByteView body) = 0;
    /// Called when the record goes back to its pool.
    virtual void Clear() = 0;
};
