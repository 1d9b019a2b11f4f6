/*
 * Opens bundle files, indexes their entries by name, and decodes an asset when it is first asked
 * for. Every way of opening ends in `Adopt`, which appends the bundle to one shared list that
 * `ResolveFrom` and `FindScene` search from the newest back. `LoadSlot` does the decoding, and a
 * decoder may resolve further references through `Resolver`, so loads nest within and across
 * bundles. A slot holds its asset until it is swept, forgotten or unloaded. The asynchronous calls
 * read, extract or compress in the first function given to `Workers::Run`, and change the shared
 * list and the slots in the second.
 */
#include "engine/bundle/Bundle.h"

#include <algorithm>
#include <bit>

#include "base/Files.h"
#include "base/Immortal.h"
#include "base/Log.h"
#include "base/Text.h"
#include "base/reflect/ByName.h"
#include "engine/bundle/AssetTypes.h"
#include "engine/bundle/BundleFile.h"
#include "engine/bundle/SceneLoad.h"
#include "engine/platform/Workers.h"
#include "engine/scene/Template.h"

namespace {

/// How many assets may be loading one inside another.
constexpr int32_t kDeepestNesting = 64;
// Counts the `LoadSlot` calls in progress over all bundles together, since a chain of references
// may cross from one to another.
int32_t gNesting = 0;

/// Oldest first. The newest that has an asset is the one to give it.
List<Ref<Bundle>>& OpenBundles() { return Immortal<List<Ref<Bundle>>, Bundle>(); }

std::string_view FileName(std::string_view path) { return path.substr(path.rfind('/') + 1); }

bool IsA(const Ref<EngineObject>& asset, std::string_view className) {
    return asset && (className.empty() || IsOfClass(*asset, className));
}

/// Null, after a warning, when the file is no whole bundle. For any thread.
std::shared_ptr<const BundleFile> ReadFile(const std::string& path, uint64_t offset) {
    try {
        // The constructor of `BundleFile` verifies the checksum and every entry, so damage to the
        // container is found here, before there is a `Bundle`.
        return std::make_shared<BundleFile>(BundleFile::ReadBytes(path, offset));
    } catch (const BundleError& error) {
        Log::Warning("Cannot open the bundle {0}: {1}", path, error.what());
        return nullptr;
    }
}

void Recompress(const std::string& inputPath, const std::string& outputPath) {
    const std::string fast = BundleFile(BundleFile::ReadBytes(inputPath)).Reencode(BundleEncoding::Fast);
    Files::WriteText(outputPath, fast);
    // The input may have been packed by another version of the compressors, or be followed by more than its bundle.
    // What makes the fast file as long is a gap, which costs neither memory nor disk; a file cut meanwhile is only
    // shorter, and is converted again.
    const uintmax_t inputSize = std::filesystem::file_size(inputPath);
    // The header still gives the bundle's real length. If the input has 1000 bytes and the fast
    // form 900, the file is stretched to 1000, and `ReadBytes` takes 900 and never reaches the
    // gap.
    if (inputSize > fast.size()) std::filesystem::resize_file(outputPath, inputSize);
}

}  // namespace

/// Looks in the bundle of the file that is being read before any other.
class Bundle::Resolver final : public AssetResolver {
public:
    // Lives on the stack of `LoadSlot`, so a decoder may use it only until it returns.
    explicit Resolver(Bundle& home) : mHome(home) {}

    Ref<EngineObject> Resolve(std::string_view reference, std::string_view className) override {
        return ResolveFrom(&mHome, reference, className);
    }

private:
    Bundle& mHome;
};

Bundle::Bundle(std::shared_ptr<const BundleFile> file) : mFile(std::move(file)), mName(mFile->Name()) {
    mSlots.reserve(mFile->Entries().size());
    // Slot and entry share one index, which `LoadSlot` relies on. The names view the slots' paths,
    // so `mSlots` must be complete before `IndexNames` and must not grow or be reordered
    // afterwards.
    for (const BundleFile::Entry& entry : mFile->Entries())
        mSlots.push_back({std::string(kAssetRoot) + Text::ToLower(entry.path), &AssetTypes::Of(entry.path)});
    IndexNames();
}

