/*
 * Moves an actor by the means its state calls for: along a navigation path, straight at a point,
 * on a tween, up and down a curve, or bound to a bone. Walking goes through the navigation agent,
 * while the dead fly, the float and the fly switch it off and write the transform themselves. A
 * requested place waits in desPos until FixPosition can put the actor on walkable ground, and
 * pathPos and movePos hold the goals that UpdateMove works through. The local player's walking is
 * also reported to the server.
 */
#include "actors/Actor.h"
#include "actors/ActorEvents.h"
#include "actors/AvatarMesh.h"
#include "actors/mounts/FlyMountObjManager.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "core/managers/GameManagers.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "map/LevelManager.h"
#include "map/camera/GameCameraMgr.h"
#include "net/ProtocolFuns.h"
#include "widgets/tween/Tweens.h"
#include "world/player/Player.h"

namespace {

constexpr float kAcceleration = 1000;
constexpr float kHeightAboveMesh = 0.1f;
// 6.28 radians are just under 360 degrees, so a half turn takes about half a second.
constexpr float kTurnDegreesPerSecond = glm::degrees(6.28f);
/// How many frames ahead the goal lies that the server is told of, along a path.
constexpr float kFramesReportedAhead = 4;
// Besides ending the walk, this keeps StepTowardsMovePos from dividing by a distance of zero.
constexpr float kArrivalDistance = 0.001f;

constexpr float kFloatHeight = 3;
/// The shares of a float's duration between which it is at its top.
constexpr float kFloatRisen = 0.444f;
constexpr float kFloatSinking = 0.785f;

/// Out of sight, for a mesh whose bone is missing.
constexpr Vector3 kParkingPlace{0, 10000, 0};
/// The server's seats could form a ring.
constexpr int32_t kMostMountOwners = 8;

// The zero vector stands for no target, so the exact world origin counts as unset.
bool IsSet(Vector3 target) { return target != Vector3(); }

void Follow(Transform& follower, const Transform& leader) {
    follower.SetRotation(leader.Rotation());
    follower.SetPosition(leader.Position());
}

void PutAtOrigin(AvatarMesh& mesh) {
    mesh.cachedTransform()->SetLocalPosition({});
    mesh.cachedTransform()->SetLocalRotation({});
}

}  // namespace

// The transform is placed before the agent is added, so the new component starts out at pos. While
// a map is loading, FixPosition returns early and desPos keeps the request for a later call.
void Actor::SetPosition(Vector3 pos) {
    desPos = pos;
    mTrans->SetPosition(pos);
    if (!navMeshAgent) {
        navMeshAgent = Owner()->AddComponent<NavigationAgent>();
        navMeshAgent->acceleration = kAcceleration;
    }
    navMeshAgent->speed = desc.moveSpeed;
    NotifyFixPosition(true);
    FixPosition();
}

void Actor::FixPosition() {
    if (!mNeedFixPos || LevelManager::Instance().isLoadingMap()) return;
    // kCurrentPosition is a marker, not a place: it asks for the fix to be made where the actor
    // stands now.
    if (desPos == kCurrentPosition) desPos = mTrans->Position();
    const Vector3 target = GameUtils::ToFixPosition(desPos, GameUtils::kWalkableArea);
    if (navMeshAgent) {
        navMeshAgent->SetEnabled(false);
        // The warp is made with no offset. The 0.1 above the mesh is added afterwards through the
        // offset, so it is not part of the target.
        navMeshAgent->baseOffset = 0;
        navMeshAgent->Warp(target);
        navMeshAgent->SetEnabled(true);
        navMeshAgent->baseOffset = kHeightAboveMesh;
    } else {
        mTrans->SetPosition(target);
    }
    mNeedFixPos = false;
    desPos = kCurrentPosition;
}

// The speed is also kept in desc, from which SetPosition copies it, so a speed set before the
// agent exists is not lost.
void Actor::SetMoveSpeed(float speed) {
    desc.moveSpeed = speed;
    if (navMeshAgent) navMeshAgent->speed = speed;
}

void Actor::EnableAgent(bool enabled) {
    if (navMeshAgent) navMeshAgent->SetEnabled(enabled);
}

