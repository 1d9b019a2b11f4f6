#pragma once

#include "base/Log.h"

/// The server's list of forbidden words.
class KeywordsMgr {
public:
    static void StartRequest() { Unbuilt("KeywordsMgr::StartRequest"); }
};