void Bundle::IndexNames() {
    constexpr size_t kNamesPerSlot = 4;
    constexpr size_t kFewestBuckets = 8;
    // At least twice as many buckets as names, so a probe always meets a free one and ends. Three
    // slots give at most 12 names and 3 * 4 * 2 = 24, rounded up to 32; a power of two is what
    // lets `BucketOf` use a mask.
    mNames.assign(std::bit_ceil(std::max(mSlots.size() * kNamesPerSlot * 2, kFewestBuckets)), {});
    // The names are counted first, so that each one's slots can then lie together.
    std::vector<std::pair<Name*, uint32_t>> named;
    named.reserve(mSlots.size() * kNamesPerSlot);
    for (uint32_t index = 0; index < mSlots.size(); ++index) {
        const Slot& slot = mSlots[index];
        const std::string_view path = slot.path;
        const std::string_view bare = AssetTypes::WithoutExtension(path, *slot.type);
        // A file without an extension is its own bare name, and is found by it once.
        const std::string_view texts[] = {path, FileName(path), bare, FileName(bare)};
        for (const std::string_view text : std::span(texts, bare.size() < path.size() ? kNamesPerSlot : 2)) {
            const size_t hash = std::hash<std::string_view>()(text);
            Name& name = mNames[BucketOf(text, hash)];
            if (name.count++ == 0) name.text = text, name.hash = hash;
            named.emplace_back(&name, index);
        }
    }
    uint32_t end = 0;
    // For now `first` is the end of each name's run, and the loop below steps it back to the
    // start. Names with counts 2 and 1 get 2 and 3 here, and finish at 0 and 2.
    for (Name& name : mNames) name.first = end += name.count;
    mNamedSlots.resize(end);
    // Backwards, so that each name's slots come out in the bundle's order.
    for (auto place = named.rbegin(); place != named.rend(); ++place)
        mNamedSlots[--place->first->first] = place->second;
    const auto rankOf = [this](uint32_t slot) { return mSlots[slot].type->rank; };
    for (const Name& name : mNames) {
        // Puts the earliest rank first among files that share a short name; a stable sort is
        // needed to keep the bundle's order within a rank.
        if (name.count > 1)
            std::ranges::stable_sort(std::span(mNamedSlots).subspan(name.first, name.count), {}, rankOf);
    }
}

// Gives the bucket that holds the name, or the free one where it would go; a caller tells them
// apart by `count`. The table must not be empty.
size_t Bundle::BucketOf(std::string_view name, size_t hash) const {
    const size_t mask = mNames.size() - 1;
    size_t bucket = hash & mask;
    while (mNames[bucket].count != 0 && !(mNames[bucket].hash == hash && mNames[bucket].text == name))
        bucket = (bucket + 1) & mask;
    return bucket;
}

Ref<Bundle> Bundle::Adopt(std::shared_ptr<const BundleFile> file) {
    // A file that could not be read arrives as null and leaves the list as it was.
    return file ? OpenBundles().Add(New<Bundle>(std::move(file))) : nullptr;
}

Ref<Bundle> Bundle::Open(const std::string& path, uint64_t offset) { return Adopt(ReadFile(path, offset)); }

Ref<Bundle> Bundle::FromBytes(std::string bytes) { return Adopt(std::make_shared<BundleFile>(std::move(bytes))); }

Ref<BundleOpening> Bundle::OpenAsync(const std::string& path, uint64_t offset) {
    const auto opening = New<BundleOpening>();
    // Carries the file from the worker's function to the completing one, which both share it. It
    // stays null when reading fails, and the operation then completes with an empty result.
    const auto file = std::make_shared<std::shared_ptr<const BundleFile>>();
    Workers::Run([file, path, offset] { *file = ReadFile(path, offset); },
                 [file, opening] {
                     opening->mResult = Adopt(std::move(*file));
                     opening->Complete();
                 });
    return opening;
}

