/*
 * Checks animation by its results: where an arm stands, which state an animator is in and what a
 * probe has heard. Most tests load JSON clips and controllers through the fixture, move time on
 * with RunSeconds or Advance, and compare the pose with one worked out by hand from the keys.
 * Others go below the components and use AnimationRig directly: Bind gives an index for a clip,
 * Begin opens a pose, and Add, EndLayer and Apply follow in that order. The expected numbers
 * depend on the clips and the controller declared first, so a changed key there changes many
 * tests.
 */
#include "engine/animation/Animator.h"

#include "base/Format.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/AnimationRig.h"
#include "engine/scene/Template.h"
#include "support/engine/Near.h"
#include "support/engine/Probes.h"
#include "support/engine/SceneTest.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Values lie flat, with one group per time: a position with two times needs six numbers. Idle
// holds the arm at x = 1 and has no rotation, while Swing lifts it from (5, 0, 0) to (5, 4, 0)
// within a second, turned by 90 degrees. Tests tell the two apart by these numbers. Swing also
// names an object "Gone" that the tests never create, and Broken mixes two faulty tracks with a
// good one.
const std::map<std::string_view, std::string_view> kClips = {
    {"Idle", R"({"tracks": [{"path": "Arm", "property": "position", "times": [0, 1], "values": [1,0,0, 1,0,0]}]})"},
    {"Swing", R"({"tracks": [{"path": "Arm", "property": "position", "times": [0, 1], "values": [5,0,0, 5,4,0]},
                             {"path": "Arm", "property": "rotation", "times": [0], "values": [0,90,0]},
                             {"path": "Gone", "property": "scale", "times": [0], "values": [2]}],
                  "events": [{"time": 0, "method": "Ping"}, {"time": 0.5, "method": "Note", "integer": 7}]})"},
    {"Fade", R"({"tracks": [{"property": "Probe.tint", "times": [0, 1], "values": [1,1,1,1, 1,0,1,0]},
                            {"property": "Transform.localScale", "times": [0, 1], "values": [1,1,1, 3,3,3]},
                            {"path": "Arm", "property": "active", "times": [0, 0.8], "values": [1, 0],
                             "interpolation": "Step"}],
                 "events": [{"time": 99, "method": "Ping"}]})"},
    {"Stride", R"({"tracks": [{"path": "Arm", "property": "position", "times": [0, 1], "values": [0,0,0, 4,0,0]},
                              {"path": "Leg", "property": "position", "times": [0, 1], "values": [0,0,0, 0,4,0]},
                              {"path": "Leg/Foot", "property": "rotation", "times": [0, 1],
                               "values": [0,0,0, 0,90,0]}]})"},
    {"Broken", R"({"tracks": [{"property": "position", "times": [0, 1], "values": [1,2,3]},
                              {"property": "Probe.text", "times": [0], "values": [1]},
                              {"property": "scale", "times": [0], "values": [4]}]})"},
};

// Go and Rest have no type and serve as triggers. Go is read by both layers, which lets a test see
// whether one layer uses it up before the other has looked. Swing and Spin play the same clip, but
// only Spin loops, and only Swing follows Pace and leaves by its exit time. The second layer
// starts with no weight, so its states change without showing in the pose until a test raises it.
constexpr std::string_view kController = R"({
    "parameters": [{"name": "Go"}, {"name": "Rest"}, {"name": "Pace", "type": "Float", "initial": 1},
                   {"name": "Mode", "type": "Int"}, {"name": "Ready", "type": "Bool"}],
    "layers": [
        {"states": [{"name": "Idle", "clip": "Idle", "loop": true},
                    {"name": "Swing", "clip": "Swing", "speedParameter": "Pace"},
                    {"name": "Spin", "clip": "Swing", "loop": true}],
         "transitions": [
             {"to": "Swing", "conditions": [{"parameter": "Go"}], "duration": 0},
             {"from": ["Spin"], "to": "Idle", "conditions": [{"parameter": "Rest"}], "duration": 1},
             {"from": ["Swing"], "to": "Idle", "exitTime": 1, "duration": 0},
             {"from": ["Idle"], "to": "Spin", "duration": 0,
              "conditions": [{"parameter": "Mode", "test": "Equals", "value": 2}, {"parameter": "Ready"}]}]},
        {"weight": 0, "states": [{"name": "Cover", "clip": "Idle"}, {"name": "Open"}],
         "transitions": [{"to": "Open", "conditions": [{"parameter": "Go"}]}]}]})";

