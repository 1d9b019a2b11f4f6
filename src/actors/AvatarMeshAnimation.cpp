/*
 * Keeps the skeleton's animator in step with its actor: replays the cached parameters, resets
 * triggers, weights the layers, and turns the head and spring bones. Plain values are set as
 * parameters, while a pending trigger becomes a direct jump to a state. Without an animator the
 * parameter, trigger and layer methods leave the animation alone.
 */
#include "actors/Actor.h"
#include "actors/AvatarMesh.h"
#include "actors/bones/FakeHeadIKBone.h"
#include "actors/bones/SpringBoneControl.h"
#include "base/Numbers.h"
#include "core/defines/TagsLayers.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"

void AvatarMesh::PlayOnEveryLayer(int32_t stateHash) {
    // A layer that lacks the state is skipped and goes on with what it plays.
    for (int32_t layer = 0; layer < mAnimator->LayerCount(); ++layer)
        if (mAnimator->HasState(layer, stateHash)) mAnimator->Play(stateHash, layer, 0);
}

void AvatarMesh::Replay(int32_t hash, const ActorAnimatorParam& parameter) {
    switch (parameter.type) {
        case AnimatorParameterType::Float: return mAnimator->SetFloat(hash, std::get<float>(parameter.data));
        case AnimatorParameterType::Int: return mAnimator->SetInt(hash, std::get<int32_t>(parameter.data));
        case AnimatorParameterType::Bool: return mAnimator->SetBool(hash, std::get<bool>(parameter.data));
        // The trigger's hash is used as a state's hash, so the jump needs a state named like the
        // trigger.
        case AnimatorParameterType::Trigger:
            if (std::get<bool>(parameter.data)) PlayOnEveryLayer(hash);
    }
}

void AvatarMesh::BindAnimatorParameters() {
    if (!mAnimator || !mParameters) return;
    mParameters->mCacheParametersByType.ForEach([&](eActorAnimatorParam param, const ActorAnimatorParam& parameter) {
        Replay(Actor::stateParamHashes()[Underlying(param)], parameter);
    });
    // These come second, so a parameter held in both caches ends with the value stored by name.
    for (const auto& [name, parameter] : mParameters->mCacheParametersByName)
        Replay(Animator::NameHash(name), parameter);
}

void AvatarMesh::ResetAllTriggers() {
    if (!mAnimator || !mAnimator->Controller()) return;
    // Gathered once and then reused, so the hashes belong to the controller that was there at the
    // time.
    if (mTriggerParamHashList.IsEmpty())
        for (const AnimatorParameter& parameter : mAnimator->Controller()->parameters)
            if (parameter.type == AnimatorParameterType::Trigger)
                mTriggerParamHashList.Add(Animator::NameHash(parameter.name));
    for (const int32_t hash : mTriggerParamHashList) mAnimator->ResetTrigger(hash);
}

void AvatarMesh::SetOverrideAnimatorLayer(int32_t layer) {
    mOverrideAnimatorLayer = layer;
    if (!mAnimator) return;
    // With three layers and `layer` 2 the weights become 0, 0, 1.
    for (int32_t each = 0; each < mAnimator->LayerCount(); ++each)
        mAnimator->SetLayerWeight(each, each == layer ? 1 : 0);
}

void AvatarMesh::UpdateHeadLook() {
    if (!mHeadBone) return;
    mHeadBone->RotateTowardTarget();
    if (!mAnimator) return;
    const std::string_view state = mAnimator->CurrentStateName();
    // Set after the turn, so `RotateTowardTarget` sees a change of state one frame later.
    mHeadBone->forceRecover = state != "Standarmless" && state != "Stand";
}

void AvatarMesh::SetSpringBone() {
    const Ref<SpringBoneControl> springs = Owner()->GetComponentInChildren<SpringBoneControl>();
    if (!springs) return;
    // The outcome depends on the layer at the time of the call, so `SetLayer` comes first.
    if (mMeshLayer != TagsLayers::UI) return springs->RemoveSpringBone();
    springs->is_On = true;
    springs->Init();
}
