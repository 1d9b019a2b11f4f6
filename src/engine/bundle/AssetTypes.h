#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/Ref.h"
#include "engine/bundle/AssetBytes.h"
#include "engine/scene/Template.h"

class EngineObject;

/// A file of a bundle on its way to becoming an asset.
struct AssetSource {
    /// As under the content folder: "ui/UIBag/Cell.template".
    std::string path;
    /// The file's name without its extension, which becomes the asset's name.
    std::string name;
    AssetBytes bytes;
    /// Finds what the file refers to, in this bundle or any other that is open.
    AssetResolver& assets;
};

/// Files that differ only in their extensions share a short name; it stands for the one of the earliest rank.
enum class AssetRank : uint8_t { Template, Description, Model, Media, Text };

struct AssetType {
    /// In lower case, with its dot. Of ".json" and ".material.json", the longer wins.
    std::string extension;
    AssetRank rank = AssetRank::Description;
    /// Throws for a malformed file.
    std::function<Ref<EngineObject>(AssetSource& source)> decode;
    /// For a file that holds several things: the one of class `className` that "file#part" refers to. It is also
    /// asked, with an empty `part`, when the asset itself is not a `className`.
    std::function<Ref<EngineObject>(EngineObject& asset, std::string_view part, std::string_view className)> findPart =
        {};
};

/// What each file extension loads as. The engine's own types are listed in EngineAssetTypes.cpp.
class AssetTypes {
public:
    /// For the layers above the engine. Always true, so that it can initialise a constant beside the decoder:
    /// `const bool kIsRegistered = AssetTypes::Register({".atlas", AssetRank::Description, DecodeAtlas});`
    static bool Register(AssetType type);

    /// A file whose extension has no type of its own is a `TextAsset`.
    static const AssetType& Of(std::string_view path);
    /// `path` without its type's extension, or without its last one.
    static std::string_view WithoutExtension(std::string_view path);
    /// The same for a path whose type is known.
    static std::string_view WithoutExtension(std::string_view path, const AssetType& type);
};

/// Decodes a JSON file into a new reflected `T`, field by field.
template <class T>
Ref<EngineObject> DecodeFields(AssetSource& source) {
    const Ref<T> asset = New<T>();
    LoadFields(*asset, source.bytes, source.path, source.assets);
    return asset;
}
