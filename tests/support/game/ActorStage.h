#pragma once

#include "actors/ActorDefine.h"
#include "actors/AvatarMesh.h"
#include "actors/GameActorManager.h"
#include "support/game/AssetLayers.h"

/// With the asset layers running: opens the sample village, and starts what actors need of the rest of the client.
void StartActorStage(const std::function<void()>& runFrame);

/// An actor without a shadow, whose skeleton has been asked for.
Ref<GameActor> SpawnFigure(const ActorDesc& desc, Vector3 position, float faceDeg = 0);

/// Asks for one of the sample's player parts.
void Wear(const Ref<Actor>& actor, ePlayerActorEquipPart part, const std::string& name);

/// The renderers beneath the actor that would be drawn.
List<Ref<SkinnedRenderer>> ShownSkins(const Ref<Actor>& actor);

/// A fixture with actors, and no entities behind them.
template <class Fixture>
class WithActors : public WithAssets<Fixture> {
protected:
    /// Level and open, in the village square.
    static constexpr Vector3 kSquare{40, 0, 36};

    void SetUp() override {
        WithAssets<Fixture>::SetUp();
        StartActorStage([this] { this->RunFrames(); });
    }

    /// Runs frames until the mesh has its skeleton and all its parts.
    void Await(const Ref<AvatarMesh>& mesh) {
        if (!this->RunUntil([&] { return mesh->IsReady() && !mesh->IsAnyMeshInLoading(); }))
            throw StateError("The avatar did not load");
        this->RunFrames();
    }

    Ref<GameActor> LoadFigure(const ActorDesc& desc, Vector3 position = kSquare, float faceDeg = 0) {
        const Ref<GameActor> actor = SpawnFigure(desc, position, faceDeg);
        Await(actor->mainMesh());
        return actor;
    }
};
