/*
 * Reads JSON into values whose types are known by reflection. `Read` picks a way by the type:
 * records, containers and references have their own readers, which come back to `Read` for their
 * parts, and the rest is converted from a plain value. `Within` keeps track of the place in the
 * JSON as the reading goes deeper, and `Fail` puts it, with the file and the current object, into
 * the error. Strings that stand for references are resolved by the asset resolver or as paths from
 * the current object.
 */
#include "engine/scene/ValueReader.h"

#include "base/Json.h"
#include "base/Text.h"
#include "base/reflect/ByName.h"
#include "engine/render/StandIn.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Messages.h"

using Reflect::Kind;
using Reflect::TypeInfo;

namespace {

/// "fontSize" also finds `mFontSize`.
const Reflect::Field* FindField(const Reflect::ClassInfo& type, const std::string& key) {
    const Reflect::Field* field = type.FindField(key);
    if (!field && !key.empty()) field = type.FindField("m" + Text::ToUpper(key.substr(0, 1)) + key.substr(1));
    // A member that is not state is treated as if it did not exist, so JSON cannot set it.
    return field && field->IsState() ? field : nullptr;
}

// Whether the type's class is `Base` or derives from it; false for a type without a class.
template <class Base>
bool LeadsTo(const TypeInfo& type) {
    const Reflect::ClassInfo* target = type.Class();
    return target && target->IsA(*Reflect::FindClass(TypeName<Base>()));
}

}  // namespace

ValueReader::Json ValueReader::Parse(std::string_view text) const {
    try {
        return ReadOrderedJson(text, {.allowsComments = true});
    } catch (const FormatError& error) {
        Fail(error.what());
    }
}

void ValueReader::Within(std::string_view step, const std::function<void()>& read) {
    const size_t length = mPlace.size();
    // Steps are joined by dots, except before an index: "Lamp", "colors" and "[2]" give
    // "Lamp.colors[2]".
    mPlace.append(length == 0 || step.starts_with('[') ? "" : ".").append(step);
    try {
        read();
    } catch (const TemplateError&) {
        // A `TemplateError` already carries its place, so it passes unchanged; wrapping it again
        // would repeat the place at every level.
        throw;
    } catch (const std::exception& error) {
        Fail(error.what());
    }
    mPlace.resize(length);
}

void ValueReader::Fail(std::string_view problem) const {
    std::string message = mFile + ": ";
    // The path is given without the root's name: "Level/Door/Handle" under the root "Level"
    // becomes "Door/Handle". For the root itself nothing is added.
    if (mObject && mObject->Parent()) message += mObject->Path().substr(mObject->Root()->Name().size() + 1) + ": ";
    if (!mPlace.empty()) message += mPlace + ": ";
    throw TemplateError(message.append(problem));
}

void ValueReader::Read(const TypeInfo& type, void* value, const Json& json) {
    if (type.kind == Kind::Record) return ReadRecord(type, value, json);
    if (type.container) return ReadContainer(type, value, json);
    if (type.IsIndirect()) return ReadReference(type, value, json);
    // Such a field would point into the text held by `given`, which is gone when this function
    // returns.
    if (type.kind == Kind::StringView || type.kind == Kind::CString) Fail("the field does not own its text");

    const Any given = ReadAny(json);
    if (!Reflect::Convert(given.Type(), given.Data(), type, value)) {
        Fail(Format("expected {0}, got {1}", type.Describe(), json.dump()));
    }
}

Any ValueReader::ReadAny(const Json& json) {
    if (json.is_boolean()) return json.get<bool>();
    // Tested before `is_number`, which is also true of integers and would turn them into doubles.
    if (json.is_number_integer()) return json.get<int64_t>();
    if (json.is_number()) return json.get<double>();
    if (json.is_string()) return json.get<std::string>();
    if (json.is_array()) return Any::Of(Read<List<Any>>(json));
    if (json.contains("object")) return Read<Ref<EngineObject>>(json["object"]);
    if (!json.is_null()) Fail("expected a plain value, or {\"object\": path}");
    return {};
}