// Acts as its own resolver, so that clip names inside a controller's JSON lead back to the table
// of clips above.
class AnimationTest : public SceneTest, private AssetResolver {
protected:
    template <class T>
    Ref<T> Load(std::string_view json, std::string_view name) {
        const Ref<T> asset = New<T>();
        LoadFields(*asset, json, name, *this);
        asset->SetName(std::string(name));
        return asset;
    }

    // The animator is in its first state from here on without a call to Play. Tests that count
    // events therefore clear what the probe heard after this call.
    Ref<Animator> AddAnimator(std::string_view controller = kController) {
        const Ref<Animator> animator = body->AddComponent<Animator>();
        animator->SetController(Load<AnimatorController>(controller, "Moves"));
        return animator;
    }

    // Only makes the clip available under its name; the caller still has to call Play.
    Ref<AnimationPlayer> AddPlayer(std::string_view clip) {
        const Ref<AnimationPlayer> player = body->AddComponent<AnimationPlayer>();
        player->clips = {Load<AnimationClip>(kClips.at(clip), clip)};
        return player;
    }

    // Fields are initialized in the order of their declaration, and both the arm and the probe
    // need the body, so it has to stay first.
    Ref<SceneObject> body = SceneObject::Create("Body");
    Ref<Transform> arm = SceneObject::Create("Arm", body)->GetTransform();
    Ref<Probes::Probe> probe = body->AddComponent<Probes::Probe>();

private:
    // Loads a new clip at each call. A name that is not in the table makes at() throw, so a
    // misspelt clip fails the test instead of leaving a state empty.
    Ref<EngineObject> Resolve(std::string_view name, std::string_view) override {
        return Load<AnimationClip>(kClips.at(name), name);
    }
};

TEST_F(AnimationTest, TriggerPlaysAStateAtItsPaceAndIsUsedUpByAllLayersAtOnce) {
    const Ref<Animator> animator = AddAnimator();
    probe->heard.Clear();
    animator->SetFloat(Animator::NameHash("Pace"), 2);
    animator->SetTrigger("Go");
    animator->SetTrigger("Rest");
    // At a pace of 2, 0.3 seconds cover 0.6 of the one-second clip, which puts the arm at y = 4 *
    // 0.6 = 2.4 and passes the event at 0.5.
    RunSeconds(0.3);

    EXPECT_EQ(animator->CurrentState().name, "Swing");
    EXPECT_EQ(animator->CurrentState(1).name, "Open");
    EXPECT_EQ(animator->CurrentStateName(1), "Open");
    EXPECT_EQ(animator->CurrentStateName(2), "");
    EXPECT_NEAR(animator->CurrentState().normalizedTime, 0.6f, 1e-4);
    EXPECT_THAT(arm->LocalPosition(), IsNear(Vector3(5, 2.4f, 0), 1e-3));
    EXPECT_FALSE(animator->GetBool("Go"));
    // The only transition that reads Rest starts from Spin, which was never entered, so the
    // trigger stays set.
    EXPECT_TRUE(animator->GetBool("Rest"));

    // Swing now reaches 1.2 of its length, past its exit time of 1, and goes to Idle with no fade.
    // Idle has no rotation track, so the 90 degrees from Swing must not linger.
    RunSeconds(0.3);
    EXPECT_EQ(animator->CurrentState().name, "Idle");
    EXPECT_THAT(arm->Forward(), IsNear(kForward, 1e-4)) << "what the new clip lacks returns to rest";
    EXPECT_THAT(probe->heard, ElementsAre("ping", "7 none"));
}

