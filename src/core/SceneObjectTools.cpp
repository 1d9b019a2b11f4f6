/*
 * Finds, creates, moves, clears and captures scene objects, and also supplies a component copier
 * and a few functions of `Utils`. `Find` takes the first name of a path from the active objects
 * and leaves the rest to `FindChild`, which compares full paths. `AddChild` prepares an object and
 * moves it through `SetParent`, whose flag decides whether the local or the world placement
 * survives; `CloneComponent` ends in the same path. No state of its own is kept between calls.
 */
#include "core/SceneObjectTools.h"

#include "base/Numbers.h"
#include "core/Utils.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Instantiate.h"
#include "widgets/Widget.h"
#include "widgets/layout/WidgetGrid.h"

void SceneObjectTools::DestroyChildren(const Ref<SceneObject>& parent) {
    // The loop empties its own list, so it does not depend on how the parent's children change as
    // they are destroyed.
    List<Ref<SceneObject>> children = parent->Children();
    while (!children.IsEmpty()) DestroyNow(children.TakeLast());
}

void SceneObjectTools::DestroyObjects(const List<Ref<SceneObject>>& objects) {
    for (const Ref<SceneObject>& object : objects) DestroyLater(object);
}

void SceneObjectTools::ClearChildObjects(const Ref<SceneObject>& go, float t, bool includeInactive) {
    if (!go) return;
    // The search also gives the transform of `go`, which is passed over below. Without
    // `includeInactive`, a hidden descendant is not detached itself and stays under its parent.
    for (const Ref<Transform>& found :
         go->GetComponentsInChildren<Transform>(includeInactive ? Hidden::Include : Hidden::Skip)) {
        if (!found || found->Owner() == go) continue;
        // Detached at once, so that `go` is already rid of it while the `t` seconds run.
        found->SetParent(nullptr);
        DestroyLater(found->Owner(), t);
    }
}

Ref<SceneObject> SceneObjectTools::Find(std::string_view path) {
    // For "A/B/C", "A" is looked up among the active objects and "B/C" below it. Without a slash
    // the whole text is the first name.
    const size_t slash = path.find('/');
    const Ref<SceneObject> first = SceneObject::FindActive(path.substr(0, slash));
    return first && slash != path.npos ? FindChild(first, path.substr(slash + 1)) : first;
}

Ref<SceneObject> SceneObjectTools::FindChild(const Ref<SceneObject>& root, std::string_view path) {
    const std::string wanted = Format("{0}/{1}", root->Path(), path);
    // The name is a quick filter before the full path is compared. With a root at "A" and the path
    // "B/C", only objects whose name ends "A/B/C" go on to the second test. Of several with the
    // same path, the first one met is given.
    return root->FindFirst(Hidden::Include, [&](SceneObject& object) {
        return wanted.ends_with(object.Name()) && object.Path() == wanted;
    });
}

Ref<Transform> SceneObjectTools::FindChild(const Ref<Transform>& root, std::string_view path) {
    const Ref<SceneObject> found = FindChild(root->Owner(), path);
    return found ? found->GetTransform() : nullptr;
}

Ref<SceneObject> SceneObjectTools::FindChildByName(const Ref<SceneObject>& root, std::string_view name) {
    return root ? root->FindDescendant(name, Hidden::Skip) : nullptr;
}

Ref<SceneObject> SceneObjectTools::GetOrCreateChild(const Ref<SceneObject>& parent, std::string_view childName) {
    if (Ref<SceneObject> found = parent->Find(childName)) return found;
    const Ref<SceneObject> child = SceneObject::Create(std::string(childName));
    child->SetParent(parent);
    return child;
}

void SceneObjectTools::FindAndSetActive(const Ref<SceneObject>& go, std::string_view name, bool active) {
    if (const Ref<SceneObject> child = go->Find(name)) child->SetActive(active);
}

void SceneObjectTools::AddChild(const Ref<SceneObject>& parent, const Ref<SceneObject>& go, bool reset) {
    if (!parent || !go) return;
    if (reset) {
        // Before the move, which may run the object's first hooks.
        InitializeTranform(go->GetTransform());
        go->SetLayerRecursively(parent->Layer());
    }
    // After a reset the local values must be kept, so that the zeroed position counts from the new
    // parent. Without a reset the object stays where it is in the world.
    SetParent(go, parent, /*keepLocal=*/reset);
}

