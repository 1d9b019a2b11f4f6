/*
 * Checks the order in which components are created, stepped and destroyed, and what runs between
 * their steps: routines, timed calls and deferred destruction. Tracing components append each hook
 * to one shared string, and a test takes that string to see what happened since it last looked.
 * Hooks can carry planted code, which lets a test throw, hide or destroy in the middle of a frame.
 * A second kind of component records which steps it was asked to foresee. Placement under parents,
 * scene unloading and curves are covered at the end.
 */
#include <array>

#include "base/Dictionary.h"
#include "base/Format.h"
#include "engine/scene/Curve.h"
#include "engine/scene/Scene.h"
#include "engine/scene/StepForesight.h"
#include "support/engine/SceneTest.h"

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

std::string gTrace;

// Reading empties the trace, so an expectation covers just the hooks noted since the last call.
std::string TakeTrace() { return std::exchange(gTrace, ""); }

/// Notes each hook, and runs what the test has planted in it.
class Tracer final : public Component {
public:
    Dictionary<std::string, Callback<>> planted;

    void Note(const std::string& hook) {
        // Noted before the planted code runs, so a hook that throws or destroys its own object
        // still appears in the trace. A hook with nothing planted gets an empty callback, and
        // calling that does nothing.
        gTrace += Name() + "." + hook + " ";
        planted.GetOr(hook)();
    }

    // Passes through each kind of wait once, so the trace shows at which point of a frame each one
    // resumes.
    Routine Waits() {
        Note("first");
        co_await NextFrame();
        Note("next");
        co_await EndOfFrame();
        Note("end");
        co_await FixedStep();
        Note("stepped");
        co_await Inner();
        Note("outer");
    }

    // Has no end of its own. It stops when its object is hidden or when the planted code throws.
    Routine Ticks() {
        for (;;) {
            Note("tick");
            co_await NextFrame();
        }
    }

    void Ring() { Note("ring"); }

private:
    Routine Inner() {
        // The condition holds from the start, so the routine goes on within the same step and does
        // not lose a frame.
        co_await Until([] { return true; });
        Note("inner");
    }

    void OnCreate() override { Note("create"); }
    void OnActivate() override { Note("activate"); }
    void OnStart() override { Note("start"); }
    void OnFixedStep() override { Note("fixed"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDeactivate() override { Note("deactivate"); }
    void OnDispose() override { Note("dispose"); }
};

/// Notes what each of its steps is asked to foresee, and when the step comes, in a list that outlasts it. Its steps
/// read `Footprint` bytes.
template <size_t Footprint>
class Noting final : public Component, public StepForesight {
public:
    // Belongs to the test and must be set before the first frame, because each step writes through
    // it unchecked.
    List<std::string>* heard = nullptr;

private:
    size_t FrameFootprint() const override { return Footprint; }
    size_t LateFrameFootprint() const override { return Footprint; }
    void OnFrame() override { heard->Add("frame"); }
    void OnLateFrame() override { heard->Add("late"); }
    void ForeseeFrame(int32_t depth) const override { heard->Add(Format("frame {0}", depth)); }
    void ForeseeLateFrame(int32_t depth) const override { heard->Add(Format("late {0}", depth)); }
};

/// Its steps read more than any cache keeps, even one of them.
using Foreseer = Noting<size_t{1} << 40>;
/// Its steps read so little that a few of them stay in the caches.
using Light = Noting<64>;

class Lifecycle : public SceneTest {
protected:
    void TearDown() override {
        SceneTest::TearDown();
        // Unloading the scene notes the hooks of what the test left, which no later test expects.
        TakeTrace();
    }

    static Ref<Tracer> Add(std::string name, const Ref<SceneObject>& parent = nullptr) {
        return SceneObject::Create(std::move(name), parent)->AddComponent<Tracer>();
    }

    /// One that takes no steps, so that the trace holds only its routines and calls.
    static Ref<Tracer> AddQuiet() {
        const Ref<Tracer> tracer = Add("a");
        tracer->SetEnabled(false);
        // Emptied last, because adding the tracer and disabling it both note hooks.
        TakeTrace();
        return tracer;
    }
};

}  // namespace

TEST_F(Lifecycle, HooksAndRoutinesRunInFrameOrder) {
    const Ref<Tracer> tracer = Add("a");
    // Creation and activation happen while the component is being added; its start waits for the
    // first frame.
    EXPECT_EQ(TakeTrace(), "a.create a.activate ");
    // The routine runs up to its first wait inside this call, which is why its first entry comes
    // before the start hook.
    tracer->StartRoutine(tracer->Waits());
    RunFrames();
    EXPECT_EQ(TakeTrace(), "a.first a.start a.fixed a.frame a.next a.late a.end ");
    // A frame of 0.04 seconds holds two fixed steps. The routine resumes after the first and runs
    // through to its end, so its entries stand between the two fixed ones.
    RunFrames(1, 0.04);
    EXPECT_EQ(TakeTrace(), "a.fixed a.stepped a.inner a.outer a.fixed a.frame a.late ");
}

TEST_F(Lifecycle, AHiddenObjectWaitsForItsFirstActivation) {
    const Ref<SceneObject> parent = SceneObject::Create("p");
    // Hidden before the components are added, so even their creation hook is put off until the
    // parent is shown.
    parent->SetActive(false);
    Add("a", parent);
    const Ref<Tracer> never = Add("never", parent);
    never->Owner()->SetActive(false);
    RunFrames();
    parent->SetActive(true);
    DestroyNow(parent);
    // The object that was itself switched off was never activated, so it gets no hook at all, not
    // even on disposal.
    EXPECT_EQ(TakeTrace(), "a.create a.activate a.deactivate a.dispose ");
    EXPECT_FALSE(never);
    EXPECT_EQ(SceneObject::LiveCount(), 0);
}

TEST_F(Lifecycle, AHookMayThrowOrDestroyAnythingAndTheFrameGoesOn) {
    const Ref<Tracer> a = Add("a");
    const Ref<Tracer> b = Add("b");
    const Ref<Tracer> c = Add("c", b->Owner());
    Add("d");
    RunFrames();
    // The three plants meet in one frame: a hook throws, a hook destroys its own object together
    // with the child, and the child, while being disposed, destroys the parent already on its way
    // out.
    a->planted.Set("frame", [] { throw StateError("broken"); });
    b->planted.Set("frame", [&] { DestroyNow(b->Owner()); });
    c->planted.Set("dispose", [&] { DestroyNow(c->Owner()->Parent()); });
    TakeTrace();
    // The frame is too short for a fixed step, which keeps those entries out of the trace.
    RunFrames(1, 0.001);
    // The child is gone before its turn, so it has no frame entry. Each of the two is deactivated
    // and disposed once despite the nested call, and the component that threw still gets its late
    // step.
    EXPECT_EQ(TakeTrace(), "a.frame b.frame b.deactivate c.deactivate b.dispose c.dispose d.frame a.late d.late ");
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("OnFrame on \"a\": broken")));
    // References to a destroyed component remain usable as null: going through one throws instead
    // of touching freed memory.
    EXPECT_THROW(b->Name(), NullError);
}

