/*
 * Makes a behaviour for a clip, which passes the clip's trigger to the rider when it plays. The
 * rider is looked up once, as the behaviour is made, so the carrier needs its owner by then.
 */
#include "actors/mounts/FlyMountPlayableAsset.h"

#include "actors/Actor.h"
#include "actors/mounts/FlyMountObjManager.h"
#include "base/Log.h"
#include "base/reflect/Enums.h"

Ref<SequenceBehaviour> FlyMountPlayableAsset::CreateBehaviour(const Ref<SceneObject>& owner) const {
    const auto behaviour = New<FlyMountPlayableBehaviour>();
    behaviour->SetTrigger(trigger);
    // Without a parent that is a carrier there is no rider, and `OnPlay` just logs.
    if (const Ref<FlyMountObj> carrier = owner->Parent() ? owner->Parent()->GetComponent<FlyMountObj>() : nullptr)
        behaviour->SetOwner(carrier->GetOwner());
    return behaviour;
}

void FlyMountPlayableBehaviour::SetOwner(const Ref<Actor>& actor) { mOwner = actor; }

void FlyMountPlayableBehaviour::OnPlay() {
    Log::Info("OnPlay:{0}", EnumName(mTrigger));
    if (mOwner) mOwner->SetTrigger(mTrigger);
}
