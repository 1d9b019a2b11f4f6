#pragma once

#include "base/Bytes.h"
#include "base/Log.h"

/// Hands the market's records on by their sub-ids.
class MallProtoDispatcher {
public:
    static void DispatchProto(ByteView) { Unbuilt("MallProtoDispatcher::DispatchProto"); }
};
