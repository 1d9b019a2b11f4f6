/*
 * Tests ScenePool, which lends out scene objects or components and calls a maker function when it
 * has none to give. Objects return through Give, which hides them, or Keep, which leaves them
 * shown, and go out from the oldest end by Take or the newest by TakeNewest. Pooled objects can be
 * destroyed from outside, and the two ends treat that differently. Each made object is numbered,
 * so the names show whether one was reused or newly made.
 */
#include "core/ScenePool.h"

#include "support/engine/SceneTest.h"

using testing::ElementsAre;

namespace {

class ScenePoolTest : public SceneTest {
protected:
    // A destroyed or absent object is written as "none", so a failed check shows a readable list
    // instead of reading a dead object.
    std::vector<std::string> NamesOf(std::initializer_list<Ref<SceneObject>> objects) const {
        std::vector<std::string> names;
        for (const Ref<SceneObject>& object : objects) names.push_back(object ? object->Name() : "none");
        return names;
    }

    Ref<SceneObject> Make() { return SceneObject::Create(Format("made{0}", ++made), root); }

    Ref<SceneObject> root = SceneObject::Create("Root");
    int32_t made = 0;
    // The maker uses root and made, which are declared above and so exist before the pool does.
    ScenePool<SceneObject> pool{[this] { return Make(); }};
};

TEST_F(ScenePoolTest, TakesTheLongestWaitingThatStillExistsThenMakesOne) {
    const Ref<SceneObject> a = pool.Take(), b = pool.Take(), c = pool.Take();
    for (const auto& object : {a, b, c}) pool.Give(object);
    DestroyNow(a);
    // Braced lists are evaluated from left to right, so the takes happen in this order. made1 is
    // dead and skipped, made2 and made3 are reused, and made4 is new.
    EXPECT_THAT(NamesOf({pool.Take(), pool.Take(), pool.Take()}), ElementsAre("made2", "made3", "made4"));
}

TEST_F(ScenePoolTest, TakesTheNewestAsItIs) {
    const Ref<SceneObject> a = pool.Take(), b = pool.Take();
    pool.Give(a);
    pool.Give(b);
    DestroyNow(b);
    // Unlike Take, TakeNewest does not skip a dead object: it uses up that entry and returns
    // nothing. The next call gives a, and once the pool is empty it makes made3.
    EXPECT_FALSE(pool.TakeNewest());
    EXPECT_EQ(pool.TakeNewest(), a);
    EXPECT_EQ(pool.TakeNewest()->Name(), "made3");
}

TEST_F(ScenePoolTest, OneTakenOutEveryWayCanComeBackOnce) {
    const Ref<SceneObject> a = pool.Take(), b = pool.Take();
    pool.Give(a);
    pool.Give(b);
    EXPECT_EQ(pool.Take(), a);
    EXPECT_EQ(pool.TakeNewest(), b);
    // The second a is ignored because the pool already holds it, so the count is 2 and not 3.
    for (const auto& object : {a, b, a}) pool.Give(object);
    EXPECT_EQ(pool.Count(), 2);
    // Trimming to 1 lets go of the oldest, a, and keeps b.
    pool.Trim(1);
    EXPECT_FALSE(pool.Contains(a));
    EXPECT_TRUE(pool.Contains(b));
    pool.Clear();
    EXPECT_FALSE(pool.Contains(b));
    // Clear must also forget that b was held, otherwise this Give would be taken for a repeat.
    pool.Give(b);
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.Take(), b);
}

TEST_F(ScenePoolTest, GivingHidesAndKeepsWhileThereIsRoom) {
    ScenePool<SceneObject> small([this] { return Make(); }, 2);
    const Ref<SceneObject> a = small.Take(), b = small.Take(), c = small.Take(), shown = small.Take();
    EXPECT_TRUE(small.Give(a));
    EXPECT_TRUE(small.Give(a));  // once only
    EXPECT_TRUE(small.Keep(shown));
    // a and shown fill both places, so b is turned away and destroyed by the end of the frame. c
    // was not given back and is left alone.
    EXPECT_FALSE(small.Give(b));
    RunFrames();
    EXPECT_EQ(small.Count(), 2);
    EXPECT_FALSE(a->Active());
    EXPECT_TRUE(shown->Active());
    EXPECT_FALSE(b);
    EXPECT_TRUE(c);
}

TEST_F(ScenePoolTest, WithoutAMakerAnEmptyPoolHasNothing) {
    ScenePool<SceneObject> fixed;
    EXPECT_FALSE(fixed.Take());
    EXPECT_FALSE(fixed.TakeNewest());
    EXPECT_FALSE(fixed.TakeShown());
}

TEST_F(ScenePoolTest, TakingOneShownActivatesItsObjectAndEnablesIt) {
    struct Part final : Component {};
    ScenePool<Part> parts([this] { return Make()->AddComponent<Part>(); });
    const Ref<Part> part = parts.Take();
    // Disabled on purpose: TakeShown has to enable the component as well as activate its object.
    part->SetEnabled(false);
    parts.Give(part);
    EXPECT_FALSE(part->Owner()->Active());
    EXPECT_EQ(parts.TakeShown(), part);
    EXPECT_TRUE(part->Owner()->Active() && part->Enabled());
}

TEST_F(ScenePoolTest, FillsAFewAFrameAndTrimsTheOldest) {
    struct Filling final : Component {};
    const auto filling = root->AddComponent<Filling>();
    // One object is made as soon as the routine starts, then two a frame: 1 + 2 + 2 = 5 after two
    // frames.
    filling->StartRoutine(pool.Fill(5, 2));
    EXPECT_EQ(pool.Count(), 1);
    RunFrames(2);
    EXPECT_EQ(pool.Count(), 5);
    EXPECT_EQ(root->Children().Count(), 5);
    EXPECT_TRUE(std::ranges::none_of(root->Children(), [](const auto& child) { return child->Active(); }));

    // Leaves the newest two; made1 to made3 are destroyed and drop out of the root's children in
    // the next frame.
    pool.Trim(2);
    RunFrames();
    EXPECT_THAT(NamesOf({root->Children()[0], root->Children()[1]}), ElementsAre("made4", "made5"));
    EXPECT_EQ(pool.Take()->Name(), "made4");
}

}  // namespace