void Actor::ResetAgentPath() {
    if (navMeshAgent && navMeshAgent->IsOnMesh()) navMeshAgent->ResetPath();
}

// The stored goals must go together with the agent's path, or the next UpdateMove would set off
// again towards one of them.
void Actor::ClearPath() {
    movePos = {};
    pathPos = {};
    currentFrame = GameManagers::gameFrameCount;
    ResetAgentPath();
}

// Also false without an agent or off the mesh, so false does not prove that the actor is walking.
bool Actor::IsPathOver() const {
    return navMeshAgent && navMeshAgent->IsOnMesh() &&
           navMeshAgent->RemainingDistance() <= navMeshAgent->stoppingDistance;
}

void Actor::SetPlayerControl(bool control) {
    isPlayerCtrl = control;
    ResetAgentPath();
    GameCameraMgr::Instance().AttachTarget(mTrans);
}

// The target is taken at the actor's own height, so it turns without tilting up or down.
void Actor::FaceTo(Vector3 pos) { mTrans->LookAt({pos.x, mTrans->Position().y, pos.z}); }

// A new path goal comes first, then a path under way, and a direct step towards movePos only when
// neither applies. The agent is used unchecked, so SetPosition must have created it.
void Actor::UpdateMove() {
    if (navMeshAgent->speed <= 0 || !navMeshAgent->IsOnMesh()) return;
    if (IsSet(pathPos)) {
        // The exchange empties pathPos, so each request is searched once; following the path
        // starts with a later call.
        const NavigationPath path = navMeshAgent->FindPath(std::exchange(pathPos, {}));
        navMeshAgent->SetPath(path);
        if (IsLocalPlayer()) Player::me()->CachePlayerAutoPath(path);
    } else if (navMeshAgent->RemainingDistance() > navMeshAgent->stoppingDistance) {
        FollowPath();
    } else if (const std::optional<Vector3> from = StepTowardsMovePos(); from && IsLocalPlayer()) {
        ProtocolFuns::MoveTo(*from, movePos, true, 0);
    }
}

// Only turns, animates and reports. The agent itself carries the actor along the path it was
// given.
void Actor::FollowPath() {
    const Vector3 position = mTrans->Position();
    const Vector3 direction = Normalized(Flattened(navMeshAgent->SteeringTarget() - position));
    // With the steering target straight above or below there is no direction to look in, and the
    // rotation is kept.
    if (IsSet(direction))
        mTrans->SetRotation(
            RotateTowards(mTrans->Rotation(), LookRotation(direction), kTurnDegreesPerSecond * Time::Delta()));
    SetFloat(eActorAnimatorParam::Speed, 1);
    // At speed 5 and a frame of 0.02 s, the reported goal lies 4 * 5 * 0.02 = 0.4 units ahead.
    if (IsLocalPlayer())
        ProtocolFuns::MoveTo(
            position, position + direction * kFramesReportedAhead * navMeshAgent->speed * Time::Delta(), true, 0);
}

// Returns the point the step set out from, or nothing if movePos is unset or reached.
std::optional<Vector3> Actor::StepTowardsMovePos() {
    if (!IsSet(movePos)) return std::nullopt;
    const Vector3 position = mTrans->Position();
    // Taking the goal's height keeps the step level and leaves height out of the distance.
    const Vector3 from(position.x, movePos.y, position.z);
    const float distance = glm::distance(from, movePos);
    if (distance <= kArrivalDistance) return std::nullopt;

    // The clamp prevents overshooting. At speed 5 and 0.1 s, a distance of 2 gives the share 0.25
    // and a step of 0.5, while a distance of 0.3 gives 1.67, cut to 1, which ends on the goal.
    const Vector3 step = (movePos - from) * Clamp01(Time::Delta() * navMeshAgent->speed / distance);
    navMeshAgent->Move(step);
    if (IsSet(step)) mTrans->SetForward(movePos - from);
    SetFloat(eActorAnimatorParam::Speed, 1);
    return from;
}

void Actor::LeaveMove(const ActorActionState*) { SetFloat(eActorAnimatorParam::Speed, 0); }

// Takes the same direct step as UpdateMove, but ignores pathPos and reports nothing to the server.
void Actor::UpdateAttackRun() {
    if (navMeshAgent->IsOnMesh()) StepTowardsMovePos();
}

