/*
 * Plays the resource update from a client's start to the loaded text, against a local resource
 * server, and tells from the server's request log what was really downloaded. The journeys share a
 * fixture that installs one state and publishes a newer one; they then damage the server's answers
 * or the files in the data folder before or after the client starts. Taking requests removes them
 * from the log, so a take whose result is dropped sets the starting point for the next count.
 * Errors that a journey provokes are announced before the step that causes them.
 */
#include <sys/inotify.h>
#include <unistd.h>

#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleRef.h"
#include "assets/ResourceManager.h"
#include "base/Files.h"
#include "base/Text.h"
#include "engine/platform/Application.h"
#include "support/game/ResourceServerTest.h"

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Version 2 on the server has changed "news" and left "rules" alone.
class Patched : public ResourceServerTest {
protected:
    // Install stands between the two writes of "news", so the client starts with the old text and
    // version 2 carries the fresh one. "rules" is the same in both, which is why the journeys
    // expect a request for "news" alone.
    void SetUp() override {
        WriteSource("news", "old news");
        WriteSource("rules", "be kind");
        Install();
        WriteSource("news", "fresh news");
        Publish(2);
    }

    // Keeps the length and replaces every byte, so the size still agrees with the list and only
    // the content gives the damage away. The patch must exist already, as file_size throws
    // otherwise.
    void CorruptPatch() const {
        const fs::path patch = dataFolder.Path() / "respath/news";
        Files::WriteText(patch, std::string(fs::file_size(patch), 'x'));
    }

    testing::AssertionResult UpdateEnds() {
        return RunUntil([this] { return updater->CheckUpdateOver(); });
    }

    /// Gives a bundle's row in the server's list another size.
    void ListSize(const std::string& abName, const std::string& size) const {
        const fs::path list = Served("patch/version.txt");
        List<std::string> lines = Text::Split(Files::ReadText(list), '\n');
        for (std::string& line : lines) {
            List<std::string> cells = Text::Split(line, '\t');
            // The name is the first cell and the size the third, counted from 0 as cells[0] and
            // cells[2]. Shorter rows and other bundles stay as they are.
            if (cells.Count() < 4 || cells[0] != abName) continue;
            cells[2] = size;
            line = Text::Join(cells, "\t");
        }
        Files::WriteText(list, Text::Join(lines, "\n"));
    }
};

/// Whether anything has opened or read a file since it was first watched.
class OpenWatch {
public:
    // Non-blocking, so that read fails at once on an empty queue and ends the loop in SawUse
    // instead of hanging the journey.
    explicit OpenWatch(const fs::path& path) : mDescriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (mDescriptor < 0 || inotify_add_watch(mDescriptor, path.c_str(), IN_OPEN | IN_ACCESS) < 0)
            throw std::system_error(errno, std::generic_category(), path.string());
    }
    // The destructor closes the descriptor, so a copy would close it a second time.
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    ~OpenWatch() { close(mDescriptor); }

    // Reading takes events off the queue, so a later call judges only what is still queued or has
    // come since.
    bool SawUse() const {
        alignas(inotify_event) char events[4096];
        for (ssize_t length; (length = read(mDescriptor, events, sizeof events)) > 0;) {
            for (const char* at = events; at < events + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // The kernel can also queue events nobody asked for, such as IN_IGNORED when the
                // watched file is deleted, and those are no use of the file.
                if (event->mask & (IN_OPEN | IN_ACCESS)) return true;
                // Events vary in length: the header is followed by len bytes of name. With a len
                // of 16 the next one starts 32 bytes on.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return false;
    }

private:
    int mDescriptor;
};

void CopyFolder(const fs::path& from, const fs::path& to) {
    // Workers may rename a file meanwhile, which a kill could just as well have missed.
    std::error_code ignored;
    // The copy has no overwrite option, so a file left here from an earlier kill would make it
    // fail, and that error is ignored.
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive, ignored);
}

}  // namespace

JOURNEY(Patched, Update) {
    StartClient();
    ASSERT_TRUE(WaitForText("更新進度：100.00%"));
    TakePicture("update");
    ASSERT_TRUE(UpdateEnds());
    EXPECT_TRUE(ShowsText("更新完成"));
    EXPECT_EQ(updater->ChangeState(), "LoadCfgState");
    EXPECT_THAT(TakeRequests("patch/2"), ElementsAre("patch/2/news"));

    StartLoading();
    EXPECT_EQ(LoadText("news"), "fresh news");
    EXPECT_EQ(LoadText("rules"), "be kind");

    // The patch from the first run is in place, so this start must download no bundle.
    StartUpdatedClient();
    EXPECT_THAT(TakeRequests("patch/2"), IsEmpty());
    EXPECT_EQ(LoadText("news"), "fresh news");
}

