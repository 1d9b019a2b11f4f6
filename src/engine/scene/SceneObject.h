#pragma once

#include <string>
#include <string_view>

#include "base/List.h"
#include "engine/scene/EngineObject.h"

class Component;
class Scene;
class Transform;

/// Whether a search also looks at hidden objects.
enum class REFLECTED Hidden { Skip, Include };

/// What stays as it was when an object changes parent.
enum class REFLECTED Keep { World, Local };

/// A named node of the scene graph. It owns its children and components; a root is owned by its scene.
/// A root in no scene is a prototype: never active in the hierarchy, so none of its hooks run.
class SceneObject final : public EngineObject {
public:
    /// Under `parent` with the identity placement and the parent's layer, or else as a root of the active scene.
    static Ref<SceneObject> Create(std::string name, const Ref<SceneObject>& parent = nullptr);
    /// In no scene, until `SetParent` or `MoveToScene` brings it to life.
    static Ref<SceneObject> CreatePrototype(std::string name);

    /// The first active object, in any scene, with this name; further names after '/' lead to its descendants.
    static Ref<SceneObject> FindActive(std::string_view path);
    static Ref<SceneObject> FindWithTag(std::string_view tag);
    /// How many exist and are not destroyed, prototypes included.
    static int32_t LiveCount();

    /// Use `Create`.
    NOT_REFLECTED explicit SceneObject(std::string name);
    ~SceneObject() override;

    const std::string& Name() const override { return mName; }
    void SetName(std::string name) override { mName = std::move(name); }
    /// The names from the root down, joined by '/'.
    std::string Path() const;

    int32_t Layer() const { return mLayer; }
    /// From 0 to 31.
    void SetLayer(int32_t layer);
    void SetLayerRecursively(int32_t layer);
    const std::string& Tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }

    /// Its own flag.
    bool Active() const { return mActive; }
    void SetActive(bool active);
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }

    const Ref<Transform>& GetTransform() const { return mTransform; }

    Ref<SceneObject> Parent() const { return mParent; }
    /// With no parent it becomes a root of the scene that it was in. Throws `ArgumentError` for a loop.
    void SetParent(const Ref<SceneObject>& parent, Keep keep = Keep::World);
    Ref<SceneObject> Root();
    /// Also true for the object itself.
    bool IsWithin(const Ref<SceneObject>& ancestor) const;
    const List<Ref<SceneObject>>& Children() const { return mChildren; }
    int32_t SiblingIndex() const;
    /// An index out of range means the last place.
    void SetSiblingIndex(int32_t index);
    /// The child with this name, hidden or not; '/' walks further down. An empty path is the object itself.
    Ref<SceneObject> Find(std::string_view path);
    /// The first of this name at any depth, depth first, beginning with the object itself.
    Ref<SceneObject> FindDescendant(std::string_view name, Hidden hidden = Hidden::Include);

    /// Empty for a prototype.
    Ref<Scene> GetScene() const;
    /// Makes it a root of `scene`.
    void MoveToScene(const Ref<Scene>& scene);
    /// Lets its whole hierarchy outlive scene switches.
    void KeepAcrossScenes();

    /// The transform is the first.
    const List<Ref<Component>>& Components() const { return mComponents; }
    /// Adds a component made elsewhere; on an active object its first hooks run before this returns.
    void Attach(const Ref<Component>& component);
    /// Whether one of its components has a reflected method of this name. Objects whose components are of the same
    /// classes share the answers, so that asking reads none of the components; they are found again only after a
    /// component comes or goes.
    bool AnyComponentHasMethod(std::string_view method) const;

    template <class T>
    Ref<T> AddComponent() {
        const Ref<T> component = New<T>();
        Attach(component);
        return component;
    }

    template <class T>
    Ref<T> GetComponent() const {
        for (const Ref<Component>& component : mComponents.Span())
            if (Ref<T> found = component.As<T>()) return found;
        return nullptr;
    }

    template <class T>
    Ref<T> GetOrAddComponent() {
        const Ref<T> found = GetComponent<T>();
        return found ? found : AddComponent<T>();
    }

    template <class T>
    List<Ref<T>> GetComponents() const {
        List<Ref<T>> found;
        CollectComponents(found);
        return found;
    }

    /// Depth first, beginning with the object itself.
    template <class T>
    Ref<T> GetComponentInChildren(Hidden hidden = Hidden::Skip) {
        Ref<T> found;
        FindFirst(hidden, [&](SceneObject& object) { return static_cast<bool>(found = object.GetComponent<T>()); });
        return found;
    }

    template <class T>
    List<Ref<T>> GetComponentsInChildren(Hidden hidden = Hidden::Skip) {
        List<Ref<T>> found;
        ForEach(hidden, [&](SceneObject& object) { object.CollectComponents(found); });
        return found;
    }

    /// The nearest, beginning with the object itself, hidden or not.
    template <class T>
    Ref<T> GetComponentInParent() const {
        for (const SceneObject* object = this; object; object = object->mParent)
            if (Ref<T> found = object->GetComponent<T>()) return found;
        return nullptr;
    }

    /// Visits the object, whether hidden or not, and then its descendants, depth first.
    template <class Visit>
    void ForEach(Hidden hidden, const Visit& visit) {
        FindFirst(hidden, [&](SceneObject& object) { return visit(object), false; });
    }

    template <class Predicate>
    SceneObject* FindFirst(Hidden hidden, const Predicate& matches) {
        if (matches(*this)) return this;
        for (const Ref<SceneObject>& child : mChildren) {
            if (!child || (hidden == Hidden::Skip && !child->mActive)) continue;
            if (SceneObject* found = child->FindFirst(hidden, matches)) return found;
        }
        return nullptr;
    }

private:
    friend class Component;
    friend class Scene;
    friend class Transform;

    template <class T>
    void CollectComponents(List<Ref<T>>& found) const {
        for (const Ref<Component>& component : mComponents.Span())
            if (Ref<T> match = component.As<T>()) found.Add(std::move(match));
    }

    bool IsOwnTransform(const Component& component) const;
    void Move(SceneObject* parent, Scene* scene, Keep keep);
    void Unlink();
    /// Sets `mParent`, and the parent transform that the own transform keeps.
    void LinkParent(SceneObject* parent);
    void RefreshActivity();
    void UpdateActiveFlags(List<Ref<Component>>& affected);
    void TearDown() override;

    std::string mName;
    std::string mTag;
    SceneObject* mParent = nullptr;
    Scene* mScene = nullptr;  // of a root
    List<Ref<SceneObject>> mChildren;
    List<Ref<Component>> mComponents;
    struct Hearing;
    /// The methods that the components have, by name; null until asked, and again after the components change.
    mutable const Hearing* mHearing = nullptr;
    Ref<Transform> mTransform;
    int32_t mLayer = 0;
    bool mActive = true;
    bool mActiveInHierarchy = false;
};
