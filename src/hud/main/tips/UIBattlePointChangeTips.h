/*
 * Holds the widgets, the stage and the counters of one battle point show, which the message
 * handlers start and the fixed step carries on.
 */
#pragma once

#include "core/Messenger.h"
#include "engine/scene/Component.h"

class SceneObject;
class TweenScale;
class WidgetLabel;
class WidgetSprite;

/// The battle point that rolls up, with a glow and a sound, from the old value to the new one whenever it rises.
class UIBattlePointChangeTips final : public Component {
public:
    enum AniState : uint8_t { Idle, PopIn, Rolling, FadeOut };

    Ref<WidgetLabel> CurBattlePointLabel;
    Ref<WidgetLabel> ChangeBattlePointLabel;
    Ref<WidgetSprite> BattlePointBgSpr;
    Ref<TweenScale> BattlePointTweenScale;
    Ref<SceneObject> EffectObj;

    void OnLoginEnd();
    void OnBattlePointChange(int32_t value);
    void StartAnim(int32_t newPoint);
    void BattlePointChangeAnim();
    void FinishAnim();

    int32_t ShownPoint() const { return mBattlePointOld; }
    uint8_t AnimState() const { return mBattleChangeAniState; }

private:
    void OnCreate() override;
    void OnDispose() override { mSubscriptions.RemoveAll(); }
    void OnFixedStep() override { BattlePointChangeAnim(); }

    // The last value taken from the player, shown or not; 0 means none yet.
    int32_t mBattlePoint = 0;
    // Moves only with a show: a fall changes mBattlePoint and leaves this as it was, so the two
    // may differ between shows.
    int32_t mBattlePointOld = 0;
    uint8_t mBattleChangeCount = 0;
    uint8_t mBattleChangeAniState = Idle;
    float mBattleChangeAniTime = 0;
    int32_t oldWidth = 0;
    int32_t oldDis = 0;
    Subscriptions mSubscriptions;
};
