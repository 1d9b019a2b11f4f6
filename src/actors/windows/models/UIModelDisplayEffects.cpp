/*
 * Plays effects on the shown model: a single one, from the request or a skill, or a list from
 * several skills. A call that comes before the model is ready only notes what it wants, and
 * UpdateEffects repeats it later from the frame loop. Each effect pairs a pooled record, which
 * knows where it is bound, with an instance that OnEffectLoaded prepares on arrival. ReleaseEffect
 * drops the running effects as well as whatever waits.
 */
#include "actors/AvatarMesh.h"
#include "actors/windows/models/UIModelDisplay.h"
#include "assets/InstancePool.h"
#include "combat/skills/FightSkillManager.h"
#include "combat/skills/FightSkillTemplate.h"
#include "combat/states/StateEffectManager.h"
#include "core/defines/TagsLayers.h"

namespace {

CSPool<StateEffect>& Records() { return CSPool<StateEffect>::GetInstance(); }

// Null when the skill's state has nothing to show.
const KSTATEEFFECT_DATA* EffectOf(const FightSkillTemplate& skill) {
    return StateEffectManager::Instance().setting->FindShowable(skill.nStateSpecialId);
}

// Extents are half sizes. For a model 2 high the middle is 1, so Head gives 2, Body gives 1, and
// other places stay at the model's origin.
Vector3 OffsetOn(const AvatarMesh& model, KE_STATEEFFECT_POSTYPE place) {
    const Vector3 middle = kUp * model.GetBounds().Extents().y;
    switch (place) {
        case KE_STATEEFFECT_POSTYPE::emSTATEEFFECT_POSTYPE_Head: return 2.0f * middle;
        case KE_STATEEFFECT_POSTYPE::emSTATEEFFECT_POSTYPE_Body: return middle;
        default: return {};
    }
}

// An empty or unknown bone name falls back to the model's object, so an effect has something to
// hang on.
Ref<SceneObject> BoneOrModel(const AvatarMesh& model, std::string_view boneName) {
    const Ref<Transform> bone = model.GetBone(boneName);
    return bone ? bone->Owner() : model.Owner();
}

}  // namespace

void UIModelDisplay::UpdateEffects() {
    if (!mWaitLoadModelEffect) {
        if (mModelEffect) return mModelEffect->Update();
        if (mModelEffects)
            for (const Ref<StateEffect>& effect : *mModelEffects) effect->Update();
        return;
    }
    if (mAvatarMesh->IsAnyMeshInLoading()) return;
    // Cleared before the call, which sets it again if the skeleton is not ready yet; the next
    // frame then tries once more.
    mWaitLoadModelEffect = false;
    // A waiting skill comes first, then a waiting list, and the request's own effect only if
    // neither is there.
    if (mSkillId >= 1)
        PlaySpecialEffectBySkillId(mSkillId);
    else if (mSkillIds)
        PlaySpecialEffectBySkillIds(*mSkillIds, mLevels);
    else
        LoadModelEffect();
}

void UIModelDisplay::SwitchEffect(const std::string& effectAbName, const std::string& effectResName,
                                  const std::string& bindObj, Vector3 bindOffset) {
    // Done before the check, so old effects go even without a request.
    ReleaseEffect();
    if (!mCurDisplayData) return;
    UIModelDisplayData& request = Request();
    // Stored in the request rather than passed on, because a delayed LoadModelEffect reads them
    // from there. Empty names simply leave the model without this effect.
    request.EffectAbName = effectAbName;
    request.EffectResName = effectResName;
    request.EffectBindObj = bindObj;
    request.EffectBindOffset = bindOffset;
    LoadModelEffect();
}

void UIModelDisplay::LoadModelEffect() {
    const UIModelDisplayData& request = Request();
    if (request.EffectAbName.empty() || request.EffectResName.empty()) return;
    mWaitLoadModelEffect = !mAvatarMesh->IsUIModelReady();
    if (mWaitLoadModelEffect) return;

    mModelEffect = Records().Spawn();
    StateEffect& effect = *mModelEffect;
    effect.bindActive = request.bindActive;
    effect.bindRotate = request.bindRotation;
    effect.bindObject = BoneOrModel(*mAvatarMesh, request.EffectBindObj);
    effect.bindOffset = request.EffectBindOffset;
    // Where it stays if it does not follow.
    const Transform& anchor = *effect.bindObject->GetTransform();
    // The offset runs along the bone's own axes, so it turns with the bone.
    effect.position = anchor.Position() + anchor.TransformDirection(effect.bindOffset);
    effect.rotation = request.bindRotation ? anchor.Rotation() : FromEuler(request.EffectBindRotate);
    effect.holder = InstancePool::Instance().Request(request.EffectAbName, request.EffectResName,
                                                     {this, &UIModelDisplay::OnEffectLoaded});
}

