#include "tasks/cutscene/ActionNode.h"

#include "base/Log.h"
#include "engine/scene/SceneObject.h"
#include "tasks/cutscene/ActionList.h"
#include "tasks/cutscene/ActionNodeWait.h"

Ref<ActionExecuteContext> ActionNodeBase::GetContext() const { return context.Lock(); }

void ActionNodeBase::_SetContext(const Ref<ActionExecuteContext>& newContext) { context = newContext; }

std::string ActionComponent::GetSceneObjName(const Ref<SceneObject>& object) {
    return object ? object->Name() : "未設置";
}

std::string ActionComponent::GetComponentObjName(const Ref<Component>& component) {
    return component ? component->Owner()->Name() : "未設置";
}

void ActionComponent::AttachCube(const Ref<SceneObject>& marker) {
    Unbuilt("ActionComponent::AttachCube");
    if (marker) marker->SetParent(Owner());
}

Ref<ActionNodeFactoryBase> ActionTable::GetFactory(std::string_view typeName) {
    const Ref<ActionNodeFactoryBase>* found = Factories().Find(typeName);
    return found ? *found : nullptr;
}

const Dictionary<std::string, Ref<ActionNodeFactoryBase>>& ActionTable::Factories() {
    static const Dictionary<std::string, Ref<ActionNodeFactoryBase>> factories = [] {
        const Ref<ActionNodeFactoryBase> kinds[] = {
            New<ActionNodeFactory<ActionNodeWait, ActionWait>>(),
        };
        Dictionary<std::string, Ref<ActionNodeFactoryBase>> byName;
        for (const Ref<ActionNodeFactoryBase>& factory : kinds) byName.Set(factory->GetName(), factory);
        return byName;
    }();
    return factories;
}
