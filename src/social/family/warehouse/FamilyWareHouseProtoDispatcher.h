#pragma once

#include "base/Bytes.h"

/// Hands the family warehouse's replies to the manager by their sub-ids.
class FamilyWareHouseProtoDispatcher {
public:
    /// The body of s2c_family_warehouse.
    static void DispatchProto(ByteView body);
};
