/*
 * Queues a line of text for each change of the ability title and plays the lines on a small pool
 * of labels. A line leaves the queue in one of two ways: OnFixedStep gives it to the next label in
 * turn, or a label whose tween has ended takes it at once. Adding a line wakes the object, and
 * OnFixedStep puts it to sleep again.
 */
#include "activities/titles/windows/UIABTitleTips.h"

#include "activities/ActivityEvents.h"
#include "core/values/CostData.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "items/UIHelperItems.h"
#include "ui/UIHelper.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/Tweener.h"

namespace {

constexpr float kSecondsBetweenLines = 0.3f;
constexpr float kSecondsUntilHidden = 5;

}  // namespace

void UIABTitleTips::OnCreate() {
    UIHelper::AddEventDelegate(ABTipsTmpLabel->GetComponent<PlayTween>()->onFinished, this, "ScreenTipsRelease",
                               {ABTipsTmpLabel});
    // The subscription lasts until disposal, so a message can still wake the object while it is
    // inactive.
    mSubscriptions.Add<int32_t>(MessengerKeyDefine::Key_PlayerABTitleChange, {this, &UIABTitleTips::OnABTitleChange});
    Owner()->SetActive(false);
}

void UIABTitleTips::OnStart() {
    // The template is itself the first label: a maximum of 3 adds two copies, and a maximum of 0
    // still leaves one label.
    mScreenTipsPool.Add(ABTipsTmpLabel);
    while (mScreenTipsPool.Count() < MaxABTipsOnScreen)
        mScreenTipsPool.Add(Instantiate(ABTipsTmpLabel, ABTipsTmpLabel->Owner()->Parent()));
}

void UIABTitleTips::OnABTitleChange(int32_t value) {
    AddScreenMsg(Format("{0} +{1}", UIHelper::ParseCurrency2LabelName(eCurrencyType::EC_Type_WUXUN), value));
}

void UIABTitleTips::AddScreenMsg(const std::string& msg) {
    if (!msg.empty()) mScrollMsgs.Enqueue(msg);
    if (!mScrollMsgs.IsEmpty()) Owner()->SetActive(true);
}

void UIABTitleTips::OnFixedStep() {
    const float now = Time::Now();
    // The check for an empty pool also keeps the remainder below from dividing by zero. Three
    // labels are used in the order 0, 1, 2, 0.
    if (!mScreenTipsPool.IsEmpty() && !mScrollMsgs.IsEmpty() && now - mLastInfoTime > kSecondsBetweenLines) {
        showScreenMsg(mScreenTipsPool[mIdx++ % mScreenTipsPool.Count()], mScrollMsgs.Dequeue());
        mLastInfoTime = now;
    }
    if (mScrollMsgs.IsEmpty() && now - mLastInfoTime > kSecondsUntilHidden) Owner()->SetActive(false);
}

void UIABTitleTips::ScreenTipsRelease(const Ref<WidgetLabel>& label) {
    if (!mScrollMsgs.IsEmpty()) showScreenMsg(label, mScrollMsgs.Dequeue());
}

void UIABTitleTips::showScreenMsg(const Ref<WidgetLabel>& label, std::string msg) {
    label->SetText(std::move(msg));
    label->GetComponent<PlayTween>()->Play();
}
