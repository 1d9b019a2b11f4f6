#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Curve.h"
#include "engine/scene/Handler.h"
#include "widgets/tween/Ease.h"

enum class TweenStyle { Once, Loop, PingPong };

/// Moves something of its object between two values while it is enabled. A tween that plays once disables itself at
/// the end, and then runs its handlers.
class Tweener : public Component {
public:
    List<Handler> onFinished;
    TweenStyle style = TweenStyle::Once;
    Ease ease = Ease::Linear;
    /// Applied after the easing, when it has keys.
    Curve curve;
    float duration = 1;
    /// Waited each time that it is enabled.
    float delay = 0;
    /// For `PlayTween`.
    int32_t group = 0;
    bool ignoreTimeScale = true;
    bool destroyWhenFinished = false;

    /// How far it is, from 0 to 1, before easing.
    float Factor() const { return mFactor; }
    bool IsPlaying() const { return Enabled(); }

    /// These go on from where it is.
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayBackward() { Play(false); }
    /// Goes to the start value, facing forward. It keeps playing, or stays stopped.
    void Rewind();
    /// Plays the whole way: forward from the start, or backward from the end.
    void Restart(bool forward = true);
    /// Goes to that point at once.
    void Sample(float factor);

protected:
    /// `progress` is eased, and may lie outside 0..1.
    virtual void Apply(float progress) = 0;
    void OnDeactivate() override { mWaited = 0; }

    /// Plays the object's tween of this kind, added if need be, once from the present value to `to`. Its handlers stay.
    /// Without a duration it jumps there and runs no handler.
    template <class Kind, class Value>
    static Ref<Kind> BeginTween(const Ref<SceneObject>& object, float seconds, const Value& to) {
        const Ref<Kind> tween = object->GetOrAddComponent<Kind>();
        tween->from = tween->Value();
        tween->to = to;
        tween->PlayOnce(seconds);
        return tween;
    }

private:
    void OnFrame() override;
    void PlayOnce(float seconds);
    void Finish();

    float mFactor = 0;
    float mWaited = 0;
    bool mForward = true;
};

/// Plays a group of tweens together, and tells when those that play once have all ended.
class PlayTween final : public Component {
public:
    List<Handler> onFinished;
    /// Carries the tweens; by default its own object.
    WeakRef<SceneObject> target;
    int32_t group = 0;
    bool includeChildren = true;
    /// Whether they play the whole way each time, or go on from where they are.
    bool restart = true;

    /// Also shows the target.
    void Play(bool forward = true);

private:
    void OnTweenFinished();

    List<Ref<Tweener>> mPlaying;
};
