/*
 * Pins down when the nodes of an action list begin, update, end and are released, one step at a
 * time. Probe nodes write these moments into a journal owned by the fixture, and a test compares
 * what one step added. A list becomes a context when executed; the runner holds it as pending
 * until the next step, then as registered until it has ended. Other tests cover skipping,
 * restarting, a destroyed runner, a node that throws, and the factories and proxies of nodes.
 */
#include "tasks/cutscene/ActionList.h"

#include "engine/scene/SceneObject.h"
#include "support/engine/SceneTest.h"
#include "tasks/cutscene/ActionLoader.h"
#include "tasks/cutscene/ActionNode.h"
#include "tasks/cutscene/ActionNodeWait.h"
#include "tasks/cutscene/CutScene.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Declared ahead because the node and its component name each other as template arguments.
class ProbeComponent;

/// Writes what happens to it into a shared journal, and ends in begin or at an update when told to.
class ProbeNode final : public ActionNodeGeneric<ProbeNode, ProbeComponent> {
public:
    ProbeNode() : ActionNodeGeneric("probe") {}
    ProbeNode(std::string label, std::vector<std::string>* journal, int32_t endAtUpdate)
        : ActionNodeGeneric("probe"), label(std::move(label)), journal(journal), endAtUpdate(endAtUpdate) {}

    void OnBegin() override {
        Note("begin");
        // EndAction only marks the node as ended; OnEnd is called later, when the context next
        // looks at it. That is why "end" can turn up a step after "begin".
        if (endAtUpdate == 0) EndAction();
    }
    void OnUpdate() override {
        Note("update");
        // The count starts at 0 and only rises, so -1 is never met and such a node runs until
        // something else ends it.
        if (++updates == endAtUpdate) EndAction();
    }
    void OnEnd() override { Note("end"); }
    void ReleaseResourceImpl() override { Note("release"); }
    void Load(ActionLoader&) override {}
    void Save(ActionLoader&) const override {}

    void Note(std::string_view what) {
        // Nodes made without arguments have no journal and stay silent.
        if (journal) journal->push_back(label + " " + std::string(what));
    }

    std::string label;
    // Not owned; the journal has to outlive the node, whose end and release still write to it.
    std::vector<std::string>* journal = nullptr;
    /// 0: ends in begin; n: ends at its n-th update; -1: never.
    int32_t endAtUpdate = 0;
    int32_t updates = 0;
};

class ProbeComponent final : public ActionComponentGeneric<ProbeNode, ProbeComponent> {};

class ActionListTest : public SceneTest {
protected:
    /// A list on its own object, with nodes "a", "b", ... that end as given.
    Ref<ActionList> MakeList(std::initializer_list<int32_t> endings, std::string prefix = "") {
        const Ref<ActionList> list = SceneObject::Create("list")->AddComponent<ActionList>();
        List<Ref<ActionNodeBase>> nodes;
        char label = 'a';
        for (const int32_t ending : endings)
            nodes.Add(New<ProbeNode>(prefix + std::string(1, label++), &journal, ending));
        // Goes by way of proxies, so the lists under test are filled by the same calls that turn
        // components into nodes.
        SetNodes(list, nodes);
        return list;
    }

    /// Puts nodes into a list the way the authoring view does: one proxy each, in order.
    static void SetNodes(const Ref<ActionList>& list, const List<Ref<ActionNodeBase>>& nodes) {
        for (const Ref<ActionNodeBase>& node : nodes) {
            const Ref<ActionComponent> proxy = node->GetFactory()->CreateComponent();
            proxy->SetNode(node);
            // The proxy's object becomes a child of the list's, which is where the two calls below
            // deal with it.
            proxy->Owner()->SetParent(list->Owner());
        }
        // The nodes must be collected before the proxies are removed, or there would be nothing
        // left to collect from.
        ActionList::UpdateComponentsToNodes(list);
        ActionList::RemoveActionComponents(list);
    }

