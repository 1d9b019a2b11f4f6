/*
 * Keeps preloaded things until they are wanted. Cut scenes pass through two tables: the holder is
 * recorded when loading starts, the instance when it arrives, and each is taken out by its own
 * UseLoaded method. NPC skeletons and skill effects are instances parked far away under the
 * instance pool, and their UseLoaded methods release them. An id or name already in its table is
 * not loaded again until it has been used.
 */
#include "actors/PreloadManager.h"

#include "actors/ActorDefine.h"
#include "assets/AssetLoadTool.h"
#include "assets/InstancePool.h"
#include "combat/missiles/MissileManager.h"
#include "combat/skills/FightSkill.h"
#include "combat/skills/FightSkillManager.h"
#include "combat/states/StateEffectManager.h"
#include "data/TabFileEx.h"
#include "engine/scene/Instantiate.h"
#include "tasks/cutscene/CutScene.h"
#include "tasks/cutscene/CutSceneMgr.h"
#include "world/npc/NpcEnums.h"
#include "world/npc/NpcManager.h"

namespace {

constexpr Vector3 mHidePos{-9000, -9000, -9000};
constexpr int32_t kMale = 0;

void OnLoadNpcHolderCallBack(const Ref<InstanceHolder>& holder) {
    holder->RequestObj->SetParent(InstancePool::Instance().Owner());
    // Set after the new parent, as a world position, so the instance ends up here wherever the
    // pool stands.
    holder->RequestObj->GetTransform()->SetPosition(mHidePos);
}

Ref<InstanceHolder> Park(std::string_view abName, std::string_view resName) {
    return InstancePool::Instance().Request(abName, resName, &OnLoadNpcHolderCallBack);
}

void Play(const Ref<CutScene>& cutScene) {
    CutSceneMgr::Instance().SetCurrCutScene(cutScene);
    cutScene->Play();
}

}  // namespace

void PreloadManager::OnLoadConfig(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    // A reload replaces the old table; rows with the same MissionName gather in one list.
    mPreloadDatas.Clear();
    const TabColumn mission = table.Column("MissionName"), abName = table.Column("AbName"),
                    resName = table.Column("ResName");
    for (const TabRow& row : table.Rows(3))
        mPreloadDatas.GetOrAdd(row.String(mission)).Add({row.String(abName), row.String(resName)});
}

void PreloadManager::PreloadAllCutscene(std::string_view missionName) {
    for (const PreloadData& data : mPreloadDatas.GetOr(missionName))
        PreloadCutscene(data.AssetBundleName, data.AssetName);
}

void PreloadManager::PreloadCutscene(std::string_view abName, std::string_view cutSceneName) {
    // The name alone is the key, so the same cut scene name from another bundle counts as present.
    if (mPreloadCutsceneHolder.ContainsKey(cutSceneName)) return;
    const Ref<AssetHolder> holder =
        AssetLoadTool::Instance().LoadAsset(abName, cutSceneName, {this, &PreloadManager::OnCutSceneLoaded});
    if (holder) mPreloadCutsceneHolder.Add(cutSceneName, holder);
}

void PreloadManager::OnCutSceneLoaded(const Ref<AssetHolder>& holder) {
    const Ref<SceneObject> original = holder->Asset.As<SceneObject>();
    if (!original) return;
    const Ref<CutScene> cutScene = Instantiate(original, CutSceneMgr::Instance().Owner())->GetComponent<CutScene>();
    // The very holder is compared, not just the name. If UseLoadedCutsceneHolder took it while it
    // was loading, the scene was already wanted and plays now, even if a second preload of that
    // name has begun since.
    if (mPreloadCutsceneHolder.GetOr(holder->AssetName) == holder)
        mPreloadCutscene.Set(holder->AssetName, cutScene);
    else
        Play(cutScene);
}

bool PreloadManager::UseLoadedCutsceneHolder(std::string_view, std::string_view cutSceneName) {
    const Ref<AssetHolder> holder = mPreloadCutsceneHolder.GetOr(cutSceneName);
    if (holder) CutSceneMgr::Instance().SetCutSceneHolder(holder);
    // Tells whether the name was preloaded; once removed, it can be preloaded again.
    return mPreloadCutsceneHolder.Remove(cutSceneName);
}

