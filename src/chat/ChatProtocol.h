#pragma once

#include "base/Bytes.h"
#include "base/Log.h"

/// The chat's records.
class ChatProtocol {
public:
    static void OnExtendChat(ByteView) { Unbuilt("ChatProtocol::OnExtendChat"); }
};
