/*
 * Carries each scene load over several frames, from request to active scene. Start puts the load
 * in a shared list, and AdvanceAll takes it through Prepare on one call and Activate on a later
 * one, so even a load that is not held needs two calls. The list keeps a reference to each load
 * until it is activated, cancelled or abandoned.
 */
#include "engine/bundle/SceneLoad.h"

#include "base/Immortal.h"
#include "base/Log.h"
#include "engine/bundle/Bundle.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"

namespace {

List<Ref<SceneLoad>>& Running() { return Immortal<List<Ref<SceneLoad>>>(); }

}  // namespace

Ref<SceneLoad> SceneLoad::Start(const std::string& name, bool additive, bool holdActivation) {
    const auto load = New<SceneLoad>();
    load->mName = name;
    load->mIsAdditive = additive;
    load->mIsActivationAllowed = !holdActivation;
    return Running().Add(load);
}

float SceneLoad::Progress() const { return IsDone() ? 1 : mIsReady ? kHeldProgress : 0; }

void SceneLoad::AdvanceAll() {
    // The loop walks a list of its own, since the body shrinks the shared one and a sceneLoaded
    // handler may call Start.
    for (const Ref<SceneLoad>& load : List(Running())) {
        if (!load->mIsReady) {
            load->Prepare();
        } else if (load->mIsActivationAllowed) {
            Running().Remove(load);
            load->Activate();
        }
    }
    // A held load that nobody refers to any more can never be let go.
    Running().RemoveAll(
        [](const Ref<SceneLoad>& load) { return !load->mIsActivationAllowed && load->ReferenceCount() == 1; });
}

void SceneLoad::CancelAll() { Running().Clear(); }

void SceneLoad::Prepare() {
    // Set before the lookup, so that a failed one still moves on to Activate.
    mIsReady = true;
    mTemplate = Bundle::FindScene(mName).As<SceneObject>();
    if (!mTemplate) return Log::Error("The scene {0} cannot be loaded from any open bundle", mName);
    mName = mTemplate->Name();
}

void SceneLoad::Activate() {
    while (!mIsAdditive && !Scene::Loaded().IsEmpty()) Scene::Loaded().Last()->Unload();
    // An additive scene is active only while its objects are created; then the previous scene gets
    // its place back.
    const Ref<Scene> previous = mIsAdditive ? Scene::Active() : nullptr;
    Scene::SetActive(Scene::Create(mName));
    if (mTemplate) Guarded("The scene " + mName, [&] { InstantiateScene(std::exchange(mTemplate, nullptr)); });
    if (previous) Scene::SetActive(previous);

    Guarded("The notice of a loaded scene", [&] { sceneLoaded(mName); });
    Complete();
}
