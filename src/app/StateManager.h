#pragma once

#include "app/GameState.h"
#include "base/Dictionary.h"
#include "engine/scene/Component.h"

/// The stack of the client's top-level states. A state whose entry fails is logged and taken off again; any other
/// error of a state reaches the caller.
class StateManager final : public Component {
public:
    static Ref<StateManager> Instance();

    /// Replaces the current state, and broadcasts "Key_StateChange".
    void ChangeState(const std::string& name);
    void PushState(const std::string& name);
    void PopState();
    /// Empties the stack when no state has that name.
    void PopToState(std::string_view name, bool resume = true);
    /// At most once in a frame.
    void PopAllState();

    Ref<GameState> GetState(const std::string& name);
    void CacheState(const std::string& name);
    void UncacheState(const std::string& name) { _stateCache.Remove(name); }
    /// The class's name may be in any case. Throws `ArgumentError` when it is no state's.
    Ref<GameState> CreateState(const std::string& name) const;
    /// The namespace in which states are looked up.
    void SetStatesRoot(const std::string& root) { _statesRoot = root + "."; }

    bool ContainState(std::string_view name) const;
    Ref<GameState> CurrentState() const { return _currentStates.IsEmpty() ? nullptr : _currentStates.Last(); }
    /// Empty when the stack is.
    std::string CurrentStateName() const;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDispose() override;

    void LeaveTop();

    List<Ref<GameState>> _currentStates;
    Dictionary<std::string, Ref<GameState>> _stateCache;
    std::string _statesRoot;
    bool mChangeState = false;
    int32_t mPopAllStateCount = -1;
};