TEST_F(AnimationTest, LoopWaitsForAllItsConditionsAndRaisesItsEventsEachLap) {
    const Ref<Animator> animator = AddAnimator();
    probe->heard.Clear();
    animator->SetInt("Mode", 2);
    // Mode alone equals 2 here. Ready is still false, and the transition needs both.
    RunFrames();
    EXPECT_EQ(animator->CurrentState().name, "Idle");

    animator->SetBool("Ready", true);
    // Two full laps and a fifth of the third: y = 4 * 0.2 = 0.8. The third lap has raised its
    // event at 0 but has not reached the one at 0.5.
    RunSeconds(2.2);
    EXPECT_NEAR(arm->LocalPosition().y, 0.8f, 1e-3);
    EXPECT_THAT(probe->heard, ElementsAre("ping", "7 none", "ping", "7 none", "ping"));
}

TEST_F(AnimationTest, CrossFadesAndLayersBlendByWeight) {
    const Ref<Animator> animator = AddAnimator();
    animator->Play("Spin");
    animator->SetTrigger("Rest");
    // Rest starts the one-second fade to Idle, and this step takes it half of the way. Spin stands
    // at (5, 2, 0) and Idle at (1, 0, 0), which gives (3, 1, 0). For the rotation, Idle counts as
    // the rest pose, hence 45 degrees.
    animator->Advance(0.5f);
    EXPECT_TRUE(animator->CurrentState().inTransition);
    EXPECT_THAT(arm->LocalPosition(), IsNear(Vector3(3, 1, 0), 1e-4));
    EXPECT_NEAR(arm->LocalEulerAngles().y, 45, 0.01);

    animator->CrossFade("Swing", 1);
    // A step of zero poses the arm again without moving time. The new fade has no weight yet, so
    // the earlier blend must show unchanged.
    animator->Advance(0);
    EXPECT_THAT(arm->LocalPosition(), IsNear(Vector3(3, 1, 0), 1e-4)) << "an interrupted fade does not jump";

    animator->Play("Swing", 0, 0.5f);
    // The first layer counts in full even at weight 0. Its (5, 2, 0) is then drawn a quarter of
    // the way to the (1, 0, 0) of Cover in the second layer: x = 5 - 4 * 0.25 = 4 and y = 2 * 0.75
    // = 1.5.
    animator->SetLayerWeight(0, 0);
    animator->SetLayerWeight(1, 0.25f);
    animator->Advance(0);
    EXPECT_THAT(arm->LocalPosition(), IsNear(Vector3(4, 1.5f, 0), 1e-4));
}

TEST_F(AnimationTest, CrossFadesOverManyStatesBlendAllTheirHeads) {
    const Ref<Animator> animator = AddAnimator();
    animator->CrossFade("Swing", 1);
    animator->Advance(0.5f);
    EXPECT_THAT(arm->LocalPosition(), IsNear(Vector3(3, 1, 0), 1e-4));

    // Idle and Swing a quarter each, Spin half of the way through its fade and its clip.
    animator->CrossFade("Spin", 1);
    // Swing has run on to its end at (5, 4, 0) and Spin stands at (5, 2, 0), so x = 0.25 * 1 +
    // 0.25 * 5 + 0.5 * 5 = 4 and y = 0.25 * 4 + 0.5 * 2 = 2. States that fade out keep their time
    // moving.
    animator->Advance(0.5f);
    EXPECT_THAT(arm->LocalPosition(), IsNear(Vector3(4, 2, 0), 1e-4));
    animator->CrossFade("Idle", 2);
    // Half of a fade of two seconds halves the earlier weights: Idle and Swing an eighth each,
    // Spin a quarter, and the new Idle a half. Swing holds its last key and Spin has looped back
    // to 0.5, so x = 0.125 + 0.625 + 1.25 + 0.5 = 2.5 and y = 0.5 + 0.5 = 1.
    animator->Advance(1);
    EXPECT_THAT(arm->LocalPosition(), IsNear(Vector3(2.5f, 1, 0), 1e-4));
    EXPECT_TRUE(animator->CurrentState().inTransition);

    animator->Advance(1);
    EXPECT_THAT(arm->LocalPosition(), IsNear(Vector3(1, 0, 0), 1e-4));
    EXPECT_FALSE(animator->CurrentState().inTransition);
    EXPECT_EQ(animator->CurrentState().name, "Idle");
}

