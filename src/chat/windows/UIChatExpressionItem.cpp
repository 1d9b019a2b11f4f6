/*
 * Gives one sprite a still picture or a looping series of frames, depending on how many the
 * expression has. The setters with arguments store the data and end in the SetExpression without
 * any, which draws a single frame directly or starts StartAnimation; activation calls it too. The
 * routine and ShowFrame share CurExpressionData and mExpressionIndex, and Reset clears both before
 * the item is hidden.
 */
#include "chat/windows/UIChatExpressionItem.h"

#include "ui/icons/DynamicAtlasMgr.h"
#include "widgets/WidgetSprite.h"

void UIChatExpressionItem::OnCreate() { Sprite(); }

Ref<WidgetSprite> UIChatExpressionItem::Sprite() {
    if (!mExpressionSpr) mExpressionSpr = GetComponent<WidgetSprite>();
    return mExpressionSpr;
}

void UIChatExpressionItem::SetExpression(int32_t emoticonId,
                                         const Ref<ChatExpressionMgr::ChatExpressionData>& expressionData) {
    CurEmoticonId = emoticonId;
    CurEmoticonData = ChatExpressionMgr::Instance().GetEmoticonData(emoticonId);
    // Activation comes before the new data is shown, since SetExpression() starts no routine in an
    // inactive hierarchy.
    Owner()->SetActive(true);
    CurExpressionData = expressionData;
    mExpressionIndex = 1;
    SetExpression();
}

void UIChatExpressionItem::SetExpression(int32_t emoticonId, int32_t expressionId) {
    SetExpression(emoticonId, ChatExpressionMgr::Instance().GetExpressionData(emoticonId, expressionId));
}

void UIChatExpressionItem::SetExpression() {
    if (!Sprite() || !CurExpressionData) return;
    if (CurExpressionData->mExpNum < 2) return ShowFrame();
    // An item that is not visible yet gets its animation from OnActivate, which calls this again.
    if (!Owner()->ActiveInHierarchy()) return;
    if (mFrameRoutine) StopRoutine(mFrameRoutine);
    mFrameRoutine = StartRoutine(StartAnimation());
}

void UIChatExpressionItem::ShowFrame() {
    const std::string frame =
        ChatExpressionMgr::FrameName(CurEmoticonData.Get(), CurEmoticonId, CurExpressionData->mExpId, mExpressionIndex);
    DynamicAtlasMgr::Instance().SetUISprite(mExpressionSpr, frame, nullptr, false);
}

Routine UIChatExpressionItem::StartAnimation() {
    if (!Sprite() || !CurExpressionData || CurExpressionData->mExpNum < 2) co_return;
    mExpressionIndex = 1;
    const int32_t perSecond = CurExpressionData->mFrameCountPerSec;
    // Four frames at 8 per second wait 0.125 s each; with a rate of 0 they wait 0.25 s, so one
    // loop takes a second.
    const float interval = 1.0f / static_cast<float>(perSecond != 0 ? perSecond : CurExpressionData->mExpNum);
    // The expression is read again at each step, since a new one may have been set meanwhile.
    while (CurExpressionData && CurExpressionData->mExpNum > 1) {
        ShowFrame();
        co_await Seconds(interval);
        if (!CurExpressionData) co_return;
        if (++mExpressionIndex > CurExpressionData->mExpNum) mExpressionIndex = 1;
    }
}

void UIChatExpressionItem::Reset() {
    if (const Ref<RunningRoutine> running = std::exchange(mFrameRoutine, nullptr)) StopRoutine(running);
    if (Sprite()) mExpressionSpr->SetAtlas(nullptr);
    CurExpressionData = nullptr;
    CurEmoticonData = nullptr;
    CurEmoticonId = 0;
    mExpressionIndex = 1;
    Owner()->SetActive(false);
}
