/*
 * Keeps one plate for the actor, made on the first Show and from then on only relayered, rescaled
 * and switched on or off.
 */
#include "actors/AvatarShadow.h"

#include "actors/Actor.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcTemplate.h"

void AvatarShadow::Show() {
    if (!shadowPlate) {
        shadowPlate = Instantiate(BuiltIn::Load<SceneObject>(ShadowName), actor.cachedTransform());
        shadowPlate->GetTransform()->SetLocalRotation({});
        shadowPlate->GetTransform()->SetLocalPosition({});
    }
    shadowPlate->SetLayerRecursively(actor.GetLayer());
    if (const Ref<Npc> npc = actor.GetNpc(); npc && npc->templateData) {
        const float scale = npc->templateData->nShadowScale;
        // Zero, negative and NaN scales hide the plate; without a template the plate keeps the
        // scale it has.
        if (scale <= 0 || std::isnan(scale)) return Hide();
        shadowPlate->GetTransform()->SetLocalScale(Vector3(scale));
    }
    shadowPlate->SetActive(true);
}

void AvatarShadow::Hide() {
    if (shadowPlate) shadowPlate->SetActive(false);
}
