/*
 * Runs one shown effect from the request for its instance to its release. Show asks the pool,
 * OnLoaded takes over the instance when it arrives, and Update then places it: on the name plate,
 * on the entity or at a fixed spot. Hide keeps the instance for the next Show, while ClearAllData
 * gives it back and resets the object for reuse.
 */
#include "combat/states/StateEffect.h"

#include "actors/AvatarMesh.h"
#include "actors/GameActor.h"
#include "assets/InstancePool.h"
#include "core/defines/GameEvents.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"

using enum KE_STATEEFFECT_POSTYPE;

namespace {

constexpr float kClearance = 0.1f;
/// A rider's mesh stands about this far above the ground.
constexpr float kSaddleHeight = 1;

}  // namespace

Ref<SceneObject> StateEffect::Instance() const { return holder ? holder->RequestObj : nullptr; }

void StateEffect::Show(std::string_view bundle, std::string_view effectName) {
    // Cleared before the request, because OnLoaded reads it to decide whether the instance is
    // active.
    mIsHidden = false;
    if (Instance()) Instance()->SetActive(true);
    // An effect that has a holder keeps it, and the names passed in are then ignored.
    if (!holder) holder = InstancePool::Instance().Request(bundle, effectName, {this, &StateEffect::OnLoaded});
}

void StateEffect::Hide() {
    mIsHidden = true;
    // Without this, Follow would switch a hidden loop on again as soon as its actor is shown.
    // Whoever shows the effect again must set it anew.
    bindActive = false;
    if (Instance()) Instance()->SetActive(false);
}

void StateEffect::OnLoaded(const Ref<InstanceHolder>&) {
    // Update takes this parent as the sign that an instance still waits for its plate.
    Instance()->SetParent(InstancePool::Instance().Owner(), Keep::Local);
    if (Instance()->Layer() == Layers::Find("Default")) Instance()->SetLayerRecursively(Layers::Find("Npc"));
    Instance()->SetActive(!mIsHidden);
    Update();
}

void StateEffect::Update() {
    if (!Instance()) return;
    const Ref<Npc> npc = NpcManager::Instance().GetNpc(npcId);
    if (ePosType == emSTATEEFFECT_POSTYPE_HeadUi) {
        // The event is sent again at each Update until the instance has another parent.
        const bool awaitsPlate = !Instance()->Parent() || Instance()->Parent() == InstancePool::Instance().Owner();
        if (awaitsPlate && npc) GameEvents::NpcHeadUIEffectChangeEventCall(npc, Instance());
    } else if (bindActive) {
        Follow(npc);
    } else {
        Instance()->GetTransform()->SetPosition(position);
        Instance()->GetTransform()->SetRotation(rotation);
    }
}

void StateEffect::Follow(const Ref<Npc>& npc) {
    const Ref<Actor> actor = npc ? npc->actor : nullptr;
    // Has to precede the check of Active below, or a loop that was switched off would not come
    // back.
    if (actor && isLoop) Instance()->SetActive(actor->isShow);
    const Ref<SceneObject> followed = Instance()->Active() ? GetBindObject(actor) : nullptr;
    if (!followed) return;

    const Transform& anchor = *followed->GetTransform();
    // An effect of no entity keeps the offset that it was given.
    if (npc) bindOffset = GetBindOffset(npc, ePosType);
    // The offset turns with the anchor, so a tilted bone tilts it as well.
    Instance()->GetTransform()->SetPosition(anchor.Position() + anchor.TransformDirection(bindOffset));
    if (bindRotate) Instance()->GetTransform()->SetRotation(anchor.Rotation());
}

void StateEffect::ClearAllData() {
    // The pool may already be gone when the process shuts down.
    if (holder && InstancePool::Exists()) holder->Release();
    *this = StateEffect();
}

// A named bone that the body has comes first, then bindObject, then the body itself. Ground
// effects take the actor's root instead, and so does an actor without a body.
Ref<SceneObject> StateEffect::GetBindObject(const Ref<Actor>& actor) const {
    const Ref<AvatarMesh> body = actor ? actor->mainMesh() : nullptr;
    if (const Ref<Transform> bone = body && !bindBoneName.empty() ? body->GetBone(bindBoneName) : nullptr)
        return bone->Owner();
    if (bindObject || !actor) return bindObject;
    return body && ePosType != emSTATEEFFECT_POSTYPE_Ground ? body->Owner() : actor->Owner();
}

Vector3 StateEffect::GetBindOffset(const Ref<Npc>& npc, KE_STATEEFFECT_POSTYPE posType) {
    const Ref<AvatarMesh> body = npc && npc->actor ? npc->actor->mainMesh() : nullptr;
    if (!body) return {};
    // Extents are half sizes. A body 1.8 high gives 0.9, so the head offset is 1.9 and the body
    // offset 1.0, or 0 when riding.
    const float halfHeight = body->GetBounds().Extents().y;
    const float lowered = npc->IsRideHorse() ? kSaddleHeight : 0;
    switch (posType) {
        case emSTATEEFFECT_POSTYPE_Head: return kUp * (2 * halfHeight + kClearance);
        case emSTATEEFFECT_POSTYPE_Body: return kUp * (halfHeight + kClearance - lowered);
        case emSTATEEFFECT_POSTYPE_Foot: return kUp * -lowered;
        default: return {};
    }
}
