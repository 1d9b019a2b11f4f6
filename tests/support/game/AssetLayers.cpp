/*
 * Puts the asset components on one object that outlives scene changes, registers three bundles by
 * name, and runs frames until the bundle manager reports that it is initialized.
 */
#include "support/game/AssetLayers.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetLoadTool.h"
#include "assets/InstancePool.h"
#include "assets/ResourceManager.h"

void StartAssetLayers(const std::function<void()>& runFrame) {
    constexpr int32_t kMostFrames = 100;
    const Ref<SceneObject> object = SceneObject::Create("ResourceLoad");
    object->KeepAcrossScenes();
    const Ref<AssetBundleManager> bundles = object->AddComponent<AssetBundleManager>();
    object->AddComponent<ResourceManager>();
    object->AddComponent<AssetLoadTool>();
    object->AddComponent<InstancePool>();
    for (const char* name : {"task_publish.bundle", "map_publish.bundle", "sc.bundle"})
        bundles->AddUnmanagedAbRef(name);
    // The limit turns a manifest that never arrives into an error after 100 frames instead of an
    // endless loop.
    for (int32_t frame = 0; !bundles->IsInitialized(); ++frame) {
        if (frame == kMostFrames) throw StateError("The manifest was not read");
        runFrame();
    }
}
