#pragma once

#include "actors/ActorManager.h"
#include "actors/GameActor.h"

/// The pool of the client's actors, on the object "GameActorMgr".
class GameActorManager final : public ActorManager<GameActor, GameActorManager> {
public:
    /// Holds the mask meshes of all actors.
    Ref<SceneObject> MaskRoot() {
        if (!maskRoot) maskRoot = SceneObject::Create("MaskRoot", Owner());
        return maskRoot;
    }

private:
    Ref<SceneObject> maskRoot;
};