    std::vector<std::string> Step() {
        // Cleared first, so the result holds one frame's notes and none from calls made between
        // steps.
        journal.clear();
        RunFrames();
        return journal;
    }

    // Asked for anew at each use, because a test may destroy the runner and go on with its
    // successor.
    ActionSystem& Runner() { return ActionSystem::singleton(); }

    std::vector<std::string> journal;
    Ref<CutScene> scene = SceneObject::Create("scene")->AddComponent<CutScene>();
};

TEST_F(ActionListTest, NodesRunOneAfterAnotherAndTheContextLeavesTheRunner) {
    const Ref<ActionList> list = MakeList({0, 0, 0});
    list->Execute(scene);
    // The first node begins and is looked at again in the same step, so its end and the start of
    // "b" follow at once. "b" also ends in begin, but is not looked at until the next step.
    EXPECT_THAT(Step(), ElementsAre("a begin", "a end", "b begin"));
    EXPECT_THAT(Step(), ElementsAre("b end", "c begin"));
    EXPECT_EQ(Runner().registeredActions.Count(), 1);
    EXPECT_THAT(Step(), ElementsAre("c end"));
    EXPECT_TRUE(list->CurrentContext()->HasEnd());
    // The context leaves in the very step that ends its last node; no further step is needed.
    EXPECT_EQ(Runner().registeredActions.Count(), 0);
    EXPECT_THAT(Step(), IsEmpty());
}

TEST_F(ActionListTest, AFirstNodeEndingAtItsFirstUpdateTakesOneStepAndALaterOneTwo) {
    const Ref<ActionList> list = MakeList({1, 1});
    list->Execute(scene);
    // The update marks "a" as ended, but its OnEnd waits for the next step. That step goes into
    // ending "a" and beginning "b", so the first update of "b" falls in the third and its end in
    // the fourth.
    EXPECT_THAT(Step(), ElementsAre("a begin", "a update"));
    EXPECT_THAT(Step(), ElementsAre("a end", "b begin"));
    EXPECT_THAT(Step(), ElementsAre("b update"));
    EXPECT_THAT(Step(), ElementsAre("b end"));
}

TEST_F(ActionListTest, AnEmptyListRegistersNothingAndSlotsOnlyGrow) {
    const Ref<ActionList> empty = SceneObject::Create("empty")->AddComponent<ActionList>();
    empty->Execute(scene);
    // With no nodes there is no context either, so callers must expect null after executing an
    // empty list.
    EXPECT_FALSE(empty->CurrentContext());
    const Ref<ActionList> first = MakeList({0});
    first->Execute(scene);
    EXPECT_EQ(first->CurrentContext()->slotIndex, 1);
    Step();
    EXPECT_EQ(Runner().registeredActions.Count(), 0);
    const Ref<ActionList> second = MakeList({0});
    second->Execute(scene);
    // The first context has already left the runner, yet its number 1 is not handed out again.
    EXPECT_EQ(second->CurrentContext()->slotIndex, 2);
}

TEST_F(ActionListTest, ExecutingARunningListEndsItsNodeAndRestartsAtTheNextStep) {
    const Ref<ActionList> list = MakeList({-1, -1});
    list->Execute(scene);
    Step();
    journal.clear();
    list->Execute(scene);
    // The running node is ended inside Execute itself, while its new beginning waits for the step.
    EXPECT_THAT(journal, ElementsAre("a end"));
    EXPECT_THAT(Step(), ElementsAre("a begin", "a update"));
}

TEST_F(ActionListTest, ARestartedContextStillLeavesTheRunnerWhenItEnds) {
    const Ref<ActionList> list = MakeList({0, 0});
    list->Execute(scene);
    Step();
    list->Execute(scene);
    // The slot is still 1: a restart reuses the context instead of registering another.
    EXPECT_EQ(list->CurrentContext()->slotIndex, 1);
    // The second run needs two steps, as a list of two nodes that end in begin does; the rest are
    // to spare.
    for (int i = 0; i < 4; ++i) Step();
    EXPECT_TRUE(list->CurrentContext()->HasEnd());
    EXPECT_EQ(Runner().registeredActions.Count(), 0);
}

