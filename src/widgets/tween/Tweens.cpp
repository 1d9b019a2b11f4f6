/*
 * Runs transitions from a shared list, without components. Each factory captures the start value
 * in a callback and hands it to Start, which adds a Tween to the list. Once per frame the service
 * advances the playing tweens by scaled time, and each passes its eased progress to its callback.
 * Killing only marks a tween as dead and drops its callbacks; the frame step takes it off the list
 * afterwards.
 */
#include "widgets/tween/Tweens.h"

#include "base/Immortal.h"
#include "base/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"

namespace {

using SetPlace = void (Transform::*)(Vector3);

List<Ref<Tween>>& Running() { return Immortal<List<Ref<Tween>>>(); }

Callback<float> Moving(const Ref<Transform>& target, SetPlace set, Vector3 from, Vector3 to) {
    // Holds the transform weakly, so that a running tween doesn't keep it alive.
    return [moved = WeakRef(target.Get()), set, from, to](float progress) {
        (*moved.*set)(LerpUnclamped(from, to, progress));
    };
}

Callback<float> MovingAlongAxis(const Ref<Transform>& target, int axis, float to) {
    // Only the start on this axis is captured. The other two are read afresh at each step, so that
    // an X and a Y tween can run on one transform together.
    return [moved = WeakRef(target.Get()), axis, from = target->LocalPosition()[axis], to](float progress) {
        Vector3 position = moved->LocalPosition();
        position[axis] = LerpUnclamped(from, to, progress);
        moved->SetLocalPosition(position);
    };
}

Callback<float> Following(const Ref<Transform>& target, SetPlace set, Vector3 start, const List<Vector3>& points,
                          PathType type, int32_t resolution) {
    std::vector<Vector3> nodes(points.Span().begin(), points.Span().end());
    // The path has to begin where the object is, or it would jump at the start. This also means
    // that the spline gets at least one point when the list is empty.
    if (nodes.empty() || nodes.front() != start) nodes.insert(nodes.begin(), start);
    return [moved = WeakRef(target.Get()), set, path = Spline(std::move(nodes), type, resolution)](float progress) {
        (*moved.*set)(path.AtLength(progress));
    };
}

}  // namespace

// Whether there was a target is remembered apart, since a weak reference that has lost its target
// looks the same as one that never had any.
Tween::Tween(const Ref<Object>& target, float seconds, Callback<float> apply)
    : mApply(std::move(apply)), mTarget(target), mHasTarget(target), mDuration(std::max(seconds, 0.0f)) {}

void Tween::PlayBackward() {
    mForward = false;
    mPlaying = true;
}

void Tween::Advance(float seconds) {
    mElapsed = Clamp(mElapsed + (mForward ? seconds : -seconds), 0, mDuration);
    // A copy, because the callback below may turn the tween round, and this step must still end by
    // the direction it began with.
    const bool forward = mForward;
    // The exact comparison works because the clamp above returns the bound itself once it is
    // reached.
    const bool ended = mElapsed == (forward ? mDuration : 0);
    mPlaying = !ended;
    // Without a duration there is nothing to divide by, so the direction itself serves as
    // progress: 1 forward, 0 backward.
    mApply(Eased(ease, mDuration > 0 ? mElapsed / mDuration : forward));
    if (!ended || !forward) return;
    onComplete();
    if (killWhenComplete) Kill();
}

void Tween::Kill(bool complete) {
    // Keeps the tween alive while its callbacks run, even if they drop the last other reference.
    const Ref<Tween> self = this;
    if (mAlive && complete && (mPlaying || mElapsed < mDuration)) {
        mForward = true;
        Advance(mDuration);
    }
    // Completing may already have killed the tween from within Advance, and a callback may call
    // Kill again. The exchange lets only the first call pass, so onKill runs once.
    if (!std::exchange(mAlive, false)) return;
    mApply = nullptr;
    onComplete = nullptr;
    std::exchange(onKill, nullptr)();
}

