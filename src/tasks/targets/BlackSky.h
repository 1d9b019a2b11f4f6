#pragma once

#include "base/Log.h"

/// Answers the server's requests to darken and lighten the screen.
class BlackSky {
public:
    static void BeginDark() { Unbuilt("BlackSky::BeginDark"); }
    static void EndDark() { Unbuilt("BlackSky::EndDark"); }
};
