/*
 * Queues the messages whose type matches this component's, and launches at most one per fixed step
 * on a fixed set of items. Init fills the pool, OnMessage the queue, and OnFixedStep joins the
 * two. ClearData empties the queue alone, so items already in flight go on.
 */
#include "ui/notices/UIFlyThreeTips.h"

#include "base/Numbers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "ui/UIEvents.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "ui/notices/TipItem.h"

namespace {

constexpr float kSecondsBetweenMessages = 0.5f;
constexpr int32_t kPlateMargin = 174;

}  // namespace

void UIFlyThreeTips::Init(const Ref<UIInfo>&) {
    for (const Ref<UIMainGeneralItem>& item : mAllItems) {
        TipItem::BindRelease(item, this);
        mScreenTipsPool.Keep(item);
    }
    mSubscriptions.Add<Ref<HorseMsg>>(MessengerKeyDefine::Key_AddHorseMsg, {this, &UIFlyThreeTips::OnMessage});
}

void UIFlyThreeTips::OnMessage(const Ref<HorseMsg>& message) {
    if (message->HorseMsgType == Underlying(HorseMsgType)) mScrollMsgs.Enqueue(message);
}

void UIFlyThreeTips::OnFixedStep() {
    if (mScrollMsgs.IsEmpty() || mScreenTipsPool.Count() == 0) return;
    if (Time::Now() - mLastInfoTime <= kSecondsBetweenMessages) return;
    mLastInfoTime = Time::Now();

    const Ref<UIMainGeneralItem> item = mScreenTipsPool.Take();
    if (!item) return;
    // Goes back before its flight is over, so the pool never runs dry and ScreenTipsRelease only
    // has to hide the item.
    mScreenTipsPool.Keep(item);
    TipItem::Fill(item, mScrollMsgs.Dequeue()->Msg, kPlateMargin);
    TipItem::Launch(item);
}

void UIFlyThreeTips::ScreenTipsRelease(const Ref<UIMainGeneralItem>& item) { item->Owner()->SetActive(false); }
