/*
 * Advances a factor between 0 and 1 frame by frame and passes it through the easing and the
 * optional curve to the subclass's Apply. Every change of the factor goes through Sample, which
 * clamps it. PlayTween starts the matching tweens of an object and waits for those that play once,
 * by a handler placed in their lists.
 */
#include "widgets/tween/Tweener.h"

#include "engine/scene/Time.h"

void Tweener::Play(bool forward) {
    mForward = forward;
    SetEnabled(true);
    if (delay <= 0) Sample(mFactor);
}

void Tweener::Rewind() {
    mForward = true;
    mWaited = 0;
    Sample(0);
}

void Tweener::Restart(bool forward) {
    mWaited = 0;
    Sample(forward ? 0 : 1);
    Play(forward);
}

void Tweener::Sample(float factor) {
    mFactor = Clamp01(factor);
    const float progress = Eased(ease, mFactor);
    Apply(curve.keys.IsEmpty() ? progress : curve.Evaluate(progress));
}

void Tweener::PlayOnce(float seconds) {
    style = TweenStyle::Once;
    duration = seconds;
    if (seconds > 0) return Restart();
    Sample(1);
    SetEnabled(false);
}

void Tweener::OnFrame() {
    float step = ignoreTimeScale ? Time::UnscaledDelta() : Time::Delta();
    if (mWaited < delay) {
        mWaited += step;
        if (mWaited <= delay) return;
        // Only the part of the frame beyond the delay moves the tween: with a delay of 0.5 and 0.4
        // waited before, a step of 0.2 leaves 0.1.
        step = mWaited - delay;
    }
    const float share = duration > 0 ? step / duration : 1;
    const float factor = mFactor + (mForward ? share : -share);
    if (mForward ? factor < 1 : factor > 0) return Sample(factor);

    switch (style) {
        case TweenStyle::Loop: return Sample(Repeat(factor, 1));
        case TweenStyle::PingPong: mForward = !mForward; return Sample(PingPong(factor, 1));
        default: Sample(factor); return Finish();
    }
}

void Tweener::Finish() {
    const Ref<Tweener> self = this;
    // Disabled before the handlers run, so that one of them may play the tween again; the check
    // below then spares it from destruction.
    SetEnabled(false);
    Handler::RunAll(onFinished);
    if (self && destroyWhenFinished && !IsPlaying()) DestroyLater(self);
}

void PlayTween::Play(bool forward) {
    const Ref<SceneObject> object = target ? target.Lock() : Owner();
    object->SetActive(true);
    const Handler notice({this, &PlayTween::OnTweenFinished}, true);
    mPlaying.Clear();
    for (const Ref<Tweener>& tween :
         includeChildren ? object->GetComponentsInChildren<Tweener>() : object->GetComponents<Tweener>()) {
        if (tween->group != group) continue;
        restart ? tween->Restart(forward) : tween->Play(forward);
        if (tween->style != TweenStyle::Once) continue;
        mPlaying.Add(tween);
        // It goes first, since another handler may play the tween again.
        if (!tween->onFinished.Contains(notice)) tween->onFinished.Insert(0, notice);
    }
}

void PlayTween::OnTweenFinished() {
    if (mPlaying.IsEmpty()) return;
    // An ended tween has disabled itself before its handlers run, so it drops out here, as do
    // those destroyed or deactivated meanwhile. Once the list is empty, the return above keeps
    // later calls from telling the end twice.
    mPlaying.RemoveAll([](const Ref<Tweener>& tween) { return !tween || !tween->IsActiveAndEnabled(); });
    if (mPlaying.IsEmpty()) Handler::RunAll(onFinished);
}
