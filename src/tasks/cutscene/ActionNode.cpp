/*
 * Links the type name that opens a text line to the code that makes that kind of node. GetFactory
 * looks the name up in a table built on first use, and the factory it returns creates the node or
 * its editor proxy. A kind joins the table through an entry in the list in Factories, and its key
 * is the name the node itself reports. The remaining functions serve nodes and proxies: the link
 * to the execute context, and the names and marker cubes used by descriptions.
 */
#include "tasks/cutscene/ActionNode.h"

#include "base/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "tasks/cutscene/ActionList.h"
#include "tasks/cutscene/ActionNodeWait.h"
#include "tasks/cutscene/ActionNodesActors.h"
#include "tasks/cutscene/ActionNodesFlow.h"
#include "tasks/cutscene/ActionNodesScene.h"
#include "tasks/cutscene/ActionNodesWindows.h"

// The node holds its context weakly and so does not keep it alive; the returned reference does
// that while the caller uses it.
Ref<ActionExecuteContext> ActionNodeBase::GetContext() const { return context.Lock(); }

void ActionNodeBase::_SetContext(const Ref<ActionExecuteContext>& newContext) { context = newContext; }

std::string ActionComponent::GetSceneObjName(const Ref<SceneObject>& object) {
    return object ? object->Name() : "未設置";
}

std::string ActionComponent::GetComponentObjName(const Ref<Component>& component) {
    return component ? component->Owner()->Name() : "未設置";
}

void ActionComponent::AttachCube(const Ref<SceneObject>& marker) const {
    // The renderer doubles as the sign that the marker is done. Descriptions call this whenever
    // they are built, so without the check each call would add another renderer.
    if (marker->GetComponent<MeshRenderer>()) return;
    marker->AddComponent<MeshRenderer>()->mesh = Mesh::Cube();
    marker->SetParent(Owner());
}

Ref<ActionNodeFactoryBase> ActionTable::GetFactory(std::string_view typeName) {
    // Find yields a pointer into the table, null for an unknown name, so it must be checked before
    // the reference is copied out.
    const Ref<ActionNodeFactoryBase>* found = Factories().Find(typeName);
    return found ? *found : nullptr;
}

const Dictionary<std::string, Ref<ActionNodeFactoryBase>>& ActionTable::Factories() {
    // Built once, on the first call, and const from then on.
    static const Dictionary<std::string, Ref<ActionNodeFactoryBase>> factories = [] {
        const Ref<ActionNodeFactoryBase> kinds[] = {
            New<ActionNodeFactory<ActionNodeWait, ActionWait>>(),
            New<ActionNodeFactory<ActionNodePlayAnim, ActionPlayAnim>>(),
            New<ActionNodeFactory<ActionNodeBeginAction, ActionBeginAction>>(),
            New<ActionNodeFactory<ActionNodeMoveActor, ActionMoveActor>>(),
            New<ActionNodeFactory<ActionNodeWrapActor, ActionWrapActor>>(),
            New<ActionNodeFactory<ActionNodeActorAnim, ActionActorAnim>>(),
            New<ActionNodeFactory<ActionNodePlayVfx, ActionPlayVfx>>(),
            New<ActionNodeFactory<ActionNodeEndCutScene, ActionEndCutScene>>(),
            New<ActionNodeFactory<ActionSetTimeScalarNode, ActionSetTimeScalar>>(),
            New<ActionNodeFactory<ActionAnimatorParamNode, ActionAnimatorParam>>(),
            New<ActionNodeFactory<ActionActorToObjectNode, ActionActorToObject>>(),
            New<ActionNodeFactory<ActionSetCurrCameraNode, ActionSetCurrCamera>>(),
            New<ActionNodeFactory<ActionKillActorNode, ActionKillActor>>(),
            New<ActionNodeFactory<ActionDoDialogNode, ActionDoDialog>>(),
            New<ActionNodeFactory<ActionFadeInAndOutNode, ActionFadeInAndOut>>(),
            New<ActionNodeFactory<ActionBGMNode, ActionBGM>>(),
            New<ActionNodeFactory<ActionPlaySoundNode, ActionPlaySound>>(),
            New<ActionNodeFactory<ActionShakeCamNode, ActionShakeCam>>(),
            New<ActionNodeFactory<ActionHideCutSceneUINode, ActionHideCutSceneUI>>(),
            New<ActionNodeFactory<ActionDisplayBossUINode, ActionDisplayBossUI>>(),
            New<ActionNodeFactory<ActionNodeActorHideAndShow, ActionActorHideAndShow>>(),
            New<ActionNodeFactory<ActionPlayPreBGMNode, ActionPlayPreBGM>>(),
            New<ActionNodeFactory<ActionPlayCGNode, ActionPlayCG>>(),
            New<ActionNodeFactory<ActionOldPlayCGNode, ActionOldPlayCG>>(),
            New<ActionNodeFactory<ActionDisplayNarratorNode, ActionDisplayNarratorUI>>(),
            New<ActionNodeFactory<ActionDisplayNarratorNodeTwo, ActionDisplayNarratorUITwo>>(),
        };
        Dictionary<std::string, Ref<ActionNodeFactoryBase>> byName;
        // Each factory is filed under the name its node passes to its base constructor, such as
        // "wait" for ActionNodeWait, so names must differ between kinds.
        for (const Ref<ActionNodeFactoryBase>& factory : kinds) byName.Set(factory->GetName(), factory);
        return byName;
    }();
    return factories;
}
