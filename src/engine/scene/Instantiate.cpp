/*
 * Copies a hierarchy of scene objects in two passes and then places the copy. The first pass
 * builds objects and components and maps each original to its copy; the second assigns the
 * reflected state fields and uses the finished map to turn references to the original's parts
 * toward the copy's. The copy stays outside any scene until both passes are done, so its hooks
 * find the fields already filled.
 */
#include "engine/scene/Instantiate.h"

#include <unordered_map>

#include "base/Log.h"
#include "base/reflect/Any.h"
#include "base/reflect/Registry.h"
#include "engine/scene/Scene.h"

namespace {

using Reflect::Kind;
using Reflect::TypeInfo;

/// Whether a value of `type` can lead to an object.
bool CanRefer(const TypeInfo& type) {
    if (type.IsIndirect() || type.kind == Kind::Delegate || type.kind == Kind::Any) return true;
    if (type.container) return CanRefer(*type.element) || (type.key && CanRefer(*type.key));
    if (type.kind != Kind::Record) return false;

    thread_local std::unordered_map<const TypeInfo*, bool> known;
    // A record that contains a list of itself counts as referring while it is being looked at.
    const auto [entry, isNew] = known.try_emplace(&type, true);
    if (!isNew) return entry->second;
    const Reflect::ClassInfo* record = type.Class();
    const auto refers = [](const Reflect::Field& field) { return field.IsState() && CanRefer(field.Type()); };
    const bool result = record && std::ranges::any_of(record->Fields(), refers);
    // Looked up again rather than written through entry, since examining the fields may have added
    // types, and a rehash invalidates that iterator.
    return known[&type] = result;
}

/// One copy of a hierarchy, and which of its parts stands for which of the original's.
class Copier {
public:
    explicit Copier(SceneObject& original) : mRoot(CopyStructure(original)) {
        // Waits until the whole structure stands, since a field may refer to a component or child
        // that comes later in the hierarchy.
        for (const Pair& pair : mComponents) CopyFields(pair);
    }

    const Ref<SceneObject>& Root() const { return mRoot; }

    Object* Counterpart(Object* original) const {
        // Null and objects outside the original are not in the map and come back unchanged.
        const auto found = mCounterparts.find(original);
        return found == mCounterparts.end() ? original : found->second;
    }

private:
    struct Pair {
        const Reflect::ClassInfo* type;
        Component* original;
        Component* copy;
    };

    Ref<SceneObject> CopyStructure(SceneObject& original) {
        const Ref<SceneObject> copy = SceneObject::CreatePrototype(original.Name());
        copy->SetActive(original.Active());
        copy->SetLayer(original.Layer());
        copy->SetTag(original.Tag());
        Transform& placement = *original.GetTransform();
        copy->GetTransform()->SetLocal(placement.LocalPosition(), placement.LocalRotation(), placement.LocalScale());
        mCounterparts[&original] = copy.Get();
        mCounterparts[&placement] = copy->GetTransform().Get();

        // The transform is the first component and came with the new object; its placement was
        // copied above, so the rest starts at 1.
        for (const Ref<Component>& component : original.Components().Span().subspan(1)) AddCopy(*component, *copy);
        for (const Ref<SceneObject>& child : original.Children()) CopyStructure(*child)->SetParent(copy, Keep::Local);
        return copy;
    }

    void AddCopy(Component& original, SceneObject& owner) {
        const Reflect::ClassInfo* type = Reflect::ClassOf(original);
        // The name must match the object's own class, or create would make a component of another
        // class. A component skipped here gets no entry in the map, so references to it go on
        // leading to the original.
        if (!type || !type->Declaration().create || type->Name() != Reflect::DynamicNameOf(original)) {
            return Log::Warning("The copy of \"{0}\" lacks its {1}, which cannot be made by name", original.Name(),
                                Reflect::DynamicNameOf(original));
        }
        const Ref<Component> copy = type->Declaration().create().Cast<Component>();
        copy->SetEnabled(original.Enabled());
        owner.Attach(copy);
        mCounterparts[&original] = copy.Get();
        mComponents.push_back({type, &original, copy.Get()});
    }

