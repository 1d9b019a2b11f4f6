/*
 * Lends out missile bodies, and shares one set of actor colliders among them. `Create` takes a
 * body from the pool and places it; `Remove` hangs it under the root again, clears it and gives it
 * back.
 */
#include "combat/missiles/MissileObjManager.h"

#include "core/defines/TagsLayers.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

void MissileObjManager::OnStart() {
    // Built and handed straight to the pool, so that the first missiles find bodies ready.
    constexpr int32_t kReadyMade = 10;
    for (int32_t count = 0; count < kReadyMade; ++count) Remove(NewObj());
}

Ref<MissileObj> MissileObjManager::NewObj() const {
    return SceneObject::Create("Missile", MissileRoot())->AddComponent<MissileObj>();
}

Ref<MissileObj> MissileObjManager::Create(Vector3 position, Vector3 scale, Quaternion rotation) {
    const Ref<MissileObj> obj = SpawnObj();
    obj->GetTransform()->SetPosition(position);
    obj->GetTransform()->SetRotation(rotation);
    obj->GetTransform()->SetLocalScale(scale);
    return obj;
}

void MissileObjManager::Remove(const Ref<MissileObj>& obj) {
    if (obj->Owner()->Parent() != MissileRoot()) obj->Owner()->SetParent(MissileRoot());
    DeSpawnObj(obj);
}

Ref<MissileObj> MissileObjManager::SpawnObj() { return missilePool_.TakeShown(); }

void MissileObjManager::DeSpawnObj(const Ref<MissileObj>& obj) {
    obj->Clear();
    missilePool_.Give(obj);
}

ColliderGrid& MissileObjManager::ActorColliders() {
    constexpr int32_t CastLayerMask = LayerMasks::Player | LayerMasks::Npc;
    // `exchange` stores this frame and yields the one before: the first call in frame 7 rebuilds,
    // and later calls in frame 7 find 7 and reuse the result. The initial -1 makes the very first
    // call rebuild.
    if (std::exchange(mGatheredFrame, Time::FrameCount()) != Time::FrameCount()) mActorColliders.Rebuild(CastLayerMask);
    return mActorColliders;
}
