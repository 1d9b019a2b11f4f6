#pragma once

#include "base/Log.h"

/// Which of the server's time frames have opened.
class TimeFrameProxy {
public:
    /// 1 when open, 0 when not yet, and -1 for one that never opens.
    static int32_t GetState(std::string_view /*szClass*/) {
        Unbuilt("TimeFrameProxy::GetState");
        return 0;
    }
};
