#pragma once

#include "actors/Actor.h"
#include "base/Immortal.h"
#include "core/ScenePool.h"
#include "engine/scene/Transform.h"

/// Keeps idle actors of type T, and hands them out placed. Whoever takes one gives it back; that ends the `WeakRef`s
/// to it.
template <class T, class ManagerT>
class ActorManager : public Component {
public:
    /// Empty until its component has been created.
    static Ref<ManagerT> Instance() { return _Instance(); }

    Ref<SceneObject> ActorRoot() const { return Owner(); }
    int32_t IdleCount() const { return actorPool_.Count(); }

    /// It loads nothing until a mesh is created.
    Ref<T> Create(const ActorDesc& desc, Vector3 pos, Vector3 scale, float faceDeg, bool showShadow,
                  ShadowMode shadowMode) {
        const Ref<T> actor = Create(pos, scale, faceDeg, showShadow, shadowMode);
        actor->SetDesc(desc);
        actor->SetMoveSpeed(desc.moveSpeed);
        return actor;
    }

    Ref<T> Create(Vector3 pos, Vector3 scale, float faceDeg, bool showShadow, ShadowMode shadowMode) {
        const Ref<T> actor = SpawnActor();
        actor->Owner()->SetParent(ActorRoot());
        actor->cachedTransform()->SetRotation(AngleAxis(faceDeg, kUp));
        actor->SetPosition(pos);
        actor->SetScale(scale);
        actor->SetShadow(showShadow, shadowMode);
        return actor;
    }

    /// It stays where it hangs.
    void Remove(const Ref<T>& actor) { DeSpawnActor(actor); }
    void DestroyActorImmediate(const Ref<T>& actor) { DeSpawnActor(actor); }

    /// Also takes it back under the root, and stops its routines.
    void RemoveImmediate(const Ref<T>& actor) {
        actor->Owner()->SetParent(ActorRoot());
        actor->StopRoutines();
        DeSpawnActor(actor);
    }

    /// Destroys idle actors until at most `above` remain.
    void ClearPool(int32_t above) { actorPool_.Trim(above); }

protected:
    void OnCreate() override { _Instance() = static_cast<ManagerT*>(this); }

    void OnStart() override {
        for (int32_t made = 0; made < kMadeAhead; ++made) RemoveImmediate(MakeActor());
    }

private:
    static constexpr int32_t kMadeAhead = 10;

    static Ref<ManagerT>& _Instance() { return Immortal<Ref<ManagerT>, ActorManager>(); }
    static Ref<T> MakeActor() { return SceneObject::Create("Actor")->AddComponent<T>(); }

    // An idle actor that hung elsewhere may have gone with its parent; the pool passes over it.
    Ref<T> SpawnActor() { return actorPool_.TakeShown(); }

    void DeSpawnActor(const Ref<T>& actor) {
        if (actorPool_.Contains(actor)) return;
        actor->Clear();
        actorPool_.Give(actor);
        actor->BumpGeneration();
    }

    ScenePool<T> actorPool_{MakeActor};
};
