#pragma once

#include "base/Marks.h"

/// Answers the server's request to darken the screen, and to lighten it again. The client draws nothing for it:
/// it only acknowledges at once.
class REFLECTED BlackSky final {
public:
    static void BeginDark() { CompleteDardCallBack(); }
    static void EndDark() { InBright(); }

private:
    static void CompleteDardCallBack();
    static void InBright();
};
