/*
 * Switches between the function buttons and the fight buttons by playing one tween forward or
 * backward, and goes back to the fight buttons after a countdown. When time is up, OnFrame does
 * not call Play but broadcasts Key_NoticeSwitchFunc, which reaches Play through the subscription
 * made in OnCreate, as it would any other listener.
 */
#include "hud/main/UIMainFuncSwitchAnim.h"

#include "core/GameUtils.h"
#include "hud/HudEvents.h"
#include "tasks/TaskEvents.h"
#include "ui/UIEvents.h"

void UIMainFuncSwitchAnim::OnCreate() {
    using namespace MessengerKeyDefine;
    mSubscriptions.Add<bool>(Key_NoticeSwitchFunc, {this, &UIMainFuncSwitchAnim::Play});
    mSubscriptions.Add<bool>(Key_HideMainUI, {this, &UIMainFuncSwitchAnim::MainUIChange});
    mSubscriptions.Add<Ref<NewbieGuideContent>>(Key_RefreshNewbieGuideContent,
                                                {this, &UIMainFuncSwitchAnim::OnNewbieGuideStart});
    mSubscriptions.Add<>(Key_FinishNewbieGuide, {this, &UIMainFuncSwitchAnim::OnNewbieGuideFinish});

    tweenRootMove = Tweens::LocalMoveX(FuncBtnRoot, 0, duration);
    tweenRootMove->ease = Ease::InSine;
    // Kept when it ends, as Play runs the same tween back and forth.
    tweenRootMove->killWhenComplete = false;
    tweenRootMove->Pause();
    BeginCountdown();
}

void UIMainFuncSwitchAnim::Play(bool showFight) {
    curShowFight = showFight;
    showFight ? tweenRootMove->PlayBackward() : tweenRootMove->PlayForward();
    Messenger<bool>::Broadcast(MessengerKeyDefine::Key_UIMainRBFuncSwitch, showFight);
    closeCountDown = false;
    if (!showFight) BeginCountdown();
}

void UIMainFuncSwitchAnim::MainUIChange(bool hideMainUI) {
    if (curShowFight) return;
    if (!hideMainUI) return BeginCountdown();
    closeCountDown = false;
    closeTime = kNever;
}

void UIMainFuncSwitchAnim::BeginCountdown() {
    closeCountDown = true;
    // Begun at 1000 with the default of 10, the countdown is over from 1010 on.
    closeTime = GameUtils::GetTime() + AutoShowFightTime;
}

void UIMainFuncSwitchAnim::OnFrame() {
    // The guide holds the switch but not the clock: if closeTime passes meanwhile, the row goes on
    // the first frame after the guide ends.
    if (!closeCountDown || mIsNewbieGuideFinger || GameUtils::GetTime() < closeTime) return;
    Messenger<bool>::Broadcast(MessengerKeyDefine::Key_NoticeSwitchFunc, true);
    closeCountDown = false;
}
