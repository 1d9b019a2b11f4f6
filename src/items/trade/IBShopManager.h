#pragma once

#include "base/Bytes.h"
#include "base/Log.h"

/// The item mall.
class IBShopManager {
public:
    static void ProcessProtocol(ByteView) { Unbuilt("IBShopManager::ProcessProtocol"); }
};
