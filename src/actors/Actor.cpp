/*
 * Runs one character from frame to frame. Animator parameters go into a cache and out to the
 * meshes that have a controller, while a tag given to `ChangeAnimatorState` picks an entry of a
 * state table, whose handlers run on entering, on each frame and on leaving. A frame fixes the
 * position, then refreshes the flattened shadows, then updates the state; the late frame copies
 * the placement of a mount's driver or an escort and then binds the bones. `Clear` undoes all this
 * before the actor goes back to its pool.
 */
#include "actors/Actor.h"

#include "actors/AvatarMesh.h"
#include "base/Numbers.h"
#include "base/reflect/Enums.h"
#include "core/managers/GameManagers.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Prefetch.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"

namespace {

using Param = eActorAnimatorParam;
using Tag = eActorAnimatorTag;

constexpr float kBodyRadius = 0.5f;
constexpr float kBodyHeight = 2;
// With a height of 2, the capsule spans from -0.2 to 1.8 and so reaches slightly below the actor's
// origin.
constexpr Vector3 kBodyCenter{0, 0.8f, 0};

// A hash's index is its enumerator's value, so the enumerators must run from 0 up to `Num` without
// gaps. Renaming one changes its hash.
template <class Enum>
List<int32_t> HashNames() {
    List<int32_t> hashes;
    for (int32_t value = 0; value < Underlying(Enum::Num); ++value)
        hashes.Add(Animator::NameHash(EnumName(static_cast<Enum>(value))));
    return hashes;
}

int32_t HashOfParam(Param param) { return Actor::stateParamHashes()[Underlying(param)]; }

// Floats, bools and ints keep their values; only a trigger is lowered, and its entry stays in the
// cache.
void ClearTrigger(ActorAnimatorParam& parameter) {
    if (parameter.type == AnimatorParameterType::Trigger) parameter.data = false;
}

}  // namespace

const List<int32_t>& Actor::stateParamHashes() {
    static const List<int32_t> kHashes = HashNames<Param>();
    return kHashes;
}

const List<int32_t>& Actor::stateTagHashes() {
    static const List<int32_t> kHashes = HashNames<Tag>();
    return kHashes;
}

void Actor::OnCreate() {
    mTrans = GetTransform();
    const Ref<CapsuleCollider> body = Owner()->GetOrAddComponent<CapsuleCollider>();
    body->SetRadius(kBodyRadius);
    body->SetHeight(kBodyHeight);
    body->SetCenter(kBodyCenter);
}

void Actor::OnDispose() {
    // The meshes listen to it, and the mask does not hang beneath it.
    for (const Ref<AvatarMesh>& mask : {maskMesh(), mRecycledMeshes[Underlying(eMeshType::MaskMesh)]})
        if (mask) DestroyLater(mask->Owner());
    // Emptied only after the loop above, which still needs both mask entries.
    mMeshes = {};
    mRecycledMeshes = {};
}

void Actor::OnFrame() {
    // Comes first, so that the shadows and the state's handler work from the fixed position.
    FixPosition();
    if (mShadow)
        for (size_t slot = 0; slot < kSlots; ++slot) UpdateMeshShadow(static_cast<eMeshType>(slot));
    UpdateCurrentState();
}

void Actor::OnLateFrame() {
    // A driver gives its position only, an escort its rotation too. If both are set, the escort's
    // position wins, being written last. Once a weak reference has ended, the copying simply
    // stops.
    if (const Actor* driver = mMountOwner.Get()) mTrans->SetPosition(driver->mTrans->Position());
    if (const Actor* escort = mBiaoCheOwner.Get()) {
        if (const Ref<Npc> npc = escort->GetNpc(); npc && npc->IsInBiaoCheState()) {
            mTrans->SetPosition(escort->mTrans->Position());
            mTrans->SetRotation(escort->mTrans->Rotation());
        }
    }
    // Last, so that the bones are bound after the placement has been copied.
    UpdateBindBone();
}

void Actor::ForeseeFrame(int32_t depth) const {
    // What a frame reads beyond the actor: its placement, its agent, its parameters, and its meshes' shader layers,
    // materials and animators. Only the addresses at depth 0, since the actor itself is still on its way.
    if (depth == 0) {
        // The agent asks for the placement, which is the actor's own.
        Prefetch(navMeshAgent.Identity(), sizeof(NavigationAgent));
        Prefetch(mParameters.Identity(), sizeof(ActorAnimatorCache));
        for (const Ref<AvatarMesh>& mesh : mMeshes)
            if (mesh.Identity()) static_cast<const AvatarMesh*>(mesh.Identity())->ForeseeActorStep(0);
        return;
    }
    // The agent is asked at depths 1 and 2 only, while the meshes are asked at every later depth
    // as well.
    if (const NavigationAgent* agent = navMeshAgent.Get(); agent && depth < 3) agent->Foresee(depth);
    for (const Ref<AvatarMesh>& mesh : mMeshes)
        if (const AvatarMesh* avatar = mesh.Get()) avatar->ForeseeActorStep(depth);
}