TEST_F(AnimationTest, TheFirstTransitionListedThatHoldsWinsAndUsesUpItsTriggers) {
    constexpr std::string_view kOrdered = R"({
        "parameters": [{"name": "Again"}, {"name": "Turn"}, {"name": "Speed", "type": "Float"}],
        "layers": [{"states": [{"name": "Idle", "clip": "Idle", "loop": true}, {"name": "Swing", "clip": "Swing"},
                               {"name": "Spin", "clip": "Swing", "loop": true}],
                    "transitions": [
                        {"from": ["Idle"], "to": "Idle", "conditions": [{"parameter": "Again"}]},
                        {"from": ["Idle"], "to": "Swing",
                         "conditions": [{"parameter": "Speed", "test": "Greater", "value": 0.5}]},
                        {"from": ["Idle"], "to": "Spin", "conditions": [{"parameter": "Turn"}]}]}]})";
    struct Case {
        bool again;
        bool turn;
        float speed;
        std::string_view state;
        bool againLeft;
        bool turnLeft;
    };
    // With Turn set and Speed at 1, Swing wins because it is listed earlier, and Turn stays set
    // for later. With Again and Turn both set, Idle first goes to itself, which uses up Again, and
    // the same Advance then goes on to Spin, so neither is left.
    const Case cases[] = {
        {false, false, 0, "Idle", false, false}, {false, false, 1, "Swing", false, false},
        {false, true, 1, "Swing", false, true},  {false, true, 0, "Spin", false, false},
        {true, false, 0, "Idle", false, false},  {true, true, 0, "Spin", false, false},
        {true, false, 1, "Swing", false, false},
    };
    for (const Case& test : cases) {
        // Each case gets an animator of its own, so that no trigger or state carries over from the
        // case before.
        const Ref<Animator> animator = AddAnimator(kOrdered);
        if (test.again) animator->SetTrigger("Again");
        if (test.turn) animator->SetTrigger("Turn");
        animator->SetFloat("Speed", test.speed);
        animator->Advance(0);
        SCOPED_TRACE(testing::Message() << test.again << test.turn << test.speed);
        EXPECT_EQ(animator->CurrentState().name, test.state);
        EXPECT_EQ(animator->GetBool("Again"), test.againLeft);
        EXPECT_EQ(animator->GetBool("Turn"), test.turnLeft);
    }
}

