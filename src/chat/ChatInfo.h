#pragma once

#include <string>

#include "base/Marks.h"
#include "core/CSPool.h"

namespace Chat {

enum class REFLECTED eChatChannel : int32_t {
    Anchor = -2,
    Private,
    System,
    Screen,
    Team,
    World,
    Family,
    Recruit,
    Group,
    Country,
    ServerLog_Anchor,
    ServerLog_Private,
    General,
    Alliance,
    Brother,
    Count = 16,
};

/// One chat message.
class ChatInfo final : public Object, public IPoolObjectInterface {
public:
    int32_t ChatChannel = 0;
    std::string ChatContent;

    void ClearAllData() override { *this = {}; }
};

}  // namespace Chat
