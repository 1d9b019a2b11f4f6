#pragma once

#include "core/Messenger.h"
#include "engine/scene/Component.h"
#include "widgets/tween/Tweens.h"

class NewbieGuideContent;

/// Slides the row of function buttons in, and out again after a quiet time, so that the fight buttons return.
class UIMainFuncSwitchAnim final : public Component {
public:
    /// Its place in the template is the one off the screen; it slides to x = 0.
    Ref<Transform> FuncBtnRoot;
    float duration = 0.4f;
    /// In seconds.
    int64_t AutoShowFightTime = 10;

    void Play(bool showFight);
    void MainUIChange(bool hideMainUI);
    void BeginCountdown();
    NOT_REFLECTED void OnNewbieGuideStart(const Ref<NewbieGuideContent>& /*content*/) { mIsNewbieGuideFinger = true; }
    void OnNewbieGuideFinish() { mIsNewbieGuideFinger = false; }

private:
    static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

    void OnCreate() override;
    void OnDispose() override { mSubscriptions.RemoveAll(); }
    void OnFrame() override;

    Ref<Tween> tweenRootMove;
    /// A step of the guide is showing, which holds the countdown.
    bool mIsNewbieGuideFinger = false;
    bool curShowFight = false;
    bool closeCountDown = false;
    /// By the server's clock.
    int64_t closeTime = kNever;
    Subscriptions mSubscriptions;
};
