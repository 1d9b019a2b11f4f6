/*
 * Runs the individual kinds of cutscene action, mostly from lines of text as a cutscene would hold
 * them. A test loads a list, executes it and counts frames until its context has ended, then looks
 * at the scene, the time scale, the broadcasts or the log. Objects that a line names must be
 * created before the list is loaded, because names are resolved while reading. The last test steps
 * a context by hand on a real actor, to measure a distance without frames in between.
 */
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/video/VideoPlayer.h"
#include "support/engine/SceneTest.h"
#include "support/game/ActorStage.h"
#include "tasks/cutscene/ActionList.h"
#include "tasks/cutscene/ActionLoader.h"
#include "tasks/cutscene/ActionNode.h"
#include "tasks/cutscene/ActionNodesActors.h"
#include "tasks/cutscene/ActionNodesFlow.h"
#include "tasks/cutscene/ActionNodesScene.h"
#include "tasks/cutscene/ActionNodesWindows.h"
#include "tasks/cutscene/CutScene.h"
#include "tasks/cutscene/CutSceneActor.h"
#include "tasks/windows/PlayCG.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ActionNodesTest : public SceneTest {
protected:
    Ref<ActionList> MakeList(std::string_view name, std::string_view text) {
        // The object's name matters: "BeginAction" finds a list by the name of its object.
        const Ref<ActionList> list = SceneObject::Create(std::string(name))->AddComponent<ActionList>();
        list->Load(text, scene);
        return list;
    }

    Ref<CutScene> scene = SceneObject::Create("scene")->AddComponent<CutScene>();
};

TEST_F(ActionNodesTest, TheTableKnowsEveryKindByItsExactName) {
    const char* names[] = {"wait",
                           "SceneAnim",
                           "BeginAction",
                           "ActorMove",
                           "WrapActor",
                           "ActorAnim",
                           "PlayVfx",
                           "EndCutScene",
                           "SetTimeScalar",
                           "SetAnimatorParam",
                           "ActorToObject",
                           "SetCurrCamera",
                           "KillActor",
                           "DoDialog",
                           "FadeInAndOut",
                           "BGM",
                           "PlaySound",
                           "ShakeCam",
                           "HideCutsceneUI",
                           "DisplayBossUI",
                           "ActionActorHideAndShow",
                           "ActionPlayPreBGM",
                           "ActionPlayCGNode",
                           "ActionOldPlayCGNode",
                           "DisplayNarratorUI",
                           "DisplayNarratorUITwo"};
    for (const char* name : names) {
        const Ref<ActionNodeFactoryBase> factory = ActionTable::GetFactory(name);
        ASSERT_TRUE(factory) << name;
        EXPECT_EQ(factory->CreateNode()->GetTypeName(), name);
        // A factory makes a new node at each call, so two lines of one kind never share their
        // fields.
        EXPECT_NE(factory->CreateNode(), factory->CreateNode());
    }
    // Differs from the known name only in a capital S, so the lookup heeds case.
    EXPECT_FALSE(ActionTable::GetFactory("HideCutSceneUI"));
}

TEST_F(ActionNodesTest, EveryKindSavesWhatItReads) {
    // Both are looked up by lines below; "lights" also needs a list on it, which "BeginAction"
    // refers to.
    SceneObject::Create("gate");
    SceneObject::Create("lights")->AddComponent<ActionList>();
    const std::string text =
        "SceneAnim#gate#open\n"
        "BeginAction#lights\n"
        "ActorAnim## 1#Wave# 3# 1\n"
        "PlayVfx#fx#spark# 1.5# 1,2,3# 0,0,0,1\n"
        "EndCutScene\n"
        "SetTimeScalar# 0.5# 2\n"
        "SetAnimatorParam#gate#speed# -4\n"
        "KillActor#\n"
        "DoDialog\n"
        "FadeInAndOut# 1\n"
        "BGM# 5\n"
        "PlaySound# 7\n"
        "ShakeCam# 0.3# 1.25# 4# 10\n"
        "HideCutsceneUI# 0\n"
        "DisplayBossUI#狼王#山中之主# 1\n"
        "ActionActorHideAndShow## 1\n"
        "ActionPlayPreBGM\n"
        "ActionPlayCGNode#gate#intro.mp4\n"
        "ActionOldPlayCGNode##old\n"
        "DisplayNarratorUI#從前# 0.05# 1\n"
        "DisplayNarratorUITwo#後來# 2# 0";
    const List<Ref<ActionNodeBase>> nodes = ActionLoader().Load(text, scene);
    EXPECT_EQ(nodes.Count(), 21);
    EXPECT_EQ(nodes[1].Cast<ActionNodeBeginAction>()->actionToBegin->Name(), "lights");
    // The text is already in the form that saving produces, spaces included, so a plain comparison
    // shows that no field was lost or moved.
    EXPECT_EQ(ActionLoader().Save(nodes), text);
    // The one message comes from the empty object of "ActionOldPlayCGNode". Empty actor names, as
    // in "KillActor#", are read as no actor without a message.
    EXPECT_THAT(log.Take(LogLevel::Error), ElementsAre(HasSubstr("Failed to find gameobject named")));
}