TEST_F(Lifecycle, EachStepForeseesAComponentDeeperAsItsTurnNears) {
    std::array<List<std::string>, 9> heard;
    List<Ref<Foreseer>> crowd;
    List<Ref<Tracer>> plain;
    for (List<std::string>& each : heard) {
        crowd.Add(SceneObject::Create("foreseer")->AddComponent<Foreseer>())->heard = &each;
        // One that foresees nothing takes its turns like any other.
        plain.Add(Add("plain"));
    }
    const auto take = [&](int32_t index) { return std::exchange(heard[index], {}); };
    RunFrames();
    // Those near the head of the lists come too soon for the first depths.
    EXPECT_EQ(take(0), (List<std::string>{"frame", "late"}));
    EXPECT_EQ(take(1), (List<std::string>{"frame 3", "frame 4", "frame", "late 3", "late 4", "late"}));
    EXPECT_EQ(take(2), (List<std::string>{"frame 1", "frame 2", "frame 3", "frame 4", "frame", "late 1", "late 2",
                                          "late 3", "late 4", "late"}));
    const List<std::string> whole{"frame 0", "frame 1", "frame 2", "frame 3", "frame 4", "frame",
                                  "late 0",  "late 1",  "late 2",  "late 3",  "late 4",  "late"};
    for (int32_t index = 3; index < 9; ++index) EXPECT_EQ(take(index), whole) << index;
    EXPECT_THAT(TakeTrace(), HasSubstr("plain.frame plain.frame"));

    // One that has left the steps is foreseen no more, nor one that an earlier hook destroys; one that left and came
    // back is foreseen once, in its new place.
    crowd[5]->SetEnabled(false);
    take(5);
    crowd[4]->SetEnabled(false);
    crowd[4]->SetEnabled(true);
    // This plain component takes its turn shortly before the one it destroys, which by then has
    // been foreseen up to depth 2. Its list must stop there, with no step of its own and nothing
    // from the late step.
    plain[6]->planted.Set("frame", [&] { DestroyNow(crowd[8]->Owner()); });
    RunFrames();
    EXPECT_EQ(take(5), List<std::string>{});
    EXPECT_EQ(take(7), whole);
    EXPECT_EQ(take(4), whole);
    EXPECT_EQ(take(8), (List<std::string>{"frame 0", "frame 1", "frame 2"}));
}

TEST_F(Lifecycle, AStepForeseesNothingWhileWhatItsForeseersReadStaysInTheCaches) {
    std::array<List<std::string>, 9> heard;
    List<Ref<Light>> few;
    // Nine footprints of 64 bytes come to 576, far below what a cache holds.
    for (List<std::string>& each : heard) few.Add(SceneObject::Create("light")->AddComponent<Light>())->heard = &each;
    RunFrames();
    for (List<std::string>& each : heard) EXPECT_EQ(std::exchange(each, {}), (List<std::string>{"frame", "late"}));

    // One that reads far more makes the step foresee them all, and when it leaves, none again.
    List<std::string> heavy;
    const Ref<Foreseer> big = SceneObject::Create("heavy")->AddComponent<Foreseer>();
    big->heard = &heavy;
    RunFrames();
    // The total counts, not the single footprint: the light ones are now foreseen too, although
    // they read no more than before.
    EXPECT_THAT(heard[8], Contains("frame 0"));
    EXPECT_THAT(heavy, Contains("late 4"));
    for (List<std::string>& each : heard) each = {};
    big->SetEnabled(false);
    RunFrames();
    for (List<std::string>& each : heard) EXPECT_EQ(std::exchange(each, {}), (List<std::string>{"frame", "late"}));
}

