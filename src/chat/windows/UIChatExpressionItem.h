#pragma once

#include "chat/ChatExpressionMgr.h"
#include "engine/scene/Component.h"

class WidgetSprite;

/// Shows one expression, and plays its frames while it is visible.
class UIChatExpressionItem final : public Component {
public:
    /// Without one the item's own sprite, once it starts.
    Ref<WidgetSprite> mExpressionSpr;
    int32_t CurEmoticonId = 0;
    Ref<ChatExpressionMgr::ChatExpressionData> CurExpressionData;
    Ref<ChatExpressionMgr::ChatEmoticonData> CurEmoticonData;
    /// From 1.
    int32_t mExpressionIndex = 1;

    void SetExpression(int32_t emoticonId, const Ref<ChatExpressionMgr::ChatExpressionData>& expressionData);
    void SetExpression(int32_t emoticonId, int32_t expressionId);
    /// Shows the current expression again.
    void SetExpression();
    void Reset();

private:
    void OnCreate() override;
    void OnActivate() override { SetExpression(); }
    Routine StartAnimation();
    void ShowFrame();
    Ref<WidgetSprite> Sprite();

    // Each new expression restarts the one routine, so that frames advance at their own pace.
    Ref<RunningRoutine> mFrameRoutine;
};
