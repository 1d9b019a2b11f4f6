#pragma once

#include <string_view>

#include "base/Ref.h"
#include "base/reflect/TypeOf.h"

class EngineObject;
class SceneObject;

// Reads the JSON forms that docs/CONTENT.md describes.

/// Its text gives the file and the place in it.
class TemplateError : public Error {
    using Error::Error;
};

/// Finds the assets, and the other templates, that a file refers to.
class AssetResolver {
public:
    virtual ~AssetResolver() = default;

    /// `className` is what the field holds ("Texture"), and "SceneObject" for a template. Empty when there is no such
    /// asset. A template that includes itself, however indirectly, must be refused here.
    virtual Ref<EngineObject> Resolve(std::string_view reference, std::string_view className) = 0;
};

/// For a file that stands alone.
class NoAssets final : public AssetResolver {
    Ref<EngineObject> Resolve(std::string_view, std::string_view) override { return nullptr; }
};

/// The root of a template. It belongs to no scene and its components get no hooks: it is there to be given to
/// `Instantiate`. Without a "name" it is named after `file`. Its parts may refer to each other, so end it with
/// `DestroyNow`.
Ref<SceneObject> LoadTemplate(std::string_view json, std::string_view file, AssetResolver& assets);

/// A template whose children are the scene's top-level objects, for `InstantiateScene`.
Ref<SceneObject> LoadSceneTemplate(std::string_view json, std::string_view file, AssetResolver& assets);

/// Sets the fields of a reflected object, such as a material or an animation controller, from a JSON object.
void LoadFields(Object& object, std::string_view json, std::string_view file, AssetResolver& assets);

/// The same for a struct, or any other value: `LoadValue(Reflect::kType<Settings>, &settings, ...)`.
void LoadValue(const Reflect::TypeInfo& type, void* value, std::string_view json, std::string_view file,
               AssetResolver& assets);