TEST_F(AnimationTest, ControllersWithManyParametersTestThemAll) {
    // Parameters past the sixty-fourth, a trigger set back by hand, and a clear test on a value set and cleared.
    std::string parameters;
    // Doubled braces stand for single ones in the format. The comma that ends each entry is valid
    // JSON only because Far follows the list, and Far and Near thereby get the indices 70 and 71.
    for (int32_t index = 0; index < 70; ++index) parameters += Format(R"({{"name": "P{0}", "type": "Bool"}},)", index);
    const std::string controller = Format(R"({{
        "parameters": [{0} {{"name": "Far"}}, {{"name": "Near"}}],
        "layers": [{{"states": [{{"name": "Idle", "clip": "Idle", "loop": true}}, {{"name": "Swing", "clip": "Swing"}},
                                {{"name": "Spin", "clip": "Swing", "loop": true}}],
                     "transitions": [
                         {{"from": ["Idle"], "to": "Swing", "conditions": [{{"parameter": "Far"}},
                                                                           {{"parameter": "P69", "test": "Clear"}}]}},
                         {{"from": ["Idle"], "to": "Spin", "conditions": [{{"parameter": "Near"}},
                                                                          {{"parameter": "P3", "test": "Clear"}}]}}]}}]}})",
                                          parameters);
    const Ref<Animator> animator = AddAnimator(controller);
    animator->SetBool("P69", true);
    animator->SetTrigger("Far");
    animator->SetBool("P3", true);
    animator->SetTrigger("Near");
    animator->ResetTrigger("Near");
    // Far is set but P69 blocks its transition, while Near was taken back and P3 blocks it as
    // well. A transition that fails on one condition leaves its other triggers alone, so Far is
    // still set afterwards.
    animator->Advance(0);
    EXPECT_EQ(animator->CurrentState().name, "Idle");
    EXPECT_TRUE(animator->GetBool("Far"));

    animator->SetTrigger("Near");
    // Clears a Bool through the Float setter: a zero has to count as clear whichever setter wrote
    // it.
    animator->SetFloat("P3", 0);
    animator->Advance(0);
    EXPECT_EQ(animator->CurrentState().name, "Spin");
    EXPECT_FALSE(animator->GetBool("Near"));

    animator->Play("Idle");
    // Far has waited since the first step, so removing the block is enough to take its transition.
    animator->SetBool("P69", false);
    animator->Advance(0);
    EXPECT_EQ(animator->CurrentState().name, "Swing");
    EXPECT_FALSE(animator->GetBool("Far"));
}

TEST_F(AnimationTest, DisablingFreezesAndHidingRewinds) {
    const Ref<Animator> animator = AddAnimator();
    animator->Play("Spin");
    RunSeconds(0.2);
    animator->SetEnabled(false);
    // These 0.4 seconds must not count: 0.2 before and 0.2 after add up to the 0.4 of a lap
    // expected below.
    RunSeconds(0.4);
    animator->SetEnabled(true);
    RunSeconds(0.2);
    EXPECT_NEAR(animator->CurrentState().normalizedTime, 0.4f, 1e-4);

    body->SetActive(false);
    body->SetActive(true);
    EXPECT_EQ(animator->CurrentState().name, "Idle");
}

TEST_F(AnimationTest, FaultyControllersAndTracksAreNamedAndHarmless) {
    const Ref<Animator> animator =
        AddAnimator(R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"to": "Nowhere"}]}]})");
    // This controller declares no parameters, and the exact list of messages below shows that
    // setting an unknown trigger logs nothing.
    animator->SetTrigger("Go");
    AddPlayer("Broken")->Play();
    // Two frames run but each fault may appear once only, so a message repeated per frame would
    // fail the test. The sound scale track of the same clip still applies, its single value
    // serving all three axes.
    RunFrames(2);
    EXPECT_THAT(log.Take(),
                ElementsAre(HasSubstr("no state 'Nowhere'"), HasSubstr("position"), HasSubstr("Probe.text")));
    EXPECT_EQ(body->GetTransform()->LocalScale(), Vector3(4));
}

