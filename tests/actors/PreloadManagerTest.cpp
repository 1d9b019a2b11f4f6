/*
 * Checks that cut scenes and partner skeletons loaded ahead of need are made once and then handed
 * to whoever asks. The fixture packs a small set of sources into a content folder, and each test
 * asks for preloads, steps frames until they are made and then claims them.
 */
#include "actors/PreloadManager.h"

#include "assets/InstancePool.h"
#include "base/Files.h"
#include "pack/Packer.h"
#include "support/game/AssetLayers.h"
#include "tasks/cutscene/CutSceneMgr.h"
#include "world/npc/NpcManager.h"

namespace {

class Preloading : public AssetTest {
protected:
    // The folder is packed and set as the content path in the constructor, which googletest runs
    // before any SetUp.
    Preloading() {
        const std::filesystem::path& root = mFolder.Path();
        Files::WriteText(root / "sources/pack.json", R"({"folders": ["builtin"]})");
        Files::WriteText(root / "sources/builtin/Note.txt", "");
        Files::WriteText(root / "sources/Arrival.template", R"({"CutScene": {}})");
        Files::WriteText(root / "sources/actorskeleton/pets/Boar.template", "{}");
        Pack({{root / "sources"}, root / "content", root / "server", root / "cache"});
        options.contentPath = root / "content";
    }

    PreloadManager& preloads = PreloadManager::Instance();

private:
    TemporaryFolder mFolder;
};

TEST_F(Preloading, AMissionsCutSceneIsMadeOnceAndHandedOverOnce) {
    const Ref<SceneObject> stage = SceneObject::Create("CutSceneMgr");
    stage->AddComponent<CutSceneMgr>();
    preloads.OnLoadConfig("preload", AsBytes("MissionName\tAbName\tResName\n-\t-\t-\nfirst\tarrival\tArrival\n"));
    for (const char* mission : {"first", "first", "unknown"}) preloads.PreloadAllCutscene(mission);
    // No frame has run since the request, so there is nothing to hand over yet.
    EXPECT_FALSE(preloads.UseLoadedCutscene("", "Arrival"));
    RunFrames(8);
    EXPECT_EQ(stage->Children().Count(), 1);
    // The holder and the cut scene are claimed separately: taking the first leaves the second to
    // be taken, and in the second round both are gone.
    for (const bool isHeld : {true, false}) {
        EXPECT_EQ(preloads.UseLoadedCutsceneHolder("", "Arrival"), isHeld);
        EXPECT_EQ(preloads.UseLoadedCutscene("", "Arrival"), isHeld);
    }
}

TEST_F(Preloading, APartnersSkeletonWaitsOutOfSightForTheRealRequest) {
    NpcSetting& npcs = *NpcManager::Instance().npcSetting;
    NpcTemplate& pet = *npcs.npcTemplates.Add(7, New<NpcTemplate>());
    pet.byKind = static_cast<uint8_t>(NpcKind::Pet);
    pet.res = "piglet";
    // The name goes from id 7 to piglet to Boar, whose template lies under pets. Id 99 has no
    // entry and the second 7 asks for the same skeleton, so one object is parked.
    npcs.npcResTypeInfo.Add("piglet", New<NpcSetting::NpcResTypeInfo>())->resName = "Boar";

    for (const uint32_t id : {7, 7, 99}) preloads.PreloadNpcHolder(id);
    RunFrames(8);
    const List<Ref<SceneObject>> parked = InstancePool::Instance().Owner()->Children();
    ASSERT_EQ(parked.Count(), 1);
    EXPECT_EQ(parked[0]->GetTransform()->Position().y, -9000);

    preloads.UseLoadedNpcHolder(7);
    preloads.OnLogout();
    // The parked object outlives the logout and answers the real request at once.
    EXPECT_EQ(InstancePool::Instance().Request("actorskeleton/pets/boar", "Boar", nullptr)->RequestObj, parked[0]);
}

}  // namespace