TEST_F(ActionListTest, ExecutingAListWhoseContextHasEndedRunsNoNodeAgain) {
    const Ref<ActionList> list = MakeList({0});
    list->Execute(scene);
    EXPECT_THAT(Step(), ElementsAre("a begin", "a end"));
    // The ended context is kept and not rewound, unlike that of a list still running.
    list->Execute(scene);
    EXPECT_THAT(Step(), IsEmpty());
    EXPECT_THAT(Step(), IsEmpty());
}

TEST_F(ActionListTest, AListStartedFromANodeBeginsAtTheNextStep) {
    // Made before `first` but executed after it, so the order seen below is that of execution and
    // not of creation.
    const Ref<ActionList> second = MakeList({-1}, "second ");
    const Ref<ActionList> first = MakeList({-1}, "first ");
    first->Execute(scene);
    Step();
    second->Execute(scene);  // as a node of the first list would, in the middle of a step
    EXPECT_EQ(Runner().toBeginActions.Count(), 1);
    EXPECT_THAT(Step(), ElementsAre("first a update", "second a begin", "second a update"));
}

TEST_F(ActionListTest, ReleasingInTheMiddleEndsTheCurrentNodeOnceAndReleasesEveryNode) {
    const Ref<ActionList> list = MakeList({0, -1, -1});
    list->Execute(scene);
    Step();
    journal.clear();
    list->ReleaseAllActions();
    // Only "b" is running: "a" has had its end already and "c" never began, but all three are
    // released.
    EXPECT_THAT(journal, ElementsAre("b end", "a release", "b release", "c release"));
    EXPECT_FALSE(list->CurrentContext());
    EXPECT_THAT(Step(), IsEmpty());
    EXPECT_EQ(Runner().registeredActions.Count(), 0);
}

TEST_F(ActionListTest, AListReleasedBeforeItBeganNeverStarts) {
    const Ref<ActionList> list = MakeList({-1});
    list->Execute(scene);
    list->ReleaseAllActions();
    // Drops the note of the release, so that only a late beginning could show up.
    journal.clear();
    EXPECT_THAT(Step(), IsEmpty());
    EXPECT_EQ(Runner().registeredActions.Count() + Runner().toBeginActions.Count(), 0);
}

TEST_F(ActionListTest, SkipUntilEndsTheCurrentNodeAndBeginsTheGivenOne) {
    const Ref<ActionList> list = MakeList({-1, -1, -1});
    list->Execute(scene);
    Step();
    const Ref<ActionExecuteContext> context = list->CurrentContext();
    journal.clear();
    context->SkipUntil(list->Nodes()[2]);
    // Both happen inside the call, without a step, and "b" is passed over with neither a begin nor
    // an end.
    EXPECT_THAT(journal, ElementsAre("a end", "c begin"));
    EXPECT_EQ(context->GetCurrActionIndex(), 2);
    journal.clear();
    // A node that is not in the list still ends the current one, but nothing begins and the index
    // stays where it was.
    context->SkipUntil(New<ProbeNode>("stranger", &journal, 0));
    EXPECT_THAT(journal, ElementsAre("c end"));
    EXPECT_EQ(context->GetCurrActionIndex(), 2);
}

TEST_F(ActionListTest, EndAllActionsEndsRegisteredNodesOnceAndKeepsThem) {
    Runner().EndAllActions();
    const Ref<ActionList> running = MakeList({-1}, "running ");
    running->Execute(scene);
    Step();
    const Ref<ActionList> pending = MakeList({-1}, "pending ");
    pending->Execute(scene);
    journal.clear();
    Runner().EndAllActions();
    // The pending list has begun nothing, so there is nothing to end. Both contexts stay in their
    // lists, as the counts below show.
    EXPECT_THAT(journal, ElementsAre("running a end"));
    EXPECT_EQ(Runner().registeredActions.Count(), 1);
    EXPECT_EQ(Runner().toBeginActions.Count(), 1);
}