// The model's share is counted once, however many slots are filled.
size_t Actor::FrameFootprint() const {
    // Itself, its placement, its agent, its parameters, and what it reads of its model.
    return sizeof(Actor) + sizeof(Transform) + sizeof(NavigationAgent) + sizeof(ActorAnimatorCache) +
           AvatarMesh::ActorStepFootprint();
}

// Looked up by id on each call, so the actor never holds on to an entity that has gone.
Ref<Npc> Actor::GetNpc() const { return NpcManager::Instance().GetNpc(userId); }

bool Actor::IsLocalPlayer() const {
    const Ref<Npc> npc = GetNpc();
    return npc && npc->IsMainPlayer();
}

void Actor::Clear() {
    Owner()->SetTag("Untagged");
    movePos = {};
    pathPos = {};
    // The state is dropped without its `onLeave`, so the agent, the death flight and the flying
    // mount have to be dealt with by the calls further down.
    mCurrentState = nullptr;
    currentFrame = 0;
    userId = 0;
    mLayer = 0;
    mNeedFixPos = false;
    mShadow = false;
    desc = {};
    mUpdateWhenOffscreen = false;
    mShadowMode = ShadowMode::Off;
    mSkinQuality = SkinQuality::Auto;
    mBiaoCheOwner = nullptr;
    mMountPos = 0;
    mLastInFightTime = 0;
    mMountOwner = nullptr;
    isPlayerCtrl = false;
    isShow = true;
    EnableAgent(false);
    StopDeadFly();
    // `ReleaseAll` only moves the meshes to the recycled slots. They must be destroyed after it,
    // or the pooled actor would keep them.
    ReleaseAll(true);
    ClearRecycledMeshes();
    DropFlyMount();
}

// Passes over the wings, and over meshes whose animator or controller has not come yet. Those
// depend on the parameter cache instead.
template <class Act>
void Actor::ForEachAnimator(const Act& act) const {
    const Ref<AvatarMesh> wings = wingMesh();
    ForEachMesh([&](const Ref<AvatarMesh>& mesh) {
        if (mesh == wings) return;
        if (const Ref<Animator>& animator = mesh->GetAnimator(); animator && animator->Controller()) act(*animator);
    });
}

Ref<AvatarMesh> Actor::LeadingMesh() const { return rideMesh() ? rideMesh() : mainMesh(); }

// True even if no animator took the value, since the cache has it in any case. The other setters
// do the same.
bool Actor::SetFloat(Param param, float value) {
    const int32_t hash = HashOfParam(param);
    mParameters->mCacheParametersByType.Set(param, {AnimatorParameterType::Float, value});
    ForEachAnimator([&](Animator& animator) { animator.SetFloat(hash, value); });
    return true;
}

bool Actor::SetBool(Param param, bool value) {
    const int32_t hash = HashOfParam(param);
    mParameters->mCacheParametersByType.Set(param, {AnimatorParameterType::Bool, value});
    ForEachAnimator([&](Animator& animator) { animator.SetBool(hash, value); });
    return true;
}

bool Actor::SetInt(std::string_view name, int32_t value) {
    mParameters->mCacheParametersByName.Set(name, {AnimatorParameterType::Int, value});
    ForEachAnimator([&](Animator& animator) { animator.SetInt(name, value); });
    return true;
}

bool Actor::SetTrigger(Param param) {
    const int32_t hash = HashOfParam(param);
    // Must precede the caching, or it would lower the new trigger as well. After Run and then
    // Stand, the cache holds Run as false and Stand as true.
    ResetAllTriggers();
    mParameters->mCacheParametersByType.Set(param, {AnimatorParameterType::Trigger, true});
    ForEachAnimator([&](Animator& animator) { animator.SetTrigger(hash); });
    return true;
}

bool Actor::SetTrigger(std::string_view name) {
    ResetAllTriggers();
    mParameters->mCacheParametersByName.Set(name, {AnimatorParameterType::Trigger, true});
    ForEachAnimator([&](Animator& animator) { animator.SetTrigger(name); });
    return true;
}

bool Actor::ResetTrigger(std::string_view name) {
    ForEachAnimator([&](Animator& animator) { animator.ResetTrigger(name); });
    return true;
}

bool Actor::ResetAllTriggers() {
    mParameters->mCacheParametersByType.ForEach([](auto, ActorAnimatorParam& parameter) { ClearTrigger(parameter); });
    for (auto& [name, parameter] : mParameters->mCacheParametersByName) ClearTrigger(parameter);
    if (const Ref<AvatarMesh> mesh = LeadingMesh()) mesh->ResetAllTriggers();
    return true;
}