JOURNEY(Patched, UpdateFetchesAgainADownloadOfAnotherSizeWithoutReadingIt) {
    StartUpdatedClient();
    TakeRequests("");
    // As if the conversion had not run, so that the download folder decides.
    const fs::path patch = dataFolder.Path() / "respath/news";
    const fs::path download = dataFolder.Path() / "resdownload/news";
    fs::remove(patch);
    // Sparse: reading it whole would take seconds.
    Files::WriteText(download, "");
    // 4 << 30 is 2 to the power of 32, or 4 GiB, which does not fit a 32-bit int; hence the wide
    // type.
    fs::resize_file(download, uintmax_t{4} << 30);
    // Watched only now, so that writing and resizing the file above do not count as use.
    const OpenWatch watch(download);
    StartClient();
    ASSERT_TRUE(UpdateEnds());
    EXPECT_FALSE(watch.SawUse());
    EXPECT_THAT(TakeRequests("patch/2"), ElementsAre("patch/2/news"));
    StartLoading();
    EXPECT_EQ(LoadText("news"), "fresh news");

    // Without a size in the list, the digest alone decides, as before.
    ListSize("news", "");
    fs::remove(patch);
    // copy_file throws if its target exists, so this also needs the first update to have left no
    // download behind.
    fs::copy_file(Served("patch/2/news"), download);
    StartClient();
    ASSERT_TRUE(UpdateEnds());
    EXPECT_THAT(TakeRequests("patch/2"), IsEmpty());
    StartLoading();
    EXPECT_EQ(LoadText("news"), "fresh news");
}

JOURNEY(Patched, UpdateRetriesAWrongDigestAndThenReportsIt) {
    // Both garbled answers are spent before the window appears, so the request after the tap gets
    // the right file.
    Garble("patch/2/news", "garbled", 2);
    StartClient();
    ASSERT_TRUE(WaitFor("資源載入或校驗失敗"));
    EXPECT_THAT(TakeRequests("patch/2"), ElementsAre("patch/2/news", "patch/2/news"));
    EXPECT_TRUE(ShowsText("5 秒後自動重新載入"));
    TakePicture("update-retry");

    Tap("立即重試");
    ASSERT_TRUE(UpdateEnds());
    // Outlasts the five-second countdown: a reload that still came after the tap would add
    // requests to the list below.
    RunSeconds(6);
    EXPECT_THAT(TakeRequests("patch"), ElementsAre("patch/version.txt", "patch/2/news"));
}

JOURNEY(Patched, UpdateWaitsForThePlayerAfterThreeFailures) {
    ExpectError("no remote version readed!");
    ExpectError("503");
    ExpectError("exit to do??");
    servers.web.Fail("/resources/");
    StartClient();
    ASSERT_TRUE(WaitFor("重 試"));
    // Longer than the countdown of the other failure window, so a count that stays at three shows
    // that nothing reloads by itself here.
    RunSeconds(6);
    EXPECT_EQ(TakeRequests("patch").size(), 3u);
    EXPECT_TRUE(ShowsText("讀取伺服器版本資訊失敗"));
    Tap("取消並退出");
    EXPECT_TRUE(Application::IsQuitRequested());
}

JOURNEY(Patched, UpdateFollowsNoRedirectToAPlainAddressElsewhere) {
    ExpectError("no remote version readed!");
    ExpectError("neither https nor on loopback");
    // Nothing answers there, so a client that went would wait out the silence instead.
    servers.web.On("/resources/patch/version.txt", [](const auto&) {
        return sandbox::WebService::Reply{.status = 302,
                                          .headers = {{"Location", "http://192.0.2.1/resources/patch/version.txt"}}};
    });
    StartClient();
    ASSERT_TRUE(WaitFor("重 試"));
    EXPECT_EQ(TakeRequests("patch").size(), 3u);
}

