/*
 * Packs small content folders and checks the bundles, lists and loose files that come out. The
 * fixture lays out two source folders, an output folder, a server folder and a cache inside one
 * temporary folder, and writes a basic pack.json. A test puts its sources down, calls Pack, and
 * then reads the files directly or starts the engine and loads from the bundles. Pack returns the
 * names of what it wrote, which is how the tests tell repacked bundles from those left alone.
 */
#include "pack/Packer.h"

#include "base/Digest.h"
#include "base/Files.h"
#include "base/Text.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/bundle/TextAsset.h"
#include "support/engine/WindowlessTest.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

class Packing : public WindowlessTest {
protected:
    Packing() {
        options.contentPath = pack.output;
        // Put writes into the second source folder only, so the first would not exist in most
        // tests.
        fs::create_directories(pack.sources[0]);
        SetSettings("");
    }

    // Keeps the base class's SetUp from running here. A test that loads bundles calls StartEngine
    // itself, after Pack has written them.
    void SetUp() override {}

    void Put(const std::string& path, std::string_view text) { Files::WriteText(pack.sources[1] / path, text); }

    // The members are pasted in right before "folders", so they must be empty or end with a comma.
    void SetSettings(const std::string& members) {
        Put("pack.json", R"({)" + members + R"("folders": ["builtin", "ui/*"], "namedFolders": {"lua": "sc.bundle"}})");
    }

    std::string Served(const std::string& path) { return Files::ReadText(pack.serverOutput / path); }

    /// The digest and size of a served file, as the lists give them.
    std::string Described(const std::string& path) {
        return Format("{0}\t{1}", Digest::Md5Hex(AsBytes(Served(path))), Served(path).size());
    }

    // Declared ahead of pack, whose paths are built from it: members are initialised in the order
    // of their declaration.
    TemporaryFolder folder;
    PackOptions pack{{folder.Path() / "art", folder.Path() / "content"},
                     folder.Path() / "out",
                     folder.Path() / "server",
                     folder.Path() / "cache"};
};

TEST_F(Packing, NamesBundlesAndListsAllThatTheyNeed) {
    // Both sources hold the same path, and the later source wins: the bundle's text is "by hand"
    // further down.
    Files::WriteText(pack.sources[0] / "parts/Gem.txt", "generated");
    Put("parts/Gem.txt", "by hand");
    Put("parts/Ring.template", R"({"tag": "parts/Gem.txt"})");
    // The reference is in lower case while the file is Ring.template, so names are matched without
    // regard to case. The bag names only the ring, and the ring names the gem, yet both have to
    // appear among the bag's dependencies.
    Put("ui/UIBag/UIBag.template", R"({"children": [{"template": "parts/ring"}]})");
    Put("ui/UIBag/tabs/Gems.template", R"({"tag": "audio/click"})");
    Put("audio/click.txt", "named by its bundle, which is no reference");
    // A Lua file is packed as plain text, so content that would be broken JSON must not stop the
    // run.
    Put("lua/ui/Bag.lua", "{ not json");
    // A file under "loose" is copied as it is, without that folder in its path, and is not among
    // the names that Pack returns.
    Put("loose/Movie/Intro.mp4", "film");
    EXPECT_THAT(Pack(pack),
                ElementsAre("audio/click", "parts/gem", "parts/ring", "sc.bundle", "ui/uibag", "StreamingAssets"));

    StartEngine();
    const auto manifest = OpenBundle("StreamingAssets")->Load<BundleManifest>(BundleManifest::kAssetName);
    EXPECT_THAT(manifest->AllDependencies("ui/uibag"), ElementsAre("parts/gem", "parts/ring"));
    EXPECT_TRUE(OpenBundle("ui/uibag")->Load<SceneObject>("UIBag"));
    EXPECT_EQ(OpenBundle("parts/gem")->Load<TextAsset>("gem")->Text(), "by hand");
    EXPECT_TRUE(OpenBundle("sc.bundle")->Load<TextAsset>("assets/buildres/lua/ui/bag.bytes"));
    EXPECT_EQ(Files::ReadText(pack.output / "Movie/Intro.mp4"), "film");
}

TEST_F(Packing, BuiltInResourcesCarryWhatTheyReferTo) {
    Put("builtin/Shadow/Shadow.template", R"({"children": [{"template": "parts/Disc"}]})");
    Put("parts/Disc.template", "{}");
    Pack(pack);
    StartEngine();
    EXPECT_TRUE(BuiltIn::Load<SceneObject>("shadow/Shadow"));
    EXPECT_FALSE(BuiltIn::Load<SceneObject>("Shadow/Other"));
}

TEST_F(Packing, PacksOnlyWhatChangedAndGivesWhatAFreshRunWould) {
    Put("a.txt", "one");
    Put("b.txt", "two");
    Put("c/d.txt", "three");
    Pack(pack);
    // Nothing has changed since the first run, so nothing is written, not even the manifest.
    EXPECT_THAT(Pack(pack), IsEmpty());

    Put("a.txt", "one more");
    // Only the packed file of b goes, while its source stays the same, so an unchanged source
    // alone must not let a bundle be skipped.
    fs::remove(pack.output / "b");
    // The bundle c/d gives way to a bundle c, so the old folder in the output has to go before a
    // file can take its name.
    fs::remove_all(pack.sources[1] / "c");
    Put("c.txt", "a bundle where a folder was");
    EXPECT_THAT(Pack(pack), ElementsAre("a", "b", "c", "StreamingAssets"));

    // This run has its own output and cache, so it reuses nothing. Equal bytes show that the
    // incremental run left no trace of the earlier state.
    const PackOptions fresh{pack.sources, folder.Path() / "out2", folder.Path() / "server2", folder.Path() / "cache2"};
    Pack(fresh);
    EXPECT_EQ(Files::Read(fresh.output / "a"), Files::Read(pack.output / "a"));
    EXPECT_EQ(Files::ReadText(fresh.serverOutput / "patch/version.txt"), Served("patch/version.txt"));
}

TEST_F(Packing, ANewVersionMarksOnlyTheBundlesThatChanged) {
    Put("a.txt", "one");
    Put("b.txt", "two");
    Pack(pack);
    SetSettings(R"("version": 2, "versionFile": {"updateurl": "https://example.com/"},)");
    Put("b.txt", "two, patched");
    Pack(pack);

    // The last column is the version in which a bundle last changed: b moves to 2 and the others
    // stay at 1, although all are served under patch/2. The manifest stays at 1 too, as a new text
    // in b changes neither names nor dependencies. The empty last element comes from the closing
    // line break.
    EXPECT_THAT(Text::Split(Served("patch/version.txt"), '\n'),
                ElementsAre(R"({"Recompress":true,"Title":"quorin","Version":2})",
                            "StreamingAssets\t" + Described("patch/2/StreamingAssets") + "\t1",
                            "a\t" + Described("patch/2/a") + "\t1", "b\t" + Described("patch/2/b") + "\t2",
                            "sc.bundle\t" + Described("patch/2/sc.bundle") + "\t1", ""));
    EXPECT_EQ(Files::ReadText(pack.output / "version.json"),
              "{\n  \"updateurl\": \"https://example.com/\",\n  \"version\": 2\n}\n");
}

TEST_F(Packing, SubPackagesAndAssetPacksStayOutOfTheClientsFolder) {
    SetSettings(R"("subPackages": [{"bundles": ["far/*"], "level": 5, "container": "trip"}],
                   "assetPacks": [{"bundles": ["extra"], "name": "more", "level": 9}],)");
    Put("far/a.txt", "one");
    Put("extra.txt", "two");
    Pack(pack);

    EXPECT_FALSE(fs::exists(pack.output / "far/a") || fs::exists(pack.output / "extra"));
    EXPECT_EQ(Served("subpackage/subpackage.txt"), "quorin\ntrip\t" + Described("subpackage/1/trip") + "\t5\t1\t1\t\n" +
                                                       "far/a\t" + Described("subpackage/1/far/a") +
                                                       "\t999\t0\t1\ttrip\n");
    const std::string member = Served("subpackage/1/far/a");
    // The member's size as four bytes, low byte first. Only the first is filled in, so the packed
    // member must stay below 256 bytes.
    const std::string length{static_cast<char>(member.size()), 0, 0, 0};
    // The container holds the name's length in two bytes, the name, the member's size and the
    // member. The 7 counts two length bytes and the five of "far/a"; without it the string would
    // end at the zero byte.
    EXPECT_EQ(Served("subpackage/1/trip"), std::string("\5\0far/a", 7) + length + member);
    EXPECT_EQ(Files::ReadText(pack.output / "aabinfo.txt"),
              "{\"AssetPacks\":[[\"more\",9,0]],\"Title\":\"quorin\"}\nextra\t0\t" +
                  Digest::Md5Hex(AsBytes(Served("aabinfo/1/extra"))) + "\t1\n");
    EXPECT_TRUE(fs::exists(pack.serverOutput / "store/more/extra"));
}

TEST_F(Packing, FaultyContentIsRefusedByName) {
    const struct {
        std::string firstPath, first, secondPath, second, message;
    } cases[] = {
        {"x/A.template", R"({"template": "x/B"})", "x/B.template", R"({"template": "x/A"})", "x/a > x/b > x/a"},
        {"x/a.txt", "", "x/a/b.txt", "", "x/a is also the folder of the bundle x/a/b"},
        {"x/a.txt", "", "x/A.txt", "", "would both be x/a.txt"},
        {"x/a.txt", "", "x/B.template", "{,}", "x/B.template: "},
    };
    for (const auto& fault : cases) {
        // Clears the files of the case before. Otherwise x/a/b.txt of the second case would still
        // clash with x/a.txt in the third and raise the wrong message.
        fs::remove_all(pack.sources[1] / "x");
        Put(fault.firstPath, fault.first);
        Put(fault.secondPath, fault.second);
        EXPECT_THAT([&] { Pack(pack); }, ThrowsMessage<Error>(HasSubstr(fault.message)));
    }
}

}  // namespace