// The actor is moved without being turned, so SlideBackward keeps it facing ahead. A direction
// that is not of unit length would scale the speed.
void Actor::Slide(Vector3 direction) { navMeshAgent->Move(direction * navMeshAgent->speed * Time::Delta()); }

void Actor::SlideForward() { Slide(mTrans->Forward()); }

void Actor::SlideBackward() { Slide(-mTrans->Forward()); }

// The landing point must be set before this state is entered; start and top are worked out here.
// From (0, 0, 0) to (0, 0, 10) with a height of 3, the top is (0, 3, 5).
void Actor::EnterDeadFly(const ActorActionState*) {
    EnableAgent(false);
    // An earlier flight must end first, or two tweens would write the same transform.
    StopDeadFly();
    auto& [start, top, landing] = mDeadFlyDesc.deadFlyPaths;
    start = mTrans->Position();
    top = (start + landing) * 0.5f;
    top.y = start.y + mDeadFlyDesc.flyHeight;
    mDeadFlyDesc.flight = Tweens::Path(mTrans, {top, landing}, mDeadFlyDesc.flyDuration, PathType::Curved);
    mDeadFlyDesc.flight->ease = Ease::OutQuint;
    // It flies backwards.
    mTrans->LookAt(start + Normalized(start - landing));
}

void Actor::StopDeadFly() {
    if (const Ref<Tween> flight = std::exchange(mDeadFlyDesc.flight, nullptr)) flight->Kill();
}

// Only prepares the curve and fires the trigger. The agent is switched off in EnterFloat, and
// UpdateFloat applies the height.
void Actor::Float(float duration) {
    const float ground = mTrans->Position().y;
    const float top = ground + kFloatHeight;
    // Keys are shares of the duration: over 2 s the actor is at the top from 0.888 s to 1.57 s and
    // down again at 2 s.
    mFloatDesc.curve.keys = {{0, ground}, {kFloatRisen, top}, {kFloatSinking, top}, {1, ground}};
    mFloatDesc.curFlyTime = 0;
    mFloatDesc.flyDuration = duration;
    SetFloat(eActorAnimatorParam::Speed, 0);
    SetTrigger(eActorAnimatorParam::Knock);
}

void Actor::SetFloatHeight(float share) {
    const Vector3 position = mTrans->Position();
    mTrans->SetPosition({position.x, mFloatDesc.curve.Evaluate(share), position.z});
}

void Actor::EnterFloat(const ActorActionState*) { EnableAgent(false); }

void Actor::UpdateFloat() {
    // A duration of zero or less gives the share 1, back on the ground, and avoids the division.
    // Past the end the clamp holds it there until the state is left.
    SetFloatHeight(mFloatDesc.flyDuration > 0 ? Clamp01(mFloatDesc.curFlyTime / mFloatDesc.flyDuration) : 1);
    mFloatDesc.curFlyTime += Time::Delta();
}

void Actor::LeaveFloat(const ActorActionState*) {
    // Brings the actor back to its starting height before the agent resumes, even if the float was
    // cut short.
    SetFloatHeight(1);
    EnableAgent(true);
}

void Actor::FlyAnim(int32_t flyPath, float flyTime) {
    DropFlyMount();
    mFlyMountObj = FlyMountObjManager::Instance().Create();
    mFlyMountObj->SetOwner(this);
    // Numbers are padded to three digits: path 7 gives flypath/path007/path007 and Path007.
    mFlyMountObj->BuildRes(Format("flypath/path{0:D3}/path{1:D3}", flyPath, flyPath), Format("Path{0:D3}", flyPath));
    mFlyMountObj->SetInitTime(flyTime);
}

void Actor::DropFlyMount() {
    if (const Ref<FlyMountObj> carrier = std::exchange(mFlyMountObj, nullptr))
        FlyMountObjManager::Instance().Remove(carrier);
}

void Actor::EnterFly(const ActorActionState*) {
    EnableAgent(false);
    if (IsLocalPlayer()) Messenger<bool>::Broadcast(MessengerKeyDefine::Key_ActorFly, true);
}

