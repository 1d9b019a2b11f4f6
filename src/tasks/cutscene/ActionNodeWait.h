#pragma once

#include "tasks/cutscene/ActionNode.h"

class ActionWait;

/// Waits for a number of seconds of scaled time.
class ActionNodeWait final : public ActionNodeGeneric<ActionNodeWait, ActionWait> {
public:
    ActionNodeWait() : ActionNodeGeneric("wait") {}
    void OnUpdate() override;
    void Load(ActionLoader& loader) override;
    void Save(ActionLoader& loader) const override;

    float targetSeconds = 0;
    /// Counted from the node's creation; beginning again does not reset it.
    float elapsedSeconds = 0;
};

class ActionWait final : public ActionComponentGeneric<ActionNodeWait, ActionWait> {
public:
    std::string GetDescString() const override;
};
