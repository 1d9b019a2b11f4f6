#pragma once

#include <string>

#include "engine/scene/Component.h"

/// A set of root objects that are loaded and unloaded together.
class REFLECTED Scene final : public Object {
public:
    /// Opens an empty scene beside those that are loaded.
    static Ref<Scene> Create(std::string name);
    /// Where new roots go. An unnamed one is made when none is loaded.
    static Ref<Scene> Active();
    static void SetActive(const Ref<Scene>& scene);
    /// Holds what is kept across scenes.
    static Ref<Scene> Persistent();
    /// In the order of loading, without the persistent one.
    static const List<Ref<Scene>>& Loaded();
    static Ref<Scene> Find(std::string_view name);

    /// Destroys every object, the persistent ones last.
    static void UnloadAll();

    /// The first object that is active in the hierarchy and matches, in any scene.
    NOT_REFLECTED static Ref<SceneObject> FindActiveObject(const std::function<bool(SceneObject&)>& matches);

    /// All on active objects, in any scene.
    template <class T>
    static List<Ref<T>> FindComponents() {
        List<Ref<T>> found;
        FindActiveObject([&](SceneObject& object) { return found.AddRange(object.GetComponents<T>()), false; });
        return found;
    }

    template <class T>
    static Ref<T> FindComponent() {
        Ref<T> found;
        FindActiveObject([&](SceneObject& object) { return static_cast<bool>(found = object.GetComponent<T>()); });
        return found;
    }

    /// Use `Create`.
    NOT_REFLECTED explicit Scene(std::string name) : mName(std::move(name)) {}

    const std::string& Name() const { return mName; }
    const List<Ref<SceneObject>>& Roots() const { return mRoots; }

    /// Destroys its objects, and then the scene itself.
    void Unload();

private:
    friend class SceneObject;

    std::string mName;
    List<Ref<SceneObject>> mRoots;
};
