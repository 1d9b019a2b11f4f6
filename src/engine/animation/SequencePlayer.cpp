/*
 * Plays a set of clips along one time axis by giving each a behaviour that lives for one run.
 * `Play` makes the behaviours, sorts them by start and advances by 0, so that the first moment
 * shows at once. `Advance` then moves the time and tells each clip when it begins, where it stands
 * and that it is over. Playing lasts as long as the running list holds anything.
 */
#include "engine/animation/SequencePlayer.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationRig.h"

namespace {

class MotionBehaviour final : public SequenceBehaviour {
public:
    MotionBehaviour(SceneObject& root, const Ref<AnimationClip>& clip)
        : mBoundClip(mRig.Bind(root, clip)), mLap(clip->loop ? clip->Length() : 0) {}

    void OnPose(float seconds) override {
        AnimationRig::Pose pose = mRig.Begin();
        pose.Add(mBoundClip, mLap > 0 ? Repeat(seconds, mLap) : seconds, 1);
        pose.EndLayer();
        pose.Apply();
    }

private:
    // Must stay declared before `mBoundClip`, whose initialiser already binds through it.
    AnimationRig mRig;
    int32_t mBoundClip;
    /// 0 when the clip does not loop.
    float mLap;
};

}  // namespace

Ref<SequenceBehaviour> SequenceMotion::CreateBehaviour(const Ref<SceneObject>& owner) const {
    return New<MotionBehaviour>(*owner, clip);
}

void SequencePlayer::RunningClip::End() {
    // The flag is set before the call, so an `OnEnd` that stops the sequence cannot end the clip
    // twice. A clip that has not begun ends without a call.
    if (!std::exchange(hasEnded, true) && hasBegun) behaviour->OnEnd();
}

float SequencePlayer::Duration() const {
    float duration = 0;
    for (const SequenceClip& clip : clips) duration = std::max(duration, clip.start + clip.duration);
    return duration;
}

void SequencePlayer::Play() {
    Stop();
    mTime = Clamp(initialTime, 0, Duration());
    List<Ref<RunningClip>> run;
    for (const SequenceClip& clip : clips) {
        const Ref<RunningClip> running = New<RunningClip>();
        running->start = clip.start;
        running->end = clip.start + clip.duration;
        // A clip that ends exactly at the start time is kept: `Advance(0)` begins it, poses it at
        // its full duration and ends it.
        if (running->end < mTime) continue;
        running->behaviour = clip.asset->CreateBehaviour(Owner());
        run.Add(running);
    }
    run.Sort([](const Ref<RunningClip>& left, const Ref<RunningClip>& right) { return left->start < right->start; });
    mRunning = std::move(run);
    Advance(0);
}

void SequencePlayer::Stop() {
    for (const Ref<RunningClip>& clip : std::exchange(mRunning, {})) clip->End();
}

void SequencePlayer::Advance(float seconds) {
    if (!IsPlaying()) return;
    // A behaviour may do anything: stop the sequence, play it anew or destroy the object. Each ends the clips here.
    const Ref<SequencePlayer> self = this;
    const List<Ref<RunningClip>> running = mRunning;
    // Kept in a local, since a callback that plays the sequence anew resets `mTime` in the middle
    // of the loop.
    const float now = mTime += seconds;
    for (const Ref<RunningClip>& clip : running) {
        if (clip->hasEnded || now < clip->start) continue;
        if (!std::exchange(clip->hasBegun, true)) clip->behaviour->OnPlay();
        // `OnPlay` may have stopped the sequence, hence the second check. With a start of 2 and a
        // duration of 1, a frame that lands on 3.4 poses at 1, and then the clip ends.
        if (!clip->hasEnded) clip->behaviour->OnPose(std::min(now, clip->end) - clip->start);
        if (now >= clip->end) clip->End();
    }
    mRunning.RemoveAll([](const Ref<RunningClip>& clip) { return clip->hasEnded; });
}

void SequencePlayer::OnDeactivate() {
    AnimationDriver::OnDeactivate();
    Stop();
}
