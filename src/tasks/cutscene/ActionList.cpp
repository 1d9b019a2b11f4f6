/*
 * Runs lists of action nodes one node after another. An ActionList turns its saved text into nodes
 * and, when executed, has the ActionSystem make a context over them. The context waits among the
 * pending ones until the next step admits it, and each step then moves it on until it runs past
 * its last node and is retired. Nodes find their cut scene through that context, so it is set
 * before the list is asked to begin.
 */
#include "tasks/cutscene/ActionList.h"

#include "base/Immortal.h"
#include "base/Log.h"
#include "engine/scene/SceneObject.h"
#include "tasks/cutscene/ActionLoader.h"
#include "tasks/cutscene/ActionNode.h"
#include "tasks/cutscene/CutScene.h"

Ref<ActionExecuteContext> ActionExecuteContext::Create(const List<Ref<ActionNodeBase>>& nodes) {
    const Ref<ActionExecuteContext> context = New<ActionExecuteContext>();
    // The context runs its own copy of the list, so clearing or reloading the ActionList's nodes
    // does not change what is running.
    context->_actions = nodes;
    for (const Ref<ActionNodeBase>& node : context->_actions) node->_SetContext(context);
    return context;
}

Ref<CutScene> CutSceneOf(const ActionNodeBase& node) {
    const Ref<ActionExecuteContext> context = node.GetContext();
    return context ? context->cutScene : nullptr;
}

// One call does at most one update or one change of node. With two nodes, the first call begins
// node 0 and updates it unless it has already ended. The call that finds node 0 ended ends it and
// begins node 1, whose first update comes a call later. Ending node 1 moves the index to 2, which
// is no node, and so the list ends.
void ActionExecuteContext::UpdatePerFrame() {
    if (!reqBegin || end) return;
    if (!begun) OnBegin();
    // An empty list begins and ends in the same call.
    if (!_actions.HasIndex(currIndex)) {
        end = true;
        return;
    }
    const Ref<ActionNodeBase>& current = _actions[currIndex];
    if (!current->IsEnded()) {
        current->UpdatePerFrame();
        return;
    }
    current->End();
    ++currIndex;
    if (_actions.HasIndex(currIndex))
        _actions[currIndex]->Begin();
    else
        end = true;
}

void ActionExecuteContext::OnBegin() {
    currIndex = 0;
    begun = true;
    if (_actions.HasIndex(0)) _actions[0]->Begin();
}

// Neither moves the index nor marks the list as ended, and does not ask whether the list has
// begun. That is why ActionList checks HasBegun before it stops a context.
void ActionExecuteContext::EndInstant() {
    if (_actions.HasIndex(currIndex) && !_actions[currIndex]->IsEnded()) _actions[currIndex]->End();
}

void ActionExecuteContext::StopAndReset() {
    EndInstant();
    Reset();
}

// The cut scene and the extra data are kept, so whoever needs them gone must clear them
// separately.
void ActionExecuteContext::Reset() {
    currIndex = 0;
    reqBegin = false;
    begun = false;
    end = false;
    noWait = false;
}

// Going from node 1 to node 4 ends 1 and begins 4; nodes 2 and 3 are neither begun nor ended. The
// index still names the old node while the new one's Begin runs.
void ActionExecuteContext::SkipUntil(const Ref<ActionNodeBase>& node) {
    EndInstant();
    const int32_t index = _actions.IndexOf(node);
    if (index < 0) return;
    node->Begin();
    currIndex = index;
}

Dictionary<std::string, std::any>& ActionExecuteContext::GetExtraDataDict() {
    // Made at the first request, so a list that never asks for it carries no dictionary.
    if (!extraData) extraData.emplace();
    return *extraData;
}

Ref<ActionSystem>& ActionSystem::Current() { return Immortal<Ref<ActionSystem>, ActionSystem>(); }

ActionSystem& ActionSystem::singleton() {
    if (!Current()) Current() = SceneObject::Create("ActionSystem")->AddComponent<ActionSystem>();
    return *Current();
}

void ActionSystem::OnCreate() { Current() = this; }

void ActionSystem::OnDispose() {
    EndAllActions();
    // A runner that is disposed after another has taken its place must not clear the newer one.
    if (Current().Identity() == this) Current() = nullptr;
}

Ref<ActionExecuteContext> ActionSystem::Register(const List<Ref<ActionNodeBase>>& nodes) {
    const Ref<ActionExecuteContext> context = ActionExecuteContext::Create(nodes);
    context->slotIndex = GetFreeSlot();
    // Pending rather than registered, because a node may register a list while Step walks through
    // the registered ones.
    toBeginActions.Set(context->slotIndex, context);
    return context;
}

void ActionSystem::Unregister(const Ref<ActionExecuteContext>& context) {
    registeredActions.Remove(context->slotIndex);
}

// The slot alone does not prove that the entry is this context, so each table is compared by
// identity before anything is removed.
void ActionSystem::Withdraw(const Ref<ActionExecuteContext>& context) {
    const Ref<ActionExecuteContext>* pending = toBeginActions.Find(context->slotIndex);
    if (pending && *pending == context) toBeginActions.Remove(context->slotIndex);
    const Ref<ActionExecuteContext>* registered = registeredActions.Find(context->slotIndex);
    if (registered && *registered == context) registeredActions.Remove(context->slotIndex);
}

