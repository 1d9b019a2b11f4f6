#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "base/reflect/Registry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

/// Sets reflected values from JSON, and knows where in the file it is. For the scene folder only.
class ValueReader {
public:
    using Json = nlohmann::ordered_json;

    ValueReader(std::string_view file, AssetResolver& assets) : mFile(file), mAssets(assets) {}

    Json Parse(std::string_view text) const;

    /// Paths start at `object` from now on, and errors name it.
    void EnterObject(Ref<SceneObject> object) { mObject = std::move(object); }

    /// Runs `read` one step further into the file, turning whatever it throws into a `TemplateError`.
    void Within(std::string_view step, const std::function<void()>& read);
    [[noreturn]] void Fail(std::string_view problem) const;

    void Read(const Reflect::TypeInfo& type, void* value, const Json& json);
    /// `ignored` is a key that the caller has read itself.
    void ReadObject(Object& object, const Json& json, std::string_view ignored = {});
    Ref<SceneObject> ResolveTemplate(std::string_view reference);

    template <class T>
    T Read(const Json& json) {
        T value{};
        Read(Reflect::kType<T>, &value, json);
        return value;
    }

private:
    void ReadFields(const Reflect::ClassInfo& type, void* instance, const Json& json, std::string_view ignored);
    void ReadRecord(const Reflect::TypeInfo& type, void* value, const Json& json);
    void ReadContainer(const Reflect::TypeInfo& type, void* value, const Json& json);
    void ReadReference(const Reflect::TypeInfo& type, void* value, const Json& json);
    Any ReadAny(const Json& json);
    Ref<Object> CreateInline(const Reflect::TypeInfo& type, const Json& json);
    Ref<Object> Resolve(const Reflect::TypeInfo& type, std::string_view reference);
    Ref<SceneObject> FollowPath(std::string_view path) const;

    std::string mFile;
    AssetResolver& mAssets;
    Ref<SceneObject> mObject;
    std::string mPlace;
};