TEST_F(ActionNodesTest, TheNarratorAndBossWindowsKeepWhatWasReadBeforeABrokenField) {
    const List<Ref<ActionNodeBase>> nodes =
        ActionLoader().Load("DisplayBossUI#狼王\nDisplayNarratorUI#從前#fast", scene);
    // Unlike a "wait" with a bad number, these nodes are kept. The first lacks its second field,
    // and "fast" in the second is no number; what follows the break keeps its default.
    ASSERT_EQ(nodes.Count(), 2);
    EXPECT_EQ(nodes[0].Cast<ActionDisplayBossUINode>()->bossName, "狼王");
    EXPECT_EQ(nodes[0].Cast<ActionDisplayBossUINode>()->bossDesc, "");
    EXPECT_EQ(nodes[1].Cast<ActionDisplayNarratorNode>()->content, "從前");
    EXPECT_FALSE(nodes[1].Cast<ActionDisplayNarratorNode>()->open);
    EXPECT_EQ(log.Take(LogLevel::Error).size(), 2u);
}

TEST_F(ActionNodesTest, BeginActionStartsTheOtherListAtTheNextStepAndGoesOn) {
    // Loaded first, so that the other text can find it. The long waits keep both lists running
    // through the test.
    const Ref<ActionList> other = MakeList("other", "wait# 100");
    const Ref<ActionList> first = MakeList("first", "BeginAction#other\nwait# 100");
    first->Execute(scene);
    RunFrames();
    EXPECT_TRUE(other->CurrentContext());
    // Executing only makes the context pending, so after this frame it exists but has not begun.
    EXPECT_FALSE(other->CurrentContext()->HasBegun());
    RunFrames();
    EXPECT_TRUE(other->CurrentContext()->HasBegun());
    // The started list gets the cutscene of the list that started it.
    EXPECT_EQ(other->CurrentContext()->cutScene, scene);
    // "BeginAction" does not wait for the other list, so the first one is already at its own wait.
    EXPECT_EQ(first->CurrentContext()->GetCurrActionIndex(), 1);
}

TEST_F(ActionNodesTest, SetTimeScalarWaitsUnscaledTimeAndLeavesTheScaleAtOne) {
    Time::SetScale(0.5f);
    const Ref<ActionList> list = MakeList("slow", "SetTimeScalar# 0.25# 0.05");
    list->Execute(scene);
    RunFrames(2);  // a fixed step comes every other frame at half speed
    EXPECT_EQ(Time::Scale(), 0.25f);
    // At a quarter of the speed a fixed step comes every fourth frame, so four frames give about
    // one step, and the forty below about ten.
    RunFrames(4);
    EXPECT_FALSE(list->CurrentContext()->HasEnd());
    RunFrames(40);
    EXPECT_TRUE(list->CurrentContext()->HasEnd());
    // The scale ends at 1 and not at the 0.5 that was set before the node ran.
    EXPECT_EQ(Time::Scale(), 1.0f);
}

