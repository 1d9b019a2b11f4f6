#pragma once

#include "core/ScenePool.h"
#include "engine/scene/Routine.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/WidgetTweens.h"

/// One spark's flight from a segment of the bar to the burst.
struct REFLECTED UIExpArrary {
    /// To the middle of the screen.
    Ref<TweenPosition> first;
    /// From there up; the effect hangs under its object.
    Ref<TweenPosition> second;
    Ref<SceneObject> effect;
};

/// The experience bar: ten segments across the screen. A gain fills it gradually; a new level fills it to its end,
/// and then drains it from the left.
class UIExpEffect final : public Component {
public:
    /// One for each segment.
    List<UIExpArrary> mExpArray;
    /// Holds the flights.
    Ref<SceneObject> mFlyObj;
    /// The spark at the bar's edge, the burst, and the template of what flies.
    Ref<SceneObject> mExpEffectSpr, mExpEffectBomb, mExpEffectFly;
    Ref<WidgetSprite> mExpBg;
    List<Ref<WidgetSprite>> mExpBars;
    Ref<WidgetLabel> mExpLabel;

    /// Shows the player's values at once.
    void SetSpriteImme();
    /// An inverted bar is filled from its right end.
    void SetSprite(float fill, bool invert);
    void SetExpBarInvertFill(bool on);
    /// Starts the drain.
    void LevelUp();
    /// The drain and the flights together; start it as a routine.
    NOT_REFLECTED Routine BeginAnim();

    void FlyEffect(int32_t index);
    void ResetFlyEffect(int32_t index);
    Ref<SceneObject> MakeFlyEffect() const;
    void PlayBomb(bool play);
    /// The object's name ends in '_' and the flight that has ended, or a negative number for the burst.
    void FlyOver(const Ref<SceneObject>& obj);

private:
    void OnStart() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFixedStep() override;
    void FollowPlayer();
    void Fill(int64_t target);
    void Drain();
    void EndDrain();
    void ShowAmounts();
    float Share() const;
    void ShowSpark(float share);

    ScenePool<SceneObject> mFlyEffectPool{[this] { return MakeFlyEffect(); }};
    /// The bursts that have yet to end.
    int32_t mBombCount = 0;
    /// While it drains.
    bool mBeginAnim = false;
    /// What is shown; the level is 0 before the first fill.
    int64_t mCurExp = 0;
    int64_t mTotalExp = 0;
    int32_t mCurLvl = 0;
    int32_t mWidth = 0;
    /// What the drain has left.
    float mFillAmount = 1;
};