// False also when the scene is still loading. The holder stays in its own table, so
// PreloadCutscene keeps ignoring the name until UseLoadedCutsceneHolder is called.
bool PreloadManager::UseLoadedCutscene(std::string_view, std::string_view cutSceneName) {
    const Ref<CutScene> cutScene = mPreloadCutscene.GetOr(cutSceneName);
    mPreloadCutscene.Remove(cutSceneName);
    if (cutScene) Play(cutScene);
    return static_cast<bool>(cutScene);
}

void PreloadManager::PreloadNpcHolder(uint32_t id) {
    if (mPreloadNpcHolder.ContainsKey(id)) return;
    NpcManager& npcs = NpcManager::Instance();
    const Ref<NpcTemplate> npc = npcs.GetNpcTemplate(id, SERIES_TYPE::series_none, 0);
    const Ref<NpcSetting::NpcResTypeInfo> look = npc ? npcs.npcSetting->GetNpcResTypeInfo(npc->res) : nullptr;
    // Nothing is recorded without a template or its look, so a later call tries again.
    if (!look) return;
    const auto kind = static_cast<NpcKind>(npc->byKind);
    const ActorDesc desc = kind == NpcKind::Pet || kind == NpcKind::FakePetNpc
                               ? ActorDefine::CreatePetActorDesc(look->resName)
                               : ActorDefine::CreateNpcActorDesc(look->resName);
    mPreloadNpcHolder.Add(id, Park(desc.skeletonBuddle, desc.skeletonName));
}

void PreloadManager::UseLoadedNpcHolder(uint32_t id) {
    if (const Ref<InstanceHolder> holder = mPreloadNpcHolder.GetOr(id)) holder->Release(true);
    mPreloadNpcHolder.Remove(id);
}

List<PreloadManager::PreloadData> PreloadManager::EffectsOf(int32_t skillId, int32_t sex, bool isRide) {
    List<PreloadData> effects;
    const Ref<FightSkill> skill = FightSkillManager::Instance().GetSkill(skillId, 1);
    if (!skill || skill->GetSkillType() == KE_SKILL_TYPE::emKSKILL_TYPE_PASSIVITYSTATE) return effects;

    KSTATEEFFECT_DATA preCast;
    if (StateEffectManager::Instance().setting->GetEffectData(skill->GetPreCastEffectId(sex == kMale, isRide), preCast))
        effects.Add({preCast.assetBundleName, preCast.szEffectName});
    // Only missile skills go on: one with a pre-cast effect and a child missile of two resources
    // gives three entries.
    if (skill->GetSkillType() != KE_SKILL_TYPE::emKSKILL_TYPE_MISSILE) return effects;

    if (const Ref<MissileTemplate> missile = MissileManager::Instance().GetMissileTemplate(skill->GetChildSkillId()))
        for (const MissileRes& res : missile->arrMissileRes) effects.Add({res.EffectAssetBundleName, res.EffectName});
    return effects;
}

void PreloadManager::PreloadSkillHolder(int32_t skillId, int32_t sex, bool isRide) {
    // Sex and isRide are not part of the key: a call that differs only in those is ignored until
    // the skill has been used. An empty list is recorded too, which spares a repeated lookup.
    if (mPreLoadSkillHolder.ContainsKey(skillId)) return;
    List<Ref<InstanceHolder>> holders;
    for (const PreloadData& effect : EffectsOf(skillId, sex, isRide)) {
        if (!effect.AssetBundleName.empty() && !effect.AssetName.empty())
            holders.Add(Park(effect.AssetBundleName, effect.AssetName));
    }
    mPreLoadSkillHolder.Add(skillId, std::move(holders));
}

void PreloadManager::UseLoadedSkillHolder(int32_t skillId) {
    for (const Ref<InstanceHolder>& holder : mPreLoadSkillHolder.GetOr(skillId)) holder->Release(true);
    mPreLoadSkillHolder.Remove(skillId);
}

void PreloadManager::RemoveAll() {
    for (const int32_t skillId : mPreLoadSkillHolder.Keys()) UseLoadedSkillHolder(skillId);
    for (const uint32_t id : mPreloadNpcHolder.Keys()) UseLoadedNpcHolder(id);
}
