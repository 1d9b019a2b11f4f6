#pragma once

#include "engine/scene/Component.h"

/// The stack of the client's top-level states.
class StateManager final : public Component {
public:
    static Ref<StateManager> Instance();

    void ChangeState(const std::string& name);
    /// Empty when the stack is.
    std::string CurrentStateName() const;

private:
    void OnCreate() override;
};
