#pragma once

#include "base/Bytes.h"
#include "base/Log.h"

/// Hands the family warehouse's records on by their sub-ids.
class FamilyWareHouseProtoDispatcher {
public:
    static void DispatchProto(ByteView) { Unbuilt("FamilyWareHouseProtoDispatcher::DispatchProto"); }
};
