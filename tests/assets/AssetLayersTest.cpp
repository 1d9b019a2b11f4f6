/*
 * Packs a small set of templates and scenes into bundles, then follows them through the asset
 * layers: bundles with their states and counts, asset holders, scenes, and pooled instances. A
 * request moves on as frames run, so the tests step frames or seconds between asking and checking.
 * Releasing a holder starts a waiting time rather than unloading at once, and low memory cuts that
 * short. The bundle states seen through StateOf are the common measure of what is still held.
 */
#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleRef.h"
#include "assets/AssetLoadTool.h"
#include "assets/InstancePool.h"
#include "assets/ResourceManager.h"
#include "base/Files.h"
#include "base/Text.h"
#include "base/reflect/Enums.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "map/LevelManager.h"
#include "pack/Packer.h"
#include "support/game/AssetLayers.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using enum eAssetLoadState;

namespace {

constexpr int32_t kPropCount = 8;

/// "cart" needs "wheel", which needs "axle". Besides there are props, and the scenes A to D and Inn.
class Layers : public AssetTest {
protected:
    Layers() {
        const std::filesystem::path& root = mFolder.Path();
        const auto write = [&](const std::string& path, std::string_view text) {
            Files::WriteText(root / "sources" / path, text);
        };
        // Each folder under levels becomes a bundle of its own, so one scene can be unloaded while
        // another stays.
        write("pack.json", R"({"folders": ["builtin", "levels/*"]})");
        write("builtin/Note.txt", "");
        write("parts/Axle.template", "{}");
        write("parts/Wheel.template", R"({"children": [{"template": "parts/Axle"}]})");
        write("Cart.template", R"({"children": [{"template": "parts/Wheel"}]})");
        for (int32_t prop = 0; prop < kPropCount; ++prop) write(Format("prop{0}.template", prop), "{}");
        for (const char* scene : {"A", "B", "C", "D", "Inn"})
            write(Format("levels/{0}/{0}.scene", scene), R"({"objects": []})");
        Pack({{root / "sources"}, root / "content", root / "server", root / "cache"});
        options.contentPath = root / "content";

        Messenger<std::string, eLevelLoadState>::AddListener(MessengerKeyDefine::Key_LevelLoadState,
                                                             [this](const std::string& level, eLevelLoadState state) {
                                                                 stages.push_back(level + " " + EnumName(state));
                                                             });
    }

    static AssetBundleManager& Bundles() { return AssetBundleManager::Instance(); }
    static ResourceManager& Resources() { return ResourceManager::Instance(); }
    // The result of Find is used unchecked, so the name must belong to a packed bundle.
    static eAssetLoadState StateOf(std::string_view abName) { return Bundles().Find(abName)->LoadState; }

    static Ref<AssetHolder> Load(const std::string& name, AssetLoadCallBack callback = {},
                                 eAssetLoadQueue queue = eAssetLoadQueue::Normal) {
        // One name serves for bundle and asset alike: "cart" finds the template written as Cart.
        return AssetLoadTool::Instance().LoadAsset(name, name, callback, queue);
    }

    static void Request(const std::string& level, bool additive = false) {
        // The bundle name is in lower case while the scene keeps its spelling, so "Inn" is looked
        // for in levels/inn.
        Resources().LoadLevel("levels/" + Text::ToLower(level), level, additive);
    }

    void Enter(const std::string& level) {
        Request(level);
        // Ten frames are enough for a packed scene to become the active one; the assertion stops
        // the test early if not.
        RunFrames(10);
        ASSERT_EQ(Scene::Active()->Name(), level);
    }

    std::vector<std::string> stages;

private:
    TemporaryFolder mFolder;
};

TEST_F(Layers, BundlesStayForAMinuteAndTakeTheirDependenciesWithThem) {
    Ref<AssetHolder> cart = Load("cart");
    RunFrames(10);
    const Ref<SceneObject> asset = cart->Asset.As<SceneObject>();
    ASSERT_TRUE(asset->Find("Wheel/Axle"));
    // The test never asked for the axle itself; its count comes from the bundles that need it.
    EXPECT_EQ(Bundles().Find("parts/axle")->mRefCnt, 2);

    AssetHolder::Release(cart);
    // Release also clears the caller's reference, so the holder cannot be given back twice through
    // it.
    EXPECT_FALSE(cart);
    RunSeconds(59);
    EXPECT_EQ(StateOf("cart"), WaitUnload);
    // While the cart waits to be unloaded it still holds its dependencies, so the axle has not
    // begun its own wait.
    EXPECT_EQ(StateOf("parts/axle"), Loaded);
    RunSeconds(12);
    // The reference is still kept here but tests as false, because the object behind it was
    // destroyed with its bundle.
    EXPECT_FALSE(asset);
    for (const char* name : {"cart", "parts/wheel", "parts/axle"}) EXPECT_EQ(StateOf(name), UnLoad) << name;
}

TEST_F(Layers, FiveFilesLoadAtOnceAndQuickOnesFirst) {
    for (int32_t prop = 0; prop < kPropCount - 1; ++prop) Load(Format("prop{0}", prop), {}, eAssetLoadQueue::Slow);
    Load("prop7", {}, eAssetLoadQueue::Quick);
    Load("prop6", {}, eAssetLoadQueue::Quick);
    RunFrames();
    std::vector<eAssetLoadState> states;
    for (int32_t prop = 0; prop < kPropCount; ++prop) states.push_back(StateOf(Format("prop{0}", prop)));
    // Quick prop7 goes first and the slow props 0 to 3 fill the other four places. The second
    // request for prop6 does not lift it out of the slow queue, so it still waits.
    EXPECT_THAT(states, ElementsAre(Loading, Loading, Loading, Loading, WaitLoad, WaitLoad, WaitLoad, Loading));
}

TEST_F(Layers, ARequestGivenBackAtAnyStageLeavesNothingBehindAndCanBeMadeAgain) {
    // Tries a release after 0 to 5 frames, each with a pause of 0 to 2 frames before the next
    // request, to hit loading at different stages.
    for (int32_t frames = 0; frames < 6; ++frames) {
        for (const int32_t pause : {0, 1, 2}) {
            Ref<AssetHolder> first = Load("cart");
            RunFrames(frames);
            AssetHolder::Release(first);
            RunFrames(pause);
            int32_t calls = 0;
            Ref<AssetHolder> second =
                Load("cart", [&](const Ref<AssetHolder>& held) { calls += held->Asset ? 1 : 100; });
            RunFrames(8);
            ASSERT_EQ(calls, 1) << frames << " " << pause;
            AssetHolder::Release(second);
            RunFrames(2);
            // Low memory unloads waiting bundles without the minute's delay. It also makes each
            // round begin with nothing loaded.
            FrameLoop::NotifyLowMemory();
            ASSERT_EQ(StateOf("parts/axle"), UnLoad) << frames << " " << pause;
        }
    }
}

TEST_F(Layers, UnloadingWaitsWhileItIsPaused) {
    Ref<AssetHolder> prop = Load("prop0");
    RunFrames(6);
    AssetHolder::Release(prop);
    int32_t pleas = 0;
    AssetBundleManager::CanUnloadAssetBundle = false;
    AssetBundleManager::AssetBundleWillUnloadEvent = [&] { ++pleas; };
    // The minute has passed, yet the bundle only waits; meanwhile the event tells listeners that
    // an unload is wanted.
    RunSeconds(61);
    EXPECT_EQ(StateOf("prop0"), WaitUnload);
    EXPECT_GT(pleas, 0);

    AssetBundleManager::CanUnloadAssetBundle = true;
    // Lifting the pause is followed by this message, which unloads within the call, with no frame
    // in between.
    Messenger<>::Broadcast(MessengerKeyDefine::Key_UnloadAssetBundle);
    EXPECT_EQ(StateOf("prop0"), UnLoad);
}

TEST_F(Layers, CallbacksRunInOrderInTheLateStepWhateverTheOthersDo) {
    ExpectError("A bad listener");
    std::string calls;
    Ref<AssetHolder> second;
    Load("prop0", [&](auto) {
        calls += "1";
        // Gives back the second request while the callbacks are being run, so its own must be
        // skipped. The exception after it must not keep the third from running.
        AssetHolder::Release(second);
        throw StateError("A bad listener");
    });
    second = Load("prop0", [&](auto) { calls += "2"; });
    Load("prop0", [&](auto) { calls += "3"; });
    RunFrames(6);
    EXPECT_EQ(calls, "13");

    // The asset is loaded already, but the callback still waits for the next frame, so a caller
    // never sees it run inside Load.
    Load("prop0", [&](auto) { calls += "4"; });
    EXPECT_EQ(calls, "13");
    RunFrames();
    EXPECT_EQ(calls, "134");
}

TEST_F(Layers, WhatCannotLoadIsLoggedAndNeverCallsBack) {
    const AssetLoadCallBack never = [](auto) { ADD_FAILURE(); };
    // An empty name gives no holder at all, while the two failures below are logged in later
    // steps.
    EXPECT_FALSE(Load("", never));
    Ref<AssetHolder> unknown = Load("barge", never);
    Ref<AssetHolder> absent = AssetLoadTool::Instance().LoadAsset("cart", "Horse", never);
    RunFrames(10);
    AssetHolder::Release(unknown);
    AssetHolder::Release(absent);
    RunFrames();
    EXPECT_THAT(log.Take(), ElementsAre("abName:,resName: has empty parame", "not find assetbundle:barge in mainifest",
                                        "not find res:Horse in assetBundle:cart"));
}

TEST_F(Layers, AWholeBundleHasOneOwnerAndAFrameToItself) {
    const Ref<Object> owner = New<Object>(), rival = New<Object>();
    std::vector<int32_t> frames;
    const auto note = [&](std::string_view, const Ref<Bundle>& bundle) {
        // Stores the frame of the call, or 0 if no bundle came, so the frames of two calls can be
        // compared.
        frames.push_back(bundle ? Time::FrameCount() : 0);
    };
    Resources().LoadAllAssets("prop0", eAssetLoadQueue::Normal, owner, note);
    Resources().LoadAllAssets("prop1", eAssetLoadQueue::Normal, owner, note);
    // The bundle is locked by its first owner. The rival's request is logged and gets no callback,
    // which leaves two entries in frames.
    Resources().LoadAllAssets("prop0", eAssetLoadQueue::Normal, rival, note);
    RunFrames(6);
    ASSERT_EQ(frames.size(), 2u);
    // Both bundles were asked for together, yet they are handed out one per frame.
    EXPECT_EQ(frames[1], frames[0] + 1);

    // A release by someone other than the owner is logged and changes nothing, so prop0 stays
    // loaded while prop1 begins its wait.
    Resources().ReleaseAllAssets("prop0", rival);
    Resources().ReleaseAllAssets("prop1", owner);
    RunFrames();
    EXPECT_EQ(StateOf("prop0"), Loaded);
    EXPECT_EQ(StateOf("prop1"), WaitUnload);
    EXPECT_THAT(log.Take(), ElementsAre(testing::StartsWith("lock assetBundle:prop0 faild"),
                                        testing::StartsWith("unlock assetBundle:prop0 faild")));
}

TEST_F(Layers, ASceneAnnouncesEachStageAndOnlyTheLastWhenItIsShownAlready) {
    Enter("A");
    EXPECT_THAT(std::exchange(stages, {}),
                ElementsAre("A StartLoad", "A LoadScene", "A ActiveScene", "A ScenePrepareLoaded", "A SceneLoaded"));
    // The scene is shown already, so just the last stage is announced, and within the call itself.
    Request("A");
    EXPECT_THAT(std::exchange(stages, {}), ElementsAre("A SceneLoaded"));

    Callback<> announce;
    // A handler that returns true takes over the announcement, which then comes when the handler
    // runs the callback it was given.
    ResourceManager::SameScameLoadEvent = [&](const Callback<>& later) { return announce = later, true; };
    Request("A");
    EXPECT_THAT(stages, IsEmpty());
    announce();
    EXPECT_THAT(stages, ElementsAre("A SceneLoaded"));
}

// Inn has already started when the others arrive. C replaces what is shown, so A and B before it
// would never be seen and are dropped, while D is added on top of C and stays.
TEST_F(Layers, WaitingScenesBeforeTheLastReplacingOneAreDropped) {
    Request("Inn");
    Request("A");
    Request("B", true);
    Request("C");
    Request("D", true);
    RunFrames(30);
    std::erase_if(stages, [](const std::string& stage) { return !stage.ends_with(" SceneLoaded"); });
    EXPECT_THAT(stages, ElementsAre("Inn SceneLoaded", "C SceneLoaded", "D SceneLoaded"));

    // Its bundle is still held for the scene beneath the added one.
    Enter("C");
    EXPECT_EQ(StateOf("levels/c"), Loaded);
    EXPECT_EQ(StateOf("levels/d"), UnLoad);
}

TEST_F(Layers, ALargeMapIsKeptForFiveMinutesBehindASmallOne) {
    // Lists Inn as a small map; the scenes that are not in the table count as large.
    LevelManager::Instance().OnLoadConfig("smallmap", AsBytes("AbName\tCache\n-\t-\nlevels/inn\t0\n"));
    Enter("A");
    Enter("B");
    // Going from one large map to another unloads the old one within a few frames, without the
    // minute that other bundles wait.
    EXPECT_EQ(StateOf("levels/a"), UnLoad);

    Enter("Inn");
    stages.clear();
    Request("B");
    // The bundle of B was kept, so loading the scene begins within the request, before a frame has
    // run.
    EXPECT_THAT(stages, ElementsAre("B StartLoad", "B LoadScene"));
    RunFrames(10);
    EXPECT_EQ(StateOf("levels/inn"), UnLoad);

    Enter("Inn");
    RunSeconds(299);
    // Five minutes are 300 seconds: after 299 the map is still held, and 2 more carry it past the
    // limit. Then the usual wait for unloading begins.
    EXPECT_EQ(StateOf("levels/b"), Loaded);
    RunSeconds(2);
    EXPECT_EQ(StateOf("levels/b"), WaitUnload);
}

TEST_F(Layers, AnUnknownSceneDoesNotHoldUpTheNext) {
    // The shortened text matches both "Nowhere" and the lower-case bundle name made from it.
    ExpectError("owhere");
    Request("Nowhere");
    Request("A");
    RunFrames(20);
    EXPECT_EQ(Scene::Active()->Name(), "A");
}

TEST_F(Layers, InstancesAreReusedAndSweptWhenUntouched) {
    int32_t calls = 0;
    const auto request = [&] { return InstancePool::Instance().Request("cart", "Cart", [&](auto) { ++calls; }); };
    // Given back before it has loaded, this request must not call back; the count of 1 further
    // down comes from the second request alone.
    request()->Release(true);
    const Ref<InstanceHolder> holder = request();
    RunFrames(8);
    const Ref<SceneObject> cart = holder->RequestObj;
    // Takes the object out of its place, to show that the release puts it back under the pool's
    // owner and switches it off.
    cart->SetParent(nullptr);
    holder->Release(true);
    EXPECT_TRUE(cart->Parent() == InstancePool::Instance().Owner() && !cart->Active());
    holder->Release(true);
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("is idle, why release again.")));

    const Ref<InstanceHolder> again = request();
    // Even an instance lying ready is handed over in the next frame, not inside the request.
    EXPECT_EQ(calls, 1);
    RunFrames();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(again->RequestObj, cart);

    again->Release(true);
    RunSeconds(59);
    EXPECT_TRUE(cart);
    // An idle instance outlives 59 seconds and is gone by 92. Its bundle goes with it.
    RunSeconds(33);
    EXPECT_FALSE(cart);
    EXPECT_EQ(StateOf("cart"), UnLoad);
}

TEST_F(Layers, InstancesAreSpreadOverFramesByTheirCost) {
    std::map<int32_t, int32_t> servedByFrame;
    for (int32_t count = 0; count < 10; ++count) {
        InstancePool::Instance().Request("prop0", "prop0", [&](auto) {
            ++servedByFrame[Time::FrameCount()];
            // Makes each callback cost 6 ms. After three, at 18 ms, another is still begun; after
            // four, at 24 ms, the rest wait for the next frame, so ten requests split into 4, 4
            // and 2.
            clock->Advance(0.006);
        });
    }
    RunFrames(10);
    EXPECT_THAT(servedByFrame,
                ElementsAre(testing::Pair(testing::_, 4), testing::Pair(testing::_, 4), testing::Pair(testing::_, 2)));
}

TEST_F(Layers, LowMemoryDropsFiveIdleTemplatesToAStep) {
    InstancePool& pool = InstancePool::Instance();
    List<Ref<InstanceHolder>> holders;
    for (int32_t prop = 0; prop < kPropCount; ++prop)
        holders.Add(pool.Request(Format("prop{0}", prop), Format("prop{0}", prop), nullptr));
    RunFrames(10);
    // Takes the last holder off the list, so its instance stays in use and must survive the
    // clearing.
    holders.TakeLast();
    for (const Ref<InstanceHolder>& holder : holders) holder->Release(true);

    FrameLoop::NotifyLowMemory();
    // Short frames, so that none holds two fixed steps.
    std::set<int32_t> counts;
    for (int32_t frame = 0; frame < 20; ++frame) {
        counts.insert(pool.Owner()->Children().Count());
        engine->Step(kFrameSeconds / 4);
    }
    // Eight children at first; a step removes five of the seven idle ones and leaves 3, the next
    // removes two and leaves the one in use. The set sorts the counts, so it shows the sizes, not
    // their order.
    EXPECT_THAT(counts, ElementsAre(1, 3, kPropCount));
}

}  // namespace
