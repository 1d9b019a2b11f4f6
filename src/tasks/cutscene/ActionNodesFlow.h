#pragma once

#include "tasks/cutscene/ActionNode.h"

class ActionList;
class ActionBeginAction;
class ActionEndCutScene;
class ActionSetTimeScalar;
class ActionDoDialog;

/// Starts, or restarts, another list of the cut scene; it does not wait for it.
class ActionNodeBeginAction final : public ActionNodeGeneric<ActionNodeBeginAction, ActionBeginAction> {
public:
    ActionNodeBeginAction() : ActionNodeGeneric("BeginAction") {}
    void OnBegin() override;
    void OnUpdate() override { EndAction(); }
    void Load(ActionLoader& loader) override;
    void Save(ActionLoader& loader) const override;

    Ref<ActionList> actionToBegin;
};

/// Stops the cut scene that plays.
class ActionNodeEndCutScene final : public ActionNodeGeneric<ActionNodeEndCutScene, ActionEndCutScene> {
public:
    ActionNodeEndCutScene() : ActionNodeGeneric("EndCutScene") {}
    void OnBegin() override;
    void OnUpdate() override { EndAction(); }
    void Load(ActionLoader& /*loader*/) override {}
    void Save(ActionLoader& /*loader*/) const override {}
};

/// Slows or speeds the game's time for a while of unscaled time; afterwards the scale is 1.
class ActionSetTimeScalarNode final : public ActionNodeGeneric<ActionSetTimeScalarNode, ActionSetTimeScalar> {
public:
    ActionSetTimeScalarNode() : ActionNodeGeneric("SetTimeScalar") {}
    void OnBegin() override;
    void OnUpdate() override;
    void OnEnd() override;
    void Load(ActionLoader& loader) override;
    void Save(ActionLoader& loader) const override;

    float scalarFactor = 0;
    float duration = 0;
    float elapsedTime = 0;
    float prevScalar = 0;
};

/// Shows the cut scene's next dialog line and waits for as long as it lasts.
class ActionDoDialogNode final : public ActionNodeGeneric<ActionDoDialogNode, ActionDoDialog> {
public:
    ActionDoDialogNode() : ActionNodeGeneric("DoDialog") {}
    void OnBegin() override;
    void OnUpdate() override;
    void Load(ActionLoader& /*loader*/) override {}
    void Save(ActionLoader& /*loader*/) const override {}

    /// Seconds left of the current line.
    float dur = 0;
};

class ActionBeginAction final : public ActionComponentGeneric<ActionNodeBeginAction, ActionBeginAction> {
public:
    std::string GetDescString() const override;
};
class ActionEndCutScene final : public ActionComponentGeneric<ActionNodeEndCutScene, ActionEndCutScene> {
public:
    std::string GetDescString() const override { return "結束當前過場動畫"; }
};
class ActionSetTimeScalar final : public ActionComponentGeneric<ActionSetTimeScalarNode, ActionSetTimeScalar> {
public:
    std::string GetDescString() const override;
};
class ActionDoDialog final : public ActionComponentGeneric<ActionDoDialogNode, ActionDoDialog> {
public:
    std::string GetDescString() const override { return "進行下一個對話"; }
};