Ref<BundleRecompression> Bundle::RecompressAsync(const std::string& inputPath, const std::string& outputPath) {
    const auto recompression = New<BundleRecompression>();
    recompression->mInputPath = inputPath;
    recompression->mOutputPath = outputPath;
    const auto failure = std::make_shared<std::string>();
    Workers::Run(
        [failure, inputPath, outputPath] {
            try {
                Recompress(inputPath, outputPath);
            } catch (const std::exception& error) {
                *failure = error.what();
            }
        },
        [failure, recompression] {
            recompression->mError = *failure;
            recompression->Complete();
        });
    return recompression;
}

Ref<EngineObject> Bundle::Resolve(std::string_view reference, std::string_view className) {
    return ResolveFrom(nullptr, reference, className);
}

Ref<EngineObject> Bundle::ResolveFrom(Bundle* home, std::string_view reference, std::string_view className) {
    // "ui/Bag#Icon" has its mark at 6, giving the path "assets/buildres/ui/bag" and the part
    // "Icon", whose case is kept. Without a mark the whole reference is the path and the part is
    // empty.
    const size_t mark = std::min(reference.find('#'), reference.size());
    const std::string path = std::string(kAssetRoot) + Text::ToLower(reference.substr(0, mark));
    const std::string_view part = reference.substr(std::min(mark + 1, reference.size()));

    if (Ref<EngineObject> own = home ? home->LoadPart(path, part, className) : nullptr) return own;
    for (int32_t index = OpenBundles().Count() - 1; index >= 0; --index) {
        const Ref<Bundle> other = OpenBundles()[index];
        // The home bundle has had its turn. An asset that is malformed or of another class does
        // not end the search, so an older bundle may still supply it.
        if (other == home || other->SlotsOfLowerName(path).empty()) continue;
        if (Ref<EngineObject> found = other->LoadPart(path, part, className)) return found;
    }
    return nullptr;
}

Ref<EngineObject> Bundle::FindScene(std::string_view name) {
    const std::string fileName = std::string(name) + SceneLoad::kExtension;
    for (int32_t index = OpenBundles().Count() - 1; index >= 0; --index) {
        // The newest bundle that has the name decides; older ones are not asked even if its scene
        // comes out empty.
        if (const Ref<Bundle> bundle = OpenBundles()[index]; bundle->Contains(fileName)) return bundle->Load(fileName);
    }
    return nullptr;
}

void Bundle::SweepUnusedAssets() {
    // Letting go of a template may leave its materials unused, and those their textures.
    for (bool hasSwept = true; std::exchange(hasSwept, false);) {
        for (const Ref<Bundle>& bundle : OpenBundles()) {
            for (Slot& slot : bundle->mSlots) {
                // A count of one is the slot's own reference. Each further pass needs an asset
                // freed in the last, so the sweep ends.
                if (!slot.asset || slot.asset->ReferenceCount() > 1) continue;
                slot.asset = nullptr;
                hasSwept = true;
            }
        }
    }
}

void Bundle::ForgetAsset(const Ref<EngineObject>& asset) {
    for (const Ref<Bundle>& bundle : OpenBundles()) {
        for (Slot& slot : bundle->mSlots) {
            if (slot.asset == asset) slot.asset = nullptr;
        }
    }
}

void Bundle::UnloadAll() {
    while (!OpenBundles().IsEmpty()) OpenBundles().Last()->Unload(true);
}

List<std::string> Bundle::AssetPaths() const {
    List<std::string> paths;
    for (const Slot& slot : mSlots) paths.Add(slot.path);
    return paths;
}

std::span<const uint32_t> Bundle::SlotsNamed(std::string_view name) const {
    return SlotsOfLowerName(Text::ToLower(name));
}

std::span<const uint32_t> Bundle::SlotsOfLowerName(std::string_view name) const {
    // `Unload` empties the table, and `BucketOf` cannot probe an empty one. A name that is not
    // there lands on a free bucket, whose count of 0 makes the span empty.
    if (mNames.empty()) return {};
    const Name& found = mNames[BucketOf(name, std::hash<std::string_view>()(name))];
    return std::span(mNamedSlots).subspan(found.first, found.count);
}

bool Bundle::Contains(std::string_view name) const { return !SlotsNamed(name).empty(); }

