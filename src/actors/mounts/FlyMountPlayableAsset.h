#pragma once

#include "actors/ActorTypes.h"
#include "engine/animation/SequencePlayer.h"

class Actor;

/// A clip of a flight path, which fires a trigger on the rider as it starts.
class FlyMountPlayableAsset final : public SequenceAsset {
public:
    eActorAnimatorParam trigger = eActorAnimatorParam::Stand;

    /// The rider is that of the carrier directly above `owner`.
    NOT_REFLECTED Ref<SequenceBehaviour> CreateBehaviour(const Ref<SceneObject>& owner) const override;
};

/// One such clip in one flight.
class FlyMountPlayableBehaviour final : public SequenceBehaviour {
public:
    void SetTrigger(eActorAnimatorParam trigger) { mTrigger = trigger; }
    void SetOwner(const Ref<Actor>& actor);

    void OnPlay() override;

private:
    eActorAnimatorParam mTrigger = eActorAnimatorParam::Stand;
    WeakRef<Actor> mOwner;
};
