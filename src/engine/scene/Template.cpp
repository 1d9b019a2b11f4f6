/*
 * Builds trees of prototype objects from JSON, and fills the fields of single objects or values
 * from it. For a tree, a first pass walks the JSON, creating or copying objects, setting their own
 * properties and queueing each component with a pointer to its JSON. A second pass goes through
 * that queue and sets the components' fields. One `ValueReader` serves both passes and is told
 * which object it is at, so that errors name the place and relative paths have a start. The parsed
 * JSON must therefore stay alive and unchanged until the second pass is over.
 */
#include "engine/scene/Template.h"

#include <filesystem>
#include <set>

#include "base/reflect/ByName.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Messages.h"
#include "engine/scene/ValueReader.h"

namespace {

using Json = ValueReader::Json;

/// Gives the object a layer, along with the descendants that shared its old one.
void ChangeLayer(SceneObject& object, int32_t layer) {
    // Read before the walk, because the object's own layer changes during it. With the object on 0
    // and children on 0 and 5, a change to 3 gives 3, 3 and 5.
    const int32_t old = object.Layer();
    object.ForEach(Hidden::Include, [&](SceneObject& member) {
        if (member.Layer() == old) member.SetLayer(layer);
    });
}

/// Makes all the objects and components first, and then sets the fields, whose paths may lead anywhere.
class TemplateReader {
public:
    TemplateReader(std::string_view file, AssetResolver& assets) : mValues(file, assets) {}

    ValueReader& Values() { return mValues; }

    Ref<SceneObject> Read(const Json& json, std::string_view file) {
        try {
            // The stem is the file's name without folder or extension: "props/crate.json" gives
            // "crate".
            AddObject(json, nullptr, std::filesystem::path(file).stem());
            for (const PendingFields& pending : mPending) SetFields(pending);
        } catch (const TemplateError&) {
            // The half-built tree is destroyed before the error goes on, since its parts may refer
            // to each other and would otherwise keep each other alive.
            DestroyNow(mRoot);
            throw;
        }
        return mRoot;
    }

private:
    // A component still waiting for its fields. `fields` points into the JSON given to `Read` and
    // owns nothing.
    struct PendingFields {
        Ref<Component> component;
        const Json* fields;
    };

    // Makes one object and, through `Change`, all that lies under it; a null parent marks the
    // root. The reader is first placed at the parent, because the object that an error would
    // concern does not exist yet.
    void AddObject(const Json& json, const Ref<SceneObject>& parent, const std::string& defaultName) {
        mValues.EnterObject(parent);
        if (!json.is_object()) mValues.Fail("expected an object");
        Ref<SceneObject> object;
        ReadKey<std::string>(json, "template", [&](const std::string& reference) {
            object = CopyAsPrototype(mValues.ResolveTemplate(reference));
        });
        if (!object) object = SceneObject::CreatePrototype(defaultName);

        if (parent) {
            object->SetParent(parent, Keep::Local);
            // Layer 0 counts as not chosen, so the child takes its parent's layer, which is
            // already set because `Change` adds children after the properties. A "layer" key of
            // the child's own is applied later and wins.
            if (object->Layer() == 0) ChangeLayer(*object, parent->Layer());
        } else {
            // A copied root would otherwise keep its template's name; a "name" key still replaces
            // this one in `Change`. A copied child does keep the name that it was copied with.
            object->SetName(defaultName);
            mRoot = object;
        }
        Change(object, json);
    }

    // Applies JSON to an object that exists, whether just made or reached by an override.
    // Overrides come before the children, so their paths find only what the object already held,
    // not the children listed beside them.
    void Change(const Ref<SceneObject>& object, const Json& json) {
        // The keys that belong to the object itself. Any other key is taken for the class name of
        // a component, so a new object property must be added here too.
        static const std::set<std::string> objectKeys = {"name",     "active", "layer",    "tag",      "position",
                                                         "rotation", "scale",  "children", "template", "overrides"};
        mValues.EnterObject(object);
        if (!json.is_object()) mValues.Fail("expected an object");
        SetProperties(*object, json);
        for (const auto& entry : json.items()) {
            if (objectKeys.contains(entry.key())) continue;
            mValues.Within(entry.key(), [&] { AddComponents(object, entry.key(), entry.value()); });
        }
        if (json.contains("overrides")) Override(object, json["overrides"]);
        if (!json.contains("children")) return;
        // The overrides moved the reader on to their targets, so it is brought back for the errors
        // below.
        mValues.EnterObject(object);
        if (!json["children"].is_array()) mValues.Fail("children: expected a list");
        for (const Json& child : json["children"]) AddObject(child, object, "Object");
    }

