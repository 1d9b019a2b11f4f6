#pragma once

#include "chat/ChatExpressionMgr.h"
#include "engine/scene/Component.h"

/// A chat bubble above a head.
class UISceneChatBubbleItem final : public Component {
public:
    int32_t BubbleId = 1;

    void SetContent(const std::string& /*content*/) { Unbuilt("UISceneChatBubbleItem::SetContent"); }
    void SetExpression(int32_t /*emoticonId*/, const Ref<ChatExpressionMgr::ChatExpressionData>& /*expressionData*/) {
        Unbuilt("UISceneChatBubbleItem::SetExpression");
    }
};