TEST_F(AnimationTest, APosePassesOverTheBonesOfADestroyedLimbAndMovesTheRest) {
    const Ref<SceneObject> leg = SceneObject::Create("Leg", body);
    const Ref<SceneObject> foot = SceneObject::Create("Foot", leg);
    ASSERT_TRUE(AddPlayer("Stride")->Play());
    RunSeconds(0.25);
    // Their memory lasts while the pose holds them, so what it would write there can still be read.
    const auto* legPlacement = static_cast<const Transform*>(leg->GetTransform().Identity());
    const auto* footPlacement = static_cast<const Transform*>(foot->GetTransform().Identity());
    const Vector3 legWas = legPlacement->LocalPosition();
    const Quaternion footWas = footPlacement->LocalRotation();
    EXPECT_GT(legWas.y, 0);

    DestroyNow(leg);
    // Stride now stands at 0.75 seconds, with the arm at x = 3. Had the pose still written to the
    // leg, its y would have moved from about 1 to about 3.
    RunSeconds(0.5);
    EXPECT_GT(arm->LocalPosition().x, 2.5f);
    EXPECT_EQ(legPlacement->LocalPosition(), legWas);
    EXPECT_EQ(footPlacement->LocalRotation(), footWas);
    EXPECT_THAT(log.Take(), ElementsAre());
}

TEST_F(AnimationTest, APoseBegunWhileAnotherIsUnderWayLeavesItWhole) {
    // As when a property that one pose writes runs code that poses another hierarchy, which also makes the room that
    // poses share grow while the first is under way.
    const Ref<Transform> leg = SceneObject::Create("Leg", body)->GetTransform();
    const Ref<SceneObject> other = SceneObject::Create("Other");
    const Ref<Transform> otherArm = SceneObject::Create("Arm", other)->GetTransform();
    AnimationRig outer;
    AnimationRig inner;
    const int32_t stride = outer.Bind(*body, Load<AnimationClip>(kClips.at("Stride"), "Stride"));
    const int32_t swing = inner.Bind(*other, Load<AnimationClip>(kClips.at("Swing"), "Swing"));

    AnimationRig::Pose pose = outer.Begin();
    // The arguments are the clip's index, a time and a weight. At 0.5 seconds Stride has the arm
    // at x = 2 and the leg at y = 2, and half the weight from a rest at the origin makes 1 of
    // each.
    pose.Add(stride, 0.5f, 0.5f);
    {
        AnimationRig::Pose nested = inner.Begin();
        nested.Add(swing, 0.5f, 1);
        nested.EndLayer();
        // The nested pose is added, applied and destroyed between the outer pose's Add and its
        // EndLayer, when the outer values are gathered but not yet written.
        nested.Apply();
    }
    pose.EndLayer();
    pose.Apply();
    // Half of the way from rest to where the clip stands at that time.
    EXPECT_THAT(arm->LocalPosition(), IsNear(Vector3(1, 0, 0), 1e-5));
    EXPECT_THAT(leg->LocalPosition(), IsNear(Vector3(0, 1, 0), 1e-5));
    EXPECT_THAT(otherArm->LocalPosition(), IsNear(Vector3(5, 2, 0), 1e-5));
}

