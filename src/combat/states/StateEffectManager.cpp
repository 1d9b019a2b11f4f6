/*
 * Starts, updates and stops the effects shown on entities. An ordinary effect is held in
 * mPlayingEffect, which LateUpdate goes through, and in mNpcEffect, which finds it by entity and
 * effect id. Removal takes it out of the second at once and usually queues it in mStopEffect, so
 * it is still updated until LogicUpdate stops it. The select rings and the guide stand apart: they
 * are hidden and shown again instead of being returned to the pool.
 */
#include "combat/states/StateEffectManager.h"

#include "actors/AvatarMesh.h"
#include "actors/GameActor.h"
#include "core/defines/GameEvents.h"
#include "core/settings/PlayerSettings.h"
#include "engine/scene/Transform.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/npc/NpcRelatedAbChoose.h"

using enum KE_STATEEFFECT_POSTYPE;

namespace {

bool MayShowEffects(const Npc& npc) {
    // The setting concerns players and pets; entities of other kinds show their effects regardless
    // of it.
    if (npc.kind != NpcKind::Player && npc.kind != NpcKind::Pet) return true;
    return npc.IsMainPlayer() || npc.IsMePets() || PlayerSettings::Instance().isShowOtherEffect;
}

Ref<AvatarMesh> BodyOf(const Ref<Npc>& npc) { return npc && npc->actor ? npc->actor->mainMesh() : nullptr; }

/// For the effects that last as long as the process, and pass from entity to entity.
StateEffect& BindLasting(Ref<StateEffect>& effect, const KSTATEEFFECT_DATA& row, const Npc& npc) {
    if (!effect) effect = CSPool<StateEffect>::GetInstance().Spawn();
    effect->npcId = npc.id;
    // Needed at every call, because Hide clears bindActive.
    effect->bindActive = effect->bindRotate = true;
    effect->bindBoneName = row.szBoneName;
    effect->Show(row.assetBundleName, row.szEffectName);
    return *effect;
}

}  // namespace

void StateEffectManager::LogicUpdate() {
    // Runs before the search below, so effects found there wait in the queue until the next tick.
    for (const Ref<StateEffect>& effect : mStopEffect) Stop(effect);
    mStopEffect.Clear();

    for (const auto& [npcId, effects] : mNpcEffect) {
        const Ref<Npc> npc = NpcManager::Instance().GetNpc(npcId);
        if (!npc || !MayShowEffects(*npc)) mStopEffect.AddRange(TakeEffectsOf(npcId));
    }
}

void StateEffectManager::LateUpdate() {
    for (const Ref<StateEffect>& effect : mPlayingEffect) effect->Update();
    // A slot is empty until its ring is first shown.
    for (const Ref<StateEffect>& ring : mSelectEffect)
        if (ring) ring->Update();
    if (mGuidEffect) mGuidEffect->Update();
}

// Hides the lasting effects. Those of entities go through LogicUpdate once their entity is no
// longer found.
void StateEffectManager::OnLogout() {
    RemoveSelectEffect();
    HideGuidEffectOn();
}

void StateEffectManager::PlayEffectOn(int32_t effectId, const Ref<Npc>& npc, bool bindActive, bool bindRotate) {
    const KSTATEEFFECT_DATA* row = setting->FindShowable(effectId);
    // An unknown row leaves the body empty too, so the one check below covers both.
    const Ref<AvatarMesh> body = row ? BodyOf(npc) : nullptr;
    if (!body || body->hideRender() || !MayShowEffects(*npc)) return;
    // Frees the effect's key for the Add at the end. The old effect may remain visible beside the
    // new one until the next logic tick.
    RemoveEffectOn(effectId, npc);

    const Ref<StateEffect> effect = CSPool<StateEffect>::GetInstance().Spawn();
    effect->id = effectId;
    effect->npcId = npc->id;
    effect->ePosType = row->ePosType;
    effect->isLoop = row->bLoop;
    effect->bindActive = row->bAttachPos && bindActive;
    effect->bindRotate = row->bAttachRotation && bindRotate;
    effect->bindBoneName = row->szBoneName;
    // A snapshot for an effect that does not follow. Off the ground it is raised by half the
    // mesh's local height: 1 gives 0.5.
    effect->position = npc->GetPosition();
    if (row->ePosType != emSTATEEFFECT_POSTYPE_Ground)
        effect->position.y += body->GetTransform()->LocalPosition().y / 2;
    effect->rotation = npc->GetDirection();

    const bool isInPlate = row->ePosType == emSTATEEFFECT_POSTYPE_HeadUi;
    // Shown after the fields are filled, since OnLoaded calls Update, which reads them. Effects in
    // the name plate use their bundle as it stands, without a choice by entity.
    effect->Show(isInPlate ? row->assetBundleName : NpcRelatedAbChoose::StateEffectChoose(npc, row->assetBundleName),
                 row->szEffectName);
    mPlayingEffect.Add(effect);
    mNpcEffect.GetOrAdd(npc->id).Add(effectId, effect);
}