JOURNEY(Patched, UpdateReportsAFolderThatCannotBeWritten) {
    ExpectError("down load fail!");
    Files::WriteText(dataFolder.Path() / "resdownload", "a file in the folder's place");
    StartClient();
    ASSERT_TRUE(WaitFor("資源載入或校驗失敗"));

    // Nothing is tapped: once the file is out of the way, the countdown's own reload finishes the
    // update.
    fs::remove(dataFolder.Path() / "resdownload");
    ASSERT_TRUE(UpdateEnds());
    StartLoading();
    EXPECT_EQ(LoadText("news"), "fresh news");
}

JOURNEY(Patched, UpdateRepairsACorruptPatch) {
    ExpectError("start repair news");
    StartUpdatedClient();
    // Damaged after the update has ended, so it is the load that must notice and repair it.
    CorruptPatch();
    EXPECT_EQ(LoadText("news"), "fresh news");
}

JOURNEY(Patched, UpdateGivesUpARepairThatCannotSucceed) {
    for (const char* error : {"start repair news", "Wrong digest", "repair assetBundle:news failed.", "is not exist"})
        ExpectError(error);
    StartUpdatedClient();
    CorruptPatch();
    TakeRequests("");
    Garble("patch/2/news", "garbled");

    // Empty until the callback has run, which keeps "no answer yet" apart from "answered without a
    // bundle".
    std::optional<bool> isOpen;
    ResourceManager::Instance().LoadAllAssets("news", eAssetLoadQueue::Normal, updater,
                                              [&](auto, const Ref<Bundle>& bundle) { isOpen = bundle != nullptr; });
    ASSERT_TRUE(RunUntil([&] { return isOpen.has_value(); }));
    EXPECT_FALSE(*isOpen);
    EXPECT_EQ(TakeRequests("patch/2").size(), 3u);
}

JOURNEY(Patched, UpdateEndsARepairThatCannotBeWrittenAndIsNoLongerWanted) {
    for (const char* error : {"start repair news", "respath/news", "repair assetBundle:news failed."})
        ExpectError(error);
    StartUpdatedClient();
    const fs::path patch = dataFolder.Path() / "respath/news";
    fs::remove(patch);
    // A folder under the patch's own name lets the download succeed but leaves no way to write the
    // file.
    fs::create_directory(patch);
    TakeRequests("");

    AssetBundleManager& bundles = AssetBundleManager::Instance();
    const Ref<AssetBundleRef> news = bundles.Find("news");
    bundles.DownLoadAssetBundle("news", eAssetLoadQueue::Normal);
    // The release has to fall in the middle of the load, since a repair that nobody waits for any
    // longer is the case here.
    ASSERT_TRUE(RunUntil([&] { return news->LoadState == eAssetLoadState::Loading; }));
    bundles.ReleaseAssetBundle("news");
    // Only a bundle whose load has ended, and so has left its slot, can be unloaded.
    ASSERT_TRUE(RunUntil([&] {
        bundles.ReleaseAllUnusedBundles();
        return news->LoadState == eAssetLoadState::UnLoad;
    }));
    EXPECT_EQ(TakeRequests("patch/2").size(), 3u);
}

JOURNEY(Patched, UpdateEndsAfterAKillAtAnyPoint) {
    options.display = EngineOptions::Display::None;
    // The client is now behind on both bundles, so a kill can also fall between the two.
    WriteSource("rules", "be kinder");
    Publish(3);

    // What is on the disk after each frame is what a kill in that frame would leave.
    const TemporaryFolder remains;
    std::set<std::set<fs::path>> seen;
    StartClient();
    ASSERT_TRUE(RunUntil([&] {
        const std::set<fs::path> files(fs::recursive_directory_iterator(dataFolder.Path()), {});
        // States are told apart by their paths alone, not by contents or sizes. A new set is
        // copied to a folder named by the count so far: "1", "2", "3".
        if (seen.insert(files).second) CopyFolder(dataFolder.Path(), remains.Path() / ToText(seen.size()));
        return updater->CheckUpdateOver();
    }));
    // Keeps the loop below from passing on few or no kills.
    ASSERT_GE(seen.size(), 3u);

    for (const fs::path& kill : fs::directory_iterator(remains.Path())) {
        // The engine must be down before its data folder is replaced.
        StopEngine();
        CopyFolder(kill, dataFolder.Path());
        StartUpdatedClient();
        EXPECT_EQ(LoadText("news") + ", " + LoadText("rules"), "fresh news, be kinder") << kill;
    }
}