// Null for a tag without an entry. The table is built once and never altered, so its entries keep
// their addresses and states can be compared by pointer.
const ActorActionState* Actor::FindState(Tag tag) {
    static const auto mHash2Action = [] {
        const ActorActionState states[] = {
            {Tag::Stand},
            {Tag::Move, nullptr, &Actor::UpdateMove, &Actor::LeaveMove},
            {Tag::Dodge, nullptr, &Actor::SlideForward},
            {Tag::RunAttack, nullptr, &Actor::UpdateAttackRun},
            {Tag::RushAttack, nullptr, &Actor::UpdateAttackRun},
            {Tag::MoveAndAttack, nullptr, &Actor::UpdateAttackRun},
            {Tag::Knock, nullptr, &Actor::SlideBackward},
            {Tag::Drag, nullptr, &Actor::SlideForward},
            {Tag::DeadFly, &Actor::EnterDeadFly},
            {Tag::Float, &Actor::EnterFloat, &Actor::UpdateFloat, &Actor::LeaveFloat},
            {Tag::Fly, &Actor::EnterFly, &Actor::UpdateFly, &Actor::LeaveFly},
        };
        Dictionary<int32_t, ActorActionState> byHash;
        // The entries are copied, because the array ends with the lambda.
        for (const ActorActionState& state : states) byHash.Add(stateTagHashes()[Underlying(state.tag)], state);
        return byHash;
    }();
    return mHash2Action.Find(stateTagHashes()[Underlying(tag)]);
}

// Asking for the present state again does not restart it, and going between two tags without
// entries changes nothing, as both are null. `onLeave` still sees the old state in
// `mCurrentState`; `onEnter` already sees the new one.
void Actor::ChangeAnimatorState(Tag tag) {
    const ActorActionState* previous = mCurrentState;
    const ActorActionState* next = FindState(tag);
    if (next == previous) return;
    if (previous && previous->onLeave) (this->*previous->onLeave)(next);
    mCurrentState = next;
    if (next && next->onEnter) (this->*next->onEnter)(previous);
}

void Actor::UpdateCurrentState() {
    // After a `ClearPath` in tick 100 the handler rests while the count is at most 100, and runs
    // again from 101. A `currentFrame` of 0 holds nothing.
    const bool awaitsNextTick = currentFrame != 0 && currentFrame >= GameManagers::gameFrameCount;
    if (mCurrentState && mCurrentState->onUpdate && !awaitsNextTick) (this->*mCurrentState->onUpdate)();
}

// Without an end time, a mark that lies in the future is kept: at time 40, a mark of 50 stays 50.
// An explicit end time replaces the mark even if it is earlier.
void Actor::MarkFightState(bool isFight, float fightStateEndTime) {
    if (!isFight)
        mLastInFightTime = 0;
    else
        mLastInFightTime = fightStateEndTime == 0 ? std::max(Time::Now(), mLastInFightTime) : fightStateEndTime;
}

// A mark of 10 arms the actor until just before 16. A mark in the future gives a negative
// difference and so counts as armed; 0 is no mark.
bool Actor::IsArmed() const { return mLastInFightTime > 0 && Time::Now() - mLastInFightTime < FightStateTimeDuration; }

void Actor::Stand() {
    SetFloat(Param::Speed, 0);
    // The qualified call goes past any override of `Standarmless` in a derived class.
    Actor::Standarmless();
}

// Despite its name, it takes the armed stance while the fight mark lasts.
void Actor::Standarmless() { SetTrigger(IsArmed() ? Param::Stand : Param::Standarmless); }

void Actor::Run() { SetTrigger(IsArmed() ? Param::Run : Param::Runarmless); }

// A hit during the Damage state does not trigger it again. Without a leading mesh or its animator,
// nothing happens.
void Actor::Damage() {
    const Ref<AvatarMesh> mesh = LeadingMesh();
    if (mesh && mesh->GetAnimator() && mesh->GetAnimator()->CurrentStateName() != "Damage") SetTrigger(Param::Damage);
}

void Actor::KillFly(Vector3 pos, float flyHeight, float flyDuration, float flyAnimatorScale) {
    // Only the landing point, the last of the three, is set here. The whole description is stored
    // before the trigger goes out, so it is ready when the state changes.
    mDeadFlyDesc.deadFlyPaths.back() = pos;
    mDeadFlyDesc.flyHeight = flyHeight;
    mDeadFlyDesc.flyDuration = flyDuration;
    mDeadFlyDesc.flyAnimatorScale = flyAnimatorScale;
    SetTrigger(Param::Dead);
}
