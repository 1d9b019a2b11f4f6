/*
 * Fills a reusable bubble with either text or an expression and sizes its background to match.
 * SetContent and SetExpression each clear away what the other shows, so an item can change from
 * one kind to the other. Release marks the moment it falls idle and resets its expression.
 */
#include "chat/windows/UISceneChatBubbleItem.h"

#include "base/Format.h"
#include "chat/windows/UIChatExpressionItem.h"
#include "engine/scene/Time.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/Tweener.h"

namespace {

/// Six hexadecimal digits, as the labels' colour codes take them.
std::string ColourCode(Color colour) { return Format("{0:X6}", colour.ToRgba() >> 8); }

int32_t SideOf(float content, float margin, float least) {
    // The sum is cut to a whole number before the minimum applies: a margin of 20 and a content of
    // 37.6 give 57, while a content of 10 with a minimum of 50 gives 50.
    return std::max(static_cast<int32_t>(margin + content), static_cast<int32_t>(least));
}

}  // namespace

void UISceneChatBubbleItem::OnActivate() {
    if (!UseTweenAnim || !BubbleSprite) return;
    if (const Ref<Tweener> pop = BubbleSprite->GetComponent<Tweener>()) pop->Restart(true);
}

void UISceneChatBubbleItem::Release() {
    IdleTime = Time::Now();
    if (ExpressionItem) ExpressionItem->Reset();
}

void UISceneChatBubbleItem::PlaceBubble() { GetTransform()->SetLocalPosition({BubblePos, 0}); }

void UISceneChatBubbleItem::SetContent(const std::string& content) {
    ContentLabel->SetFont(UIManager::Instance().Font);
    PlaceBubble();
    ContentLabel->SetText(Format("[{0}]{1}[-]", ColourCode(ContentColor), content));
    // The size is measured after the font and text are set, because the background is fitted to
    // it.
    const Vector2 text = ContentLabel->PrintedSize();
    BubbleSprite->SetSize(SideOf(text.x, LabelBubbleSize.x, BubbleMinSize.x),
                          SideOf(text.y, LabelBubbleSize.y, BubbleMinSize.y));
    if (ExpressionItem) ExpressionItem->Owner()->SetActive(false);
}

void UISceneChatBubbleItem::SetExpression(int32_t emoticonId,
                                          const Ref<ChatExpressionMgr::ChatExpressionData>& expressionData) {
    PlaceBubble();
    ContentLabel->SetText("");
    BubbleSprite->SetSize(static_cast<int32_t>(ExpressionBubbleSize.x), static_cast<int32_t>(ExpressionBubbleSize.y));
    // Unlike SetContent, this path requires ExpressionItem to be set.
    ExpressionItem->Owner()->SetActive(true);
    ExpressionItem->SetExpression(emoticonId, expressionData);
}
