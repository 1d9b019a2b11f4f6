/*
 * Checks movement over time: the easing curves, the tween components put on an object, the tween
 * service and paths. Each test starts a tween on one shared object, lets RunSeconds pass and
 * compares the position with a value worked out by hand. End, completion and kill callbacks write
 * to a list that shows their order and number.
 */
#include "support/engine/Near.h"
#include "support/engine/SceneTest.h"
#include "widgets/Widget.h"
#include "widgets/tween/NamedPath.h"
#include "widgets/tween/Tweens.h"
#include "widgets/tween/WidgetTweens.h"

using testing::ElementsAre;

namespace {

class Tweening : public SceneTest {
protected:
    Callback<> Note(std::string what) {
        return [this, what] { heard.push_back(what); };
    }
    float X() const { return transform->LocalPosition().x; }

    // Must be declared before the transform, which is taken from it as members are initialised in
    // order.
    Ref<SceneObject> object = SceneObject::Create("Moved");
    Ref<Transform> transform = object->GetTransform();
    std::vector<std::string> heard;
};

}  // namespace

TEST(Ease, HasTheKnownValuesAtAQuarter) {
    // At 0.25, OutQuad is 1 - 0.75 x 0.75 = 0.4375 and InOutCubic is 4 x 0.25 cubed = 0.0625.
    // InBack dips below zero, so results may leave 0 to 1. An unknown ease falls back to linear.
    const std::pair<Ease, float> cases[] = {
        {Ease::Linear, 0.25f},     {Ease::InSine, 0.0761f},  {Ease::OutQuad, 0.4375f}, {Ease::InOutCubic, 0.0625f},
        {Ease::OutQuint, 0.7627f}, {Ease::InBack, -0.0641f}, {Ease(99), 0.25f}};
    for (const auto& [ease, value] : cases) EXPECT_NEAR(Eased(ease, 0.25f), value, 1e-4) << static_cast<int>(ease);
}

TEST_F(Tweening, PlaysOnceAfterItsDelayAndBackAgain) {
    const Ref<TweenPosition> tween = TweenPosition::Begin(object, 1, {100, 0, 0});
    tween->delay = 0.5f;
    tween->onFinished.Add(Handler(Note("end")));
    RunSeconds(0.8);
    // After the delay of 0.5, 0.3 of the one second has been played.
    EXPECT_NEAR(X(), 30, 0.1);
    RunSeconds(2);
    EXPECT_EQ(X(), 100);
    EXPECT_FALSE(tween->IsPlaying());

    tween->delay = 0;
    tween->destroyWhenFinished = true;
    tween->PlayBackward();
    RunSeconds(0.2);
    EXPECT_NEAR(X(), 80, 0.1);
    RunSeconds(1);
    EXPECT_THAT(heard, ElementsAre("end", "end"));
    EXPECT_FALSE(tween);

    // A duration of zero puts the object at its target at once, with no frame run.
    EXPECT_FALSE(TweenPosition::Begin(object, 0, {7, 0, 0})->IsPlaying());
    EXPECT_EQ(X(), 7);
}

TEST_F(Tweening, LoopsOrSwings) {
    for (const auto& [style, x] : {std::pair(TweenStyle::Loop, 20), std::pair(TweenStyle::PingPong, 80)}) {
        transform->ResetLocal();
        TweenPosition::Begin(object, 1, {100, 0, 0})->style = style;
        // Three passes are over and the fourth is 0.2 in: a loop has started again from 0, while a
        // swing is on its way back from 100.
        RunSeconds(3.2);
        EXPECT_NEAR(X(), x, 0.1);
    }
}

TEST_F(Tweening, AGroupEndsWithItsLastTween) {
    const Ref<Widget> widget = object->AddComponent<Widget>();
    const Ref<TweenScale> quick = TweenScale::Begin(object, 0.2f, Vector3(2));
    // This tween restarts itself whenever it ends, so it can finish more than once. The player
    // must still wait for the slower width tween and report a single end, even when played twice.
    quick->onFinished.Add(Handler([&] { quick->PlayBackward(); }));
    TweenWidth::Begin(object, 1, 300);
    const Ref<TweenAlpha> other = TweenAlpha::Begin(object, 1, 0);
    // Another group is not the player's to start, so alpha stays at 1.
    other->group = 1;
    other->SetEnabled(false);
    const Ref<PlayTween> player = object->AddComponent<PlayTween>();
    player->onFinished.Add(Handler(Note("end")));

    player->Play();
    player->Play();
    RunSeconds(0.9);
    EXPECT_THAT(heard, ElementsAre());
    RunSeconds(1);
    EXPECT_THAT(heard, ElementsAre("end"));
    EXPECT_EQ(widget->Width(), 300);
    EXPECT_EQ(widget->Alpha(), 1);
}

TEST_F(Tweening, TheServicePausesReversesAndKills) {
    const Ref<Tween> slide = Tweens::LocalMoveX(transform, 100, 1);
    // Kept alive after completing, or it could not be played backward.
    slide->killWhenComplete = false;
    slide->onComplete = Note("complete");
    slide->onKill = Note("kill");
    slide->Pause();
    RunSeconds(1);
    EXPECT_EQ(X(), 0);
    slide->PlayForward();
    RunSeconds(2);
    slide->PlayBackward();
    RunSeconds(0.5);
    // Halfway in time is 75, not 50, because the default ease slows towards its end: 1 - 0.5 x 0.5
    // = 0.75.
    EXPECT_NEAR(X(), 75, 0.1);
    Tweens::KillFor(transform);
    RunSeconds(1);
    EXPECT_NEAR(X(), 75, 0.1);
    EXPECT_THAT(heard, ElementsAre("complete", "kill"));

    Tweens::LocalMoveX(transform, 5, 0)->Kill(/*complete=*/true);
    EXPECT_EQ(X(), 5);

    const Ref<Tween> orphan = Tweens::Move(transform, {1, 2, 3}, 1);
    DestroyNow(object);
    RunFrames();
    EXPECT_FALSE(orphan->IsAlive());
}

TEST_F(Tweening, PathsPassThroughTheirPoints) {
    Tweens::LocalPath(transform, {{10, 0, 0}, {10, 30, 0}}, 1, PathType::Linear)->ease = Ease::Linear;
    RunSeconds(0.5);
    // The path starts from the current position, so it is 10 + 30 = 40 long. Half the time covers
    // 20 of that: 10 across and 10 up.
    EXPECT_THAT(transform->LocalPosition(), IsNear(Vector3(10, 10, 0), 0.01));

    const Ref<NamedPath> path = object->AddComponent<NamedPath>();
    path->pathName = "MaleMovePath";
    path->nodes = {{0, 0, 0}, {8, 8, 0}, {16, 0, 0}};
    EXPECT_EQ(NamedPath::Find("malemovepath")->PointAt(0.5f), Vector3(8, 8, 0));
    // A quarter is the middle of the first of two stretches. The curve bends towards the next
    // node, so y is 5 where a straight line would give 4.
    EXPECT_EQ(path->PointAt(0.25f), Vector3(4, 5, 0));
    // Beyond 1 the path stays at its last node.
    EXPECT_EQ(path->PointAt(2), Vector3(16, 0, 0));
}
