/*
 * Keeps one reused notice object for task tips: a new tip replaces the text on screen and restarts
 * its wait, the fixed step starts the fade once the wait is over, and the end of the fade hides
 * the object.
 */
#include "tasks/windows/UITaskTips.h"

#include "engine/scene/Time.h"
#include "tasks/TaskEvents.h"
#include "ui/UIHelper.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/WidgetTweens.h"

void UITaskTips::Init(const Ref<UIInfo>& /*uiInfo*/) {
    mTaskTipTweener = mScreenTipsTmp->GetComponent<TweenAlpha>();
    UIHelper::AddTweenerFinishEvent(mTaskTipTweener, this, "ScrollMsgTweenOver", {Any(mScreenTipsTmp->Owner())});
    mSubscriptions.Add<std::string>(MessengerKeyDefine::Key_PushTaskTips, {this, &UITaskTips::AddScreenMsg});
}

void UITaskTips::AddScreenMsg(const std::string& text) {
    if (!text.empty()) ShowScreenMsg(text);
}

void UITaskTips::ShowScreenMsg(const std::string& text) {
    const Ref<SceneObject> item = mScreenTipsTmp->Owner();
    if (!item->Active()) item->SetActive(true);
    mScreenTipsTmp->Description->SetText(text);
    mScreenTipsTmp->Icon->SetAlpha(1);
    // Stops a fade still running for the tip before, which would otherwise go on to hide the new
    // one.
    mTaskTipTweener->SetEnabled(false);
    mTaskTipTweener->Rewind();
    mLastInfoTime = Time::Now();
}

void UITaskTips::OnFixedStep() {
    if (!mScreenTipsTmp->Owner()->Active() || mLastInfoTime <= 0 || Time::Now() - mLastInfoTime < mDuration) return;
    mTaskTipTweener->Rewind();
    mTaskTipTweener->SetEnabled(true);
    mTaskTipTweener->PlayForward();
    // Zero keeps the next steps from restarting the fade again and again.
    mLastInfoTime = 0;
}

void UITaskTips::ScrollMsgTweenOver(const Ref<SceneObject>& item) { item->SetActive(false); }
