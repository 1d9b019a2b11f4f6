/*
 * Checks how resources are located and how the documents that describe them are read: hashed
 * bundles, the version document, patch lists, packed containers, sub-package lists and the update
 * list. Inputs are built in temporary folders or written inline, with damaged rows beside good
 * ones to show what is kept. The bundle paths and the version document are reached through static
 * calls and a shared instance rather than objects of the test's own, so the order of the calls
 * within those tests matters.
 */
#include <sys/stat.h>

#include <sstream>

#include "app/download/Container.h"
#include "app/download/SubPackageDownloadProxy.h"
#include "assets/GlobalPath.h"
#include "assets/VersionMgr.h"
#include "assets/library/Table.h"
#include "assets/update/VersionFiles.h"
#include "assets/update/c_updatelist.h"
#include "base/Files.h"
#include "engine/platform/Application.h"
#include "support/engine/BuildFolders.h"
#include "support/engine/WindowlessTest.h"

using namespace std::literals;
using namespace ZebPack;
using testing::ElementsAre;

namespace {

using ResourceFiles = WindowlessTest;

TEST_F(ResourceFiles, AHashedBundleOpensBehindItsHeaderAndOtherFilesStayPlain) {
    const TemporaryFolder content;
    // A real bundle is copied because Bundle::Open has to succeed on it at the offset reported.
    Files::Write(content.Path() / "ui/main", Files::Read(BuildFolders::Content() / "settings"));
    // Replaces the plain file with one whose name is 32 hex digits, in the same folder; the last
    // check on ui/main shows that the plain name is gone.
    GlobalPath::ObfuscationFile((content.Path() / "ui/main").string());
    Application::SetPaths(content.Path(), dataFolder.Path());
    GlobalPath::UseObfuscation = true;

    std::string path;
    uint64_t offset = 0;
    ASSERT_TRUE(GlobalPath::GetBundlePathConsiderPatch("ui/main", path, offset));
    EXPECT_THAT(path, testing::MatchesRegex(".*/ui/[0-9a-f]{32}\\.bundle"));
    EXPECT_TRUE(Bundle::Open(path, offset));
    EXPECT_FALSE(Files::Exists(content.Path() / "ui/main"));

    // path and offset still hold the first answer, so this also shows that both are written anew
    // for a file that is not a bundle.
    GlobalPath::GetBundlePathConsiderPatch("video/intro.mp4", path, offset);
    EXPECT_EQ(path, content.Path() / "video/intro.mp4");
    EXPECT_EQ(offset, 0u);
}

TEST_F(ResourceFiles, TheVersionDocumentIsChangedSavedAndLoaded) {
    // Two decimal digits per part: 1 * 10000 + 2 * 100 + 3. A part that is no number counts as 0,
    // and a text without three parts is 0 altogether.
    EXPECT_EQ(VersionMgr::str2IntVersion("1.2.3"), 10203);
    EXPECT_EQ(VersionMgr::str2IntVersion("1.x.3"), 10003);
    EXPECT_EQ(VersionMgr::str2IntVersion("1.2"), 0);

    VersionMgr& versions = VersionMgr::Instance();
    // Has to come before the document is set, while there is no address to give.
    EXPECT_EQ(versions.GeResUrl("", false), "");
    versions.SetDocument(R"({"version": "1.0.0", "res_url": "https://a/res", "res_url_backup": "https://b/android",
                             "platform": "one", "platform_version": "one:1;bad;two:2"})");
    // Adds to the list, giving "one;two", whereas the platform version below replaces the 1 of
    // "one" in its place. The entry "bad" has no colon and is left out of the versions.
    versions.SetPlatform("two", true);
    versions.SetPlatformVersion("one", "5", true);
    // The document lacks the key for this address, so the value is not taken up and reads back as
    // empty.
    versions.SetNewClientUrl("no such key");
    versions.SaveVersion(dataFolder.Path().string());
    // Empties the document in memory, so that the values checked below can come only from the
    // saved file.
    versions.SetDocument("{}");

    std::string outcome;
    // The outcome arrives through callbacks, one for success and one for failure, hence the wait
    // below. The one that should not be called is null.
    versions.LoadVersion(
        "", dataFolder.Path().string(), [&] { outcome += "read"; }, nullptr);
    versions.LoadVersion("", "/no/such/folder", nullptr, [&] { outcome += " failed"; });
    ASSERT_TRUE(RunUntil([&] { return outcome == "read failed"; }));
    EXPECT_EQ(versions.GeResUrl("", false), "https://a/res/android/");
    EXPECT_EQ(versions.GeResUrl("", true), "https://b/android/");
    EXPECT_EQ(versions.GetPlatform(), "one;two");
    EXPECT_EQ(versions.GetNewClientUrl(), "");
    EXPECT_THAT(versions.GetPlatformVersion().Values(), ElementsAre("5", "2"));
}

