/*
 * Checks that BundleTemplates, given no bundle, takes scene objects as templates and hands out
 * copies by name.
 */
#include "assets/BundleTemplates.h"

#include "engine/scene/SceneObject.h"
#include "support/engine/SceneTest.h"

class BundleTemplatesTest : public SceneTest {};

TEST_F(BundleTemplatesTest, WithoutABundleTheLooseTopLevelObjectsServeByName) {
    const Ref<SceneObject> frame = SceneObject::Create("frame");
    const Ref<SceneObject> inner = SceneObject::Create("inner");
    // The child has to be attached before Take, which leaves out objects that have a parent.
    inner->SetParent(frame);
    BundleTemplates templates;
    ASSERT_TRUE(templates.Take(nullptr, {frame, inner}));

    const Ref<SceneObject> copy = templates.NewCopy("frame");
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, frame);
    EXPECT_EQ(copy->Name(), "frame");
    // Each call makes a fresh copy, so callers can change theirs without touching the template.
    EXPECT_NE(templates.NewCopy("frame"), copy);
    // A child is part of its parent's template, not one of its own.
    EXPECT_FALSE(templates.NewCopy("inner"));
    EXPECT_FALSE(templates.NewCopy("other"));
}

TEST_F(BundleTemplatesTest, NeitherABundleNorObjectsIsReported) {
    BundleTemplates templates;
    // With nothing to take from, Take returns false, and a later NewCopy returns null instead of
    // failing.
    EXPECT_FALSE(templates.Take(nullptr, {}));
    EXPECT_FALSE(templates.NewCopy("frame"));
}
