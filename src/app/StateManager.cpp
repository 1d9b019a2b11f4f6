#include "app/StateManager.h"

#include "base/Immortal.h"
#include "base/Log.h"

Ref<StateManager> StateManager::Instance() { return Immortal<WeakRef<StateManager>>().Lock(); }

void StateManager::OnCreate() { Immortal<WeakRef<StateManager>>() = this; }

void StateManager::ChangeState(const std::string&) { Unbuilt("StateManager::ChangeState"); }

std::string StateManager::CurrentStateName() const {
    Unbuilt("StateManager::CurrentStateName");
    return {};
}
