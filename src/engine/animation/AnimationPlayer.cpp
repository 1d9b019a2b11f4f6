/*
 * Moves one clip's play head by the scaled frame time, poses the object through a rig bound to
 * that clip, and reports events and the end. Play replaces clip, time and rig together, so Advance
 * holds its own references to the clip and the rig while outside code runs.
 */
#include "engine/animation/AnimationPlayer.h"

#include <cmath>

#include "base/Log.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationRig.h"

Ref<AnimationClip> AnimationPlayer::FindClip(std::string_view name) const {
    const Ref<AnimationClip>* found =
        clips.Find([&](const Ref<AnimationClip>& clip) { return clip && (name.empty() || clip->Name() == name); });
    return found ? *found : nullptr;
}

bool AnimationPlayer::Play(std::string_view name) {
    const Ref<AnimationClip> clip = FindClip(name);
    if (!clip) {
        Log::Warning("{0} has no clip '{1}'", Owner()->Path(), name);
        return false;
    }
    mPlaying = clip;
    mTime = 0;
    mRig = std::make_shared<AnimationRig>();
    mRig->Bind(*Owner(), clip);
    return true;
}

void AnimationPlayer::Advance(float seconds) {
    const Ref<AnimationClip> clip = mPlaying;
    if (!clip) return;
    const Ref<AnimationPlayer> self = this;
    const double length = static_cast<double>(clip->Length());
    const double from = mTime;
    mTime += static_cast<double>(seconds * speed);
    const bool looping = clip->loop && length > 0;
    // Strictly past, because CollectEvents leaves out an event at mTime itself: in a 2 s clip, a
    // step that lands on 2 does not end it, and the next one meets an event at 2.
    const bool ended = !looping && mTime > length;
    List<AnimationEvent> events;
    clip->CollectEvents(from, mTime, looping, events);
    // Stopped before any outside code runs, so that a Play from an event or from `finished` is not
    // undone.
    if (ended) Stop();

    // Writing a property can run any code, even `Play`.
    const std::shared_ptr<AnimationRig> rig = mRig;
    AnimationRig::Pose pose = rig->Begin();
    pose.Add(0, static_cast<float>(looping ? std::fmod(mTime, length) : mTime), 1);
    pose.EndLayer();
    pose.Apply();
    if (self) Announce(events);
    if (self && ended) finished(clip->Name());
}

void AnimationPlayer::OnActivate() {
    AnimationDriver::OnActivate();
    if (autoPlay && !mPlaying && !clips.IsEmpty()) Play();
}

void AnimationPlayer::OnDeactivate() {
    AnimationDriver::OnDeactivate();
    Stop();
}
