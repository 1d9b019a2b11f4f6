#pragma once

#include "engine/scene/Transform.h"
#include "widgets/tween/Ease.h"
#include "widgets/tween/Spline.h"

/// One transition of the tween service. It runs by scaled time from the next frame on.
class REFLECTED Tween final : public Object {
public:
    /// Called at the end, when playing forward.
    Callback<> onComplete;
    /// Called when it is killed, by anyone.
    Callback<> onKill;
    Ease ease = Ease::OutQuad;
    /// When off, it stays after its end and can be played again.
    bool killWhenComplete = true;

    /// Use `Tweens`.
    NOT_REFLECTED Tween(const Ref<Object>& target, float seconds, Callback<float> apply);

    bool IsAlive() const { return mAlive; }
    bool IsPlaying() const { return mAlive && mPlaying; }
    void Pause() { mPlaying = false; }
    /// These go on from where it is.
    void Play() { mPlaying = true; }
    void PlayForward() { mForward = mPlaying = true; }
    void PlayBackward();
    /// With `complete` it first jumps to its end.
    void Kill(bool complete = false);

private:
    friend class Tweens;

    void Advance(float seconds);

    Callback<float> mApply;
    WeakRef<Object> mTarget;
    bool mHasTarget;
    float mDuration;
    float mElapsed = 0;
    bool mForward = true;
    bool mPlaying = true;
    bool mAlive = true;
};

/// Transitions that need no component. Each starts from the value at the call, and is killed when its target goes.
class REFLECTED Tweens {
public:
    /// `target` may be empty.
    static Ref<Tween> OfValue(const Ref<Object>& target, float from, float to, float seconds, Callback<float> set);
    static Ref<Tween> OfColor(const Ref<Object>& target, Color from, Color to, float seconds, Callback<Color> set);

    static Ref<Tween> Move(const Ref<Transform>& target, Vector3 position, float seconds);
    static Ref<Tween> LocalMove(const Ref<Transform>& target, Vector3 position, float seconds);
    static Ref<Tween> LocalMoveX(const Ref<Transform>& target, float x, float seconds);
    static Ref<Tween> LocalMoveY(const Ref<Transform>& target, float y, float seconds);
    /// To world angles, the shortest way.
    static Ref<Tween> Rotate(const Ref<Transform>& target, Vector3 angles, float seconds);
    /// Turns about the vertical axis only.
    static Ref<Tween> TurnTowards(const Ref<Transform>& target, Vector3 point, float seconds);
    /// From where it is through the points, at an even speed before easing.
    static Ref<Tween> Path(const Ref<Transform>& target, const List<Vector3>& points, float seconds, PathType type);
    static Ref<Tween> LocalPath(const Ref<Transform>& target, const List<Vector3>& points, float seconds, PathType type,
                                int32_t resolution = Spline::kResolution);

    static void KillFor(const Ref<Object>& target);
    static void KillAll();

private:
    static Ref<Tween> Start(const Ref<Object>& target, float seconds, Callback<float> apply);
    static void Advance();
};
