/*
 * Builds, searches, moves and tears down the tree of scene objects. A new parent or scene goes
 * through Move, which relinks the object and its transform and then refreshes which objects are
 * active; SetActive goes straight to that refresh. The refresh sets the flags down the hierarchy
 * before it refreshes the components concerned, whose hooks may call back into this code. Tearing
 * down marks the whole hierarchy as dying before its components are disposed of, and from then on
 * moves are ignored and new components refused.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <unordered_set>

#include "base/Format.h"
#include "base/Immortal.h"
#include "base/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SiblingOrder.h"
#include "engine/scene/Transform.h"

namespace {

constexpr int32_t kLayerCount = 32;

std::atomic<int32_t> gLiveCount = 0;

// "a/b/c" gives "a" and "b/c", so callers walk a path one name at a time.
std::pair<std::string_view, std::string_view> SplitFirstName(std::string_view path) {
    const size_t slash = path.find('/');
    return {path.substr(0, slash), slash == path.npos ? "" : path.substr(slash + 1)};
}

}  // namespace

struct SceneObject::Hearing {
    std::unordered_set<std::string_view> methods;
};

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<SceneObject>& parent) {
    const Ref<SceneObject> object = CreatePrototype(std::move(name));
    if (parent) object->mLayer = parent->mLayer;
    object->Move(parent.Get(), Scene::Active().Get(), Keep::Local);
    return object;
}

Ref<SceneObject> SceneObject::CreatePrototype(std::string name) { return New<SceneObject>(std::move(name)); }

Ref<SceneObject> SceneObject::FindActive(std::string_view path) {
    const auto names = SplitFirstName(path);
    Ref<SceneObject> found;
    Scene::FindActiveObject([&](SceneObject& object) {
        if (object.mName == names.first) found = object.Find(names.second);
        // Find also looks at hidden children, so a hidden result is dropped and the search goes on
        // with the next active object of the first name.
        if (found && !found->mActiveInHierarchy) found = nullptr;
        return static_cast<bool>(found);
    });
    return found;
}

Ref<SceneObject> SceneObject::FindWithTag(std::string_view tag) {
    return Scene::FindActiveObject([tag](SceneObject& object) { return object.mTag == tag; });
}

int32_t SceneObject::LiveCount() { return gLiveCount; }

SceneObject::SceneObject(std::string name) : mName(std::move(name)), mTransform(New<Transform>()) {
    ++gLiveCount;
    // Attached before anything else, the transform is component 0, which UpdateActiveFlags skips
    // by its place.
    Attach(mTransform);
}

SceneObject::~SceneObject() {
    // Only a prototype is freed without being torn down; others may still refer to its parts.
    if (!IsDying()) --gLiveCount;
    for (const Ref<Component>& component : mComponents)
        if (component) component->mOwner = nullptr;
    for (const Ref<SceneObject>& child : mChildren)
        if (child) child->LinkParent(nullptr);
    LinkParent(nullptr);
}

std::string SceneObject::Path() const { return mParent ? mParent->Path() + "/" + mName : mName; }

void SceneObject::SetLayer(int32_t layer) {
    CheckIndex(layer, kLayerCount);
    mLayer = layer;
}

void SceneObject::SetLayerRecursively(int32_t layer) {
    ForEach(Hidden::Include, [layer](SceneObject& object) { object.SetLayer(layer); });
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(mActive, active) != active) RefreshActivity();
}

void SceneObject::SetParent(const Ref<SceneObject>& parent, Keep keep) {
    if (parent.Get() == mParent) return;
    if (parent && parent->IsWithin(this))
        throw ArgumentError(Format("\"{0}\" cannot become a child of \"{1}\"", Path(), parent->Path()));
    // The scene is looked up while the old parent is still linked, since only a root stores one; a
    // child that loses its parent becomes a root there.
    Move(parent.Get(), GetScene().Get(), keep);
}

Ref<SceneObject> SceneObject::Root() { return mParent ? mParent->Root() : this; }

bool SceneObject::IsWithin(const Ref<SceneObject>& ancestor) const {
    return ancestor == this || (mParent && mParent->IsWithin(ancestor));
}

int32_t SceneObject::SiblingIndex() const { return mParent ? mParent->mChildren.IndexOf(this) : 0; }

void SceneObject::SetSiblingIndex(int32_t index) {
    if (!mParent) return;
    List<Ref<SceneObject>>& siblings = mParent->mChildren;
    // The index counts places after the object is taken out: in A B C D, moving A to 2 gives B C A
    // D, while 3 is out of range among the remaining three and means the end.
    Ref<SceneObject> self = siblings.TakeAt(SiblingIndex());
    siblings.Insert(siblings.HasIndex(index) ? index : siblings.Count(), std::move(self));
    SiblingOrderChanged()(mParent);
}

Ref<SceneObject> SceneObject::Find(std::string_view path) {
    if (path.empty()) return this;
    const auto [name, rest] = SplitFirstName(path);
    // Children may share a name, so a failed branch does not end the search: for "a/b", a second
    // "a" is tried when the first has no "b".
    for (const Ref<SceneObject>& child : mChildren.Span()) {
        if (child->mName != name) continue;
        if (Ref<SceneObject> found = child->Find(rest)) return found;
    }
    return nullptr;
}

Ref<SceneObject> SceneObject::FindDescendant(std::string_view name, Hidden hidden) {
    return FindFirst(hidden, [name](SceneObject& object) { return object.mName == name; });
}

Ref<Scene> SceneObject::GetScene() const { return mParent ? mParent->GetScene() : mScene; }

void SceneObject::MoveToScene(const Ref<Scene>& scene) {
    // A child has no scene of its own, so it is cut from its parent even when it is in this scene
    // already; only a root already there stays put.
    if (mScene != &*scene) Move(nullptr, &*scene, Keep::World);
}

void SceneObject::KeepAcrossScenes() { Root()->MoveToScene(Scene::Persistent()); }

void SceneObject::Attach(const Ref<Component>& component) {
    if (component->mOwner) throw ArgumentError("The component is on a scene object already");
    if (IsDying()) throw StateError(Format("\"{0}\" is being destroyed, and takes no more components", mName));
    component->mOwner = this;
    mComponents.Add(component);
    mHearing = nullptr;
    // Comes last, because hooks that run here may already use the owner, the component list and
    // the method lookup.
    if (mActiveInHierarchy) component->Refresh();
}

bool SceneObject::AnyComponentHasMethod(std::string_view method) const {
    if (!mHearing) {
        // One for each mix of classes, kept for good: there are few, and every object of a kind has the same.
        struct Known {
            std::mutex lock;
            std::map<std::vector<uintptr_t>, Hearing> hearings;
        };
        std::vector<uintptr_t> classes;
        for (const Ref<Component>& component : mComponents.Span())
            if (component)
                if (const Reflect::ClassInfo* type = Reflect::ClassOf(*component))
                    classes.push_back(reinterpret_cast<uintptr_t>(type));
        // Sorted and without repeats, so that objects with the classes A, B, A and B, A share one
        // entry.
        std::ranges::sort(classes);
        classes.erase(std::ranges::unique(classes).begin(), classes.end());
        Known& known = Immortal<Known>();
        const std::lock_guard guard(known.lock);
        const auto [found, isNew] = known.hearings.try_emplace(std::move(classes));
        if (isNew)
            for (const uintptr_t type : found->first)
                for (const std::string_view name : reinterpret_cast<const Reflect::ClassInfo*>(type)->MethodNames())
                    found->second.methods.insert(name);
        // The entry is filled once, under the lock, and a std::map does not move its entries, so
        // the pointer stays good while others are added.
        mHearing = &found->second;
    }
    return mHearing->methods.contains(method);
}

bool SceneObject::IsOwnTransform(const Component& component) const { return mTransform == &component; }

void SceneObject::Move(SceneObject* parent, Scene* scene, Keep keep) {
    // The last hooks of a hierarchy may tidy up by moving its objects; they go all the same.
    if (IsDying()) return;
    if (parent && parent->IsDying())
        throw StateError(Format("\"{0}\" is being destroyed, and takes no more children", parent->mName));
    const Ref<SceneObject> held = this;
    const bool parentChanges = parent != mParent;
    // Done before the relinking, while the transform still has its old parent.
    if (keep == Keep::World && parentChanges) mTransform->Rebase(parent ? parent->mTransform.Get() : nullptr);

    Unlink();
    LinkParent(parent);
    // Only a root names its scene, so an object is listed by a parent or by a scene, never by
    // both.
    mScene = parent ? nullptr : scene;
    if (mParent) mParent->mChildren.Add(held);
    if (mScene) mScene->mRoots.Add(held);
    mTransform->Invalidate();

    const bool wasShown = mActiveInHierarchy;
    RefreshActivity();
    // An object that was just shown or hidden has had its components refreshed instead; the hook
    // is for one that was active both before and after.
    if (!parentChanges || !wasShown || !mActiveInHierarchy) return;
    for (const Ref<Component>& component : GetComponentsInChildren<Component>())
        if (component && component->mCreated) component->RunHook(&Component::OnParentChanged, "OnParentChanged");
}

// The caller must hold a reference: leaving the parent's list may drop the last other one, and
// mScene is read after that.
void SceneObject::Unlink() {
    if (SceneObject* parent = mParent) {
        LinkParent(nullptr);
        parent->mChildren.Remove(this);
    }
    if (mScene) std::exchange(mScene, nullptr)->mRoots.Remove(this);
}

void SceneObject::LinkParent(SceneObject* parent) {
    mParent = parent;
    // By identity, since the transforms of a hierarchy that is torn down are destroyed before it lets go of them.
    if (auto* transform = static_cast<Transform*>(mTransform.Identity())) {
        transform->mParent = parent ? parent->mTransform.Get() : nullptr;
    }
}

void SceneObject::RefreshActivity() {
    // All flags change before any hook runs, so that a hook sees the hierarchy as it will be. A hook may show or hide
    // other objects, so each depth of that nesting has a list of its own, which keeps its room for the next change.
    // Objects are still torn down while the process ends, so the lists outlast every static.
    std::deque<List<Ref<Component>>>& lists = Immortal<std::deque<List<Ref<Component>>>>();
    static size_t depth = 0;
    // Growing a deque at its end moves no element, so the lists in use by outer levels stay valid.
    if (lists.size() == depth) lists.emplace_back();
    List<Ref<Component>>& affected = lists[depth];
    const struct Nesting {
        List<Ref<Component>>& affected;
        ~Nesting() {
            affected.Clear();
            --depth;
        }
    } nesting{affected};
    ++depth;
    UpdateActiveFlags(affected);
    for (const Ref<Component>& component : affected)
        if (component) component->Refresh();
}

void SceneObject::UpdateActiveFlags(List<Ref<Component>>& affected) {
    // A child reads its parent's flag, so the flags are set from the top down. A root is shown
    // only in a scene, which keeps prototypes hidden.
    const bool shown = mActive && !IsDying() && (mParent ? mParent->mActiveInHierarchy : mScene != nullptr);
    if (std::exchange(mActiveInHierarchy, shown) == shown) return;
    affected.AddRange(mComponents.Span().subspan(1));
    for (const Ref<SceneObject>& child : mChildren.Span()) child->UpdateActiveFlags(affected);
}

void SceneObject::TearDown() {
    RefreshActivity();

    List<Ref<SceneObject>> objects;
    List<Ref<Component>> components;
    ForEach(Hidden::Include, [&](SceneObject& object) {
        object.mDying = true;
        objects.Add(&object);
        components.AddRange(object.mComponents);
    });
    // All are disposed of before the first loses its owner, so each can still reach its object
    // during this pass.
    for (const Ref<Component>& component : components)
        if (component) component->Dispose();

    Unlink();
    for (const Ref<Component>& component : components) {
        if (!component) continue;
        component->mOwner = nullptr;
        component->FinishDestruction();
    }
    for (const Ref<SceneObject>& object : objects) {
        // One that a hook destroyed meanwhile was counted off by its own tear-down, and must not
        // be counted off again.
        if (!object) continue;
        --gLiveCount;
        static_cast<Transform*>(object->mTransform.Identity())->MarkGone();
        object->LinkParent(nullptr);
        object->mChildren.Clear();
        object->mComponents.Clear();
        object->mHearing = nullptr;
        object->FinishDestruction();
    }
}
