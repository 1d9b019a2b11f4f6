/*
 * Builds the world actors that perform in a cut scene at the places of their markers, and answers
 * when their models are ready or cannot load. Both kinds of performer create their actor through
 * the same helper, and neither has one until its load method has run. A track performer then waits
 * in its frame update for the model and enters the animator's object in a binder on the director's
 * object. The track behaviours look their target up there by track name at each pose, so binding
 * may come after the behaviours were created.
 */
#include "tasks/cutscene/CutSceneActor.h"

#include "actors/AvatarMesh.h"
#include "actors/GameActorManager.h"
#include "assets/ResourceManager.h"
#include "core/defines/TagsLayers.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationRig.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/scene/Transform.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

using enum Actor::eMeshType;

namespace {

constexpr int32_t kMale = 0;

Ref<GameActor> PlayerActor() {
    const Ref<Npc> me = Player::me()->npc;
    return me ? me->actor : nullptr;
}

/// A world actor at the marker, with its main mesh loading on the cut-scene layer.
Ref<GameActor> CreateAt(const Transform& marker, const ActorDesc& desc, bool hideShadow) {
    const Ref<GameActor> actor =
        GameActorManager::Instance()->Create(desc, marker.Position(), marker.LocalScale(),
                                             CutSceneActors::FacingAngle(marker), !hideShadow, ShadowMode::Off);
    actor->CreateMesh(MainMesh, desc.skeletonBuddle, desc.skeletonName);
    actor->SetLayer(TagsLayers::CutScene);
    return actor;
}

// A main mesh that reports ready may still have parts on the way, so both tests must pass.
bool IsModelReady(const GameActor& actor) {
    const Ref<AvatarMesh> mesh = actor.mainMesh();
    return mesh && mesh->IsReady() && !mesh->IsAnyMeshInLoading();
}

// False without an actor: failure is judged only once one has been created.
bool SkeletonFailed(const Ref<GameActor>& actor, const ActorDesc& desc) {
    return actor && ResourceManager::Instance().HasFailed(desc.skeletonBuddle, desc.skeletonName);
}

// Clears the reference even when the manager is already gone, so a second call does nothing.
void RemoveNow(Ref<GameActor>& actor) {
    if (!actor) return;
    if (const Ref<GameActorManager> actors = GameActorManager::Instance()) actors->RemoveImmediate(actor);
    actor = nullptr;
}

}  // namespace

// The arc cosine gives 0 to 180 degrees without a side; the cross product's direction along the up
// axis supplies the sign. A marker at right angles has a dot product of 0 and so gives 90 or -90.
// One facing straight back has a zero cross product, which passes the >= 0 test, and gives -180.
float CutSceneActors::FacingAngle(const Transform& marker) {
    const Vector3 forward = marker.Forward();
    const float length = glm::length(forward);
    if (length <= 0) return 0;
    // Rounding can push the dot product slightly past 1, for which the arc cosine is not a number;
    // hence the clamp.
    const float angle = glm::degrees(std::acos(Clamp(glm::dot(forward / length, kForward), -1.0f, 1.0f)));
    return glm::dot(glm::cross(forward, kForward), kUp) >= 0 ? -angle : angle;
}

// ---- CutSceneActor

void CutSceneActor::Load() {
    const Transform& marker = *GetTransform();
    if (localPlayer) {
        if (const Ref<GameActor> player = PlayerActor()) {
            // Replaces the authored description, so that the failure test and the renaming below
            // use the player's skeleton and name.
            actorDesc = player->desc;
            mActor = CreateAt(marker, actorDesc, hideShadow);
            if (const Ref<AvatarMesh> look = player->mainMesh())
                mActor->mainMesh()->CopyChildMeshsFrom(look, /*haveWeapon=*/true);
        }
    } else if (coupleIndex < 1) {
        mActor = CreateAt(marker, actorDesc, hideShadow);
    }
    if (mActor) mActor->mainMesh()->SetHideRender(false);
    // Runs without an actor too: a performer with a couple index of 2 builds none, but its marker
    // still takes the described name.
    Owner()->SetName(actorDesc.name);
}

bool CutSceneActor::IsReady() const {
    // An actor that stands for somebody else is built without a model, on purpose.
    if (!localPlayer && coupleIndex >= 1) return true;
    return mActor && IsModelReady(*mActor);
}

bool CutSceneActor::HasFailed() const { return SkeletonFailed(mActor, actorDesc); }

void CutSceneActor::Release() { RemoveNow(mActor); }

std::string CutSceneActor::GetName() const { return mActor ? mActor->Owner()->Name() : ""; }

void CutSceneActor::RemoveModels() {
    // Walks a copy of the child list, because destroying a child changes the original.
    for (const Ref<SceneObject>& child : List<Ref<SceneObject>>(Owner()->Children())) DestroyNow(child);
}

// ---- Tracks of the director

namespace {

// Poses one clip on whatever object is bound to its track. Director and target are held weakly, so
// a track keeps neither alive.
class TrackBehaviour final : public SequenceBehaviour {
public:
    TrackBehaviour(const Ref<SceneObject>& director, std::string trackName, Ref<AnimationClip> clip)
        : mDirector(director), mTrackName(std::move(trackName)), mClip(std::move(clip)) {}

