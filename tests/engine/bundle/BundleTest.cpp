/*
 * Writes bundles from small lists of items, opens them from memory or from files, and checks what
 * loading, unloading, recompressing and scene switching make of them. Asynchronous work is
 * delivered as frames run, so tests either run frames or wait with Finish. Damaged input gives an
 * empty handle from Bundle, or a BundleError from BundleFile where the reason matters, while
 * assets that fail to load also leave a logged error that the test must expect. Opened bundles
 * stay known to the engine until they are unloaded, even when the caller drops its reference.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <random>

#include "base/Files.h"
#include "engine/audio/AudioSource.h"
#include "engine/bundle/BundleFile.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/bundle/SceneLoad.h"
#include "engine/bundle/TextAsset.h"
#include "engine/platform/Workers.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "support/engine/WindowlessTest.h"

namespace {

using testing::ElementsAre;
using Items = std::vector<BundleItem>;

std::string Encoded(const Items& items, BundleEncoding encoding = BundleEncoding::Fast) {
    return BundleFile::Encode("sample", items, encoding);
}

Ref<Bundle> Opened(const Items& items) { return Bundle::FromBytes(Encoded(items)); }

// Long and repetitive, so the two encodings have something to compress.
std::string Table() {
    std::string text;
    for (int32_t row = 0; row < 500; ++row) text += Format("{0}\tsword {1}\n", row, row % 7);
    return text;
}

/// Each row has a colour of its own, so that a row out of place or not yet decoded shows.
Ref<Texture> Striped(int32_t side, int32_t seed) {
    const auto picture = New<Texture>(side, side);
    for (int32_t row = 0; row < side; ++row) {
        // The seed shifts every row by 40 steps: row 10 of seed 1 has a red of (30 + 40) % 256 =
        // 70 out of 255.
        const auto shade = [&](int32_t step) { return static_cast<float>((row * step + seed * 40) % 256) / 255; };
        picture->Fill({0, row, side, 1}, Color(shade(3), shade(5), shade(7), 1));
    }
    return picture;
}

std::string PngOf(const Texture& picture) { return std::string(AsText(picture.EncodePng())); }

class Bundles : public WindowlessTest {
protected:
    // Every call overwrites the same file, so a path from an earlier call then leads to the new
    // bytes.
    std::string Written(std::string_view bytes) {
        const std::string path = dataFolder.Path() / "file";
        Files::WriteText(path, bytes);
        return path;
    }
};

TEST_F(Bundles, BothEncodingsOpenAtAnOffsetOnALaterFrame) {
    for (const BundleEncoding encoding : {BundleEncoding::Fast, BundleEncoding::Compact}) {
        const std::string file = Written("head" + Encoded({{"settings/Item.txt", Table()}}, encoding) + "tail");
        // The offset skips the four bytes of "head"; "tail" checks that bytes after the bundle do
        // no harm.
        const Ref<BundleOpening> opening = Bundle::OpenAsync(file, 4);
        // An opening is never done at once, however small the file: it finishes when a frame runs.
        EXPECT_FALSE(opening->IsDone());
        RunFrames();
        EXPECT_EQ(opening->Result()->BundleName(), "sample");

        const Ref<AssetLoading> loading = opening->Result()->LoadAsync("item");
        int32_t notices = 0;
        loading->completed += [&](Ref<Operation>) { ++notices; };
        RunFrames(2);
        // Two frames have run, but completion is announced once.
        EXPECT_EQ(notices, 1);
        EXPECT_EQ(loading->Result().Cast<TextAsset>()->Text(), Table());
    }
}

TEST_F(Bundles, AMissingCutOrCorruptFileGivesAnEmptyHandle) {
    EXPECT_FALSE(Finish(Bundle::OpenAsync(dataFolder.Path() / "absent"))->Result());
    EXPECT_THAT([&] { BundleFile::ReadBytes(dataFolder.Path() / "absent"); },
                testing::ThrowsMessage<BundleError>("No such file or directory"));
    EXPECT_THAT([&] { BundleFile::ReadBytes(dataFolder.Path()); },
                testing::ThrowsMessage<BundleError>("Is a directory"));
    // Opening waits for nothing that is not a file.
    const std::string pipe = dataFolder.Path() / "pipe";
    // Nobody writes to this pipe, so a plain blocking open for reading would hang here.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_THAT([&] { BundleFile::ReadBytes(pipe); }, testing::ThrowsMessage<BundleError>("the bundle cannot be read"));
    EXPECT_FALSE(Finish(Bundle::OpenAsync(pipe))->Result());
    // This device never ends, so reading until the end of the file would not return.
    EXPECT_THAT([&] { BundleFile::ReadBytes("/dev/zero"); },
                testing::ThrowsMessage<BundleError>("the bundle cannot be read"));
    const std::string whole = Encoded({{"a.txt", std::string(100, 'a')}, {"b.txt", "b"}});
    EXPECT_FALSE(Bundle::Open(Written(whole), 1));
    // The largest offset lies past any file and would wrap around if a length were added to it.
    EXPECT_FALSE(Bundle::Open(Written(whole), UINT64_MAX));
    std::string boastful = whole;
    // Bytes 12 to 15 hold the size that the bundle claims, here far more than the file has.
    boastful.replace(12, 4, "\xFF\xFF\xFF\x7F");
    EXPECT_THAT([&] { BundleFile::ReadBytes(Written(boastful)); },
                testing::ThrowsMessage<BundleError>("the bundle is cut short"));
    // Tries every byte with its lowest bit flipped and every shorter length, down to an empty
    // file. No byte may be left unchecked, or its flip would go unnoticed.
    for (size_t at = 0; at < whole.size(); ++at) {
        std::string flipped = whole;
        flipped[at] ^= 1;
        EXPECT_FALSE(Bundle::Open(Written(flipped))) << "flipped at " << at;
        EXPECT_FALSE(Bundle::Open(Written(whole.substr(0, at)))) << "cut at " << at;
    }
}

TEST_F(Bundles, AHeaderThatClaimsMoreThanIsSaneOrHeldIsRefusedBeforeReading) {
    // Sparse files: they cost no disk, and reading them whole would cost all that they claim.
    const auto sparse = [&](uint32_t claimed, uint64_t fileSize) {
        std::string head = Encoded({});
        std::memcpy(&head[12], &claimed, sizeof claimed);
        const std::string path = Written(head);
        // Lengthens the file to the given size with a hole, which reads as zeros.
        EXPECT_EQ(truncate(path.c_str(), static_cast<off_t>(fileSize)), 0);
        return path;
    };
    EXPECT_THAT([&] { BundleFile::ReadBytes(sparse(UINT32_MAX, 1ull << 32)); },
                testing::ThrowsMessage<BundleError>("the bundle is too large"));
    // The claim equals the length of the whole file, and even that is more than the file can hold
    // for it.
    EXPECT_THAT([&] { BundleFile::ReadBytes(sparse(64 << 20, 64 << 20)); },
                testing::ThrowsMessage<BundleError>("the bundle is cut short"));
    // Whatever follows a bundle in its file may be a gap.
    const std::string whole = Encoded({{"a.txt", std::string(100, 'a')}});
    const std::string followed = Written(whole);
    ASSERT_EQ(truncate(followed.c_str(), 64 << 20), 0);
    // Reading stops where the bundle ends and leaves out the 64 MiB that follow.
    EXPECT_EQ(BundleFile::ReadBytes(followed).View(), whole);
}

TEST_F(Bundles, RecompressingGivesTheFastFileWhichIsNeverShorter) {
    std::string noise(5000, '\0');
    // A fixed seed gives the same noise on every run, and noise hardly compresses.
    std::ranges::generate(noise, std::minstd_rand(1));
    // Neither folder exists yet, so recompressing has to create them.
    const std::string output = dataFolder.Path() / "new/folder/file";
    for (const std::string& content : {std::string(), std::string("x"), std::string(40, 'x'), noise, Table()}) {
        const Items items = {{"a.txt", content}};
        const std::string compact = Encoded(items, BundleEncoding::Compact);
        EXPECT_TRUE(Finish(Bundle::RecompressAsync(Written(compact), output))->Succeeded());
        // Compared byte for byte, so encoding the same items must give the same file each time.
        EXPECT_EQ(Files::ReadText(output), Encoded(items));
        EXPECT_GE(Encoded(items).size(), compact.size());
    }
    EXPECT_EQ(Finish(Bundle::RecompressAsync(Written("this is some other file"), output))->Error(), "not a bundle");

    // A bundle followed by a gap: the fast file is as long, and the length it lacks is a gap too.
    const Items items = {{"a.txt", Table()}};
    const std::string followed = Written(Encoded(items, BundleEncoding::Compact));
    constexpr off_t kFollowed = 64 << 20;
    ASSERT_EQ(truncate(followed.c_str(), kFollowed), 0);
    EXPECT_TRUE(Finish(Bundle::RecompressAsync(followed, output))->Succeeded());
    struct stat written {};
    ASSERT_EQ(stat(output.c_str(), &written), 0);
    EXPECT_EQ(written.st_size, kFollowed);
    // Blocks are counted in units of 512 bytes, so less than 4 of the 64 MiB may take up disk
    // space.
    EXPECT_LT(written.st_blocks * 512, kFollowed / 16) << "the gap was written out";
    EXPECT_EQ(BundleFile::ReadBytes(output).View(), Encoded(items));
}

TEST_F(Bundles, AssetsAreFoundByPathOrNameInAnyCaseAndListedByType) {
    const Ref<Bundle> bundle = Opened({{"ui/Bag/Bag.txt", "\xEF\xBB\xBFnotes"}, {"ui/Bag/Bag.template", "{}"}});
    const Ref<TextAsset> text = bundle->Load<TextAsset>("BAG");
    EXPECT_EQ(text->Name(), "Bag");
    EXPECT_EQ(text->Text(), "notes");
    // The content keeps the three bytes of the byte order mark before the five letters; the text
    // leaves them out.
    EXPECT_EQ(text->Content().size(), 8u);
    // The full path leads to the same object as the short name did, not to a second copy.
    EXPECT_EQ(bundle->Load("Assets/BuildRes/UI/bag/bag.TXT"), text);
    // Both items are called "bag". With no type asked for the template is found, although the text
    // comes first in the bundle; asking for a TextAsset above found the text.
    EXPECT_EQ(bundle->Load("bag").Cast<SceneObject>()->Name(), "Bag");
    EXPECT_FALSE(bundle->Load("purse"));
    EXPECT_FALSE(Finish(bundle->LoadAsync("purse"))->Result());
    EXPECT_THAT(bundle->LoadAll<TextAsset>(), ElementsAre(text));
    EXPECT_THAT(bundle->AssetPaths(),
                ElementsAre("assets/buildres/ui/bag/bag.txt", "assets/buildres/ui/bag/bag.template"));
}

TEST_F(Bundles, ReferencesResolveAcrossBundlesWhenTheAssetLoads) {
    const Ref<Bundle> bundle = Opened({{"props/Bell.template", R"({"AudioSource":
        {"clip": "audio/chime.wav", "output": "audio/MasterMixer#Master/Sound/Obj"}})"}});
    const Ref<Bundle> sounds = OpenBundle("audio/chime");
    OpenBundle("audio/mastermixer");
    // The bundles that hold the clip and the mixer were opened after this one, so the references
    // can only be resolved now, as the template loads.
    const auto source = bundle->Load<SceneObject>("Bell")->GetComponent<AudioSource>();
    EXPECT_EQ(source->clip, sounds->Load("chime"));
    EXPECT_EQ(source->output->Path(), "Master/Sound/Obj");
}

TEST_F(Bundles, MalformedAndSelfIncludingTemplatesAreLoggedAndEmpty) {
    const Ref<Bundle> bundle = Opened({{"ui/Cut.template", "{"},
                                       {"ui/Hen.template", R"({"template": "ui/Egg"})"},
                                       {"ui/Egg.template", R"({"template": "ui/Hen"})"}});
    EXPECT_FALSE(bundle->Load("Cut"));
    // Hen and Egg include each other, so this single load logs an error for each of them.
    EXPECT_FALSE(bundle->Load("Hen"));
    ExpectError("Cannot load ui/Cut.template from the bundle sample");
    ExpectError("Cannot load ui/Egg.template");
    ExpectError("Cannot load ui/Hen.template");
}

TEST_F(Bundles, UnloadingAndSweeping) {
    const Items items = {{"a/Held.txt", "1"}, {"a/Loose.txt", "2"}};
    Ref<Bundle> bundle = Opened(items);
    const Ref<EngineObject> held = bundle->Load("Held");
    // A weak reference does not keep the asset in use, so the sweep destroys this one and spares
    // the one held above.
    const WeakRef<EngineObject> loose = bundle->Load("Loose");
    Bundle::SweepUnusedAssets();
    EXPECT_FALSE(loose);
    EXPECT_EQ(bundle->Load("Held"), held);
    EXPECT_TRUE(bundle->Load("Loose"));

    // Still under way when its bundle is unloaded: it must end with an empty result, not wait for
    // ever.
    const Ref<AssetLoading> overtaken = bundle->LoadAsync("Held");
    bundle->Unload(false);
    EXPECT_TRUE(held);
    // The held asset lives on after Unload(false), but it can no longer be found by its path.
    EXPECT_FALSE(Bundle::Resolve<TextAsset>("a/Held.txt"));
    EXPECT_FALSE(Finish(overtaken)->Result());

    bundle = Opened(items);
    const Ref<EngineObject> doomed = bundle->Load("Held");
    bundle->Unload(true);
    // The reference is still there, but it tests false once its object is destroyed.
    EXPECT_FALSE(doomed);
}

TEST_F(Bundles, PicturesDecodeAsideAndAreWholeWhereverTheyAreFirstRead) {
    // Large enough that the workers are still at some when they are read.
    constexpr int32_t kSide = 768;
    constexpr int32_t kCount = 8;
    List<Ref<Texture>> pictures;
    Items items;
    for (int32_t seed = 0; seed < kCount; ++seed) {
        pictures.Add(Striped(kSide, seed));
        items.push_back({Format("ui/Sheet{0}.png", seed), PngOf(*pictures.Last())});
    }
    // A seed that no other picture uses.
    const std::string whole = PngOf(*Striped(kSide, kCount));
    // The header is sound, the pixels are cut short.
    items.push_back({"ui/Cut.png", whole.substr(0, whole.size() / 2)});
    items.push_back({"ui/Fake.png", "GIF89a"});
    const Ref<Bundle> bundle = Opened(items);

    const auto expectLike = [&](int32_t seed, const Ref<Texture>& texture) {
        ASSERT_TRUE(texture) << seed;
        const std::span<const Pixel> expected = pictures[seed]->Pixels();
        EXPECT_TRUE(std::ranges::equal(texture->Pixels(), expected)) << seed;
    };
    List<Ref<Texture>> loaded;
    for (int32_t seed = 0; seed < kCount; ++seed) loaded.Add(bundle->Load<Texture>(Format("Sheet{0}", seed)));
    // The size comes from the header, so it is known before the pixels are decoded.
    for (const Ref<Texture>& texture : loaded)
        EXPECT_EQ(glm::ivec2(texture->Width(), texture->Height()), glm::ivec2(kSide));
    // Read at once, in the order of loading and against it: the main thread waits, or decodes one itself.
    expectLike(kCount - 1, loaded.Last());
    for (int32_t seed = 0; seed < kCount; ++seed) expectLike(seed, loaded[seed]);

    // Taken when a later frame begins, and unchanged by it.
    bundle->Unload(false);
    const Ref<Bundle> again = Opened(items);
    const Ref<Texture> later = again->Load<Texture>("Sheet3");
    // Read before the pixels are asked for, so a delivery that counted as a change would show
    // below.
    const uint32_t version = later->Version();
    RunFrames(2);
    expectLike(3, later);
    EXPECT_EQ(later->Version(), version);

    // Cleared, or destroyed, before the worker is done: what it decodes never arrives.
    const Ref<Texture> cleared = again->Load<Texture>("Sheet5");
    // Gives the texture new, empty pixels while the old ones may still be decoding; a late
    // delivery would overwrite them.
    cleared->Resize(2, 2);
    RunFrames(2);
    EXPECT_THAT(cleared->GetPixels({0, 0, 2, 2}), testing::Each(Pixel()));
    const Ref<Texture> destroyed = again->Load<Texture>("Sheet6");
    again->Unload(true);
    RunFrames(2);
    EXPECT_FALSE(destroyed);

    // A header that is no picture is refused at once; pixels that cannot be decoded are told of where they are read.
    const Ref<Bundle> faulty = Opened(items);
    EXPECT_FALSE(faulty->Load("Fake"));
    ExpectError("Cannot load ui/Fake.png from the bundle sample");
    const Ref<Texture> cut = faulty->Load<Texture>("Cut");
    // A sound header is enough for the texture to load with its size. The failure shows only when
    // the pixels are read, which gives empty pixels and the error expected below.
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->Width(), kSide);
    EXPECT_THAT(cut->Pixels(), testing::Each(Pixel()));
    ExpectError("The pixels of the picture \"Cut\" cannot be decoded");
    faulty->Unload(true);

    // Workers stopped before they reach them, as at shutdown, leave them to the main thread.
    const Ref<Bundle> stopped = Opened(items);
    List<Ref<Texture>> unreached;
    for (int32_t seed = 0; seed < kCount; ++seed) unreached.Add(stopped->Load<Texture>(Format("Sheet{0}", seed)));
    // Comes last in this test, because nothing here starts the workers again.
    Workers::Stop();
    for (int32_t seed = 0; seed < kCount; ++seed) expectLike(seed, unreached[seed]);
}

TEST(BundleManifest, RefusesCyclesAndUnknownBundles) {
    // A dependency stands before whatever needs it, and only once: both a and b need c, so c comes
    // first.
    EXPECT_THAT(BundleManifest::Decode(R"({"a": ["c", "b"], "b": ["c"], "c": []})")->AllDependencies("a"),
                ElementsAre("c", "b"));
    // In turn: a bundle that needs itself, two that need each other, one that is not listed, and
    // JSON that is not an object.
    for (const char* json : {R"({"a": ["a"]})", R"({"a": ["b"], "b": ["a"]})", R"({"a": ["b"]})", "[]"}) {
        EXPECT_THROW(BundleManifest::Decode(json), Error) << json;
    }
}

// Plays two parts, chosen by isNew: in the old scene it notes its destruction, in the new one its
// start. The new one keeps quiet when destroyed, since it outlives the list that events points to.
class Witness final : public Component {
public:
    std::vector<std::string>* events = nullptr;
    bool isNew = false;

private:
    void OnStart() override {
        if (isNew) events->push_back("started");
    }
    void OnDispose() override {
        // The old scene must be gone before the new one appears, so finding the well at this point
        // means the order is wrong.
        if (!isNew) events->push_back(SceneObject::FindActive("Well") ? "destroyed too late" : "destroyed");
    }
};

const Items kTown = {{"levels/Town/Town.scene", R"({"objects": [{"name": "Well"}]})"}};

TEST_F(Bundles, AHeldSceneWaitsAndThenSwitchesInOrder) {
    std::vector<std::string> events;
    SceneObject::Create("Old")->AddComponent<Witness>()->events = &events;
    // The event outlives the test, and the next test's scene would find no well.
    const Callback<std::string> witnessTheNewScene = [&](const std::string& name) {
        const auto witness = SceneObject::FindActive("Well")->AddComponent<Witness>();
        witness->events = &events;
        // Set after the component was added, which works because OnStart runs later than
        // AddComponent.
        witness->isNew = true;
        events.push_back("loaded " + name);
    };
    SceneLoad::sceneLoaded += witnessTheNewScene;
    Opened(kTown);

    const Ref<SceneLoad> load = SceneLoad::Start("town", false, true);
    RunFrames(10);
    // The load waits at 0.9 however many frames pass, with the old scene untouched, until
    // activation is allowed.
    EXPECT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_TRUE(events.empty());

    load->AllowActivation();
    RunFrames();
    EXPECT_TRUE(load->IsDone());
    // The event comes before any OnStart of the new scene, so a handler can still add and set up
    // components there.
    EXPECT_THAT(events, ElementsAre("destroyed", "loaded Town", "started"));
    EXPECT_EQ(Scene::Active()->Name(), "Town");
    SceneLoad::sceneLoaded -= witnessTheNewScene;
}

TEST_F(Bundles, AnAdditiveSceneKeepsTheOldOneAndAMissingOneStillEnds) {
    const Ref<SceneObject> old = SceneObject::Create("Old");
    Opened(kTown);
    Finish(SceneLoad::Start("Town", true));
    EXPECT_TRUE(old && SceneObject::FindActive("Well"));

    Finish(SceneLoad::Start("Nowhere"));
    ExpectError("The scene Nowhere cannot be loaded");
    // A load that is not additive clears the scenes before it even when its own scene is missing,
    // so both objects are gone.
    EXPECT_FALSE(old || SceneObject::FindActive("Well"));
}

}  // namespace
