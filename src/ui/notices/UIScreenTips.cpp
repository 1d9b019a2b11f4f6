/*
 * Runs two kinds of notice on pooled copies of a template. Tips wait in mScrollMsgs until
 * OnFixedStep finds an item free and the interval over, which animationCurve gives from the length
 * of the queue. A barrage text skips the queue and sets off at once, on a label that returns to
 * its pool when its tween ends. Logout clears the waiting tips through ClearData, and the barrage
 * through a subscription of its own.
 */
#include "ui/notices/UIScreenTips.h"

#include "core/MessengerKeyDefine.h"
#include "core/SceneObjectTools.h"
#include "core/defines/ClientHooks.h"
#include "core/values/ItemIndex.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "ui/ScreenInfo.h"
#include "ui/UIEvents.h"
#include "ui/UIHelper.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "ui/notices/TipItem.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/WidgetTweens.h"

namespace {

namespace Key = MessengerKeyDefine;

constexpr int32_t kPlateMargin = 60;
/// Stands for whichever item a tip names.
constexpr ItemIndex kTipItem{1, 1, 1, 1};

template <class T>
Ref<T> CopyAtOrigin(const Ref<T>& original, const Ref<SceneObject>& parent) {
    const Ref<T> copy = Instantiate(original, parent);
    copy->GetTransform()->SetLocal({}, {}, copy->GetTransform()->LocalScale());
    return copy;
}

}  // namespace

void UIScreenTips::Init(const Ref<UIInfo>&) {
    defautwidth = ScreenTipsTmp->Icon->Width();
    // MakeItem binds nothing, so the release has to be on the template before the first copy is
    // made.
    TipItem::BindRelease(ScreenTipsTmp, this);
    UIHelper::AddTweenerFinishEvent(mBarrageLabel->GetComponent<TweenPosition>(), this, "OnBarrageEnd",
                                    {mBarrageLabel});
    mSubscriptions.Add<std::string>(Key::Key_PushScreenTips, {this, &UIScreenTips::AddPlainTip});
    mSubscriptions.Add<std::string, uint32_t>(Key::Key_PushScreenTipsWithItem, {this, &UIScreenTips::AddTip});
    mSubscriptions.Add<std::string>(Key::Key_BarrageMsg, {this, &UIScreenTips::DisplayBarrage});
    mSubscriptions.Add<>(Key::Key_Logout, {this, &UIScreenTips::ClearBarrage});
}

void UIScreenTips::AddTip(const std::string& text, uint32_t itemId) {
    if (text.empty()) return;
    // Repeats are counted once the queue is over its limit, and on until the text changes or the
    // queue falls below half. With maxRepeatTipsCpunt at 10, a new text counts 0 and is queued,
    // its next nine repeats reach 9 and are queued, and the one after is dropped.
    if (static_cast<float>(mScrollMsgs.Count()) > maxTipsCount || curRepeatTipsCount > 0) {
        curRepeatTipsCount = text == lastTipsStr ? curRepeatTipsCount + 1 : 0;
        lastTipsStr = text;
    }
    if (curRepeatTipsCount < maxRepeatTipsCpunt) mScrollMsgs.Enqueue({text, itemId != 0});
}

void UIScreenTips::OnFixedStep() {
    // An empty pool makes a new item on Take, hence the check against MaxScreenTipsOnScreen first.
    const bool hasItem = mScreenTipsPool.Count() > 0 || mAllItems.Count() < MaxScreenTipsOnScreen;
    if (mScrollMsgs.IsEmpty() || !hasItem) return;
    const auto pending = static_cast<float>(mScrollMsgs.Count());
    if (pending < maxTipsCount / 2) curRepeatTipsCount = 0;
    if (Time::Now() - mLastInfoTime <= animationCurve.Evaluate(pending / maxTipsCount)) return;
    mLastInfoTime = Time::Now();
    Show(mScrollMsgs.Dequeue(), mScreenTipsPool.Take());
}

Ref<UIMainGeneralItem> UIScreenTips::MakeItem() {
    return mAllItems.Add(CopyAtOrigin(ScreenTipsTmp, ScreenTipsTmp->Owner()->Parent()));
}

Ref<WidgetLabel> UIScreenTips::MakeBarrage() const { return CopyAtOrigin(mBarrageLabel, mBarrageAnchor); }

void UIScreenTips::Show(const Tip& tip, const Ref<UIMainGeneralItem>& item) const {
    TipItem::Fill(item, tip.text, kPlateMargin);
    // Only a tip with an item asks for an icon, and the frame stays hidden if the hook returns
    // false.
    const bool withItem =
        tip.hasItem && Hooks().showItemIcon(kTipItem, item->ExtSpr, item->ExtObj->GetComponent<WidgetSprite>());
    item->ExtObj->Parent()->SetActive(withItem);
    if (withItem) item->Icon->SetWidth(defautwidth);
    TipItem::Launch(item);
}

void UIScreenTips::ScreenTipsRelease(const Ref<UIMainGeneralItem>& item) { mScreenTipsPool.Give(item); }

void UIScreenTips::DisplayBarrage(const std::string& text) {
    const Ref<WidgetLabel> label = mBarragePool.Take();
    label->SetText(text);

    const int32_t edge = ScreenInfo::Instance().GetUIFullScreenWidth() / 2;
    const int32_t height = Random::Range(mBarrageHeightMin, mBarrageHeightMax);
    const Ref<TweenPosition> crossing = label->GetComponent<TweenPosition>();
    crossing->from = Vector3(edge, height, 0);
    // Ends past the left edge by the label's own width, so Width is read after SetText. On a
    // screen 1280 wide, a label of 200 goes from 640 to -840.
    crossing->to = Vector3(-edge - label->Width(), height, 0);
    crossing->duration = Random::Range(mBarrageDurationMin, mBarrageDurationMax);
    crossing->Restart();
    label->Owner()->SetActive(true);
}

void UIScreenTips::OnBarrageEnd(const Ref<WidgetLabel>& label) {
    label->Owner()->SetActive(false);
    mBarragePool.Keep(label);
}

void UIScreenTips::ClearBarrage() {
    SceneObjectTools::DestroyChildren(mBarrageAnchor);
    // Idle labels are children of the anchor too, so the pool must forget those just destroyed.
    mBarragePool.Clear();
}