    void OnPose(float seconds) override {
        const Ref<SceneObject> director = mDirector.Lock();
        const Ref<CutSceneTrackBinder> binder = director ? director->GetComponent<CutSceneTrackBinder>() : nullptr;
        const Ref<SceneObject> target = binder ? binder->Bound(mTrackName) : nullptr;
        if (!target || !mClip) return;
        // The clip index belongs to the rig that issued it, so a new target replaces both
        // together.
        if (target != mTarget.Lock()) {
            mRig = std::make_unique<AnimationRig>();
            mBoundClip = mRig->Bind(*target, mClip);
            mTarget = target;
        }
        const float length = mClip->Length();
        AnimationRig::Pose pose = mRig->Begin();
        // A looping clip wraps its time: 5 seconds into a clip of 2 seconds poses it at 1. A
        // length of 0 is not wrapped, and a clip that does not loop gets the time as it is.
        pose.Add(mBoundClip, mClip->loop && length > 0 ? Repeat(seconds, length) : seconds, 1);
        pose.EndLayer();
        pose.Apply();
    }

private:
    WeakRef<SceneObject> mDirector;
    std::string mTrackName;
    Ref<AnimationClip> mClip;
    WeakRef<SceneObject> mTarget;
    std::unique_ptr<AnimationRig> mRig;
    int32_t mBoundClip = 0;
};

}  // namespace

Ref<SequenceBehaviour> CutSceneTrack::CreateBehaviour(const Ref<SceneObject>& owner) const {
    return New<TrackBehaviour>(owner, trackName, clip);
}

void CutSceneTrackBinder::Bind(const std::string& trackName, const Ref<SceneObject>& target) {
    mBound.Set(trackName, target);
}

// Null both for a name that was never bound and for an object that has gone since.
Ref<SceneObject> CutSceneTrackBinder::Bound(std::string_view trackName) const {
    const WeakRef<SceneObject>* bound = mBound.Find(trackName);
    return bound ? bound->Lock() : nullptr;
}

// ---- CutSceneTLActor

void CutSceneTLActor::OnCreate() {
    if (!director) return;
    // Several clips may share a track; the first is kept, which is enough because binding only
    // asks whether the name exists.
    for (const SequenceClip& clip : director->clips)
        if (const Ref<CutSceneTrack> track = clip.asset.As<CutSceneTrack>())
            mBindingDict.TryAdd(track->trackName, track);
}

void CutSceneTLActor::Load() {
    const Transform& marker = *GetTransform();
    const Ref<GameActor> player = localPlayer ? PlayerActor() : nullptr;
    if (localPlayer && !(player && player->mainMesh())) return;
    if (localPlayer) actorDesc = player->desc;
    mActor = CreateAt(marker, actorDesc, hideShadow);
    // The frame update writes the position itself, and an enabled agent could move the actor as
    // well. `Release` enables it again.
    if (mActor->navMeshAgent) mActor->navMeshAgent->SetEnabled(false);
    mActor->NotifyFixPosition(false);
    mActor->SetUpdateWhenOffScreen(true);
    if (localPlayer) {
        mActor->mainMesh()->CopyChildMeshsFrom(player->mainMesh(), !hideWeapon);
        // Any value other than `kMale` takes the female tracks.
        mCurTrackName = Player::me()->GetSex() != kMale ? femaleTrackName : maleTrackName;
    } else {
        // The actor carries the marker's scale, so the mesh below it stays at 1.
        mActor->mainMesh()->GetTransform()->SetLocalScale(Vector3(1));
        mCurTrackName = npcTrackName;
    }
}

void CutSceneTLActor::OnFrame() {
    if (!mActor) return;
    mActor->GetTransform()->SetPosition(GetTransform()->Position());
    mActor->GetTransform()->SetLocalScale(GetTransform()->LocalScale());
    // The animator is searched for below the actor, so binding waits until the model has loaded.
    if (!mIsBind && IsModelReady(*mActor)) BindTracks();
}

void CutSceneTLActor::BindTracks() {
    const Ref<Animator> animator = mActor->Owner()->GetComponentInChildren<Animator>(Hidden::Include);
    const Ref<CutSceneTrackBinder> binder =
        director && animator ? director->Owner()->GetOrAddComponent<CutSceneTrackBinder>() : nullptr;
    for (const std::string& name : mCurTrackName)
        if (binder && mBindingDict.ContainsKey(name)) binder->Bind(name, animator->Owner());
    // Set even when no director, animator or matching track was found: the search is not repeated,
    // and `IsReady` does not hold the cut scene back.
    mIsBind = true;
}

void CutSceneTLActor::OnLateFrame() {
    if (!mIsBind || !localPlayer || !mActor) return;
    const Ref<AvatarMesh> mesh = mActor->mainMesh();
    const Ref<Animator> animator = mesh ? mesh->GetAnimator() : nullptr;
    // Whatever shows or hides the animator's object also shows or hides the mesh's object; done
    // late, after this frame's updates.
    if (animator) mesh->Owner()->SetActive(animator->Owner()->Active());
}

bool CutSceneTLActor::HasFailed() const { return SkeletonFailed(mActor, actorDesc); }

void CutSceneTLActor::Release() {
    if (mActor && mActor->navMeshAgent) mActor->navMeshAgent->SetEnabled(true);
    RemoveNow(mActor);
}
