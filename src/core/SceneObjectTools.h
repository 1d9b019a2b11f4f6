#pragma once

#include <string>
#include <string_view>

#include "base/Math.h"
#include "engine/scene/Transform.h"

class Camera;
class Texture;

/// Finding, re-parenting, clearing and photographing scene objects.
class REFLECTED SceneObjectTools {
public:
    /// These four destroy at once; children go last to first.
    static void Destroy(const Ref<SceneObject>& object) { DestroyNow(object); }
    static void Destroy(const Ref<Transform>& transform) { Destroy(transform->Owner()); }
    static void DestroyChildren(const Ref<SceneObject>& parent);
    static void DestroyChildren(const Ref<Transform>& parent) { DestroyChildren(parent->Owner()); }
    /// At the end of the frame.
    static void DestroyObjects(const List<Ref<SceneObject>>& objects);
    /// Makes a root of every descendant, and destroys it after `t` seconds.
    static void ClearChildObjects(const Ref<SceneObject>& go, float t, bool includeInactive);
    static void ClearChildObjects(const Ref<SceneObject>& go, bool includeInactive) {
        ClearChildObjects(go, 0, includeInactive);
    }

    static std::string GetPath(const Ref<SceneObject>& object) { return object->Path(); }
    static std::string GetPath(const Ref<Transform>& transform) { return GetPath(transform->Owner()); }
    /// The first name is that of any active object; those after it may be hidden.
    static Ref<SceneObject> Find(std::string_view path);
    /// The descendant, hidden or not, with this path from `root`.
    static Ref<SceneObject> FindChild(const Ref<SceneObject>& root, std::string_view path);
    static Ref<Transform> FindChild(const Ref<Transform>& root, std::string_view path);
    /// Among `root` and its active descendants.
    static Ref<SceneObject> FindChildByName(const Ref<SceneObject>& root, std::string_view name);
    static Ref<SceneObject> GetRootObject(const Ref<SceneObject>& go) { return go ? go->Root() : nullptr; }
    static Ref<SceneObject> GetOrCreateChild(const Ref<SceneObject>& parent, std::string_view childName);
    static void FindAndSetActive(const Ref<SceneObject>& go, std::string_view name, bool active);

    /// `reset` also puts it at the parent's origin and on the parent's layer.
    static void AddChild(const Ref<SceneObject>& parent, const Ref<SceneObject>& go, bool reset);
    static void InitializeTranform(const Ref<Transform>& trans);
    static void SetParent(const Ref<SceneObject>& go, const Ref<SceneObject>& parent, bool keepLocal);
    static void SetLayerRecursively(const Ref<SceneObject>& go, int32_t layer) { go->SetLayerRecursively(layer); }

    template <class T>
    static Ref<T> GetOrAddComponent(const Ref<SceneObject>& obj) {
        return obj->GetOrAddComponent<T>();
    }

    /// Gives the widget on `go` the cell size of the grid on its parent.
    static void ResizeWidgetViaParentGrid(const Ref<SceneObject>& go);

    /// Shrunk to `scale`, from 0 to 1, by the nearest pixel.
    static Ref<Texture> CaptureScreen(float scale);
    /// Has the camera draw once, at the size of `rect`, and leaves it without a target.
    static Ref<Texture> CaptureCamera(const Ref<Camera>& target, Rect rect);
};

namespace ComponentExtension {

/// Copies the component's object to the origin and the layer of `parent`, or else of its own parent, and gives the
/// copy's counterpart of the component.
Ref<Component> CloneComponent(const Ref<Component>& component, const Ref<SceneObject>& parent);

template <class T>
Ref<T> Clone(const Ref<T>& component, const Ref<SceneObject>& parent = nullptr) {
    return CloneComponent(component, parent).template As<T>();
}

}  // namespace ComponentExtension

namespace EngineObjectExtension {

/// Also true for an object that has been destroyed.
inline bool IsNull(const Ref<EngineObject>& obj) { return !obj; }

}  // namespace EngineObjectExtension

/// The limits that an editor would offer for a pair of floats. The client does not enforce them.
struct MinMaxRangeAttribute {
    float minLimit = 0;
    float maxLimit = 0;
};
