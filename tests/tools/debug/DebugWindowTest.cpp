#include "base/Text.h"
#include "core/Messenger.h"
#include "core/SceneObjectTools.h"
#include "engine/render/renderers/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "support/engine/SceneTest.h"
#include "support/game/WindowTest.h"
#include "tools/debug/GizmoView.h"
#include "tools/debug/MyDebug.h"
#include "tools/debug/UIDebug.h"
#include "tools/grid/GridDrawing.h"
#include "tools/grid/GridGraph.h"
#include "widgets/text/WidgetLabel.h"

namespace {

using testing::ElementsAre;

class DebugWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window = Open("UIDebug").As<UIDebug>();
    }

    List<std::string> TreeItems() {
        List<std::string> items;
        for (const Ref<SceneObject>& item : Get("LogNpc/Scroll View/Grid")->Children())
            items.Add(item->GetComponent<WidgetLabel>()->Text());
        return items;
    }

    Ref<UIDebug> window;
};

TEST_F(DebugWindowTest, ListsTheLeavesOfAnActorsTree) {
    const Ref<SceneObject> actor = SceneObject::Create("Hero");
    SceneObject::Create("Body", actor);
    SceneObject::Create("Bip001 Pelvis", SceneObject::Create("Bip001", actor));
    const Ref<SceneObject> effect = SceneObject::Create("Glow", actor);
    effect->AddComponent<ParticleSystem>();
    SceneObject::Create("Spark", effect);
    SceneObject::Create("Hand", SceneObject::Create("Arm", actor));
    SceneObject::Create("Tail", SceneObject::Create("ShadowPlate", actor));

    SceneObjectTools::FindChild(window->Owner(), "panel/Page1/LogNpc")->SetActive(true);
    window->RefreshNpc(actor->GetTransform(), "null npc/Hero");
    EXPECT_THAT(TreeItems(), ElementsAre("null npc/Hero/Body", "null npc/Hero/Bip001", "null npc/Hero/Glow",
                                         "null npc/Hero/Arm/Hand", "null npc/Hero/ShadowPlate"));
}

TEST_F(DebugWindowTest, AnItemShowsAllOfALongPathOnItsOneRow) {
    // As deep as a skeleton's bones lie below an actor, under a name that a line may break after.
    const std::string path =
        "流螢/MainPlayer/MainMesh/Class1/Hips/Spine/Spine1/Neck/Bip001 L Clavicle/Bip001 L UpperArm";
    SceneObjectTools::FindChild(window->Owner(), "panel/Page1/LogNpc")->SetActive(true);
    window->RefreshNpc(SceneObject::Create("Bip001 L UpperArm")->GetTransform(), path);
    const Ref<WidgetLabel> item = Get("LogNpc/Scroll View/Grid")->Children().Last()->GetComponent<WidgetLabel>();
    ASSERT_EQ(item->Text(), path);
    EXPECT_EQ(item->LineCount(), 1);
    EXPECT_EQ(static_cast<int32_t>(item->Layout().glyphs.size()), Text::Length(path)) << "every character is printed";
    EXPECT_LE(item->PrintedSize().y, static_cast<float>(item->Height())) << "within the row";
}

TEST_F(DebugWindowTest, ItsButtonsSayWhatTheyDid) {
    EXPECT_FALSE(window->pageRoot2->Active());
    Tap("資源");
    EXPECT_TRUE(window->pageRoot2->Active());
    EXPECT_FALSE(window->pageRoot1->Active());
    Tap("記錄與角色");
    EXPECT_TRUE(window->pageRoot1->Active());

    int32_t shown = 0;
    const Callback<> count = [&] { ++shown; };
    Messenger<>::AddListener(DebugEvents::ShowServerPos, count);
    Tap("伺服器位置");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(window->tip->Text(), "BtnServerPos");

    Tap("下次啟動時記錄");
    EXPECT_EQ(Preferences::GetInt(MyDebug::kLogNextStartKey), 1);
    EXPECT_EQ(window->tip->Text(), "BtnLogNext");

    // Without the overlay, logging stays off.
    Tap("記錄全部");
    EXPECT_FALSE(MyDebug::mDebugInfo);
    Tap("UIDebug/panel/BtnClose");
    SettleWindows();
    EXPECT_FALSE(windows.IsOpen("UIDebug"));
}

using GizmoViewTest = SceneTest;

TEST_F(GizmoViewTest, ShowsWhatTheMarkersDrawAndRebuildsOnlyOnAChange) {
    const Ref<GridMap> map = SceneObject::Create("Map")->AddComponent<GridMap>();
    map->graph->unclampedSize = {4, 3};
    GizmoView view;
    view.Draw();
    EXPECT_EQ(view.LineCount(), 4 + 3 + 4);
    EXPECT_EQ(view.TriangleCount(), 11 * 4) << "each line a strip of two triangles, seen from both sides";
    const Ref<SceneObject> shown = view.Shown();
    ASSERT_TRUE(shown);

    map->graph->collision->heightCheck = false;
    map->graph->erodeIterations = 0;
    map->graph->unclampedSize = {5, 3};
    map->graph->Scan();
    map->graph->ProcessWalkable(false, 1, {0, 0, 0});
    view.Draw();
    EXPECT_EQ(view.Shown(), shown) << "the same object, with a new mesh";
    EXPECT_EQ(view.CubeCount(), 1);
    EXPECT_GT(view.TriangleCount(), 11 * 4);

    view.Hide();
    RunFrames(1);
    EXPECT_FALSE(shown);
}

}  // namespace