// False as soon as the effect is queued for removal, even if it is still visible. The entity must
// not be null.
bool StateEffectManager::isPlayingOn(int32_t effectId, const Ref<Npc>& npc) const {
    const auto* effects = mNpcEffect.Find(npc->id);
    return effects && effects->ContainsKey(effectId);
}

void StateEffectManager::RemoveEffectOn(int32_t effectId, const Ref<Npc>& npc) {
    if (!isPlayingOn(effectId, npc)) return;
    mStopEffect.Add(mNpcEffect[npc->id][effectId]);
    mNpcEffect[npc->id].Remove(effectId);
}

// Queues the effects, whereas RemoveAllEffectOnNow stops them before it returns.
void StateEffectManager::RemoveAllEffectOn(const Ref<Npc>& npc) { mStopEffect.AddRange(TakeEffectsOf(npc->id)); }

void StateEffectManager::RemoveAllEffectOnNow(const Ref<Npc>& npc) {
    for (const Ref<StateEffect>& effect : TakeEffectsOf(npc->id)) Stop(effect);
}

void StateEffectManager::PlaySelectEffectOn(int32_t effectId, const Ref<Npc>& npc, uint32_t slot) {
    const KSTATEEFFECT_DATA* row = setting->FindShowable(effectId);
    // Checked before the old ring is hidden, so a bad id or a slot above 2 leaves it in place.
    if (!row || slot >= mSelectEffect.size()) return;
    RemoveSelectEffect();
    StateEffect& ring = BindLasting(mSelectEffect[slot], *row, *npc);
    // Makes the ring vanish and return with its actor.
    ring.isLoop = true;
    ring.ePosType = row->ePosType;
}

void StateEffectManager::RemoveSelectEffect() {
    for (const Ref<StateEffect>& ring : mSelectEffect)
        if (ring) ring->Hide();
}

void StateEffectManager::ShowGuidEffectOn(int32_t effectId, const Ref<Npc>& npc) {
    const KSTATEEFFECT_DATA* row = setting->FindShowable(effectId);
    // Without a row or a body, a guide already shown stays where it is.
    if (row && BodyOf(npc)) BindLasting(mGuidEffect, *row, *npc);
}

void StateEffectManager::HideGuidEffectOn() {
    if (mGuidEffect) mGuidEffect->Hide();
}

StateEffectManager::Effects StateEffectManager::TakeEffectsOf(uint32_t npcId) {
    // The effects are collected before the entry is removed, so that the caller still holds them.
    // An unknown entity gives an empty list.
    const Effects effects = mNpcEffect.GetOr(npcId).Values();
    mNpcEffect.Remove(npcId);
    return effects;
}

void StateEffectManager::Stop(const Ref<StateEffect>& effect) {
    // Looked up before Despawn, as the type and the entity's id are wiped when the effect is
    // cleared for reuse.
    const Ref<Npc> plateOwner =
        effect->ePosType == emSTATEEFFECT_POSTYPE_HeadUi ? NpcManager::Instance().GetNpc(effect->npcId) : nullptr;
    mPlayingEffect.Remove(effect);
    CSPool<StateEffect>::GetInstance().Despawn(effect);
    // Tells the plate that its effect is gone. Nothing is sent if the entity no longer exists.
    if (plateOwner) GameEvents::NpcHeadUIEffectChangeEventCall(plateOwner, nullptr);
}