TEST_F(Lifecycle, DeferredDestructionWaitsForTheEndOfItsFrame) {
    const Ref<SceneObject> soon = SceneObject::Create("soon");
    const Ref<SceneObject> later = SceneObject::Create("later");
    DestroyLater(soon);
    DestroyLater(later, 1);
    // Even with no delay the object outlives the call and goes at the end of the frame. The other
    // has a delay of 1 second and is checked on both sides of it, at 0.9 and at 1.1.
    EXPECT_TRUE(soon);
    RunSeconds(0.9);
    EXPECT_TRUE(!soon && later);
    RunSeconds(0.2);
    EXPECT_FALSE(later);
}

TEST_F(Lifecycle, ARoutineEndsWhenItHidesItsObjectOrThrows) {
    const Ref<Tracer> tracer = AddQuiet();
    const Ref<RunningRoutine> hiding = tracer->StartRoutine(tracer->Ticks());
    // The first tick came when the routine was started, before this was planted. The second hides
    // the object, and the remaining frames bring no third.
    tracer->planted.Set("tick", [&] { tracer->Owner()->SetActive(false); });
    RunFrames(3);
    EXPECT_EQ(TakeTrace(), "a.tick a.tick ");
    EXPECT_FALSE(hiding);

    tracer->Owner()->SetActive(true);
    tracer->planted.Set("tick", [] { throw StateError("broken"); });
    // The exception falls inside the starting call. It is logged and not passed on, and the caller
    // gets a null reference.
    EXPECT_FALSE(tracer->StartRoutine(tracer->Ticks()));
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("broken")));
}

TEST_F(Lifecycle, TimedCallsFollowScaledTimeUntilCancelled) {
    const Ref<Tracer> tracer = AddQuiet();
    tracer->CallRepeating(1, 0.5f, {tracer, &Tracer::Ring});
    Time::SetScale(2);
    // At double speed 0.8 seconds count as 1.6, which holds the calls due at 1 and 1.5 but not the
    // one at 2.
    RunSeconds(0.8);
    EXPECT_EQ(TakeTrace(), "a.ring a.ring ");
    // The callback is built anew, so cancelling has to match by target and method.
    tracer->CancelCall({tracer, &Tracer::Ring});
    RunSeconds(1);
    EXPECT_EQ(TakeTrace(), "");
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldOrTheLocalPlacement) {
    const Ref<SceneObject> parent = SceneObject::Create("p");
    parent->GetTransform()->SetLocal({10, 0, 0}, FromEuler({0, 90, 0}), Vector3(2));
    const Ref<SceneObject> child = SceneObject::Create("c");
    child->GetTransform()->SetPosition({0, 0, 1});

    child->SetParent(parent, Keep::Local);
    // The local numbers stay as they were: (0, 0, 1) is doubled by the parent's scale, turned onto
    // +x and moved by 10, which gives 12.
    EXPECT_LT(glm::distance(child->GetTransform()->Position(), Vector3(12, 0, 0)), 1e-4f);
    // Placing a parent under its own child would close a loop, so it is refused.
    EXPECT_THROW(parent->SetParent(child), ArgumentError);
    EXPECT_EQ(SceneObject::FindActive("p/c"), child);

    // By default the world placement is kept. With no parent left, the local position takes over
    // the world's 12 and the scale takes over the parent's factor of 2.
    child->SetParent(nullptr);
    EXPECT_LT(glm::distance(child->GetTransform()->LocalPosition(), Vector3(12, 0, 0)), 1e-4f);
    EXPECT_EQ(child->GetTransform()->LocalScale(), Vector3(2));
}

TEST_F(Lifecycle, UnloadingASceneSparesWhatIsKept) {
    const Ref<SceneObject> kept = SceneObject::Create("kept");
    const Ref<SceneObject> lost = SceneObject::Create("lost");
    kept->KeepAcrossScenes();
    // Takes effect at once; no frame is run before the check.
    Scene::Active()->Unload();
    EXPECT_TRUE(kept && !lost);
}

TEST(Curve, PassesThroughItsKeysAndHoldsOutsideThem) {
    // 1.5 lies a quarter of the way from 1 to 3, so the value is 10 + 10 / 4 = 12.5.
    EXPECT_FLOAT_EQ(Curve::Linear(1, 10, 3, 20).Evaluate(1.5f), 12.5f);
    // With flat ends the curve is 3t² - 2t³, which at 0.25 is 0.1875 - 0.03125.
    EXPECT_FLOAT_EQ(Curve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f);
    EXPECT_EQ(Curve::Linear(1, 10, 3, 20).Evaluate(9), 20);
}
