/*
 * Moves a missile's body, looks for actors in its way or its box, and carries the effects of its
 * stages. `Missile` sets the speed, size, interval and callback, and enables collisions when the
 * flight starts; from then on `OnFrame` either flies or checks the area. Touched actors leave
 * through `Report`. `Clear` returns the body to an idle state for its next use.
 */
#include "combat/missiles/MissileObj.h"

#include "actors/GameActor.h"
#include "assets/InstancePool.h"
#include "base/Numbers.h"
#include "combat/missiles/MissileObjManager.h"
#include "core/SceneObjectTools.h"
#include "core/defines/TagsLayers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "map/audio/AudioManager.h"

namespace {

ColliderGrid& Actors() { return MissileObjManager::Instance().ActorColliders(); }

// The slot is emptied before the release, so a holder cannot be released twice through it.
void GiveBack(Ref<InstanceHolder>& slot) {
    if (const Ref<InstanceHolder> holder = std::exchange(slot, nullptr)) holder->Release();
}

}  // namespace

void MissileObj::CreateEffect(MissileDefine::eMissileStatus stage, std::string_view bundle, std::string_view effect) {
    Ref<InstanceHolder>& slot = At(mEffect, Underlying(stage));
    // An effect that the slot already holds is kept, not requested again.
    if (slot && slot->AssetBundleName == bundle && slot->AssetName == effect) return;
    GiveBack(slot);
    slot = InstancePool::Instance().Request(bundle, effect, {this, &MissileObj::OnEffectLoaded});
}

void MissileObj::OnEffectLoaded(const Ref<InstanceHolder>& holder) {
    const Ref<SceneObject> effect = holder->RequestObj;
    effect->SetParent(Owner(), Keep::Local);
    SceneObjectTools::InitializeTranform(effect->GetTransform());
    effect->SetActive(true);
    SceneObjectTools::SetLayerRecursively(effect, TagsLayers::Npc);
}

void MissileObj::ReleaseEffect(MissileDefine::eMissileStatus stage) { GiveBack(At(mEffect, Underlying(stage))); }
void MissileObj::PlaySound(int32_t soundId) const { AudioManager::Instance().Play(soundId); }
Vector3 MissileObj::GetPosition() const { return GetTransform()->Position(); }
Quaternion MissileObj::GetDirection() const { return GetTransform()->Rotation(); }

// With no radius and collisions off, a body in the pool does nothing in `OnFrame`. Dropping the
// callback cuts its tie to the last missile.
void MissileObj::Clear() {
    mSpeed = mRadius = mDmgInterval = mLastDmgTime = 0;
    mEnableCollide = false;
    mCollideCallBack = {};
    for (Ref<InstanceHolder>& slot : mEffect) GiveBack(slot);
}

void MissileObj::OnFrame() {
    if (mRadius <= 0 || !mEnableCollide) return;
    // Speed alone decides between flying and standing; the template's move kind is not asked.
    if (mSpeed > 0)
        Fly();
    else if (Time::Now() > mLastDmgTime + mDmgInterval)
        CheckArea();
}

void MissileObj::CheckArea() {
    mLastDmgTime = Time::Now();
    for (const Ref<Collider>& collider : Physics::OverlapBox(Actors(), GetPosition(), Vector3(mRadius)))
        Report(collider);
}

void MissileObj::Fly() {
    // Taken before the move, so that the cast covers the whole stretch of this frame. At speed 20
    // and 0.05 seconds that is 1 unit, and an actor within it is found even if the body ends up
    // behind it.
    const Ray way{GetPosition(), GetTransform()->Forward()};
    const float distance = mSpeed * Time::Delta();
    GetTransform()->SetPosition(way.PointAt(distance));
    if (const auto hit = Physics::CastBox(Actors(), way, Vector3(mRadius), distance)) Report(hit->collider);
}

// Colliders without a `GameActor` are passed over.
void MissileObj::Report(const Ref<Collider>& collider) const {
    if (const Ref<GameActor> actor = collider ? collider->GetComponent<GameActor>() : nullptr) mCollideCallBack(actor);
}