    void CopyFields(const Pair& pair) const {
        for (const Reflect::Field& field : pair.type->Fields()) {
            if (!field.IsState()) continue;
            void* value = field.In(pair.type->FromObject(*pair.copy));
            field.Type().Assign(value, field.In(pair.type->FromObject(*pair.original)));
            Remap(field.Type(), value);
        }
    }

    void Remap(const TypeInfo& type, void* value) const {
        if (!CanRefer(type)) return;
        if (type.IsIndirect()) {
            Object* target = Reflect::LoadObject(type, value);
            if (Counterpart(target) != target) Reflect::StoreObject(type, value, Counterpart(target));
        } else if (type.kind == Kind::Delegate) {
            type.delegate->retarget(value,
                                    [this](const Ref<Object>& target) { return Counterpart(target.Identity()); });
        } else if (type.kind == Kind::Any) {
            Remap(static_cast<Any*>(value)->Type(), static_cast<Any*>(value)->Data());
        } else if (type.container) {
            RemapElements(type, value);
        } else {
            // Only a record with class information gets this far, since CanRefer turned away the
            // rest, so Class() is not null.
            for (const Reflect::Field& field : type.Class()->Fields()) {
                if (field.IsState()) Remap(field.Type(), field.In(value));
            }
        }
    }

    /// Builds the container anew, since keys cannot change in place.
    void RemapElements(const TypeInfo& type, void* container) const {
        const Any rebuilt(type);
        size_t index = 0;
        // For a list [a, x, b] of which a and b lie inside the original, rebuilt receives a's
        // copy, x and b's copy in that order. The container is replaced only after the visit, so
        // it does not change while it is walked.
        type.container->visit(container, [&](const void* oldKey, const void* oldElement) {
            const Any key = oldKey ? Any(*type.key, oldKey) : Any();
            const Any element(*type.element, oldElement);
            Remap(key.Type(), key.Data());
            Remap(element.Type(), element.Data());
            type.container->add(rebuilt.Data(), index++, key.Data(), element.Data());
        });
        type.Assign(container, rebuilt.Data());
    }

    std::unordered_map<Object*, Object*> mCounterparts;
    std::vector<Pair> mComponents;
    // Declared last because its initializer runs CopyStructure, which fills the map and the list
    // above; members are built in the order of declaration.
    Ref<SceneObject> mRoot;
};

void BringToLife(const Ref<SceneObject>& copy, const NewParent& parent) {
    if (parent.object) {
        copy->SetParent(parent.object, Keep::Local);
    } else {
        copy->MoveToScene(Scene::Active());
    }
}

}  // namespace

Ref<SceneObject> CopyAsPrototype(const Ref<SceneObject>& original) { return Copier(*original).Root(); }

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const NewParent& parent) {
    const Ref<SceneObject> copy = CopyAsPrototype(original);
    BringToLife(copy, parent);
    return copy;
}

Ref<Component> InstantiateComponent(const Ref<Component>& original, const NewParent& parent) {
    const Copier copier(*original->Owner());
    const Ref<Component> counterpart = static_cast<Component*>(copier.Counterpart(original.Get()));
    BringToLife(copier.Root(), parent);
    // Equal when the component was not copied, as Counterpart then gives back its argument.
    return counterpart == original ? nullptr : counterpart;
}

List<Ref<SceneObject>> InstantiateScene(const Ref<SceneObject>& sceneTemplate) {
    const Ref<SceneObject> holder = CopyAsPrototype(sceneTemplate);
    const List<Ref<SceneObject>> roots = holder->Children();
    for (const Ref<SceneObject>& root : roots) {
        // Hooks run by an earlier move may have destroyed this root or given it another parent,
        // and then it is left where it is.
        if (root && root->Parent() == holder) root->MoveToScene(Scene::Active());
    }
    return roots;
}
