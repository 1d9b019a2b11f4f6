/*
 * Brings up the part of the client that actors need, and gives helpers to spawn, dress and inspect
 * them. StartActorStage sets up the actor manager, the shaders and the village; SpawnFigure relies
 * on that GameActorManager, and Wear on the main mesh that SpawnFigure creates. Meshes are only
 * asked for here, so a caller runs frames until they have arrived.
 */
#include "support/game/ActorStage.h"

#include "actors/flicker/ModelFlickerwMgr.h"
#include "assets/BalanceTaskManager.h"
#include "assets/ResourceManager.h"
#include "assets/ShaderManager.h"
#include "base/Numbers.h"
#include "core/managers/GameManagers.h"

void StartActorStage(const std::function<void()>& runFrame) {
    constexpr int32_t kMostFrames = 5000;
    const Ref<SceneObject> root = SceneObject::Create("GameActorMgr");
    root->KeepAcrossScenes();
    const auto managers =
        New<GameManagers>(List<Ref<ManagerBasic>>{&BalanceTaskManager::Instance(), &ModelFlickerwMgr::Instance()});
    // The lambda holds its own reference to the managers, which keeps them alive after this
    // function returns. Each call runs FixedUpdate before Update.
    root->AddComponent<GameActorManager>()->CallRepeating(0, Time::kFixedStep, [managers] {
        managers->FixedUpdate();
        managers->Update();
    });

    ShaderManager::Instance().LoadShaderBundle();
    ResourceManager::Instance().LoadLevel("levels/village", "Village", false);
    const auto isReady = [] {
        return ResourceManager::Instance().CurLevelLoadState() == eLevelLoadState::SceneLoaded &&
               ShaderManager::Instance().Find("MyShader/WingShadow");
    };
    // Readiness is tested before the limit, so a stage that is ready at once runs no frame, and
    // one that never gets ready throws after 5000 frames.
    for (int32_t frame = 0; !isReady(); ++frame) {
        if (frame == kMostFrames) throw StateError("The village did not load");
        runFrame();
    }
}

Ref<GameActor> SpawnFigure(const ActorDesc& desc, Vector3 position, float faceDeg) {
    const Ref<GameActor> actor =
        GameActorManager::Instance()->Create(desc, position, Vector3(1), faceDeg, false, ShadowMode::Off);
    actor->CreateMesh(Actor::eMeshType::MainMesh, desc.skeletonBuddle, desc.skeletonName);
    return actor;
}

void Wear(const Ref<Actor>& actor, ePlayerActorEquipPart part, const std::string& name) {
    actor->mainMesh()->SetChildMesh(Underlying(part), ActorDefine::GetPlayerEquipmentBundleName(part, name), name,
                                    eAssetLoadQueue::Normal);
}

List<Ref<SkinnedRenderer>> ShownSkins(const Ref<Actor>& actor) {
    List<Ref<SkinnedRenderer>> skins = actor->Owner()->GetComponentsInChildren<SkinnedRenderer>();
    skins.RemoveAll([](const Ref<SkinnedRenderer>& skin) { return !skin->IsActiveAndEnabled(); });
    return skins;
}
