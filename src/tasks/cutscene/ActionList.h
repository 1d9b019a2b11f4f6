#pragma once

#include <any>
#include <string>

#include "base/Dictionary.h"
#include "base/List.h"
#include "engine/scene/Component.h"

class ActionNodeBase;
class ActionNodeFactoryBase;
class CutScene;

/// The running state of one action list: which node is current, and whether it has begun or ended.
class ActionExecuteContext final : public Object {
public:
    /// Makes itself the context of every node.
    static Ref<ActionExecuteContext> Create(const List<Ref<ActionNodeBase>>& nodes);

    /// One runner step: begins the list, updates the current node, or ends it and begins the next.
    void UpdatePerFrame();
    /// Ends the current node early, when it has not ended by itself.
    void EndInstant();
    void StopAndReset();
    /// Back to node 0 with every flag cleared. The slot stays, so a context restarted while the runner holds it
    /// still leaves the runner when it ends.
    void Reset();
    /// Ends the current node and makes the given one current; one that is not in the list only ends the current.
    void SkipUntil(const Ref<ActionNodeBase>& node);
    void BeginWhenReady() { reqBegin = true; }
    void OnBegin();

    bool isEnd() const { return end; }
    bool HasEnd() const { return end; }
    bool HasBegun() const { return begun; }
    int32_t GetCurrActionIndex() const { return currIndex; }
    const List<Ref<ActionNodeBase>>& GetAllActions() const { return _actions; }
    Dictionary<std::string, std::any>& GetExtraDataDict();
    bool IsNoWait() const { return noWait; }
    void SetNoWait(bool value) { noWait = value; }

    Ref<CutScene> cutScene;
    List<Ref<ActionNodeBase>> _actions;
    int32_t currIndex = 0;
    bool reqBegin = false;
    bool begun = false;
    bool end = false;
    std::optional<Dictionary<std::string, std::any>> extraData;
    bool noWait = false;
    int32_t slotIndex = 0;
};

/// The cut scene that the node's list runs in; none before a context is made over the list, or once it has gone.
Ref<CutScene> CutSceneOf(const ActionNodeBase& node);

/// Steps every running action list once per fixed engine step. Lists registered during a step begin at the next.
class ActionSystem final : public Component {
public:
    /// Creates the object "ActionSystem" with the runner when there is none.
    static ActionSystem& singleton();

    Ref<ActionExecuteContext> Register(const List<Ref<ActionNodeBase>>& nodes);
    void Unregister(const Ref<ActionExecuteContext>& context);
    int32_t GetFreeSlot() { return ++currMaxSlotIndex; }
    void RecycleFreeSlot(int32_t index) { freeSlots.Add(index); }
    /// Refused with an error for a name already present. Action text is read through `ActionTable`, not this.
    void RegFactory(const Ref<ActionNodeFactoryBase>& factory);
    /// Ends the current node of every registered context; pending ones are left alone and nothing is removed.
    void EndAllActions();
    /// What every fixed engine step runs: admits the pending contexts, advances each once, retires the ended.
    void Step();

    Dictionary<int32_t, Ref<ActionExecuteContext>> registeredActions;
    Dictionary<int32_t, Ref<ActionExecuteContext>> toBeginActions;
    Dictionary<std::string, Ref<ActionNodeFactoryBase>> factories;
    int32_t currMaxSlotIndex = 0;
    List<int32_t> freeSlots;
    List<Ref<ActionExecuteContext>> endedContexts;

protected:
    void OnCreate() override;
    void OnFixedStep() override;
    void OnDispose() override;

private:
    friend class ActionList;
    /// Takes a context out of the runner, whether it is pending or registered.
    void Withdraw(const Ref<ActionExecuteContext>& context);
    static Ref<ActionSystem>& Current();
};

/// A named list of action nodes in a cut-scene template, kept as action text and loaded when the template wakes.
class ActionList final : public Component {
public:
    void Load(std::string_view text, const Ref<CutScene>& scene);
    /// Registers the list with the runner or restarts it, in the given cut scene. An empty list does nothing.
    void Execute(const Ref<CutScene>& scene);
    void InitAllActions();
    bool IsReady();
    /// Stops the list and releases every node's resources; a later execution registers it anew.
    void ReleaseAllActions();

    void Save();
    static void CreateActionComponents(const Ref<ActionList>& list, const Ref<CutScene>& scene);
    static void RemoveActionComponents(const Ref<ActionList>& list);
    static void UpdateComponentsToNodes(const Ref<ActionList>& list);

    const List<Ref<ActionNodeBase>>& Nodes() const { return _mNodes; }
    const Ref<ActionExecuteContext>& CurrentContext() const { return _mCurrContext; }

    Ref<CutScene> cutScene;
    std::string _mSavedData;

protected:
    void OnCreate() override;

private:
    List<Ref<ActionNodeBase>> _mNodes;
    Ref<ActionExecuteContext> _mCurrContext;
};