void SceneObjectTools::InitializeTranform(const Ref<Transform>& trans) {
    if (trans) trans->ResetLocal();
}

void SceneObjectTools::SetParent(const Ref<SceneObject>& go, const Ref<SceneObject>& parent, bool keepLocal) {
    go->SetParent(parent, keepLocal ? Keep::Local : Keep::World);
}

// Does nothing for a root, for a parent without a grid, or when `go` has no widget.
void SceneObjectTools::ResizeWidgetViaParentGrid(const Ref<SceneObject>& go) {
    const Ref<WidgetGrid> grid = go->Parent() ? go->Parent()->GetComponent<WidgetGrid>() : nullptr;
    const Ref<Widget> widget = go->GetComponent<Widget>();
    if (grid && widget) widget->SetSize(ToInt(grid->cellWidth), ToInt(grid->cellHeight));
}

Ref<Texture> SceneObjectTools::CaptureScreen(float scale) {
    scale = Clamp01(scale);
    const Ref<Texture> whole = Graphics::CaptureScreen();
    if (scale == 1) return whole;

    // Sides are rounded up and places are mapped back by division. At a scale of 0.5, a side of 5
    // becomes 3, and its places 0, 1 and 2 read 0, 2 and 4. A scale of 0 gives sides of 0, so the
    // loops never reach the division.
    const auto shrunk = [scale](int32_t side) { return CeilToInt(scale * static_cast<float>(side)); };
    const auto source = [scale](int32_t place) { return ToInt(static_cast<float>(place) / scale); };
    const Ref<Texture> small = New<Texture>(shrunk(whole->Width()), shrunk(whole->Height()));
    for (int32_t y = 0; y < small->Height(); ++y)
        for (int32_t x = 0; x < small->Width(); ++x) small->SetPixel(x, y, whole->GetPixel(source(x), source(y)));
    return small;
}

Ref<Texture> SceneObjectTools::CaptureCamera(const Ref<Camera>& target, Rect rect) {
    const PixelRect area{ToInt(rect.x), ToInt(rect.y), ToInt(rect.width), ToInt(rect.height)};
    const Ref<RenderTexture> surface = New<RenderTexture>(area.width, area.height);
    target->target = surface;
    target->Render();
    target->target = nullptr;

    const Ref<Texture> drawn = Graphics::Capture(surface);
    const Ref<Texture> picture = New<Texture>(area.width, area.height);
    // Copied pixel by pixel to give each an alpha of 1, whatever the camera left there.
    for (int32_t y = 0; y < area.height; ++y)
        for (int32_t x = 0; x < area.width; ++x)
            picture->SetPixel(x, y, drawn->GetPixel(area.x + x, area.y + y).WithAlpha(1));
    return picture;
}

Ref<Component> ComponentExtension::CloneComponent(const Ref<Component>& component, const Ref<SceneObject>& parent) {
    if (!component) return nullptr;
    const Ref<SceneObject> original = component->Owner();
    const Ref<SceneObject> copy = CopyAsPrototype(original);
    // The copy's component is found by its position in the list: the third of the original answers
    // to the third of the copy. This is done before `AddChild`, whose move may run the copy's
    // first hooks.
    const Ref<Component> counterpart = copy->Components()[original->Components().IndexOf(component)];
    SceneObjectTools::AddChild(&*(parent ? parent : original->Parent()), copy, /*reset=*/true);
    return counterpart;
}

// Unlike `InitializeTranform`, this needs an object that exists.
void Utils::SetGObjDefine(const Ref<SceneObject>& obj) { obj->GetTransform()->ResetLocal(); }

std::string Utils::GetTransformPath(const Ref<Transform>& trans) { return SceneObjectTools::GetPath(trans); }

void Utils::BindShadow(const Ref<SceneObject>& obj, const Ref<SceneObject>& shadow, float fHeight, float fSize) {
    constexpr float kClearance = 0.1f;
    shadow->SetParent(obj);
    shadow->SetName("shadow");
    // Height and size count in the space of `obj`, so they are set after the move. A height of 0.5
    // puts the shadow at 0.6.
    shadow->GetTransform()->SetLocalPosition({0, fHeight + kClearance, 0});
    shadow->GetTransform()->SetLocalScale(Vector3(fSize));
}
