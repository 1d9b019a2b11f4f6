/*
 * Runs one frame as a fixed sequence: the clock, posted work, then systems and component hooks in
 * turn, and the release of destroyed objects last. Components waiting in the shared Schedule are
 * started between the stages, so that what one kind of hook activates is started before the next
 * kind runs. Systems and notifications go through Guarded, so one that throws does not stop the
 * others.
 */
#include "engine/scene/FrameLoop.h"

#include "base/Immortal.h"
#include "base/Log.h"
#include "base/MainThread.h"
#include "base/Numbers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Schedule.h"
#include "engine/scene/Time.h"

namespace {

List<Callback<>>& SystemsOf(FramePhase phase) {
    // EndOfFrame must stay the last enumerator, since it sets the array's size: 5 + 1 = 6 lists.
    return Immortal<std::array<List<Callback<>>, Underlying(FramePhase::EndOfFrame) + 1>>()[Underlying(phase)];
}

void RunSystems(FramePhase phase) {
    for (const Callback<>& system : SystemsOf(phase)) Guarded("An engine system", system);
}

template <class Notice>
void NotifyAll(std::string_view hookName, Notice notice) {
    // The null check skips a component that an earlier one's hook destroyed after the search.
    for (const Ref<Component>& component : Scene::FindComponents<Component>())
        if (component) Guarded(hookName, [&] { notice(*component); });
}

}  // namespace

void FrameLoop::RunFrame() {
    Schedule& schedule = Schedule::Instance();
    Time::BeginFrame();
    MainThread::RunPosted();
    RunSystems(FramePhase::Input);

    StartComponents();
    while (Time::NextFixedStep()) {
        schedule.steps[Component::kFixedStep].Run<&Component::OnFixedStep>("OnFixedStep");
        RunningRoutine::ResumeDue(RunningRoutine::Moment::FixedStep);
        // What this step or its routines activated is started before the next step, or before
        // OnFrame after the last one.
        StartComponents();
    }
    schedule.steps[Component::kFrame].Run<&Component::OnFrame>("OnFrame");
    schedule.RunTimedCalls();
    RunningRoutine::ResumeDue(RunningRoutine::Moment::Frame);
    RunSystems(FramePhase::Movement);
    RunSystems(FramePhase::Animation);

    StartComponents();
    schedule.steps[Component::kLateFrame].Run<&Component::OnLateFrame>("OnLateFrame");
    StartComponents();
    RunSystems(FramePhase::BeforeDrawing);
    RunSystems(FramePhase::Drawing);

    RunningRoutine::ResumeDue(RunningRoutine::Moment::EndOfFrame);
    RunSystems(FramePhase::EndOfFrame);
    detail::CollectDestroyed();
}

void FrameLoop::AddSystem(FramePhase phase, const Callback<>& system) { SystemsOf(phase).Add(system); }

void FrameLoop::RemoveSystem(FramePhase phase, const Callback<>& system) { SystemsOf(phase).Remove(system); }

void FrameLoop::NotifyPause(bool paused) {
    NotifyAll("OnPause", [paused](Component& component) { component.OnPause(paused); });
}

void FrameLoop::NotifyLowMemory() {
    NotifyAll("OnLowMemory", [](Component& component) { component.OnLowMemory(); });
}

void FrameLoop::Quit() {
    NotifyAll("OnQuit", [](Component& component) { component.OnQuit(); });
    Scene::UnloadAll();
    detail::CollectDestroyed();
}

void FrameLoop::StartComponents() {
    List<Ref<Component>>& awaiting = Schedule::Instance().awaitingStart;
    // By index, since starting one may activate more.
    for (int32_t index = 0; index < awaiting.Count(); ++index)
        if (Component* component = awaiting[index].Get()) component->Start();
    // Emptied only after the loop, which rereads the count and so has also started those added
    // meanwhile.
    awaiting.Clear();
}