// `ignored` names a key that the caller handles itself, such as "enabled" or "class", which would
// otherwise fail as an unknown field. It counts for this object's own keys, not for nested ones.
void ValueReader::ReadObject(Object& object, const Json& json, std::string_view ignored) {
    const Reflect::ClassInfo* type = Reflect::ClassOf(object);
    if (!type) Fail(Format("{0} is not reflected", ClassNameOf(object)));
    ReadFields(*type, type->FromObject(object), json, ignored);
}

void ValueReader::ReadFields(const Reflect::ClassInfo& type, void* instance, const Json& json,
                             std::string_view ignored) {
    if (!json.is_object()) Fail(Format("expected the fields of {0}", type.Name()));
    for (const auto& entry : json.items()) {
        // An empty `ignored` means that no key is skipped; without the first test, a key that is
        // itself empty would pass unnoticed.
        if (!ignored.empty() && entry.key() == ignored) continue;
        Within(entry.key(), [&] {
            const Reflect::Field* field = FindField(type, entry.key());
            if (!field) Fail("no such field");
            Read(field->Type(), field->In(instance), entry.value());
        });
    }
}

// Takes an object with fields by name, or a list with the fields in their declared order. Two
// types have a short form besides: a colour as hex text, and a rotation as three Euler angles; a
// list of any other length is read into the quaternion's fields.
void ValueReader::ReadRecord(const TypeInfo& type, void* value, const Json& json) {
    if (&type == &Reflect::kType<Color> && json.is_string()) {
        const std::optional<Color> color = Color::FromHex(Text::TrimStart(json.get<std::string>(), "#"));
        if (!color) Fail(Format("{0} is not a colour", json.dump()));
        return type.Assign(value, &*color);
    }
    if (&type == &Reflect::kType<Quaternion> && json.is_array() && json.size() == Vector3::length()) {
        *static_cast<Quaternion*>(value) = FromEuler(Read<Vector3>(json));
        return;
    }
    const Reflect::ClassInfo* record = type.Class();
    if (!record) Fail(Format("{0} is not reflected", type.name));
    if (!json.is_array()) return ReadFields(*record, value, json, {});

    size_t index = 0;
    for (const Reflect::Field& field : record->Fields()) {
        // A short list leaves the remaining fields as they were: [1, 2] for a record of three
        // state fields sets two and keeps the third. A longer list than there are fields fails
        // below.
        if (!field.IsState() || index == json.size()) continue;
        Within(field.info->name, [&] { Read(field.Type(), field.In(value), json[index++]); });
    }
    if (index < json.size()) Fail(Format("{0} has only {1} fields", type.name, index));
}

void ValueReader::ReadContainer(const TypeInfo& type, void* value, const Json& json) {
    // Filled aside and assigned at the end, so the JSON replaces the old contents instead of
    // adding to them, and a failure on the way leaves the value untouched.
    const Any built(type);
    size_t index = 0;
    const auto add = [&](const void* key, const Json& source) {
        const Any element(*type.element);
        Read(*type.element, element.Data(), source);
        type.container->add(built.Data(), index++, key, element.Data());
    };
    if (type.kind == Kind::Dictionary) {
        if (!json.is_object()) Fail("expected an object");
        for (const auto& entry : json.items()) {
            Within(entry.key(), [&] {
                const Any key(*type.key);
                // JSON keys are text, so an integer key is parsed out of it: "7" becomes 7.
                Read(*type.key, key.Data(), type.key->IsInteger() ? Json::parse(entry.key()) : Json(entry.key()));
                add(key.Data(), entry.value());
            });
        }
    } else if (type.kind == Kind::List && json.is_array()) {
        for (const Json& element : json) Within(Format("[{0}]", index), [&] { add(nullptr, element); });
    } else if (!json.is_null()) {
        // A lone value stands for a list of one. A container that is neither dictionary nor list
        // takes the whole JSON as its element, even if that is an array. Null adds nothing, which
        // leaves the container empty.
        add(nullptr, json);
    }
    type.Assign(value, built.Data());
}

