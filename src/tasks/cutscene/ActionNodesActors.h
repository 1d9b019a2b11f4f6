/*
 * Declares the steps that act on cut-scene actors, each as a pair: a node with the data and
 * behaviour, and a proxy that describes it in the editor. Both types are named to the generic
 * bases, which derive the factory from them, so the proxies are declared ahead of the nodes. Load
 * fills a node's public fields, OnBegin and OnUpdate use them, and Save writes them back.
 */
#pragma once

#include "tasks/cutscene/ActionNode.h"

class CutSceneActor;
class ActionMoveActor;
class ActionWrapActor;
class ActionActorAnim;
class ActionActorToObject;
class ActionKillActor;
class ActionActorHideAndShow;

/// The kinds of animator parameter that "ActorAnim" sets.
enum class eActorAnimParamType : int32_t { Int = 0, Trigger = 1 };

/// Walks a cut-scene actor to a place and waits until it stands there.
class ActionNodeMoveActor final : public ActionNodeGeneric<ActionNodeMoveActor, ActionMoveActor> {
public:
    // This is the name that opens the node's line in an action text; after a change here, lines
    // with the old name would find no factory.
    ActionNodeMoveActor() : ActionNodeGeneric("ActorMove") {}
    void OnBegin() override;
    void OnUpdate() override;
    void ReleaseResourceImpl() override;
    void Load(ActionLoader& loader) override;
    void Save(ActionLoader& loader) const override;

    Ref<CutSceneActor> cutSceneActor;
    // A marker made by Load and owned by this node. ReleaseResourceImpl destroys it and clears the
    // reference, and an update without it ends the node.
    Ref<SceneObject> movePos;
};

/// Puts a cut-scene actor at a place at once.
class ActionNodeWrapActor final : public ActionNodeGeneric<ActionNodeWrapActor, ActionWrapActor> {
public:
    ActionNodeWrapActor() : ActionNodeGeneric("WrapActor") {}
    void OnBegin() override;
    void OnUpdate() override { EndAction(); }
    void ReleaseResourceImpl() override;
    void Load(ActionLoader& loader) override;
    void Save(ActionLoader& loader) const override;

    Ref<CutSceneActor> cutSceneActor;
    // Also a marker of the node's own; both its position and its rotation are applied.
    Ref<SceneObject> pos;
};

/// Sets an animator parameter of an actor for one update, and may take it back.
class ActionNodeActorAnim final : public ActionNodeGeneric<ActionNodeActorAnim, ActionActorAnim> {
public:
    ActionNodeActorAnim() : ActionNodeGeneric("ActorAnim") {}
    void OnBegin() override;
    void OnUpdate() override;
    void Load(ActionLoader& loader) override;
    void Save(ActionLoader& loader) const override;

    Ref<CutSceneActor> actor;
    // Stored in the text as its number, so the enum values must stay as they are.
    eActorAnimParamType paramType = eActorAnimParamType::Int;
    std::string varName;
    int32_t value = 0;
    // When true, the second update sets an Int to 0, not to its earlier value, or resets the
    // Trigger.
    bool resetToZeroNextFrame = false;
    /// Updates since the node began.
    int32_t numFrame = 0;
};

/// Attaches an actor's model to an object, which it then follows; with no object the actor moves by itself again.
class ActionActorToObjectNode final : public ActionNodeGeneric<ActionActorToObjectNode, ActionActorToObject> {
public:
    ActionActorToObjectNode() : ActionNodeGeneric("ActorToObject") {}
    void OnBegin() override;
    void Load(ActionLoader& loader) override;
    void Save(ActionLoader& loader) const override;

    Ref<CutSceneActor> actor;
    // An object found by reference, not a marker, so the node does not destroy it.
    Ref<SceneObject> parent;
};

// Kills the actor's model in OnBegin and ends there, with or without a model.
class ActionKillActorNode final : public ActionNodeGeneric<ActionKillActorNode, ActionKillActor> {
public:
    ActionKillActorNode() : ActionNodeGeneric("KillActor") {}
    void OnBegin() override;
    void Load(ActionLoader& loader) override;
    void Save(ActionLoader& loader) const override;

    Ref<CutSceneActor> actor;
};

// Switches the object of an actor's model on or off and ends at once; the node does not undo this
// when it ends.
class ActionNodeActorHideAndShow final : public ActionNodeGeneric<ActionNodeActorHideAndShow, ActionActorHideAndShow> {
public:
    // The text name is the same word as the proxy class, not the node class.
    ActionNodeActorHideAndShow() : ActionNodeGeneric("ActionActorHideAndShow") {}
    void OnBegin() override;
    void Load(ActionLoader& loader) override;
    void Save(ActionLoader& loader) const override;

    Ref<CutSceneActor> actor;
    bool show = false;
};

class ActionMoveActor final : public ActionComponentGeneric<ActionNodeMoveActor, ActionMoveActor> {
public:
    std::string GetDescString() const override;
};
class ActionWrapActor final : public ActionComponentGeneric<ActionNodeWrapActor, ActionWrapActor> {
public:
    std::string GetDescString() const override;
};
class ActionActorAnim final : public ActionComponentGeneric<ActionNodeActorAnim, ActionActorAnim> {
public:
    std::string GetDescString() const override;
};
class ActionActorToObject final : public ActionComponentGeneric<ActionActorToObjectNode, ActionActorToObject> {
public:
    std::string GetDescString() const override;
};
class ActionKillActor final : public ActionComponentGeneric<ActionKillActorNode, ActionKillActor> {
public:
    std::string GetDescString() const override;
};
class ActionActorHideAndShow final : public ActionComponentGeneric<ActionNodeActorHideAndShow, ActionActorHideAndShow> {
public:
    std::string GetDescString() const override;
};
