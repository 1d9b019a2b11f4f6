/*
 * Turns a tap on the screen into a target for the own player's entity. `OnClick` casts a sphere
 * from the pointer through the main camera; `OnClickModel` resolves the struck collider to an
 * entity, gives its id to the own `ai` and starts a talk with the talking kinds. `rayHit` carries
 * the result from one to the other.
 */
#include "world/npc/ClickNpcHandler.h"

#include "actors/Actor.h"
#include "actors/GameActor.h"
#include "core/settings/PlayerSettings.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcAi.h"
#include "world/player/Player.h"

namespace {

constexpr float kRayRadius = 1;
constexpr float kRayLength = 2000;

}  // namespace

void ClickNpcHandler::OnClick() {
    if (OpenHandler && RayCast(Vector3(Input::MousePosition(), 0), rayHit)) OnClickModel(rayHit.collider);
}

bool ClickNpcHandler::RayCast(Vector3 pos, PhysicsHit& hit) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera || !camera->Enabled()) return false;
    ray = camera->ScreenPointToRay(Vector2(pos));
    const auto cast = [&] { return Physics::CastSphere(ray, kRayRadius, kRayLength, handleLayerMask); };
    std::optional<PhysicsHit> found = cast();
    // After a talk the own figure stands between the camera and the one it talked to; a tap on it would select
    // nothing, so the tap passes through to whoever stands behind.
    const Ref<Player>& me = Player::me();
    const Ref<Npc> own = me ? me->npc : nullptr;
    const Ref<Collider> ownFigure = own && own->actor ? own->actor->Owner()->GetComponent<Collider>() : nullptr;
    if (found && ownFigure && found->collider == ownFigure) {
        ownFigure->SetEnabled(false);
        found = cast();
        ownFigure->SetEnabled(true);
    }
    // A miss empties the caller's hit, so no collider of an earlier tap lingers in it.
    hit = found.value_or(PhysicsHit());
    return found.has_value();
}

void ClickNpcHandler::OnClickModel(const Ref<Collider>& model) {
    const Ref<Actor> actor = model->GetComponent<Actor>();
    const Ref<Npc> npc = actor ? actor->GetNpc() : nullptr;
    const Ref<Npc> own = Player::me()->npc;
    if (!npc || !own || npc == own || npc->IsEmptyNpc()) return;

    // `SetTargetId` ignores the id it already holds, so clearing first lets a second tap on the
    // same entity take effect. Clearing a held target also drops the lock; hence the lock is set
    // after it, yet before the new id, whose selection mark depends on it.
    own->ai->SetTargetId(0);
    PlayerSettings::Instance().SetLockTarget(true);
    own->ai->SetTargetId(npc->id);
    if (npc->kind == NpcKind::Dialoger || npc->kind == NpcKind::DialogerPeace) Player::me()->TalkTo(npc);
}