TEST_F(ActionNodesTest, NodesWithNothingToActOnStillEndInTheirOwnTime) {
    struct Case {
        std::string_view line;
        int32_t stepsToEnd;
    };
    // "ActorAnim" without an actor still takes its two updates; the others end in begin or at the first update.
    for (const Case& c : {Case{"ActorAnim## 0#x# 3# 1", 3}, Case{"FadeInAndOut# 1", 1}, Case{"HideCutsceneUI# 1", 1},
                          Case{"ShakeCam# 1# 1# 1# 1", 1}, Case{"DoDialog", 2}, Case{"SceneAnim##clip", 2},
                          Case{"ActorMove## 0,0,0# 0,0,0,1", 2}}) {
        const Ref<ActionList> list = MakeList("list", c.line);
        ASSERT_EQ(list->Nodes().Count(), 1) << c.line;
        list->Execute(scene);
        // One step short of the end; for a count of 1 no frame runs, and the list has merely been
        // executed.
        RunFrames(c.stepsToEnd - 1);
        EXPECT_FALSE(list->CurrentContext()->HasEnd()) << c.line;
        RunFrames();
        EXPECT_TRUE(list->CurrentContext()->HasEnd()) << c.line;
        // The next case starts without this list's context and nodes.
        list->ReleaseAllActions();
    }
    log.Take();
}

TEST_F(ActionNodesTest, MovieNamesStayInsideTheirFolder) {
    struct Case {
        std::string_view name;
        bool confined;
    };
    // A name must be relative and stay below its folder. "a/../../intro.mp4" goes down one level
    // and up two, so it ends outside; a scheme, a drive, a leading slash and an empty name are
    // refused as well.
    for (const Case& c : {Case{"intro.mp4", true}, Case{"chapter1/intro.mp4", true}, Case{"../intro.mp4", false},
                          Case{"a/../../intro.mp4", false}, Case{"/etc/passwd", false},
                          Case{"http://example.invalid/x.mp4", false}, Case{"C:/movies/x.mp4", false}, Case{"", false}})
        EXPECT_EQ(IsMovieNameConfined(c.name), c.confined) << c.name;

    // With a player present, the name is the only thing left to refuse.
    SceneObject::Create("movie")->AddComponent<VideoPlayer>();
    const Ref<ActionList> list =
        MakeList("movies", "ActionPlayCGNode#movie#../../secret\nActionOldPlayCGNode#movie#/abs");
    list->Execute(scene);
    RunFrames(3);
    // A refused name ends its node instead of holding up the list, so the second line gets its
    // turn too.
    EXPECT_TRUE(list->CurrentContext()->HasEnd());
    EXPECT_THAT(log.Take(),
                ElementsAre(HasSubstr("not inside the movie folder"), HasSubstr("not inside the movie folder")));
}

TEST_F(ActionNodesTest, TheOldMovieNodeLeavesTheMovieToAPlayerOnItsObjectAndGoesOn) {
    const Ref<SceneObject> stage = SceneObject::Create("stage");
    const Ref<ActionList> list = MakeList("old", "ActionOldPlayCGNode#stage#chapter1/intro");
    list->Execute(scene);
    RunFrames();
    // One step is enough: the node ends in begin and does not wait for the movie.
    EXPECT_TRUE(list->CurrentContext()->HasEnd());
    // The node itself added this component to the stage, and from here on the component deals with
    // the movie.
    const Ref<PlayCG> movie = stage->GetComponent<PlayCG>();
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->CGName, "chapter1/intro");
    RunFrames(3);
    // Takes away what the player logged in those frames, which is no concern of this test.
    log.Take();
}

