/*
 * Runs a stack of states in which the top one is current. States are created by class name on
 * first use and cached, so a later entry by the same name meets the same object. Changing replaces
 * the top, pushing covers it and popping uncovers it, each with matching calls on the states
 * concerned. Each frame updates the stack from the top down.
 */
#include "app/StateManager.h"

#include "base/Immortal.h"
#include "base/Log.h"
#include "base/Text.h"
#include "base/reflect/ByName.h"
#include "base/reflect/Registry.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "engine/scene/Time.h"

namespace {

void LogFailedEntry(const std::string& name, const std::exception& error) {
    Log::Error("Change State Error.{0} with: {1}", name, error.what());
}

}  // namespace

// Gives the class name with dots, the form in which `CreateState` looks names up.
std::string GameState::Name() const { return Text::Replace(Reflect::DynamicNameOf(*this), "::", "."); }

// Null before a manager is created and after it is gone.
Ref<StateManager> StateManager::Instance() { return Immortal<WeakRef<StateManager>>().Lock(); }

void StateManager::OnCreate() {
    if (Instance()) throw StateError("Duplicated StateManager instance.");
    Immortal<WeakRef<StateManager>>() = this;
}

void StateManager::OnFrame() {
    mChangeState = false;
    // The walk keeps the stack as it is now, whatever an update does to it.
    const auto bottom = _currentStates.begin();
    for (int32_t height = _currentStates.Count(); height > 0 && !mChangeState; --height)
        if (const Ref<GameState>& state = bottom[height - 1]; _currentStates.Contains(state)) state->Update();
}

void StateManager::OnDispose() {
    while (!_currentStates.IsEmpty()) LeaveTop();
    _stateCache.Clear();
}

void StateManager::ChangeState(const std::string& name) {
    const Ref<GameState> old = CurrentState();
    // Looked up before anything is left, so an unknown name throws with the stack untouched.
    const Ref<GameState> next = GetState(name);
    if (old == next) return;

    if (old) LeaveTop();
    _currentStates.Add(next);
    try {
        next->OnEnter();
        // Inside the `try`, so an exception that comes out of the broadcast undoes the change just
        // as a failed entry does.
        Messenger<std::string>::Broadcast(MessengerKeyDefine::Key_StateChange, name);
    } catch (const std::exception& error) {
        Log::Error(error.what());
        _currentStates.Remove(next);
        next->OnAbandon();
        if (old) {
            // The old state has already exited, so it is entered anew rather than resumed.
            old->OnEnter();
            _currentStates.Add(old);
        }
        LogFailedEntry(name, error);
    }
    // Set after a failed entry too, as the stack was rebuilt in the middle of the walk.
    mChangeState = true;
}

void StateManager::PushState(const std::string& name) {
    const Ref<GameState> below = CurrentState();
    const Ref<GameState> next = GetState(name);
    if (below == next) throw StateError("push a same state with top: " + name);

    if (below) below->OnOverlap();
    _currentStates.Add(next);
    try {
        next->OnEnter();
    } catch (const std::exception& error) {
        Log::Error(error.what());
        _currentStates.TakeLast();
        next->OnAbandon();
        if (below) below->OnResume();
        LogFailedEntry(name, error);
    }
}

void StateManager::PopState() {
    if (_currentStates.IsEmpty()) throw StateError("pop a empty stack");
    LeaveTop();
    if (const Ref<GameState> top = CurrentState()) top->OnResume();
}

void StateManager::PopToState(std::string_view name, bool resume) {
    const int32_t height = _currentStates.Count();
    while (CurrentState() && !CurrentState()->IsState(name)) LeaveTop();
    // Resumes only if something was popped. From A, B, C, a pop to A leaves one of three states
    // and resumes A; a pop to C removes nothing and resumes nothing.
    if (resume && CurrentState() && _currentStates.Count() < height) CurrentState()->OnResume();
}

void StateManager::PopAllState() {
    // The exchange records this frame and returns that of the last call. The initial -1 matches no
    // frame, so the first call goes through.
    if (std::exchange(mPopAllStateCount, Time::FrameCount()) == Time::FrameCount()) return;
    while (!_currentStates.IsEmpty()) LeaveTop();
}

void StateManager::LeaveTop() {
    // The state is still on the stack during its exit; if the exit throws, it stays there.
    CurrentState()->OnExit();
    _currentStates.TakeLast();
}

Ref<GameState> StateManager::GetState(const std::string& name) {
    if (!_stateCache.ContainsKey(name)) CacheState(name);
    return _stateCache[name];
}

void StateManager::CacheState(const std::string& name) {
    if (_stateCache.ContainsKey(name)) throw StateError("state:" + name + " repeat registed");
    _stateCache.Add(name, CreateState(name));
}

Ref<GameState> StateManager::CreateState(const std::string& name) const {
    const std::string className = _statesRoot + name;
    const Ref<GameState> state = CreateByName<GameState>(Reflect::SpellingOfClass(className));
    if (!state) throw ArgumentError("Unknown State Type: " + className);
    return state;
}

bool StateManager::ContainState(std::string_view name) const {
    return _currentStates.Any([name](const Ref<GameState>& state) { return state->IsState(name); });
}

std::string StateManager::CurrentStateName() const { return CurrentState() ? CurrentState()->Name() : ""; }