// Without a mount object or a bind transform, the actor stays where it is.
void Actor::UpdateFly() {
    if (const Ref<Transform> bind = mFlyMountObj ? mFlyMountObj->GetBind() : nullptr) Follow(*mTrans, *bind);
}

void Actor::LeaveFly(const ActorActionState*) {
    NotifyFixPosition(true);
    EnableAgent(true);
    if (IsLocalPlayer()) Messenger<bool>::Broadcast(MessengerKeyDefine::Key_ActorFly, false);
}

// UpdateRideBone moves the main mesh to a saddle, so clearing the owner has to bring it back to
// the actor.
void Actor::SetMountOwner(const Ref<Actor>& owner, int32_t pos) {
    mMountOwner = owner;
    mMountPos = pos;
    if (!owner && mainMesh()) PutAtOrigin(*mainMesh());
}

void Actor::SetBiaoCheOwner(const Ref<Actor>& owner, bool needCalclateBound) {
    mBiaoCheOwner = owner;
    if (owner || !mainMesh()) return;
    PutAtOrigin(*mainMesh());
    if (needCalclateBound) mainMesh()->SetBoundsDirty();
}

// Climbs to the actor at the head of the chain; in a ring it settles for whichever one the last
// hop reaches.
std::string Actor::GetRideBoneName() const {
    const Actor* driver = this;
    for (int32_t hop = 0; hop < kMostMountOwners && driver->mMountOwner; ++hop) driver = driver->mMountOwner.Get();
    return driver->BoneNameOf(eMeshType::RideMesh);
}

// A main mesh seated at local height 1.6 gives the mount as target with an offset of 0.8 upwards.
// Without a seat, or at height zero, the target is the actor's own transform.
bool Actor::CalcCameraLookTarget(Ref<Transform>& target, Vector3& targetOffset) const {
    const Actor& driver = mMountOwner ? *mMountOwner.Get() : *this;
    const bool isSeated = driver.rideMesh() && driver.mainMesh();
    targetOffset = isSeated ? kUp * (driver.mainMesh()->cachedTransform()->LocalPosition().y / 2) : Vector3();
    target = IsSet(targetOffset) ? driver.rideMesh()->cachedTransform() : mTrans;
    return true;
}

void Actor::UpdateBindBone() {
    // Tested in place: a copy of the reference would write to the mesh on every frame.
    if (!mMeshes[Underlying(eMeshType::MainMesh)]) return;
    UpdateWindBone();
    UpdateMaskBone();
    UpdateRideBone();
    UpdateHugBone();
}

// The main mesh must exist, which UpdateBindBone has checked. An empty bone name parks the mesh
// just as a missing bone does.
void Actor::BindOrPark(eMeshType type) {
    const Ref<AvatarMesh> mesh = GetMesh(type);
    if (!mesh) return;
    if (const Ref<Transform> bone = BoneNameOf(type).empty() ? nullptr : mainMesh()->GetBone(BoneNameOf(type)))
        Follow(*mesh->cachedTransform(), *bone);
    else
        mesh->cachedTransform()->SetPosition(kParkingPlace);
}

// A mask whose named bone is missing goes to the actor's position instead of being parked; with no
// name at all it is parked.
void Actor::UpdateMaskBone() {
    if (!maskMesh()) return;
    const std::string& boneName = BoneNameOf(eMeshType::MaskMesh);
    if (boneName.empty() || mainMesh()->GetBone(boneName))
        BindOrPark(eMeshType::MaskMesh);
    else
        maskMesh()->cachedTransform()->SetPosition(mTrans->Position());
}

void Actor::UpdateRideBone() {
    const Ref<AvatarMesh> mount = mMountOwner ? mMountOwner->rideMesh() : rideMesh();
    if (!mount) return;
    std::string boneName = GetRideBoneName();
    if (boneName.empty()) return;
    // For a bone called Seat, position 0 uses Seat, position 1 uses Seat0 and position 2 uses
    // Seat1.
    if (mMountPos > 0) boneName = Format("{0}{1}", boneName, mMountPos - 1);
    if (const Ref<Transform> saddle = mount->GetBone(boneName)) Follow(*mainMesh()->cachedTransform(), *saddle);
}
