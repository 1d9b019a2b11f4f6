/*
 * Tests helpers that act on live scene objects: lookup, delayed clearing, cloning, pooling,
 * singletons and screen capture. Several of them destroy objects with a delay, so the tests run
 * frames or seconds before checking. A Ref then tests false once its object is gone, which is how
 * destruction is observed here.
 */
#include "core/SceneObjectTools.h"

#include "core/ItemObjectPool.h"
#include "core/MonSingleton.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "items/cells/ItemPanel.h"
#include "support/engine/SceneTest.h"

using SceneTools = SceneTest;

TEST_F(SceneTools, PathsReachHiddenObjectsAndNamesDoNot) {
    const Ref<SceneObject> a = SceneObject::Create("A");
    const Ref<SceneObject> c = SceneObject::Create("C", SceneObject::Create("B", a));
    c->SetActive(false);
    // The full path reaches C although it is inactive, while both searches by name pass over it.
    // The search by name also considers the starting object itself, so "A" finds a.
    EXPECT_EQ(SceneObjectTools::Find("A/B/C"), c);
    EXPECT_FALSE(SceneObjectTools::FindChild(a, "C"));
    EXPECT_FALSE(SceneObjectTools::FindChildByName(a, "C"));
    EXPECT_EQ(SceneObjectTools::FindChildByName(a, "A"), a);

    // C, a grandchild of a, loses its parent at once and is destroyed after the delay of 1 second.
    // The object a itself stays.
    SceneObjectTools::ClearChildObjects(a, 1, true);
    EXPECT_FALSE(c->Parent());
    RunSeconds(1.1);
    EXPECT_TRUE(a && !c);
}

TEST_F(SceneTools, ACloneStandsAtTheOriginAndOnTheLayerOfItsParent) {
    const Ref<SceneObject> list = SceneObject::Create("List");
    const Ref<ItemPanel> row = SceneObject::Create("Row", list)->AddComponent<ItemPanel>();
    row->GetTransform()->SetLocalPosition({1, 2, 3});
    // Set on the list after the row was made, so the expected 5 is the parent's layer.
    list->SetLayer(5);
    const Ref<ItemPanel> copy = ComponentExtension::Clone(row);
    EXPECT_NE(copy, row);
    EXPECT_EQ(copy->Owner()->Path(), "List/Row");
    EXPECT_EQ(copy->Owner()->Layer(), 5);
    EXPECT_EQ(copy->GetTransform()->LocalPosition(), Vector3(0));
}

TEST_F(SceneTools, AnItemPoolKeepsAsManyAsItMayAndLeavesThemHidden) {
    const Ref<SceneObject> grid = SceneObject::Create("Grid", SceneObject::Create("Window"));
    // The last argument, 1, is how many released panels the pool may keep.
    ItemObjectPool<ItemPanel> pool(SceneObject::Create("Cell")->AddComponent<ItemPanel>()->Owner(),
                                   grid->GetTransform(), 1);
    const Ref<ItemPanel> kept = pool.Get();
    const Ref<ItemPanel> surplus = pool.Get();
    pool.ReleaseAll();
    // kept is already back in the pool. This second release must not store it twice, or the last
    // Get below would return it again.
    pool.Release(kept);
    RunFrames();
    EXPECT_FALSE(surplus);
    // The kept panel now hangs under Window, the parent of the grid, and no longer under the grid.
    EXPECT_EQ(kept->Owner()->Path(), "Window/Cell");
    EXPECT_EQ(pool.Get(), kept);
    // Get returns it still inactive, so showing it is up to the caller.
    EXPECT_FALSE(kept->Owner()->Active());
    EXPECT_NE(pool.Get(), kept);
}

TEST_F(SceneTools, TheNewestSingletonComponentWins) {
    struct Only final : MonSingleton<Only> {};
    const Ref<Only> older = SceneObject::Create("older")->AddComponent<Only>();
    const Ref<Only> newer = SceneObject::Create("newer")->AddComponent<Only>();
    // The older component goes away with the frame, not inside AddComponent.
    RunFrames();
    EXPECT_FALSE(older);
    EXPECT_EQ(Only::instance(), newer);
    EXPECT_THAT(log.Take(LogLevel::Warning),
                testing::ElementsAre(testing::HasSubstr("Only instance. Destroy the old class.")));
}

TEST_F(SceneTools, AShrunkScreenRoundsItsSidesUp) {
    Screen::SetResolution(81, 60);
    // Half of 81 is 40.5, which becomes 41; half of 60 is exactly 30. A scale of 0 gives an empty
    // texture and no error.
    const Ref<Texture> half = SceneObjectTools::CaptureScreen(0.5f);
    EXPECT_EQ(std::pair(half->Width(), half->Height()), std::pair(41, 30));
    EXPECT_EQ(SceneObjectTools::CaptureScreen(0)->Width(), 0);
}
