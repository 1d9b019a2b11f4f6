/*
 * Logs the name of each clip in the controller and gives those named as the attack an event at
 * time 0.
 */
#include "tools/behaviours/TestAnimatorEvent.h"

#include "base/Log.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/SceneObject.h"

void TestAnimatorEvent::OnStart() {
    mAnimator = Owner()->GetComponentInChildren<Animator>();
    const AnimationEvent print{.time = 0, .method = kEventMethod};
    for (const Ref<AnimationClip>& clip : mAnimator->Controller()->Clips()) {
        Log::Info("clip {0}", clip->Name());
        if (clip->Name() != kAttackClip) continue;
        Log::Info("clip {0} calls {1} as it begins", clip->Name(), kEventMethod);
        clip->events.Add(print);
    }
    // Comes after the loop, so that the animator is rebound with the events already in place.
    mAnimator->Rebind();
}
