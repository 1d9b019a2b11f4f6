#pragma once

#include "assets/SoleComponent.h"
#include "core/ScenePool.h"

class Actor;
class InstanceHolder;
class SequencePlayer;

/// Carries an actor along a prepared path: a template whose root a `SequencePlayer` moves through the map.
class FlyMountObj final : public Component {
public:
    void SetOwner(const Ref<Actor>& actor);
    Ref<Actor> GetOwner() const;
    /// Where in the sequence the flight starts, once the path has loaded.
    void SetInitTime(float seconds) { mInitTime = seconds; }
    void BuildRes(const std::string& abName, const std::string& resName);
    /// What the rider follows; empty until the path has loaded.
    Ref<Transform> GetBind() const { return mBind; }

    /// Forgets the rider and the time, besides the path.
    void Clear();
    /// Gives the path back to its pool.
    void DestroyRes();

private:
    void OnDispose() override;
    void OnPathLoaded(const Ref<InstanceHolder>& holder);

    Ref<InstanceHolder> mFlyMountPath;
    Ref<SequencePlayer> mDireactor;
    float mInitTime = 0;
    Ref<Transform> mBind;
    WeakRef<Actor> mOwner;
};

/// The pool of those carriers. It grows as needed, and never shrinks.
class FlyMountObjManager final : public SoleComponent<FlyMountObjManager> {
public:
    /// Idle and flying carriers hang beneath it.
    Ref<SceneObject> FlyMountRoot() const { return Owner(); }

    Ref<FlyMountObj> Create();
    void Remove(const Ref<FlyMountObj>& carrier);
    // The same, but a carrier stays where it hangs.
    Ref<FlyMountObj> SpawnObj();
    void DeSpawnObj(const Ref<FlyMountObj>& carrier);

private:
    void OnStart() override;

    ScenePool<FlyMountObj> flyMountPool_{MakeCarrier};

    static Ref<FlyMountObj> MakeCarrier();
};