Ref<EngineObject> Bundle::LoadSlot(size_t index, AssetBytes* extracted) {
    Slot& slot = mSlots[index];
    // An asset that refers to itself, however indirectly, finds nothing.
    if (slot.asset || slot.isLoading || gNesting == kDeepestNesting) return slot.asset;

    // Taken from the entry and not from the slot, whose path is in lower case, so that the asset's
    // name keeps its capitals.
    const std::string path(mFile->Entries()[index].path);
    const std::string name(AssetTypes::WithoutExtension(FileName(path), *slot.type));
    slot.isLoading = true;
    ++gNesting;
    try {
        Resolver resolver(*this);
        AssetSource source{path, name, extracted ? std::move(*extracted) : mFile->Extract(index), resolver};
        const Ref<EngineObject> asset = slot.type->decode(source);
        if (asset->Name().empty()) asset->SetName(name);
        slot.asset = asset;
    } catch (const std::exception& error) {
        Log::Error("Cannot load {0} from the bundle {1}: {2}", path, mName, error.what());
    }
    // Reached after a failure as well, because the exception was caught above. Otherwise the slot
    // would count as loading for good and the depth would never come back down.
    --gNesting;
    slot.isLoading = false;
    return slot.asset;
}

Ref<EngineObject> Bundle::LoadPart(std::string_view name, std::string_view part, std::string_view className) {
    const std::span<const uint32_t> named = SlotsNamed(name);
    // Without a part, the whole assets are tried in rank order until one is of the class; those
    // passed over stay loaded in their slots.
    for (size_t place = 0; part.empty() && place < named.size(); ++place) {
        if (Ref<EngineObject> asset = LoadSlot(named[place]); IsA(asset, className)) return asset;
    }
    for (const uint32_t index : named) {
        const AssetType& type = *mSlots[index].type;
        // Types that cannot be searched for parts are not loaded for it. With an empty part this
        // runs only after no whole asset fitted.
        const Ref<EngineObject> whole = type.findPart ? LoadSlot(index) : nullptr;
        if (!whole) continue;
        if (Ref<EngineObject> found = type.findPart(*whole, part, className); IsA(found, className)) return found;
    }
    return nullptr;
}

Ref<EngineObject> Bundle::Load(std::string_view name, std::string_view className) {
    return LoadPart(name, "", className);
}

Ref<AssetLoading> Bundle::LoadAsync(std::string_view name) {
    const auto loading = New<AssetLoading>();
    const std::span<const uint32_t> named = SlotsNamed(name);
    const auto index = named.empty() ? std::nullopt : std::optional(named.front());
    const auto bytes = std::make_shared<std::optional<AssetBytes>>();
    // Null when there is no such asset or it is already loaded, which leaves the worker nothing to
    // do. Otherwise this share keeps the file's bytes alive even if the bundle is unloaded
    // meanwhile.
    const std::shared_ptr<const BundleFile> file = index && !mSlots[*index].asset ? mFile : nullptr;
    Workers::Run(
        [file, index, bytes] {
            if (file) *bytes = file->Extract(*index);
        },
        [self = Ref<Bundle>(this), index, bytes, loading] {
            // Unloading empties the slots, so the index is good only while the bundle is open. If
            // the asset was loaded in the meantime, `LoadSlot` returns that one and the extracted
            // bytes go unused.
            if (index && self->IsOpen()) loading->mResult = self->LoadSlot(*index, *bytes ? &**bytes : nullptr);
            loading->Complete();
        });
    return loading;
}

List<Ref<EngineObject>> Bundle::LoadAll() {
    List<Ref<EngineObject>> assets;
    for (size_t index = 0; index < mSlots.size(); ++index) {
        if (Ref<EngineObject> asset = LoadSlot(index)) assets.Add(std::move(asset));
    }
    return assets;
}

void Bundle::Unload(bool destroyAssets) {
    // The list may hold the last reference, and removing it would destroy this bundle in the
    // middle of the call.
    const Ref<Bundle> held = this;
    OpenBundles().Remove(held);
    mFile = nullptr;
    mNames.clear();
    mNamedSlots.clear();
    // The slots are moved out first, so that code run by the destruction of an asset meets a
    // bundle that is already closed and empty.
    for (const Slot& slot : std::exchange(mSlots, {})) {
        if (destroyAssets) DestroyNow(slot.asset);
    }
}