// Uses the skill at level 1. A skill without an effect changes nothing, and whatever is playing
// goes on.
void UIModelDisplay::PlaySpecialEffectBySkillId(int32_t skillId) {
    const Ref<FightSkillTemplate> skill = FightSkillManager::Instance().GetSkillLevelTemplate(skillId, 1);
    const KSTATEEFFECT_DATA* row = skill ? EffectOf(*skill) : nullptr;
    if (!row) return;
    mWaitLoadModelEffect = !mAvatarMesh->IsUIModelReady();
    if (mWaitLoadModelEffect) {
        // UpdateEffects takes ids from 1 up as waiting, so 0 stands for none.
        mSkillId = skillId;
        return;
    }
    // The same effect keeps running instead of starting over.
    if (mModelEffect && mModelEffect->id == row->nId) return;
    if (mModelEffect) ReleaseEffect();
    mModelEffect = ShowStateEffect(*row);
}

// Both lists are taken by value, because UpdateEffects passes the stored ones and ReleaseEffect
// clears those before the loop reads them.
void UIModelDisplay::PlaySpecialEffectBySkillIds(List<int32_t> skillids, List<int32_t> levels) {
    mWaitLoadModelEffect = !mAvatarMesh->IsUIModelReady();
    if (mWaitLoadModelEffect) {
        mSkillIds = std::move(skillids);
        mLevels = std::move(levels);
        return;
    }
    if (mModelEffects) ReleaseEffect();
    mModelEffects.emplace();
    for (int32_t index = 0; index < skillids.Count(); ++index) {
        // Three skills with the levels {4} are played at levels 4, 1 and 1.
        const int32_t level = levels.HasIndex(index) ? levels[index] : 1;
        const auto skill = FightSkillManager::Instance().GetSkillLevelTemplate(skillids[index], level);
        if (!skill) continue;
        const KSTATEEFFECT_DATA* row = EffectOf(*skill);
        if (!row) break;
        mModelEffects->Add(ShowStateEffect(*row));
    }
}

Ref<StateEffect> UIModelDisplay::ShowStateEffect(const KSTATEEFFECT_DATA& row) {
    const Ref<StateEffect> effect = Records().Spawn();
    effect->id = row.nId;
    effect->ePosType = row.ePosType;
    effect->bindActive = row.bAttachPos;
    effect->bindRotate = row.bAttachRotation;
    effect->bindObject = BoneOrModel(*mAvatarMesh, row.szBoneName);
    // Only a row that names no bone gets an offset from the model's size; a named bone already
    // marks the place.
    if (row.szBoneName.empty()) effect->bindOffset = OffsetOn(*mAvatarMesh, row.ePosType);
    effect->position = mAvatarMesh->GetTransform()->Position();
    effect->rotation = mAvatarMesh->GetTransform()->Rotation();
    effect->holder = InstancePool::Instance().Request(row.assetBundleName, row.szEffectName,
                                                      {this, &UIModelDisplay::OnEffectLoaded});
    return effect;
}

// Serves single and listed effects alike, so the request's scale and angles apply to skill effects
// too.
void UIModelDisplay::OnEffectLoaded(const Ref<InstanceHolder>& holder) {
    const UIModelDisplayData& request = Request();
    const Ref<SceneObject> instance = holder->RequestObj;
    Transform& place = *instance->GetTransform();
    // It may be drawn before it is first bound, and must not flash up in the world.
    place.SetPosition(mRootNodeObj->GetTransform()->Position());
    instance->SetActive(false);
    instance->SetActive(true);
    if (request.nScale > 0) {
        // Noted before scaling. With a template scale of 0.5 and nScale 3 the instance is shown at
        // 1.5, and ReleaseEffect puts 0.5 back.
        mTemplateScales.Set(instance, place.LocalScale());
        place.SetLocalScale(place.LocalScale() * request.nScale);
    }
    if (!request.bindRotation) place.SetEulerAngles(request.EffectBindRotate);
    // The stage's camera draws this layer besides the model's.
    instance->SetLayerRecursively(TagsLayers::Default);
}

// Forgets what waits first, so that UpdateEffects does not start it afterwards. Scales are
// restored before any record is given back, while the instances are still in this display's hands.
void UIModelDisplay::ReleaseEffect() {
    mWaitLoadModelEffect = false;
    mSkillId = 0;
    mSkillIds.reset();
    mLevels.Clear();
    // An instance may have been destroyed in the meantime, hence the test.
    for (const auto& [instance, scale] : mTemplateScales)
        if (instance) instance->GetTransform()->SetLocalScale(scale);
    mTemplateScales.Clear();

    if (const Ref<StateEffect> single = std::exchange(mModelEffect, nullptr)) {
        // Fetched before Despawn, since the record belongs to the pool afterwards.
        const Ref<SceneObject> instance = single->holder->RequestObj;
        Records().Despawn(single);
        DestroyNow(instance);
    }
    if (const auto listed = std::exchange(mModelEffects, std::nullopt))
        for (const Ref<StateEffect>& effect : *listed) Records().Despawn(effect);
}
