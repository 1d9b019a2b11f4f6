#pragma once

#include <string>

#include "base/Marks.h"
#include "base/Ref.h"

/// Starts or stops the progress tip.
class REFLECTED MSG_ProgressTips final : public Object {
public:
    enum class ProgressType : int32_t { begin, end };

    ProgressType type = ProgressType::begin;
    std::string tipsTitle;
    float totalTime = 0;  // seconds
    uint32_t param1 = 0;  // a state effect for the player's target
    uint32_t param2 = 0;
    uint32_t param3 = 0;  // the icon of the interaction button

    /// Replaces a message that has not been taken, and announces the new one.
    static void NewMsg(ProgressType msgType, std::string title, float time, uint32_t p1, uint32_t p2, uint32_t p3);
    /// Empty when there is none.
    static Ref<MSG_ProgressTips> PopLastProgressMsg();
};