TEST_F(ActionListTest, ADestroyedRunnerEndsItsNodesAndTheNextOneCountsSlotsAfresh) {
    const Ref<ActionList> list = MakeList({-1});
    list->Execute(scene);
    Step();
    journal.clear();
    DestroyNow(Runner().Owner());
    EXPECT_THAT(journal, ElementsAre("a end"));
    // The old runner is gone, so this call reaches a new one, whose numbering starts at 1.
    EXPECT_EQ(Runner().Register({New<ProbeNode>()})->slotIndex, 1);
}

/// Throws from its update, as a node with bad data may.
class ThrowingNode final : public ActionNodeGeneric<ThrowingNode, ProbeComponent> {
public:
    ThrowingNode() : ActionNodeGeneric("throwing") {}
    void OnUpdate() override { throw StateError("broken node"); }
    void Load(ActionLoader&) override {}
    void Save(ActionLoader&) const override {}
};

TEST_F(ActionListTest, ANodeThatThrowsEndsTheStepBeforeTheEndedContextsAreRetired) {
    const Ref<ActionList> first = MakeList({0}, "first ");
    first->Execute(scene);
    // Registered after `first`, so that `first` has had its turn when the exception cuts the step
    // short.
    Runner().Register({New<ThrowingNode>()})->BeginWhenReady();
    Step();
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("broken node")));
    EXPECT_TRUE(first->CurrentContext()->HasEnd());
    Step();
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("broken node")));
    // Ended contexts are taken out at the close of a step, which the exception prevents both
    // times. `first` therefore stays registered, and waits once, not twice, among the ended.
    EXPECT_EQ(Runner().registeredActions.Count(), 2);
    EXPECT_EQ(Runner().endedContexts.Count(), 1);
}

TEST_F(ActionListTest, FactoriesAndProxies) {
    EXPECT_FALSE(ActionTable::GetFactory("Wait"));
    const Ref<ActionNodeFactoryBase> wait = ActionTable::GetFactory("wait");
    ASSERT_TRUE(wait);
    EXPECT_EQ(wait->GetName(), "wait");
    EXPECT_TRUE(wait->CreateNode().As<ActionNodeWait>());

    const Ref<ActionComponent> proxy = wait->CreateComponent();
    proxy->SetNode(New<ProbeNode>());
    // A proxy takes only its own kind of node; the probe is refused and the proxy stays empty.
    EXPECT_FALSE(proxy->GetNode());
    const Ref<ActionNodeWait> node = New<ActionNodeWait>();
    node->targetSeconds = 1.5f;
    proxy->SetNode(node);
    EXPECT_EQ(proxy->GetNode(), node);
    EXPECT_EQ(proxy->GetDescString(), "等待 1.5 秒");

    EXPECT_EQ(ActionComponent::GetSceneObjName(nullptr), "未設置");
    EXPECT_EQ(ActionComponent::GetBoolName(true), "要");
    EXPECT_EQ(ActionComponent::GetBoolName(false), "不");

    Runner().RegFactory(wait);
    Runner().RegFactory(wait);
    EXPECT_THAT(log.Take(LogLevel::Error), ElementsAre(HasSubstr("registered already")));
    // The second registration is logged and dropped. The count is 1 although the table knew "wait"
    // before, so the runner's own list is separate from it.
    EXPECT_EQ(Runner().factories.Count(), 1);
}

TEST_F(ActionListTest, AWaitEndsWhenItsSecondsHavePassed) {
    const Ref<ActionList> list = SceneObject::Create("list")->AddComponent<ActionList>();
    list->Load("wait# 0.09", scene);
    list->Execute(scene);
    const Ref<ActionNodeWait> wait = list->Nodes()[0].Cast<ActionNodeWait>();
    // The 0.09 seconds run out during the fifth frame, so four are too few and one more is enough.
    RunFrames(4);
    EXPECT_FALSE(wait->IsEnded());
    RunFrames(1);
    EXPECT_TRUE(wait->IsEnded());
}

}  // namespace