TEST_F(ResourceFiles, ThePatchListSkipsShortAndUnsafeRows) {
    ExpectError("is refused");
    const PatchList list = PatchList::Parse(
        "{\"Title\": \"quorin\", \"Version\": 7, \"Recompress\": true}\r\n"
        "ui/bag\tabc\t12\t7\textra\r\nshort\tabc\t1\n../out\tabc\t1\t7\n/etc/out\tabc\t1\t7\nodd\t\tx\ty\n");
    // Of five rows two remain. "short" has three cells, and ../out and /etc/out would lead out of
    // the folder. A fifth cell is ignored, and sizes or versions that are no numbers become 0.
    ASSERT_EQ(list.rows.Count(), 2);
    EXPECT_EQ(list.rows[0]->ToString(), "ui/bag\tabc\t12\t7");
    EXPECT_EQ(list.rows[1]->ToString(), "odd\t\t0\t0");

    // Another title is a valid answer without a patch list. With the right title, the version must
    // be a number and Recompress must be present, or the parse throws.
    EXPECT_FALSE(PatchList::Parse(R"({"Title": "other"})").hasTitle);
    for (const char* head : {"", "[]", "{}", R"({"Title": "quorin", "Version": 1})",
                             R"({"Title": "quorin", "Version": "1", "Recompress": true})"})
        EXPECT_THROW(PatchList::Parse(head), FormatError) << head;
}

TEST_F(ResourceFiles, AContainerKeepsWholeMembersInsideItsFolder) {
    // A member is a 16-bit name length, the name, a 32-bit data length and the data, low byte
    // first. The s suffix keeps the zero bytes, at which a plain literal would end.
    const std::string head = "\3\0a/b\2\0\0\0hi"s + "\4\0kept\3\0\0\0new"s;
    // In turn: a plain end, an end marked by an empty name, data cut at 3 of 5 bytes, a length cut
    // after one byte, and a name that climbs out.
    const std::pair<std::string, bool> tails[] = {
        {"", false}, {"\0\0"s, false}, {"\1\0c\5\0\0\0cut"s, true}, {"\1\0c\5"s, true}, {"\4\0../c\0\0\0\0"s, true}};
    for (const auto& [tail, fails] : tails) {
        const TemporaryFolder root;
        // One level below the temporary folder, so that ../c would land where the test can look
        // for it.
        const std::filesystem::path folder = root.Path() / "in";
        Files::WriteText(folder / "kept", "old");
        std::istringstream container(head + tail);
        const Unpacked unpacked = UnpackContainer(container, folder);
        // The member "kept" is whole, but a file of that name was there already: it keeps its old
        // text and is not listed.
        EXPECT_THAT(unpacked.names, ElementsAre("a/b"));
        EXPECT_EQ(unpacked.error.starts_with("unpack file:"), fails);
        EXPECT_EQ(Files::ReadText(folder / "a/b") + Files::ReadText(folder / "kept"), "hiold");
        EXPECT_FALSE(Files::Exists(folder / "c") || Files::Exists(root.Path() / "c"));
    }
    // A pipe where the downloaded container should be is refused rather than waited on.
    const TemporaryFolder root;
    const std::filesystem::path pipe = root.Path() / "container";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_THAT(UnPack(pipe, root.Path() / "in").error, testing::StartsWith("unpack file:"));
}

TEST_F(ResourceFiles, SubPackagesGoByLevelWithTheHighestLeftInOrder) {
    SubPackageDownloadProxy proxy;
    EXPECT_FALSE(proxy.Serialize("other\na\tm\t1\t1\t0"));
    ASSERT_TRUE(
        proxy.Serialize(" quorin \r\n\na\tm\t1\t2000\t0\nb\tm\t1\t999\t0\nc\tm\t1\t8\t0\t3\nd\tm\t1\t2\t0\ne\tm\t1"));
    // 2 and 8 are sorted, while 2000 and 999 follow in the order of the text. The blank line and
    // the short row "e" add nothing.
    EXPECT_THAT(proxy.GetSubpackageLevels(), ElementsAre(2, 8, 2000, 999));
    // The sixth cell gives the folder in the address; "d" has none and gets 1010000.
    EXPECT_EQ(proxy.GetSubPackage("c")->Url(), "subpackage/3/c");
    EXPECT_EQ(proxy.GetSubPackage("d")->Url(), "subpackage/1010000/d");
    // No package has a level from 3 to 7. That is not "downloaded", yet nothing is lacking either.
    // The last argument is how many packages may be lacking: levels 1 to 8 lack two, so 2 passes
    // and 1 does not.
    EXPECT_FALSE(proxy.HasDownLoaded(3, 7));
    EXPECT_TRUE(proxy.RoughDownloaded(3, 7, 0));
    EXPECT_TRUE(proxy.RoughDownloaded(1, 8, 2));
    EXPECT_FALSE(proxy.RoughDownloaded(1, 8, 1));
}

TEST_F(ResourceFiles, TheUpdateListWritesBackAColumnThatItLacked) {
    Table table;
    table.Serialize(
        "abname\tvarname\tmd5\tsize\tgroup\r\nstring\tstring\tstring\tInt32\tstring\r\n"
        "b\tv\tm\t3\tnil\r\na\tv\tm\t1\tg\r\nb\tw\tn\t2\tg\r\n");
    c_updatelist::Serialize(table);
    EXPECT_EQ(c_updatelist::GetThis("b")->size, 3);
    // Two rows share the name "b". Lookup and removal both take the first, so the row with size 2
    // remains and heads the descending order.
    EXPECT_TRUE(c_updatelist::RemoveThis("b"));
    EXPECT_EQ(
        c_updatelist::DeserializeSort([](const auto& left, const auto& right) { return left->size > right->size; }),
        "abname\tvarname\tmd5\tsize\tgroup\tversion\nstring\tstring\tstring\tInt32\tstring\tstring\n"
        "b\tw\tn\t2\tg\t\na\tv\tm\t1\tg\t\n");
}

}  // namespace