Ref<Tween> Tweens::Start(const Ref<Object>& target, float seconds, Callback<float> apply) {
    // The first start registers the frame step, and the static keeps later ones from adding it
    // again.
    [[maybe_unused]] static const bool joined = (FrameLoop::AddSystem(FramePhase::Movement, &Tweens::Advance), true);
    return Running().Add(New<Tween>(target, seconds, std::move(apply)));
}

void Tweens::Advance() {
    for (const Ref<Tween>& tween : Running()) {
        const bool orphaned = tween->mHasTarget && !tween->mTarget;
        const auto step = [&] { tween->Advance(Time::Delta()); };
        if (orphaned || (tween->IsPlaying() && !Guarded("Tween", step))) Guarded("Tween", [&] { tween->Kill(); });
    }
    // Dead tweens are removed only after the loop, so that killing one never shortens the list
    // while it is being walked.
    Running().RemoveAll([](const Ref<Tween>& tween) { return !tween->IsAlive(); });
}

void Tweens::KillFor(const Ref<Object>& target) {
    for (const Ref<Tween>& tween : Running()) {
        // An empty target matches nothing here; otherwise it could match the tweens that have no
        // target.
        if (target && tween->mTarget == target) tween->Kill();
    }
}

void Tweens::KillAll() {
    for (const Ref<Tween>& tween : Running()) tween->Kill();
}

Ref<Tween> Tweens::OfValue(const Ref<Object>& target, float from, float to, float seconds, Callback<float> set) {
    return Start(target, seconds, [=](float progress) { set(LerpUnclamped(from, to, progress)); });
}

Ref<Tween> Tweens::OfColor(const Ref<Object>& target, Color from, Color to, float seconds, Callback<Color> set) {
    return Start(target, seconds, [=](float progress) { set(LerpUnclamped(from, to, progress)); });
}

Ref<Tween> Tweens::Move(const Ref<Transform>& target, Vector3 position, float seconds) {
    return Start(target, seconds, Moving(target, &Transform::SetPosition, target->Position(), position));
}

Ref<Tween> Tweens::LocalMove(const Ref<Transform>& target, Vector3 position, float seconds) {
    return Start(target, seconds, Moving(target, &Transform::SetLocalPosition, target->LocalPosition(), position));
}

Ref<Tween> Tweens::LocalMoveX(const Ref<Transform>& target, float x, float seconds) {
    return Start(target, seconds, MovingAlongAxis(target, 0, x));
}

Ref<Tween> Tweens::LocalMoveY(const Ref<Transform>& target, float y, float seconds) {
    return Start(target, seconds, MovingAlongAxis(target, 1, y));
}

Ref<Tween> Tweens::Rotate(const Ref<Transform>& target, Vector3 angles, float seconds) {
    return Start(target, seconds,
                 [turned = WeakRef(target.Get()), from = target->Rotation(), to = FromEuler(angles)](float progress) {
                     turned->SetRotation(Slerp(from, to, progress));
                 });
}

Ref<Tween> Tweens::TurnTowards(const Ref<Transform>& target, Vector3 point, float seconds) {
    const Vector3 direction = Normalized(Flattened(point - target->Position()));
    Vector3 angles = target->EulerAngles();
    // A point straight above or below gives no direction, and the present heading is kept.
    // Otherwise only the y angle is replaced, so the other two stay as they are.
    if (direction != Vector3(0)) angles.y = ToEuler(LookRotation(direction)).y;
    return Rotate(target, angles, seconds);
}

Ref<Tween> Tweens::Path(const Ref<Transform>& target, const List<Vector3>& points, float seconds, PathType type) {
    return Start(target, seconds,
                 Following(target, &Transform::SetPosition, target->Position(), points, type, Spline::kResolution));
}

Ref<Tween> Tweens::LocalPath(const Ref<Transform>& target, const List<Vector3>& points, float seconds, PathType type,
                             int32_t resolution) {
    return Start(target, seconds,
                 Following(target, &Transform::SetLocalPosition, target->LocalPosition(), points, type, resolution));
}