TEST_F(AnimationTest, RigsOfOneModelShareWhatTheyBindYetEachPosesFromItsOwnRest) {
    const Ref<AnimatorController> moves = Load<AnimatorController>(kController, "Moves");
    const Ref<SceneObject> twin = SceneObject::Create("Twin");
    const Ref<Transform> twinArm = SceneObject::Create("Arm", twin)->GetTransform();
    // A rest that differs from the other two: if the rigs shared rest values along with their
    // bindings, this arm would end at 0 instead of 30 degrees.
    twinArm->SetLocalEulerAngles({0, 30, 0});
    const Ref<SceneObject> copy = SceneObject::Create("Copy");
    const Ref<Transform> copyArm = SceneObject::Create("Arm", copy)->GetTransform();
    List<Ref<Animator>> animators;
    for (const Ref<SceneObject>& owner : {body, twin, copy}) {
        const Ref<Animator> animator = animators.Add(owner->AddComponent<Animator>());
        animator->SetController(moves);
        // Spin turns every arm to 90 degrees first, so that the return to rest under Idle, which
        // has no rotation track, is a real change.
        animator->Play("Spin");
        animator->Advance(0.5f);
        animator->Play("Idle");
        animator->Advance(0);
    }
    EXPECT_THAT(arm->Forward(), IsNear(kForward, 1e-4));
    EXPECT_THAT(copyArm->Forward(), IsNear(kForward, 1e-4));
    EXPECT_NEAR(twinArm->LocalEulerAngles().y, 30, 0.01) << "a rest of its own";

    // A clip bound later to one rig that shares is its own, not the others'.
    AnimationRig first;
    AnimationRig second;
    const Ref<AnimationClip> idle = Load<AnimationClip>(kClips.at("Idle"), "Idle");
    first.Bind(*body, idle);
    first.ShareLayout();
    second.Bind(*copy, idle);
    second.ShareLayout();
    // Bound after both rigs have shared their layouts, so the second rig has to part from the
    // common one. The index then means nothing to the first, which must throw rather than read
    // past its own clips.
    const int32_t swing = second.Bind(*copy, Load<AnimationClip>(kClips.at("Swing"), "Swing"));
    AnimationRig::Pose pose = first.Begin();
    EXPECT_THROW(pose.Add(swing, 0, 1), IndexError);
    AnimationRig::Pose other = second.Begin();
    other.Add(swing, 1, 1);
    other.EndLayer();
    other.Apply();
    EXPECT_THAT(copyArm->LocalPosition(), IsNear(Vector3(5, 4, 0), 1e-5));
}

TEST_F(AnimationTest, ACopyOfARigBindsForItselfAlone) {
    // Neither has shared its layout with other rigs: the copy alone holds it with the original.
    AnimationRig original;
    const int32_t idle = original.Bind(*body, Load<AnimationClip>(kClips.at("Idle"), "Idle"));
    AnimationRig copy = original;
    const int32_t swing = copy.Bind(*body, Load<AnimationClip>(kClips.at("Swing"), "Swing"));
    {
        // The block ends the original's pose before the copy begins one on the same arm. The
        // refused Add leaves the pose usable, as the Idle added next still applies in full.
        AnimationRig::Pose pose = original.Begin();
        EXPECT_THROW(pose.Add(swing, 0, 1), IndexError);
        pose.Add(idle, 0, 1);
        pose.EndLayer();
        pose.Apply();
    }
    EXPECT_THAT(arm->LocalPosition(), IsNear(Vector3(1, 0, 0), 1e-5));
    AnimationRig::Pose pose = copy.Begin();
    pose.Add(swing, 1, 1);
    pose.EndLayer();
    pose.Apply();
    EXPECT_THAT(arm->LocalPosition(), IsNear(Vector3(5, 4, 0), 1e-5));
    EXPECT_NEAR(arm->LocalEulerAngles().y, 90, 0.01);
}

TEST_F(AnimationTest, PlayerDrivesComponentPropertiesAndTellsItsEndOnce) {
    const Ref<AnimationPlayer> player = AddPlayer("Fade");
    probe->heard.Clear();
    player->finished += [&](const std::string& name) { probe->heard.Add(name); };
    // The player has only the clip Fade, so an unknown name is answered with false and nothing
    // starts.
    EXPECT_FALSE(player->Play("Other"));
    ASSERT_TRUE(player->Play("Fade"));
    RunSeconds(0.5);
    EXPECT_NEAR(probe->tint.a, 0.5f, 1e-4);
    EXPECT_THAT(body->GetTransform()->LocalScale(), IsNear(Vector3(2), 1e-3));
    EXPECT_TRUE(arm->Owner()->Active());

    // The clip lasts one second, its event at 99 lies far beyond that, and yet the probe hears it
    // once, just before the end is told. The last keys are kept exactly, including the arm
    // switched off at 0.8.
    RunSeconds(2);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(arm->Owner()->Active());
    EXPECT_EQ(probe->tint, (Color{1, 0, 1, 0}));
    EXPECT_THAT(probe->heard, ElementsAre("ping", "Fade"));
}

}  // namespace
