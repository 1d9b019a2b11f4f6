#pragma once

#include "assets/SoleComponent.h"
#include "combat/missiles/MissileObj.h"
#include "core/ScenePool.h"
#include "engine/physics/ColliderGrid.h"

/// The pool of the missiles' bodies, all of which hang under its own object. It has no limit.
class MissileObjManager final : public SoleComponent<MissileObjManager> {
public:
    Ref<SceneObject> MissileRoot() const { return Owner(); }

    Ref<MissileObj> Create(Vector3 position, Vector3 scale, Quaternion rotation);
    void Remove(const Ref<MissileObj>& obj);
    Ref<MissileObj> SpawnObj();
    void DeSpawnObj(const Ref<MissileObj>& obj);
    /// What missiles can touch, gathered once in each frame in which one asks.
    NOT_REFLECTED ColliderGrid& ActorColliders();

private:
    void OnStart() override;
    Ref<MissileObj> NewObj() const;

    ScenePool<MissileObj> missilePool_{[this] { return NewObj(); }};
    ColliderGrid mActorColliders;
    int32_t mGatheredFrame = -1;
};
