#include "assets/InstancePool.h"
#include "combat/states/StateEffectManager.h"
#include "engine/scene/Transform.h"

void StateEffectManager::StateEffect::Update() {
    const Ref<SceneObject> instance = holder ? holder->RequestObj : nullptr;
    if (!instance || !instance->Active() || !bindActive || !bindObject) return;
    const Transform& anchor = *bindObject->GetTransform();
    instance->GetTransform()->SetPosition(anchor.Position() + anchor.TransformDirection(bindOffset));
    if (bindRotate) instance->GetTransform()->SetRotation(anchor.Rotation());
}

void StateEffectManager::StateEffect::ClearAllData() {
    if (holder) holder->Release();
    *this = {};
}
