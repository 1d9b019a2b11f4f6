/*
 * Lends out carriers from a pool and lets each play one flight path. `BuildRes` requests the path;
 * `OnPathLoaded` hangs it beneath the carrier and starts its sequence, so the rider and the start
 * time should be set before it arrives. `Remove` strips the carrier of path, rider and time and
 * pools it again.
 */
#include "actors/mounts/FlyMountObjManager.h"

#include "actors/Actor.h"
#include "assets/InstancePool.h"
#include "engine/animation/SequencePlayer.h"
#include "engine/scene/Transform.h"

namespace {

constexpr int32_t kFirstCarriers = 10;

}  // namespace

Ref<FlyMountObj> FlyMountObjManager::MakeCarrier() {
    return SceneObject::Create("FlyMount")->AddComponent<FlyMountObj>();
}

void FlyMountObj::SetOwner(const Ref<Actor>& actor) { mOwner = actor; }

Ref<Actor> FlyMountObj::GetOwner() const { return mOwner.Lock(); }

void FlyMountObj::BuildRes(const std::string& abName, const std::string& resName) {
    // Lets go of an earlier path, so that a carrier holds one at a time.
    DestroyRes();
    mFlyMountPath = InstancePool::Instance().Request(abName, resName, {this, &FlyMountObj::OnPathLoaded});
}

void FlyMountObj::OnPathLoaded(const Ref<InstanceHolder>& holder) {
    const Ref<SceneObject> path = holder->RequestObj;
    mBind = path->GetTransform();
    // The clips find their rider through the carrier directly above the path, so it has to hang
    // there before it plays.
    path->SetParent(Owner(), Keep::Local);
    path->SetActive(true);
    mDireactor = path->GetComponent<SequencePlayer>();
    mDireactor->initialTime = mInitTime;
    mDireactor->Play();
}

void FlyMountObj::Clear() {
    mOwner = nullptr;
    mInitTime = 0;
    DestroyRes();
}

void FlyMountObj::DestroyRes() {
    // The instance is about to carry somebody else.
    mBind = nullptr;
    mDireactor = nullptr;
    // The field is emptied first, so a second call releases nothing.
    if (const Ref<InstanceHolder> path = std::exchange(mFlyMountPath, nullptr)) path->Release();
}

void FlyMountObj::OnDispose() {
    // Its callback refers to this carrier.
    mFlyMountPath = nullptr;
}

void FlyMountObjManager::OnStart() {
    // New carriers go through `Remove`, which hangs them beneath the root and puts them into the
    // pool.
    for (int32_t made = 0; made < kFirstCarriers; ++made) Remove(MakeCarrier());
}

Ref<FlyMountObj> FlyMountObjManager::SpawnObj() { return flyMountPool_.TakeShown(); }

void FlyMountObjManager::DeSpawnObj(const Ref<FlyMountObj>& carrier) {
    carrier->Clear();
    flyMountPool_.Give(carrier);
}

Ref<FlyMountObj> FlyMountObjManager::Create() {
    const Ref<FlyMountObj> carrier = SpawnObj();
    carrier->Owner()->SetParent(FlyMountRoot());
    return carrier;
}

void FlyMountObjManager::Remove(const Ref<FlyMountObj>& carrier) {
    carrier->Owner()->SetParent(FlyMountRoot());
    DeSpawnObj(carrier);
}