// A string refers to something that exists, an object describes a new one to be made in place, and
// null leaves the target empty. Components cannot be made in place; they are reached by a string.
void ValueReader::ReadReference(const TypeInfo& type, void* value, const Json& json) {
    Ref<Object> target;
    if (json.is_string()) {
        target = Resolve(type, json.get<std::string>());
    } else if (json.is_object() && type.kind == Kind::Ref && !LeadsTo<Component>(type)) {
        target = CreateInline(type, json);
    } else if (!json.is_null()) {
        Fail(Format("expected a reference to {0}", type.name));
    }
    if (!Reflect::StoreObject(type, value, target.Get())) Fail(Format("{0} is no {1}", json.dump(), type.name));
}

Ref<Object> ValueReader::CreateInline(const TypeInfo& type, const Json& json) {
    // "class" may choose another class than the field's own; without it, the field's type is made.
    const std::string className = json.value("class", std::string(type.name));
    const Ref<Object> object = CreateByName(className, type.name);
    if (!object) Fail(Format("\"{0}\" is no {1} that can be made", className, type.name));
    ReadObject(*object, json, "class");
    return object;
}

Ref<SceneObject> ValueReader::ResolveTemplate(std::string_view reference) {
    const Ref<SceneObject> found = mAssets.Resolve(reference, TypeName<SceneObject>()).As<SceneObject>();
    if (!found) Fail(Format("no template \"{0}\"", reference));
    return found;
}

// An asset field hands the text to the resolver. Otherwise it is a path from the current object,
// or, after "@", the name of a template, with an optional ":Class" at the end: "Door:Lamp" is the
// component `Lamp` on the object "Door".
Ref<Object> ValueReader::Resolve(const TypeInfo& type, std::string_view reference) {
    const bool isElsewhere = reference.starts_with('@');
    if (isElsewhere) reference.remove_prefix(1);
    if (LeadsTo<Asset>(type)) {
        Ref<EngineObject> asset = mAssets.Resolve(reference, type.name);
        // Asked when the resolver has found nothing; reading fails only if this gives nothing
        // either.
        if (!asset) asset = StandIn::For(type.name, reference);
        if (!asset) Fail(Format("no {0} \"{1}\"", type.name, reference));
        return asset;
    }

    const size_t colon = reference.rfind(':');
    // A template's reference may hold a colon of its own.
    const bool namesClass =
        colon != reference.npos && (!isElsewhere || Reflect::FindClassLoosely(reference.substr(colon + 1)));
    const std::string_view path = namesClass ? reference.substr(0, colon) : reference;
    const Ref<SceneObject> object = isElsewhere ? ResolveTemplate(path) : FollowPath(path);
    // Without a named class, the object itself is the answer if the field can hold it; if not, its
    // component of the field's type is looked for.
    if (!namesClass && Reflect::CastByName(*object, type.name)) return object;

    const std::string_view className = namesClass ? reference.substr(colon + 1) : type.name;
    const Ref<Component> component = GetComponentByName(object, className);
    if (!component) Fail(Format("\"{0}\" has no {1}", path, className));
    return component;
}

Ref<SceneObject> ValueReader::FollowPath(std::string_view path) const {
    // A leading slash starts at the root, anything else at the current object, so an empty path
    // means that object itself.
    Ref<SceneObject> object = mObject && path.starts_with('/') ? mObject->Root() : mObject;
    for (const std::string& step : Text::Split(path, '/', Text::Empty::Skip)) {
        // Once a step finds nothing, or ".." goes above the root, the remaining steps are passed
        // over and the failure below reports the whole path.
        if (object && step != ".") object = step == ".." ? object->Parent() : object->Find(step);
    }
    if (!object) Fail(Format("no object at \"{0}\"", path));
    return object;
}
