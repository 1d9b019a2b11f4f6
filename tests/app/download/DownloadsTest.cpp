/*
 * Runs the client against a local resource server and checks how files, asset packs and newer
 * packages reach it. Most tests place files with Serve, start the client, then step frames until a
 * callback or a text on screen shows the outcome. The server's record of requests proves what was
 * really fetched and how often, and the log holds the errors on the way. Settings in edition and
 * packSettings are filled in before the client starts that reads them.
 */
#include "app/download/GooglePlayAssetPackDownload.h"
#include "app/download/HttpDownload.h"
#include "assets/update/ResUpdateMgr.h"
#include "base/Files.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "host/HostServices.h"
#include "net/DovNetAgent.h"
#include "support/game/ResourceServerTest.h"

using Networking::HttpDownload;
using Networking::HttpDownloadInfo;
using testing::ElementsAre;
using testing::IsEmpty;
using ZebPack::ResUpdateMgr;

namespace {

class Downloads : public ResourceServerTest {
protected:
    Downloads() {
        options.display = EngineOptions::Display::None;
        // Gives the packer at least one source of its own to build from.
        WriteSource("home", "home");
    }

    void Start() {
        Install();
        StartUpdatedClient();
    }

    // Puts the text where the web server finds it and returns the matching URL, so a later change
    // of the file changes the answer.
    std::string Serve(const std::string& path, const std::string& text) {
        Files::WriteText(Served(path), text);
        return servers.web.Url() + "/resources/" + path;
    }
};

class Browser final : public DesktopDevice {
public:
    std::vector<std::string> opened;

private:
    // Notes the address and reports success, so a test can compare what would have been opened.
    bool OpenBrowser(const std::string& url) override { return opened.push_back(url), true; }
};

TEST_F(Downloads, APartialFileIsContinuedOnlyWhenItsEndMatches) {
    Start();
    const std::string whole = "abcdefghijklmnopqrstuvwxyz";
    const std::string url = Serve("letters", whole);
    const std::string path = dataFolder.Path() / "deep/letters";
    struct Case {
        std::string local;
        std::string lastRange;
        int32_t failures;
    };
    // A continued download asks again for the last 10 local bytes and compares them. With 15 bytes
    // it starts at 15 - 10 = 5, with the whole 26 at 16, and with 3 it starts from the beginning.
    // When the overlap differs, as with the X, or the local file is longer than the served one,
    // that counts as one failure and the last request starts at 0.
    for (const Case& test : {Case{"", "bytes=0-", 0},
                             {"abc", "bytes=0-", 0},
                             {whole.substr(0, 15), "bytes=5-", 0},
                             {whole, "bytes=16-", 0},
                             {"abcdefghijklmnX", "bytes=0-", 1},
                             {whole + "123", "bytes=0-", 1},
                             {whole + whole, "bytes=0-", 1}}) {
        // The case without a local file has to come first, since each round leaves the finished
        // file at the same path for the next.
        if (!test.local.empty()) Files::WriteText(path, test.local);
        bool isReported = false;
        const auto download = HttpDownload::Instance().DownloadFile(url, path, [&](auto&) { isReported = true; });
        ASSERT_TRUE(RunUntil([&] { return isReported; }, 60));
        EXPECT_TRUE(download->IsDone);
        EXPECT_EQ(Files::ReadText(path), whole) << test.local;
        EXPECT_EQ(servers.web.Received().back().range, test.lastRange) << test.local;
        EXPECT_EQ(download->CurRetryTime, test.failures) << test.local;
        EXPECT_EQ(log.Take().empty(), test.failures == 0);
    }
}

TEST_F(Downloads, BadRequestsAreRefusedFailuresReportedAndCancelledOnesNot) {
    Start();
    HttpDownload& http = HttpDownload::Instance();
    const std::string url = Serve("letters", "abc");
    const std::string path = dataFolder.Path() / "letters";
    // Cancelled before a frame has run, this download must never call back.
    http.DownloadFile(url, path, [](auto&) { ADD_FAILURE(); })->CancelDownload = true;
    // The path still belongs to the cancelled download, so a second request for it is refused.
    // Both refusals return null at once, and both calls run because the first yields false.
    EXPECT_FALSE(http.DownloadFile(url, path, nullptr) || http.DownloadFile("file:///etc/hosts", "x", nullptr));
    EXPECT_THAT(log.Take(), ElementsAre(testing::EndsWith(" has be used"), testing::EndsWith("valid http url")));

    std::optional<bool> isDone;
    http.DownloadFile(url + "-absent", path + "2", [&](const HttpDownloadInfo& download) { isDone = download.IsDone; });
    ASSERT_TRUE(RunUntil([&] { return isDone.has_value(); }, 60));
    EXPECT_FALSE(*isDone);
    // Three requests are made before the failure is passed to the callback, with IsDone left
    // false.
    EXPECT_EQ(TakeRequests("letters-absent").size(), 3u);
    // Clears the errors of the failed attempts, which are not under test here.
    log.Take();
}

TEST_F(Downloads, PacksComeFromTheStoreByLevelAndOtherwiseFromTheServer) {
    edition["UseGoogleAab"] = true;
    packSettings["assetPacks"] = {{{"bundles", {"cave"}}, {"name", "early"}, {"level", 3}},
                                  {{"bundles", {"peak"}}, {"name", "late"}, {"level", 30}}};
    WriteSource("cave", "cave");
    WriteSource("peak", "peak");
    Start();
    // The store has to be in place before the pack download is first asked for, as that is what
    // looks into it.
    HostServices::assetPacks = New<FolderAssetPacks>(Served("store"));
    GooglePlayAssetPackDownload& packs = GooglePlayAssetPackDownload::Instance();
    ASSERT_TRUE(RunUntil([&] { return packs.IsReady; }));

    std::string events;
    Messenger<>::AddListener(MessengerKeyDefine::Key_AssetPackDownloadStart, [&] { events += "start "; });
    Messenger<>::AddListener(MessengerKeyDefine::Key_AssetPackSizeReady, [&] { events += "size "; });
    Messenger<>::AddListener(MessengerKeyDefine::Key_AssetPackDownloadEnd, [&] { events += "end"; });
    // A pack is due once the player's level reaches its own: "early" has level 3, so 2 finds
    // nothing to fetch and 3 does. "late" waits for level 30.
    EXPECT_FALSE(packs.HasAssetPackNotDownload(2));
    EXPECT_TRUE(packs.HasAssetPackNotDownload(3));
    packs.CheckAssetPackDownload(3);
    // Repeated checks, while the pack loads and after it has arrived, must not start it again; the
    // three events each come once.
    packs.CheckAssetPackDownload(3);
    RunFrames(5);
    packs.CheckAssetPackDownload(3);
    EXPECT_EQ(events, "start size end");
    EXPECT_EQ(LoadText("cave"), "cave");
    // No request under this path means the bundle came from the store.
    EXPECT_THAT(TakeRequests("aabinfo/1"), IsEmpty());

    ExpectError("ab:peak md5 ");
    // Spoils one answer. The md5 check rejects it, and the second request brings the intact file,
    // hence two requests.
    Garble("aabinfo/1/peak", "garbled", 1);
    EXPECT_EQ(LoadText("peak"), "peak");
    EXPECT_EQ(TakeRequests("aabinfo/1").size(), 2u);
}

TEST_F(Downloads, APlainHttpServerNeedsASetting) {
    ExpectError("is not an https address");
    // Another name of loopback, which is not known as one.
    edition["updateurl"] = Text::Replace(edition["updateurl"].get<std::string>(), "127.0.0.1", "127.1");
    Install();
    StartClient();
    ASSERT_TRUE(WaitFor("立即重試"));
    // The address is turned down before anything is sent, not after a failed connection.
    EXPECT_THAT(TakeRequests(""), IsEmpty());

    edition["allowHttpUpdate"] = true;
    StartUpdatedClient();
    EXPECT_THAT(TakeRequests("patch"), ElementsAre("patch/version.txt"));
}

TEST_F(Downloads, OnlyALargeDownloadOverMobileDataIsAskedAbout) {
    Start();
    host->device->network = Reachability::CarrierData;
    int32_t confirmed = 0;
    // 10 << 20 is 10485760 bytes, exactly 10 MB, and passes without a question. One byte more
    // opens the dialog, though the text still rounds to 10.00MB.
    updater->OnConfirmDownLoad(10 << 20, [&](bool) { ++confirmed; });
    EXPECT_EQ(confirmed, 1);
    updater->OnConfirmDownLoad((10 << 20) + 1, [&](bool) { ++confirmed; });
    RunFrames();
    EXPECT_TRUE(ShowsText("10.00MB資源更新"));
    // The callback waits for the tap, so the count stays at 1 while the dialog is open.
    EXPECT_EQ(confirmed, 1);
    Tap("確定");
    EXPECT_EQ(confirmed, 2);
}

TEST_F(Downloads, TheUpdateWaitsForTheExpansionFile) {
    Install();
    StartClient();
    HostServices::expansionFiles = New<FolderExpansionFiles>(dataFolder.Path());
    updater->mUseObb = true;
    ASSERT_TRUE(WaitForText("更新完成"));
    RunSeconds(2);
    // The update itself has finished, yet it does not count as over while the expansion file is
    // missing.
    EXPECT_FALSE(updater->CheckUpdateOver());
    Files::WriteText(dataFolder.Path() / "main.obb", "");
    // The folder is looked at again and again, so the file is noticed within 0.6 seconds without a
    // restart.
    RunSeconds(0.6);
    EXPECT_TRUE(updater->CheckUpdateOver());
}

TEST_F(Downloads, ANewerPackageIsOfferedFromTheBackupAddress) {
    ExpectError("channelCode : shop");
    Serve("backup/android/downloadurlinfo.txt",
          "lan\thttps://lan.example/\tany\nshop\thttps://shop.example/app\tnew{0}{1}\n");
    // The first address leads nowhere, so the offer has to come from the backup one.
    packSettings["versionFile"] = {{"res_url", servers.web.Url() + "/gone"},
                                   {"res_url_backup", servers.web.Url() + "/resources/backup"}};
    Start();
    const Ref<Browser> browser = New<Browser>();
    HostServices::device = browser;
    // The channel code picks the row of the table, here "shop" and not "lan".
    SceneObject::Create("Net")->AddComponent<DovNetAgent>()->SdkChannelCode = "shop";

    updater->OnError(ZebPack::enUpdateErrCode::hasNewVer, "2");
    EXPECT_EQ(updater->ChangeState(), "LoadNtModulState");
    ASSERT_TRUE(updater->NeedDownLoadNewPacket());
    ASSERT_TRUE(WaitFor("重試"));
    Tap("重試");
    // {0} in the description becomes a line break, while {1} stays as written.
    ASSERT_TRUE(WaitFor("new\n{1}"));
    Tap("載入");
    EXPECT_THAT(browser->opened, ElementsAre("https://shop.example/app"));
    // After the browser has opened, the notice to reinstall has no button to get past it.
    EXPECT_TRUE(ShowsText("請重新安裝客戶端") && !IsShown("Tips/Ok"));

    const PackageOffer fallback = PackageOffer::Parse("lan\tfirst\tany\nlan\tsecond\n\tempty\n", "");
    // The later "lan" row replaces the address of the earlier one. It has no third column, so the
    // description "any" remains.
    EXPECT_EQ(fallback.mPackageUrl + "|" + fallback.mNullUrl + "|" + fallback.mDownloadDesInfo, "|second|any");
}

TEST_F(Downloads, TheApplicationVersionDocumentSetsTheThresholds) {
    ExpectError("error app version file, identifier:game, target:other");
    Start();
    ResUpdateMgr& updates = ResUpdateMgr::Instance();
    // Gives true just when an answer arrived in time and was positive; a missing answer and a
    // refusal both give false.
    const auto request = [&](const std::string& url, const char* identifier) {
        std::optional<bool> answer;
        updates.RequestAppVersion(url, identifier, [&](bool accepted) { answer = accepted; });
        return RunUntil([&] { return answer.has_value(); }) && *answer;
    };
    const std::string url =
        Serve("app", R"({"identifier": "game", "forceVersion": 1, "remindVersion": 2, "downloadUrl": ["", "here"]})");
    ASSERT_TRUE(request(url, "game"));
    // The installed version falls under the reminder threshold of 2 but is not caught by the
    // forced one of 1.
    EXPECT_TRUE(updates.NeedRemindInstallApp() && !updates.NeedForceInstallApp());
    EXPECT_EQ(updates.GetAppDownloadUrl(), "here");
    updates.RecordRemindVer();
    EXPECT_TRUE(updates.IsRemindToday());
    // The note of a shown reminder holds for its day; a day later the player may be reminded
    // again.
    clock->Advance(kSecondsPerDay);
    EXPECT_FALSE(updates.IsRemindToday());

    // A document for another identifier is refused, whereas one that cannot be fetched is
    // accepted, so a failing server does not lock players out.
    EXPECT_FALSE(request(url, "other"));
    EXPECT_TRUE(request(url + "-absent", "game"));
    EXPECT_FALSE(updates.NeedRemindInstallApp());
}

}  // namespace
