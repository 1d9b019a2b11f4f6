/*
 * Keeps one shared record of the loaded scenes, the active one and the persistent one, which the
 * static functions read and change. A scene unloads by destroying its roots one after another,
 * then leaves the list of loaded scenes and marks itself destroyed.
 */
#include "engine/scene/Scene.h"

#include "base/Immortal.h"

namespace {

struct Scenes {
    List<Ref<Scene>> loaded;
    Ref<Scene> active;
    Ref<Scene> persistent;
};

Scenes& State() { return Immortal<Scenes>(); }

}  // namespace

Ref<Scene> Scene::Create(std::string name) { return State().loaded.Add(New<Scene>(std::move(name))); }

Ref<Scene> Scene::Active() {
    Scenes& scenes = State();
    // A reference to an unloaded scene tests false, so the next call falls back on the scene
    // loaded last.
    if (!scenes.active) scenes.active = scenes.loaded.IsEmpty() ? Create("") : scenes.loaded.Last();
    return scenes.active;
}

void Scene::SetActive(const Ref<Scene>& scene) { State().active = &*scene; }

Ref<Scene> Scene::Persistent() {
    if (!State().persistent) State().persistent = New<Scene>("Persistent");
    return State().persistent;
}

const List<Ref<Scene>>& Scene::Loaded() { return State().loaded; }

Ref<Scene> Scene::Find(std::string_view name) {
    const Ref<Scene>* found = Loaded().Find([name](const Ref<Scene>& scene) { return scene->mName == name; });
    return found ? *found : nullptr;
}

void Scene::UnloadAll() {
    // A last hook may make objects, and with them a scene.
    while (!Loaded().IsEmpty() || State().persistent) (Loaded().IsEmpty() ? Persistent() : Loaded().Last())->Unload();
}

Ref<SceneObject> Scene::FindActiveObject(const std::function<bool(SceneObject&)>& matches) {
    // A copy, so that the persistent scene can be searched last without joining the loaded ones.
    List<Ref<Scene>> scenes = Loaded();
    scenes.Add(Persistent());
    for (const Ref<Scene>& scene : scenes) {
        for (const Ref<SceneObject>& root : scene->mRoots) {
            if (!root || !root->ActiveInHierarchy()) continue;
            if (SceneObject* found = root->FindFirst(Hidden::Skip, matches)) return found;
        }
    }
    return nullptr;
}

void Scene::Unload() {
    // Leaving the list may drop the last other reference, and the scene is still used after that.
    const Ref<Scene> held = this;
    while (!mRoots.IsEmpty()) {
        const Ref<SceneObject> root = mRoots.First();
        DestroyNow(root);
        // Still here only when one of its own last hooks asked for the unloading.
        if (root) root->Unlink();
    }
    State().loaded.Remove(held);
    MarkDestroyed();
}
