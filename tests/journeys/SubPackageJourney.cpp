/*
 * Checks when bundles packed as sub-packages are downloaded: one at its first load, a whole level
 * on request, and neither again after a restart. The fixture's constructor sets up the bundles,
 * PlayThrough installs them and starts the client twice, and the server's list of requests tells a
 * download from a copy already held. The last journey garbles the served files instead, to see the
 * client try again.
 */
#include "app/download/SubPackageDownloadProxy.h"
#include "base/Files.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "support/game/ResourceServerTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// "cave" is a sub-package of level 9, and the two bundles of "isles" travel in a container of level 5.
class Partial : public ResourceServerTest {
protected:
    Partial() {
        options.display = EngineOptions::Display::None;
        edition["UseSubPackage"] = true;
        packSettings["subPackages"] = {{{"bundles", {"cave"}}, {"level", 9}},
                                       {{"bundles", {"isles/*"}}, {"level", 5}, {"container", "voyage"}}};
        // Each bundle's text is its own name, so a load that returns the name has reached the
        // right bundle.
        for (const char* name : {"home", "cave", "isles/north", "isles/south"}) WriteSource(name, name);
    }

    void Start() {
        StartUpdatedClient();
        ASSERT_TRUE(RunUntil([] { return SubPackageDownloadProxy::Instance().IsDownloadTableOk(); }));
    }

    void FetchUpTo(int32_t level) {
        bool isOver = false;
        Subscriptions events;
        events.Add<>(MessengerKeyDefine::Key_SubPackageDownloadOver, [&] { isOver = true; });
        // Nothing of the sample asks for the packages of a level: the fetch is started as the game would start it.
        SubPackageDownloadProxy::Instance().StartDownloadFile(level);
        // Expected rather than asserted, so that a timeout still reaches RemoveAll: the listener
        // writes to the local isOver and must not outlive it.
        EXPECT_TRUE(RunUntil([&] { return isOver; }, 60));
        RunSeconds(1);
        events.RemoveAll();
    }

    void PlayThrough() {
        Install();
        Start();
        EXPECT_EQ(LoadText("cave"), "cave");
        EXPECT_THAT(TakeRequests("subpackage/1"), ElementsAre("subpackage/1/cave"));

        EXPECT_FALSE(SubPackageDownloadProxy::Instance().HasDownLoaded(1, 5));
        FetchUpTo(5);
        EXPECT_TRUE(SubPackageDownloadProxy::Instance().HasDownLoaded(1, 5));
        EXPECT_EQ(LoadText("isles/north"), "isles/north");
        // Taken after the load of isles/north, so the single request for the container also shows
        // that the load asked for nothing more.
        EXPECT_THAT(TakeRequests("subpackage/1"), ElementsAre("subpackage/1/voyage"));

        Start();
        EXPECT_THAT(SubPackageDownloadProxy::Instance().GetSubpackageLevels(), ElementsAre(5, 9));
        // Level 9 was never fetched as a level: its one bundle, cave, came with the load before
        // the restart.
        EXPECT_TRUE(SubPackageDownloadProxy::Instance().RoughDownloaded(1, 9, 0));
        EXPECT_EQ(LoadText("isles/south") + " " + LoadText("cave"), "isles/south cave");
        EXPECT_THAT(TakeRequests("subpackage/1"), IsEmpty());
    }
};

}  // namespace

JOURNEY(Partial, SubPackage) { PlayThrough(); }

JOURNEY(Partial, SubPackageWithoutRecompression) {
    packSettings["recompress"] = false;
    PlayThrough();
}

JOURNEY(Partial, SubPackageGoesOnAfterCutDownloads) {
    ExpectError("cave is not equal");
    ExpectError("subpackage remote data is error");
    Install();
    Garble("subpackage/subpackage.txt", "<html>", 1);
    // Needs Install first, as it cuts the served file itself. With four answers cut to 20
    // characters, the fifth request is the first to bring the whole bundle.
    Garble("subpackage/1/cave", Files::ReadText(Served("subpackage/1/cave")).substr(0, 20), 4);
    Start();

    // Three attempts, a rest, and two more.
    const float start = Time::Real();
    EXPECT_EQ(LoadText("cave", 60), "cave");
    EXPECT_EQ(TakeRequests("subpackage/1").size(), 5u);
    EXPECT_GT(Time::Real() - start, 10);
}
