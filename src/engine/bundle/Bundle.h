#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/List.h"
#include "base/reflect/TypeName.h"
#include "engine/platform/Operation.h"
#include "engine/scene/EngineObject.h"

class AssetBytes;
class Bundle;
class BundleFile;
struct AssetType;

class BundleOpening final : public Operation {
public:
    /// Empty when the file is missing, cut or corrupt.
    Ref<Bundle> Result() const { return mResult; }

private:
    friend class Bundle;
    Ref<Bundle> mResult;
};

class AssetLoading final : public Operation {
public:
    /// Empty when there is no such asset, or it is malformed.
    Ref<EngineObject> Result() const { return mResult; }

private:
    friend class Bundle;
    Ref<EngineObject> mResult;
};

class BundleRecompression final : public Operation {
public:
    const std::string& InputPath() const { return mInputPath; }
    const std::string& OutputPath() const { return mOutputPath; }
    bool Succeeded() const { return IsDone() && mError.empty(); }
    const std::string& Error() const { return mError; }

private:
    friend class Bundle;
    std::string mInputPath;
    std::string mOutputPath;
    std::string mError;
};

/// An open bundle file. It stays open, and its assets can be referred to from other bundles, until `Unload`.
///
/// An asset is named by its full path ("Assets/BuildRes/ui/UIBag/Cell.template") or by its file name, each with or
/// without the extension and in any case. Loading one again gives the same object. A template loads as a
/// `SceneObject`. A malformed asset is logged, and is empty like a missing one.
class Bundle final : public Object {
public:
    /// What the full path of every asset begins with.
    static constexpr std::string_view kAssetRoot = "assets/buildres/";

    /// Empty, after a warning, when the file is missing, cut or corrupt.
    static Ref<Bundle> Open(const std::string& path, uint64_t offset = 0);
    static Ref<BundleOpening> OpenAsync(const std::string& path, uint64_t offset = 0);
    /// Throws `BundleError` when the bytes are no bundle.
    static Ref<Bundle> FromBytes(std::string bytes);
    /// Writes a bundle file again in the fast encoding, which is at least as long.
    static Ref<BundleRecompression> RecompressAsync(const std::string& inputPath, const std::string& outputPath);

    /// The asset at a path of the content folder, from whichever open bundle has it; "#name" picks a part of it.
    /// Empty when there is none of class `className`.
    static Ref<EngineObject> Resolve(std::string_view reference, std::string_view className);
    template <class T>
    static Ref<T> Resolve(std::string_view reference) {
        return Resolve(reference, TypeName<T>()).template As<T>();
    }
    /// The template of the scene with that name, from whichever open bundle has it.
    static Ref<EngineObject> FindScene(std::string_view name);

    /// Lets go of every loaded asset that nothing else refers to. It loads again when it is next asked for.
    static void SweepUnusedAssets();
    /// Lets go of one asset. Whoever still holds it may go on using it.
    static void ForgetAsset(const Ref<EngineObject>& asset);
    static void UnloadAll();

    NOT_REFLECTED explicit Bundle(std::shared_ptr<const BundleFile> file);
    // Its names are views of its own paths.
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    /// As the packer named it, whatever its file is called.
    const std::string& BundleName() const { return mName; }
    bool IsOpen() const { return mFile != nullptr; }
    /// The full path of each asset, in lower case.
    List<std::string> AssetPaths() const;
    bool Contains(std::string_view name) const;

    Ref<EngineObject> Load(std::string_view name) { return Load(name, ""); }
    /// The first asset of that name that is a `className`.
    Ref<EngineObject> Load(std::string_view name, std::string_view className);
    template <class T>
    Ref<T> Load(std::string_view name) {
        return Load(name, TypeName<T>()).template As<T>();
    }
    Ref<AssetLoading> LoadAsync(std::string_view name);

    List<Ref<EngineObject>> LoadAll();
    template <class T>
    List<Ref<T>> LoadAll() {
        List<Ref<T>> found;
        for (const Ref<EngineObject>& asset : LoadAll()) {
            if (Ref<T> typed = asset.As<T>()) found.Add(typed);
        }
        return found;
    }

    /// Closes the bundle. With `destroyAssets`, all that was loaded from it is destroyed too, though not its copies.
    void Unload(bool destroyAssets);

private:
    struct Slot {
        std::string path;
        const AssetType* type = nullptr;
        Ref<EngineObject> asset;
        bool isLoading = false;
    };
    /// A name that assets are found by, and where the slots that it finds lie in `mNamedSlots`.
    struct Name {
        std::string_view text;  // part of a slot's path
        size_t hash = 0;
        uint32_t first = 0;
        uint32_t count = 0;  // none in a free bucket
    };
    class Resolver;

    static Ref<Bundle> Adopt(std::shared_ptr<const BundleFile> file);
    static Ref<EngineObject> ResolveFrom(Bundle* home, std::string_view reference, std::string_view className);

    void IndexNames();
    size_t BucketOf(std::string_view name, size_t hash) const;
    /// In rank order, and in the bundle's order among equals.
    std::span<const uint32_t> SlotsNamed(std::string_view name) const;
    std::span<const uint32_t> SlotsOfLowerName(std::string_view name) const;
    Ref<EngineObject> LoadSlot(size_t index, AssetBytes* extracted = nullptr);
    Ref<EngineObject> LoadPart(std::string_view name, std::string_view part, std::string_view className);

    std::shared_ptr<const BundleFile> mFile;
    std::string mName;
    std::vector<Slot> mSlots;
    /// Hashed by their text with open addressing. The slots are made before the names, which stay where they are.
    std::vector<Name> mNames;
    std::vector<uint32_t> mNamedSlots;
};
