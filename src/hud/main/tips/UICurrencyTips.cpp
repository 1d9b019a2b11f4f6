/*
 * Turns gains in tracked currencies into queued messages and plays them on a small ring of reused
 * items. OnMoneyChange works out the gain against the last known amount and queues a line.
 * OnFixedStep starts lines on the next item in the pool, more than 0.3 seconds apart, while an
 * item whose play tween has finished takes a waiting line at once through ScreenTipsRelease. With
 * the queue empty, the object hides five seconds after OnFixedStep last started a line.
 */
#include "hud/main/tips/UICurrencyTips.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "chat/ChatManager.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/ClientHooks.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "items/CurrencyMgr.h"
#include "ui/UIHelper.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/WidgetTweens.h"
#include "world/WorldEvents.h"
#include "world/player/Player.h"

namespace {

constexpr float kSecondsBetweenLines = 0.3f;
constexpr float kSecondsToHide = 5;
constexpr int32_t kSystemChannel = 0;

void BindFinishes(const Ref<UIMainGeneralItem>& item, const Ref<Component>& owner) {
    UIHelper::AddEventDelegate(item->GetComponent<PlayTween>()->onFinished, owner, "ScreenTipsRelease", {item});
    UIHelper::AddTweenerFinishEvent(item->GetComponent<TweenScale>(), owner, "OnFinish", {item});
}

}  // namespace

void UICurrencyTips::OnCreate() {
    // Must happen before OnStart makes the copies, since only the template is bound here.
    BindFinishes(CurrencyTmp, this);
    mSubscriptions.Add<eCurrencyType>(MessengerKeyDefine::Key_PlayerMoneyChange,
                                      {this, &UICurrencyTips::OnMoneyChange});
    mSubscriptions.Add<>(MessengerKeyDefine::Key_PlayerLoginEnd, {this, &UICurrencyTips::OnLoginEnd});
    mSubscriptions.Add<>(MessengerKeyDefine::Key_Logout, {this, &UICurrencyTips::ClearData});
    Owner()->SetActive(false);
}

void UICurrencyTips::OnStart() {
    if (!mScreenTipsPool.IsEmpty()) return;
    // The template serves as the first line itself, so a maximum of 3 makes two copies.
    mScreenTipsPool.Add(CurrencyTmp);
    const Ref<Transform>& original = CurrencyTmp->GetTransform();
    // The copies carry the template's finish bindings, each with itself.
    for (int32_t copy = 1; copy < MaxTipsOnScreen; ++copy) {
        const Ref<UIMainGeneralItem> line = Instantiate(CurrencyTmp, CurrencyTmp->Owner()->Parent());
        line->GetTransform()->SetLocal(original->LocalPosition(), original->LocalRotation(), original->LocalScale());
        mScreenTipsPool.Add(line);
    }
}

void UICurrencyTips::OnLoginEnd() {
    mCurrencyNumDic.Clear();
    // What the player holds at login becomes the baseline, so it is not announced as a gain.
    for (const eCurrencyType type : CurrencyArray) mCurrencyNumDic.GetOrAdd(type) = Player::me()->GetMyECNum(type);
}

void UICurrencyTips::OnMoneyChange(eCurrencyType type) {
    if (!Hooks().hasLoginEnded() || !CurrencyArray.Contains(type)) return;
    const int32_t now = Player::me()->GetMyECNum(type);
    const int32_t before = mCurrencyNumDic.GetOr(type);
    // Stored before the test for a rise, so that losses move the baseline too: 500, then 200, then
    // 260 announces +60.
    mCurrencyNumDic.GetOrAdd(type) = now;
    // Widened before the subtraction, because the difference of two int32_t values may not fit in
    // 32 bits.
    const int64_t rise = static_cast<int64_t>(now) - before;
    if (rise < 1) return;
    AddScreenMsg(Format("{0}_ +{1}", Underlying(type), rise));
    ChatManager::Instance().AddChat(
        kSystemChannel, Format("{0} + {1}", CurrencyMgr::Instance().GetCurrencyLabelName(type), rise), false);
}

void UICurrencyTips::AddScreenMsg(const std::string& msg) {
    if (msg.empty()) return;
    mScrollMsgs.Enqueue(msg);
    if (!Owner()->Active()) Owner()->SetActive(true);
}

void UICurrencyTips::OnFixedStep() {
    if (!mScreenTipsPool.IsEmpty() && !mScrollMsgs.IsEmpty() && Time::Now() - mLastInfoTime > kSecondsBetweenLines) {
        if (!Owner()->Active()) Owner()->SetActive(true);
        // With three items, the fourth line goes to item 0 again, whether or not that one has
        // finished.
        ShowNext(mScreenTipsPool[mIdx % mScreenTipsPool.Count()]);
        ++mIdx;
        mLastInfoTime = Time::Now();
    }
    if (mScrollMsgs.IsEmpty() && Owner()->Active() && Time::Now() - mLastInfoTime > kSecondsToHide)
        Owner()->SetActive(false);
}

// The queue must not be empty; both callers check it first.
void UICurrencyTips::ShowNext(const Ref<UIMainGeneralItem>& item) {
    item->Owner()->SetActive(true);
    showScreenMsg(item->Description, item->Icon, mScrollMsgs.Dequeue());
    item->GetComponent<PlayTween>()->Play(true);
}

void UICurrencyTips::showScreenMsg(const Ref<WidgetLabel>& label, const Ref<WidgetSprite>& sprite,
                                   const std::string& msg) {
    // The part before the underscore names the icon and the rest is the text: "3_ +50" gives the
    // sprite "money_3" and the label " +50".
    const size_t cut = msg.find('_');
    label->SetText(cut == std::string::npos ? msg : msg.substr(cut + 1));
    sprite->SetSpriteName(Format("money_{0}", msg.substr(0, cut)));
}

void UICurrencyTips::ScreenTipsRelease(const Ref<UIMainGeneralItem>& item) {
    if (!mScrollMsgs.IsEmpty()) ShowNext(item);
}

void UICurrencyTips::OnFinish(const Ref<UIMainGeneralItem>& item) {
    // Only the pop's way out: its way back ends here too, and must not start it again.
    if (const Ref<TweenScale> pop = item->GetComponent<TweenScale>(); pop->Factor() >= 1) pop->PlayBackward();
}