TEST_F(ActionNodesTest, AMovieThatCannotPlayEndsItsNodeWithTheFrameRateGivenBack) {
    std::vector<int32_t> rates;
    Messenger<int32_t>::AddListener(MessengerKeyDefine::Key_SetTempFrameRate,
                                    [&](int32_t rate) { rates.push_back(rate); });
    const Ref<VideoPlayer> player = SceneObject::Create("screen")->AddComponent<VideoPlayer>();
    SceneObject::Create("bare");
    struct Case {
        std::string_view line;
        std::string_view problem;
    };
    // The first object has a player but its file is missing; the second has no player at all. Both
    // must end the node by themselves, or the cutscene would hang.
    for (const Case& c : {Case{"ActionPlayCGNode#screen#Movie/missing.mp4", "cannot be played"},
                          Case{"ActionPlayCGNode#bare#Movie/intro.mp4", "no video player"}}) {
        // The listener stays on for both cases, so the rates of the first would otherwise be
        // counted in the second.
        rates.clear();
        const Ref<ActionList> list = MakeList("movie", c.line);
        list->Execute(scene);
        RunFrames(4);
        EXPECT_TRUE(list->CurrentContext()->HasEnd()) << c.line;
        // The node broadcasts 1 on starting and 0 to give the rate back; a failure must not leave
        // out the 0.
        EXPECT_THAT(rates, ElementsAre(1, 0)) << c.line;
        EXPECT_THAT(log.Take(), ElementsAre(HasSubstr(c.problem))) << c.line;
        list->ReleaseAllActions();
    }
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(ActionNodesTest, EditorDescriptions) {
    // The flag decides the wording: this actor is described as the local player, while the other
    // one goes by its object's name.
    SceneObject::Create("Me")->AddComponent<CutSceneActor>()->localPlayer = true;
    SceneObject::Create("Elder")->AddComponent<CutSceneActor>();
    const List<Ref<ActionNodeBase>> nodes = ActionLoader().Load(
        "BGM# 5\nFadeInAndOut# 0\nDisplayBossUI#a#b# 1\nKillActor#\nActionPlayCGNode##\n"
        "WrapActor#Me# 1,0,0# 0,0,0,1\nWrapActor#Elder# 1,0,0# 0,0,0,1",
        scene);
    List<std::string> texts;
    for (const Ref<ActionNodeBase>& node : nodes) {
        // Descriptions belong to the proxy and not to the node, so one is made for each node.
        const Ref<ActionComponent> proxy = node->GetFactory()->CreateComponent();
        proxy->SetNode(node);
        texts.Add(proxy->GetDescString());
    }
    // An unset actor and an unset movie have words of their own, while the target read from
    // coordinates has no name, so the last two texts end in a space.
    EXPECT_THAT(texts, ElementsAre("設置背景音樂Id:5", "淡出黑幕", "打开bossui", "殺死 未設置", "新版播放CG:未知",
                                   "傳送本地玩家 到 ", "傳送Elder 到 "));
    log.Take();
}

/// The actor nodes on a world actor in the sample village. Their contexts are stepped by hand, with no frame between,
/// so the actor stands where it was put.
class ActorNodesTest : public WithActors<WindowlessTest> {};

TEST_F(ActorNodesTest, AWalkEndsAtOneUnitFromItsTargetAndNotFurther) {
    const Ref<CutSceneActor> walker = SceneObject::Create("Walker")->AddComponent<CutSceneActor>();
    walker->actorDesc = ActorDefine::CreateNpcActorDesc("Bandit");
    walker->GetTransform()->SetPosition(kSquare);
    walker->Load();
    // The walk needs a loaded actor, so the test waits for its mesh before measuring.
    Await(walker->GetActor()->mainMesh());
    // The limit is included: exactly 1 unit counts as arrived, and 1.001 does not.
    for (const auto& [distance, arrives] : {std::pair{1.0f, true}, std::pair{1.001f, false}}) {
        const Ref<ActionNodeMoveActor> walk = New<ActionNodeMoveActor>();
        walk->cutSceneActor = walker;
        walk->movePos = SceneObject::Create("Target");
        // Measured from where the actor really stands, not from the walker's object, so a shift
        // during loading cannot spoil the distance.
        walk->movePos->GetTransform()->SetPosition(walker->GetActor()->GetTransform()->Position() +
                                                   Vector3(distance, 0, 0));
        // Made directly and not through a list, so no runner steps it as well.
        const Ref<ActionExecuteContext> context = ActionExecuteContext::Create({walk});
        context->BeginWhenReady();
        context->UpdatePerFrame();
        // One update is enough, because the node is marked as ended in it; the context need not
        // move on first.
        EXPECT_EQ(walk->IsEnded(), arrives) << distance;
        walk->ReleaseResource();
    }
    walker->Release();
}

}  // namespace