    void SetProperties(SceneObject& object, const Json& json) {
        Transform& transform = *object.GetTransform();
        ReadKey<std::string>(json, "name", [&](const std::string& name) { object.SetName(name); });
        ReadKey<std::string>(json, "tag", [&](const std::string& tag) { object.SetTag(tag); });
        ReadKey<bool>(json, "active", [&](bool active) { object.SetActive(active); });
        ReadKey<int32_t>(json, "layer", [&](int32_t layer) { ChangeLayer(object, layer); });
        ReadKey<Vector3>(json, "position", [&](Vector3 position) { transform.SetLocalPosition(position); });
        ReadKey<Quaternion>(json, "rotation", [&](Quaternion rotation) { transform.SetLocalRotation(rotation); });
        // A single number scales all three axes alike: 2 gives (2, 2, 2).
        if (json.contains("scale") && json["scale"].is_number()) {
            transform.SetLocalScale(Vector3(json["scale"].get<float>()));
        } else {
            ReadKey<Vector3>(json, "scale", [&](Vector3 scale) { transform.SetLocalScale(scale); });
        }
    }

    void Override(const Ref<SceneObject>& object, const Json& overrides) {
        if (!overrides.is_object()) mValues.Fail("overrides: expected an object");
        for (const auto& entry : overrides.items()) {
            // Entered anew at each turn, since `Change` leaves the reader at the previous target
            // or below it.
            mValues.EnterObject(object);
            const Ref<SceneObject> target = object->Find(entry.key());
            if (!target) mValues.Fail(Format("overrides: no object at \"{0}\"", entry.key()));
            Change(target, entry.value());
        }
    }

    // Matches the JSON with components of exactly this class that the object already has, in
    // order, and adds the ones that are lacking. With one included and a list of three, the first
    // entry changes the included one and two are added. JSON that is not a list stands for one
    // component, and an empty list does nothing.
    void AddComponents(const Ref<SceneObject>& object, const std::string& className, const Json& json) {
        const Reflect::ClassInfo* type = Reflect::FindClassLoosely(className);
        if (!type) mValues.Fail("no such class");
        List<Ref<Component>> included = object->Components();
        included.RemoveAll([&](const Ref<Component>& component) { return Reflect::ClassOf(*component) != type; });
        for (size_t i = 0; i < (json.is_array() ? json.size() : 1); ++i) {
            const Ref<Component> component = included.HasIndex(i) ? included[i] : AddComponentByName(object, className);
            mPending.push_back({component, json.is_array() ? &json[i] : &json});
        }
    }

    void SetFields(const PendingFields& pending) {
        Component& component = *pending.component;
        mValues.EnterObject(component.Owner());
        mValues.Within(ClassNameOf(component), [&] {
            // "enabled" is held back from the field reader and applied through `SetEnabled` once
            // the other fields are in place.
            mValues.ReadObject(component, *pending.fields, "enabled");
            ReadKey<bool>(*pending.fields, "enabled", [&](bool enabled) { component.SetEnabled(enabled); });
        });
    }

    template <class T, class Use>
    void ReadKey(const Json& json, const char* key, const Use& use) {
        // A key that is absent leaves the present value, which is how a copied template keeps what
        // the JSON does not mention.
        if (json.contains(key)) mValues.Within(key, [&] { use(mValues.Read<T>(json[key])); });
    }

    ValueReader mValues;
    Ref<SceneObject> mRoot;
    std::vector<PendingFields> mPending;
};

}  // namespace

Ref<SceneObject> LoadTemplate(std::string_view json, std::string_view file, AssetResolver& assets) {
    TemplateReader reader(file, assets);
    // The parsed JSON is a temporary that lives until the end of this statement, so the queued
    // pointers into it hold throughout `Read`.
    return reader.Read(reader.Values().Parse(json), file);
}

Ref<SceneObject> LoadSceneTemplate(std::string_view json, std::string_view file, AssetResolver& assets) {
    TemplateReader reader(file, assets);
    Json scene = reader.Values().Parse(json);
    if (!scene.contains("objects")) reader.Values().Fail("a scene needs \"objects\"");
    // The scene becomes an ordinary root object, whose other keys are read as that object's.
    // "objects" must then go, or `Change` would look for a component class of that name.
    scene["children"] = Json(std::move(scene["objects"]));
    scene.erase("objects");
    return reader.Read(scene, file);
}

void LoadFields(Object& object, std::string_view json, std::string_view file, AssetResolver& assets) {
    ValueReader reader(file, assets);
    // No scene object is entered here, so a reference by plain path has nowhere to start and
    // fails; those that begin with "@" go to the resolver.
    reader.ReadObject(object, reader.Parse(json));
}

void LoadValue(const Reflect::TypeInfo& type, void* value, std::string_view json, std::string_view file,
               AssetResolver& assets) {
    ValueReader reader(file, assets);
    // The empty step adds nothing to the place in messages, but lets `Within` turn other
    // exceptions into a `TemplateError`.
    reader.Within("", [&] { reader.Read(type, value, reader.Parse(json)); });
}
