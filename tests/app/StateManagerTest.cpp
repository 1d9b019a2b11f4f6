/*
 * Drives a StateManager through changes, pushes and pops, and compares the order of the hooks its
 * states run. The probe states write each hook into one shared diary, and the listener for state
 * changes adds the announced name with an exclamation mark. A test therefore has to empty the
 * diary before the step it wants to judge.
 */
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "support/engine/SceneTest.h"
#include "support/game/ProbeStates.h"

namespace {

using testing::ElementsAre;

class StateStack : public SceneTest {
protected:
    StateStack() {
        states->SetStatesRoot("Probe");
        Messenger<std::string>::AddListener(MessengerKeyDefine::Key_StateChange,
                                            [](const std::string& name) { Probe::State::Diary() += name + "! "; });
    }

    // Reading also empties the diary, so a bare call discards what the preparation wrote.
    static std::string Diary() { return std::exchange(Probe::State::Diary(), {}); }
    Ref<Probe::State> StateOf(const std::string& name) { return states->GetState(name).Cast<Probe::State>(); }

    Ref<StateManager> states = SceneObject::Create("States")->AddComponent<StateManager>();
};

TEST_F(StateStack, ChangesOnlyToAnotherObject) {
    states->ChangeState("A");
    states->ChangeState("A");
    // The spelling "a" yields a second object of the same state, so A is left and entered again,
    // though CurrentStateName stays the same.
    states->ChangeState("a");
    EXPECT_EQ(Diary(), "enterA A! exitA enterA a! ");
    EXPECT_EQ(states->CurrentStateName(), "Probe.A");
    EXPECT_THROW(states->ChangeState("Nowhere"), ArgumentError);
    EXPECT_THROW(states->CacheState("A"), StateError);
    EXPECT_EQ(Diary(), "");
}

TEST_F(StateStack, AFailedEntryIsRolledBack) {
    states->ChangeState("A");
    // GetState hands out the very object that is entered later, which is why a flag set here takes
    // effect.
    StateOf("B")->failsEntry = true;
    Diary();
    states->ChangeState("B");
    // No name with an exclamation mark appears: a failed change is not announced, and the former
    // state is entered anew. After a failed push it is resumed instead.
    EXPECT_EQ(Diary(), "exitA enterB abandonB enterA ");
    EXPECT_THAT(log.Take(), ElementsAre("broken", "Change State Error.B with: broken"));

    states->PushState("B");
    EXPECT_EQ(Diary(), "overlapA enterB abandonB resumeA ");
    EXPECT_EQ(log.Take().size(), 2u);
    EXPECT_FALSE(states->ContainState("Probe.B"));
}

TEST_F(StateStack, UpdatesFromTheTopUntilAChange) {
    states->PushState("A");
    states->PushState("B");
    EXPECT_THROW(states->PushState("B"), StateError);
    Diary();
    RunFrames();
    EXPECT_EQ(Diary(), "updateB updateA ");
    StateOf("B")->next = "C";
    RunFrames();
    // The change replaces B on top of the stack and ends the round, so A gets no update in this
    // frame.
    EXPECT_EQ(Diary(), "updateB exitB enterC C! ");

    states->PushState("B");
    Diary();
    states->PopToState("Probe.A");
    // C is uncovered on the way down but leaves without being resumed; just the target state is.
    EXPECT_EQ(Diary(), "exitB exitC resumeA ");
    states->PopAllState();
    EXPECT_THROW(states->PopState(), StateError);
    states->PushState("A");
    // The stack was already emptied in this frame, so this second call leaves A in place.
    states->PopAllState();
    EXPECT_EQ(states->CurrentStateName(), "Probe.A") << "only one emptying in a frame";
}

}  // namespace
