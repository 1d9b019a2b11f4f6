#pragma once

#include <string>

#include "base/Marks.h"
#include "chat/ChatExpressionMgr.h"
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

enum class eChatType : int32_t { None, OneToSelf, SelfToOne, OneSay };
enum class eChatMsgType : int32_t { Normal, Speaker, RedPacket };

/// One chat message.
class ChatInfo final : public Object, public IPoolObjectInterface {
public:
    int32_t ChatChannel = 0;
    eChatType ChatType = eChatType::None;
    eChatMsgType ChatMsgType = eChatMsgType::Normal;
    std::string ChatContent;
    int32_t BubbleId = 1;
    bool IsExpression = false;
    int32_t EmoticonId = 0;
    Ref<ChatExpressionMgr::ChatExpressionData> ExpressionData;

    void ClearAllData() override { *this = {}; }
};

}  // namespace Chat
