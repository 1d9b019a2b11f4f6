/*
 * Checks when entering a map loads a scene and which scene it picks. A small map list is fed to
 * the map manager, the level manager is started on it, and each test enters maps and asks which
 * scene, if any, was loading. Maps 1 and 2 share a scene, map 3 has an exit animation, and map 4
 * names another scene for low quality and for war.
 */
#include "map/LevelManager.h"

#include "app/SettingManager.h"
#include "base/Text.h"
#include "core/Messenger.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "map/MapEvents.h"
#include "map/MapManager.h"
#include "support/game/AssetLayers.h"

namespace {

using testing::ElementsAre;

constexpr int32_t kAnimalLayer = 23;

class Levels : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        MapManager::Instance().OnLoadConfig(
            "maplist",
            AsBytes(Text::Replace("TemplateId,ResName,lowResName,nationalWarResName,sameMapObj,exitAni,HideLayer\n-\n"
                                  "1,Village,,,4,,Animal\n2,Village,,,5\n3,Forest,,,,7_1\n4,Village,Forest,Forest\n",
                                  ",", "\t")));
        const Ref<SceneObject> object = SceneObject::Create("Camera");
        // The camera has to outlive the scene loads, since the tests look at its layers after
        // them.
        object->KeepAcrossScenes();
        object->SetTag("MainCamera");
        camera = object->AddComponent<Camera>();
        SettingManager::Instance().SetCameraCullingMaskLayer(SettingManager::HighLayer);
        levels.InitMgr();
        levels.OnLoginEnd();
        mSubscriptions.Add(MessengerKeyDefine::Key_OnSceneLoaded, [this] { ++arrivals; });
    }

    /// The scene that has been loading, or "" when none has.
    std::string Loaded() {
        // Must be asked straight after the step that may load: a load that begins later is
        // reported as "".
        if (!levels.isLoadingMap()) return "";
        EXPECT_TRUE(RunUntil([&] { return !levels.isLoadingMap(); }));
        return Scene::Active()->Name();
    }

    std::string Enter(int32_t map, int32_t instance) {
        EXPECT_TRUE(levels.LoadLevel(map, 0, instance, 1, 0));
        return Loaded();
    }

    LevelManager& levels = LevelManager::Instance();
    Ref<Camera> camera;
    int32_t arrivals = 0;

private:
    Subscriptions mSubscriptions;
};

TEST_F(Levels, LoadsASceneOnlyWhenItMust) {
    EXPECT_EQ(Enter(1, 1), "Village");
    EXPECT_FALSE(camera->SeesLayer(kAnimalLayer));
    // Maps 1 and 2 both use Village, yet instance 2 would need a load while instance 900, which
    // counts as dynamic, takes over the scene in place.
    EXPECT_FALSE(levels.CheckNoNeedLoadMapRes(2, 2));
    EXPECT_EQ(Enter(2, 900), "");
    EXPECT_TRUE(levels.IsCurInDynMap() && camera->SeesLayer(kAnimalLayer));
    EXPECT_EQ(Enter(1, 1), "");
    // Three arrivals for one loaded scene: entering without a load announces itself too.
    EXPECT_EQ(arrivals, 3);

    // An unknown map is refused with one log line and leaves the current map as it was.
    EXPECT_FALSE(levels.LoadLevel(9, 0, 9, 1, 0));
    EXPECT_THAT(log.Take(), ElementsAre("LoadLevel failed id = 9"));
    EXPECT_EQ(levels.currentMapId, 1);

    LevelManager::RegistWaitLoading("CutScene");
    // Logging out starts a load of its own, drops the pending map info and shows the layer that
    // map 1 had hidden.
    levels.OnLogout();
    EXPECT_TRUE(levels.isLoadingMap() && !levels.loadMapInfo && camera->SeesLayer(kAnimalLayer));
}

TEST_F(Levels, AnExitAnimationOnlyDelaysTheLoad) {
    EXPECT_EQ(Enter(3, 3), "Forest");
    // Map 3 names an exit animation, so the request is accepted but nothing is loading yet. The
    // load begins during the updates that follow.
    EXPECT_EQ(Enter(1, 1), "");
    ASSERT_TRUE(RunUntil([&] { return levels.Update(), levels.isLoadingMap(); }, 4));
    EXPECT_EQ(Loaded(), "Village");
}

TEST_F(Levels, QualityAndWarPickTheScene) {
    EXPECT_EQ(Enter(4, 4), "Village");
    // Tier 21 wants the same scene as tier 20, so nothing loads. Likewise the end of the war below
    // starts no load.
    for (const auto& [tier, scene] : {std::pair(19, "Forest"), {20, "Village"}, {21, ""}}) {
        SettingManager::Instance().SetCameraCullingMaskLayer(tier);
        EXPECT_EQ(Loaded(), scene) << tier;
    }
    for (const auto& [isWar, scene] : {std::pair(true, "Forest"), {false, ""}}) {
        Messenger<bool>::Broadcast(MessengerKeyDefine::Key_ChangeNationalWarModel, isWar);
        EXPECT_EQ(Loaded(), scene);
    }
}

}  // namespace
