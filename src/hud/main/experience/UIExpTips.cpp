/*
 * Shows gains of experience as short lines on the screen, in one column for the player and one for
 * the ride. Messages put their text in a column's queue and wake the object; OnFixedStep then
 * moves waiting lines to the labels at a limited pace, using the labels in turn. Once both columns
 * have been empty and quiet for long enough, the object deactivates itself until the next message.
 */
#include "hud/main/experience/UIExpTips.h"

#include "chat/ChatManager.h"
#include "core/MessengerKeyDefine.h"
#include "data/StringsMgr.h"
#include "engine/scene/Time.h"
#include "items/CurrencyMgr.h"
#include "ui/UIBase.h"
#include "ui/UIHelper.h"
#include "widgets/tween/WidgetTweens.h"
#include "world/WorldEvents.h"

namespace {

constexpr float kSecondsBetweenLines = 0.3f;
constexpr float kIdleSeconds = 5;

// The given label is itself the first entry, so a count of 1 makes no copies.
List<Ref<WidgetLabel>> WithCopies(const Ref<WidgetLabel>& label, int32_t count) {
    List<Ref<WidgetLabel>> labels{label};
    while (labels.Count() < count)
        labels.Add(UIBase::Instantiate(label->Owner(), label->GetTransform()->Parent(), label->Name())
                       ->GetComponent<WidgetLabel>());
    return labels;
}

}  // namespace

void UIExpTips::OnCreate() {
    using namespace MessengerKeyDefine;
    Bind(ExpTipsTmpLabel, "ScreenTipsRelease");
    Bind(RideExpTipsTmpLabel, "RideScreenTipsRelease");
    mSubscriptions.Add<int64_t, int32_t>(Key_PlayerExpChange, {this, &UIExpTips::OnExpChange});
    mSubscriptions.Add<int64_t, int32_t>(Key_RideExpChange, {this, &UIExpTips::OnRideExpChange});
    mSubscriptions.Add<>(Key_Logout, {this, &UIExpTips::ClearData});
    // The subscriptions remain while it is inactive, and Queue activates it again.
    Owner()->SetActive(false);
}

void UIExpTips::Bind(const Ref<WidgetLabel>& label, const std::string& whenPlayed) {
    const SceneObject& line = *label->Owner();
    // Handlers are bound by name, so whenPlayed has to match a method of this class.
    UIHelper::AddEventDelegate(line.GetComponent<PlayTween>()->onFinished, this, whenPlayed, {Any(label)});
    UIHelper::AddEventDelegate(line.GetComponent<TweenScale>()->onFinished, this, "OnFinish", {Any(label)});
}

void UIExpTips::OnStart() {
    mScreenTipsPool = WithCopies(ExpTipsTmpLabel, MaxExpTipsOnScreen);
    mRideScreenTipsPool = WithCopies(RideExpTipsTmpLabel, MaxRideExpTipsOnScreen);
}

void UIExpTips::OnExpChange(int64_t amount, int32_t percent) {
    constexpr int32_t kSystemChannel = 0;
    // A gain below one percent uses a text of its own.
    AddScreenMsg(StringsMgr::Get(percent < 1 ? "player_expchange_2" : "player_expchange_1", amount, percent));
    const std::string currency = CurrencyMgr::Instance().GetCurrencyLabelName(eCurrencyType::EC_TYPE_Exp);
    ChatManager::Instance().AddChat(kSystemChannel, Format("{0} + {1}", currency, amount), false);
}

void UIExpTips::OnRideExpChange(int64_t amount, int32_t percent) {
    AddRideScreenMsg(
        StringsMgr::Get(percent < 1 ? "playerRide_expchange_2" : "playerRide_expchange_1", amount, percent));
}

void UIExpTips::Queue(Column column, const std::string& text) {
    // Empty text is not queued, but lines that already wait still wake the object.
    if (!text.empty()) column.waiting.push_back(text);
    if (!column.waiting.empty()) Owner()->SetActive(true);
}

void UIExpTips::OnFixedStep() {
    // Kept in a variable so that both columns take their step; joined directly with &&, the second
    // would be skipped whenever the first is busy.
    const bool isPlayerIdle = Step(PlayerLines());
    if (Step(RideLines()) && isPlayerIdle) Owner()->SetActive(false);
}

// Returns true once the column has nothing waiting and has shown nothing new for kIdleSeconds. At
// most one line is shown in a step.
bool UIExpTips::Step(Column column) {
    const float quiet = Time::Now() - column.lastShownTime;
    if (column.waiting.empty()) return quiet > kIdleSeconds;
    if (!column.labels.IsEmpty() && quiet > kSecondsBetweenLines) {
        // The remainder wraps around: with three labels, the fourth line takes the first label
        // again.
        ShowNext(column, column.labels[column.shownCount++ % column.labels.Count()]);
        column.lastShownTime = Time::Now();
    }
    return false;
}

void UIExpTips::ShowNext(Column column, const Ref<WidgetLabel>& label) {
    if (column.waiting.empty()) return;
    showScreenMsg(label, column.waiting.front());
    column.waiting.pop_front();
}

void UIExpTips::showScreenMsg(const Ref<WidgetLabel>& label, const std::string& msg) {
    label->SetText(msg);
    label->Owner()->GetComponent<PlayTween>()->Play(true);
}

// At the end of the swell the factor is above zero and the tween is sent back; at the end of the
// return it is zero and the label rests. Without the check, the return would be started again.
void UIExpTips::OnFinish(const Ref<WidgetLabel>& label) {
    // It is also told of the end of the way back.
    if (const Ref<TweenScale> swell = label->Owner()->GetComponent<TweenScale>(); swell->Factor() > 0)
        swell->PlayBackward();
}

// Drops the lines that still wait at logout; those already on a label play to their end.
void UIExpTips::ClearData() {
    mScrollMsgs.clear();
    mRideScrollMsgs.clear();
}