void ActionSystem::RegFactory(const Ref<ActionNodeFactoryBase>& factory) {
    if (!factories.TryAdd(factory->GetName(), factory))
        Log::Error("An action factory named {0} is registered already", factory->GetName());
}

void ActionSystem::EndAllActions() {
    for (const auto& [slot, context] : registeredActions) context->EndInstant();
}

void ActionSystem::OnFixedStep() { Step(); }

void ActionSystem::Step() {
    if (!toBeginActions.IsEmpty()) {
        for (const auto& [slot, context] : toBeginActions) registeredActions.Set(slot, context);
        toBeginActions.Clear();
    }
    // Ended contexts are only collected here and removed after the loop, so retiring them does not
    // change the dictionary being walked.
    for (const auto& [slot, context] : registeredActions) {
        context->UpdatePerFrame();
        // A step that a node's error cut short leaves its ended contexts collected: they are not collected twice.
        if (context->end && !endedContexts.Contains(context)) endedContexts.Add(context);
    }
    if (endedContexts.IsEmpty()) return;
    for (const Ref<ActionExecuteContext>& context : endedContexts) Unregister(context);
    endedContexts.Clear();
}

void ActionList::OnCreate() { Load(_mSavedData, cutScene); }

void ActionList::Load(std::string_view text, const Ref<CutScene>& scene) {
    // Replaces the nodes rather than adding to them, so loading the same text twice does not
    // double the list.
    _mNodes.Clear();
    _mNodes.AddRange(ActionLoader().Load(text, scene).Span());
}

void ActionList::Execute(const Ref<CutScene>& scene) {
    if (_mNodes.IsEmpty()) return;
    if (!_mCurrContext)
        _mCurrContext = ActionSystem::singleton().Register(_mNodes);
    else if (_mCurrContext->HasBegun())
        _mCurrContext->StopAndReset();
    // Set before the begin request, so a node that asks CutSceneOf in its Begin already finds the
    // scene.
    _mCurrContext->cutScene = scene;
    _mCurrContext->BeginWhenReady();
}

void ActionList::InitAllActions() {
    for (const Ref<ActionNodeBase>& node : _mNodes) node->PreloadResource();
}

// An empty list is ready at once.
bool ActionList::IsReady() {
    for (const Ref<ActionNodeBase>& node : _mNodes)
        if (!node->IsReady()) return false;
    return true;
}

void ActionList::ReleaseAllActions() {
    if (_mCurrContext) {
        // One that was requested but has not begun is withdrawn too, so it never starts on a released cut scene.
        if (_mCurrContext->HasBegun()) _mCurrContext->EndInstant();
        // Clears the begin request as well, and dropping the cut scene next means the context no
        // longer holds it, even if something else still holds the context.
        _mCurrContext->Reset();
        _mCurrContext->cutScene = nullptr;
        // Asks for the current runner rather than singleton(), which would create one just to
        // withdraw from it.
        if (ActionSystem::Current()) ActionSystem::Current()->Withdraw(_mCurrContext);
        _mCurrContext = nullptr;
    }
    // Comes last, so that a node's End has run before its resources go.
    for (const Ref<ActionNodeBase>& node : _mNodes) node->ReleaseResource();
}

// Writes the nodes as they stand in the list; changes to the set or order of proxies count only
// after UpdateComponentsToNodes.
void ActionList::Save() { _mSavedData = ActionLoader().Save(_mNodes); }

void ActionList::CreateActionComponents(const Ref<ActionList>& list, const Ref<CutScene>& scene) {
    RemoveActionComponents(list);
    if (list->_mSavedData.empty()) return;
    // Loaded anew, so that the list and the proxies made below share the same node objects.
    list->Load(list->_mSavedData, scene);
    List<Ref<ActionComponent>> proxies;
    for (const Ref<ActionNodeBase>& node : list->_mNodes) {
        const Ref<ActionComponent> proxy = node->GetFactory()->CreateComponent();
        proxy->SetNode(node);
        proxies.Add(proxy);
    }
    for (const Ref<ActionComponent>& proxy : proxies) proxy->Owner()->SetParent(list->Owner());
}

void ActionList::RemoveActionComponents(const Ref<ActionList>& list) {
    for (const Ref<ActionComponent>& proxy : list->Owner()->GetComponentsInChildren<ActionComponent>(Hidden::Include))
        if (proxy->Owner() != list->Owner()) DestroyNow(proxy->Owner());
}

// The nodes take the order in which the search returns their proxies, and a proxy without a node
// is left out.
void ActionList::UpdateComponentsToNodes(const Ref<ActionList>& list) {
    list->_mNodes.Clear();
    for (const Ref<ActionComponent>& proxy : list->Owner()->GetComponentsInChildren<ActionComponent>(Hidden::Include))
        if (const Ref<ActionNodeBase> node = proxy->GetNode()) list->_mNodes.Add(node);
}
