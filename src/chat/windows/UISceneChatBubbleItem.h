#pragma once

#include <string>

#include "base/Math.h"
#include "chat/ChatExpressionMgr.h"
#include "engine/scene/Component.h"

class UIChatExpressionItem;
class WidgetLabel;
class WidgetSprite;

/// A chat bubble above a head. Its template sets all but the last two fields.
class UISceneChatBubbleItem final : public Component {
public:
    Ref<WidgetSprite> BubbleSprite;
    Ref<WidgetLabel> ContentLabel;
    Ref<UIChatExpressionItem> ExpressionItem;
    Color ContentColor = Color::White();
    Vector2 BubblePos{0};
    Vector2 ExpressionBubbleSize{0};
    /// Added to the text's size.
    Vector2 LabelBubbleSize{0};
    Vector2 BubbleMinSize{0};
    /// Pops the background in each time it shows.
    bool UseTweenAnim = false;
    int32_t BubbleId = 0;
    float IdleTime = 0;

    void Init(int32_t bubbleId) { BubbleId = bubbleId; }
    void Release();
    void SetContent(const std::string& content);
    void SetExpression(int32_t emoticonId, const Ref<ChatExpressionMgr::ChatExpressionData>& expressionData);

private:
    void OnActivate() override;
    void PlaceBubble();
};
