/*
 * Sets up, identifies and takes down the logic model of an entity. `Init` stores what its caller
 * reports, lets `Load` add the template's values and creates the actor from the result. `Deinit`
 * removes the actor and what depends on it, while `ClearAllData` resets the record and the helpers
 * for the object's next use. The queries read this state; player templates load without
 * `templateData`, so code that reads it has to allow for null.
 */
#include "world/npc/Npc.h"

#include "actors/ActorDefine.h"
#include "actors/GameActorManager.h"
#include "base/Log.h"
#include "base/reflect/Enums.h"
#include "combat/skills/FightSkill.h"
#include "combat/skills/FightSkillManager.h"
#include "combat/skills/casting/NpcSkill.h"
#include "combat/states/StateEffectManager.h"
#include "combat/states/StateNode.h"
#include "core/defines/GameDefine.h"
#include "core/defines/GameEvents.h"
#include "core/settings/PlayerSettings.h"
#include "map/audio/AudioManager.h"
#include "social/SwornFriend.h"
#include "tasks/TaskManager.h"
#include "world/npc/NpcAi.h"
#include "world/npc/NpcFeature.h"
#include "world/npc/NpcGold.h"
#include "world/npc/NpcManager.h"
#include "world/npc/NpcSetting.h"
#include "world/npc/NpcTemplate.h"
#include "world/player/Player.h"

namespace {

constexpr uint32_t kFactionWithoutModel = 10;

bool IsPlayerTemplate(uint32_t templateId) {
    return templateId == Npc::kFemalePlayerTemplate || templateId == Npc::kMalePlayerTemplate;
}

// Reads the entity after `Load`, so `kind` and `resName` may already be the template's. No value
// means there is no model to show, either by faction or because the resource name has no row.
std::optional<ActorDesc> DescribeActor(const Npc& npc) {
    if (npc.factionId == kFactionWithoutModel) return std::nullopt;
    if (IsPlayerTemplate(npc.tempID))
        return ActorDefine::CreatePlayerActorDesc(npc.sex, npc.factionId, /*isHug=*/false, /*isHugPeople=*/true);

    const auto row = NpcManager::Instance().npcSetting->GetNpcResTypeInfo(npc.resName);
    if (!row) {
        Log::Error("npctype {0} not found!", npc.resName);
        return std::nullopt;
    }
    const bool isPet = npc.kind == NpcKind::Pet || npc.kind == NpcKind::FakePetNpc;
    return isPet ? ActorDefine::CreatePetActorDesc(row->resName) : ActorDefine::CreateNpcActorDesc(row->resName);
}

}  // namespace

// The helpers live as long as the object and are reset rather than replaced when it is reused; two
// of them are built on a reference to it.
Npc::Npc()
    : npcGold(New<NpcGold>()),
      npcFeature(New<NpcFeature>()),
      skillList(New<NpcSkill>(*this)),
      ai(New<NpcAi>(*this)),
      SwornData(New<SwornFriend>()) {}

// The fields come first because `Load` reads `kind`, and `CreateActor` needs the faction, the sex
// and whatever `Load` has settled.
void Npc::Init(uint32_t id, uint32_t factionID, NpcKind kind, SERIES_TYPE eSeries, uint32_t tempID, uint32_t level,
               int32_t mapId, Vector3 pos) {
    this->id = id;
    this->kind = kind;
    this->tempID = tempID;
    this->level = level;
    this->mapId = mapId;
    factionId = factionID;
    series = eSeries;
    sex = tempID == kFemalePlayerTemplate ? 1 : 0;
    npcGold->Init(id);
    changeNpcNeedInit = true;
    cullingMaskLayer = PlayerSettings::Instance().cullingMaskLayer;

    const bool isLoaded = Load(tempID, level, eSeries);
    // In every other case the template's kind wins over the server's.
    if (kind == NpcKind::FakePetNpc && this->kind == NpcKind::Pet) this->kind = kind;
    CreateActor(isLoaded, pos);
    // This is the parameter, so the actor is named after the caller's kind even where the template
    // has replaced the member.
    actor->SetName(EnumName(kind));
    actor->SetUserId(id);
    IsInit = true;
}

// A failed load or a missing description still yields an actor, made from an empty description, so
// `Init` goes on to name it without a test.
void Npc::CreateActor(bool hasTemplate, Vector3 pos) {
    const std::optional<ActorDesc> desc = hasTemplate ? DescribeActor(*this) : std::nullopt;
    actor = GameActorManager::Instance()->Create(desc.value_or(ActorDesc()), pos, Vector3(1), 0, /*showShadow=*/true,
                                                 ShadowMode::Off);
    actorTransform = actor->cachedTransform().Get();
    // NaN equals no number, not even itself, so no speed can pass for the one already shown on
    // this new actor.
    shownSpeed = std::numeric_limits<float>::quiet_NaN();
    shownShadowLevel = -1;
    shownDirectionVersion = 0;
    shownPositionVersion = 0;
}

// The two player ids bypass the template table and succeed with `templateData` untouched. Of those
// entities only a `FakePlayer` gets its death frames here.
bool Npc::Load(uint32_t nTemplateId, uint32_t nLevel, SERIES_TYPE eSeries) {
    if (!IsPlayerTemplate(nTemplateId)) return GetNpcCopyFromTemplate(nTemplateId, nLevel, eSeries);
    if (kind == NpcKind::FakePlayer) mDeadFrame = NpcManager::Instance().npcSetting->baseAttrib.deadFrameForFake;
    return true;
}

bool Npc::GetNpcCopyFromTemplate(uint32_t nTemplateId, uint32_t nLevel, SERIES_TYPE eSeries) {
    // The id is unsigned, so a -1 passed in arrives as a huge number and fails the upper bound.
    // Level 0 is refused as well.
    if (nTemplateId < GameDefine::MAX_NPCSTYLE && nLevel != 0)
        return LoadDataFromTemplate(nTemplateId, nLevel, eSeries);
    Log::Error("nTemplateId < 0 || nTemplateId >= GameDefine.MAX_NPCSTYLE");
    return false;
}

// Members are written only once the template is found, so a failure leaves them as they were. A
// series out of range is looked up as `series_none`, and id 0 fails without a log entry.
bool Npc::LoadDataFromTemplate(uint32_t templateId, uint32_t level, SERIES_TYPE series) {
    if (templateId == 0) return false;
    if (series >= SERIES_TYPE::series_num) series = SERIES_TYPE::series_none;
    const Ref<NpcTemplate> found = NpcManager::Instance().GetNpcTemplate(templateId, series, level);
    if (!found) {
        Log::Error("templateData == null, nTemplateId({0})", templateId);
        return false;
    }
    templateData = found;
    name = found->szName;
    runSpeed = found->nRunSpeed;
    lifeMax = found->nLifeMax;
    attackRating = found->nAttackRating;
    defend = found->nDefend;
    kind = static_cast<NpcKind>(found->byKind);
    resName = found->res;
    mDeadFrame = found->nDeathFrame;
    return true;
}

void Npc::Deinit() {
    if (templateData && templateData->nBgmId > 0) AudioManager::Instance().StopByTemplateId(templateData->nBgmId);
    if (actor) GameActorManager::Instance()->DestroyActorImmediate(actor);
    StateEffectManager::Instance().RemoveAllEffectOnNow(this);
    // Passengers are held by id, and one may have left the world before its driver, so each is
    // looked up and skipped when it is gone.
    for (const uint32_t passengerId : mPassengerLst)
        if (const Ref<Npc> passenger = NpcManager::Instance().GetNpc(passengerId)) passenger->RestoreFeature();
    actor = nullptr;
    actorTransform = nullptr;
    IsInit = false;
}

// The helpers are reset through their own methods, since assigning an empty record replaces only
// the `NpcRecord` part of the object. The kind and the scales must follow that assignment, which
// would otherwise overwrite them.
void Npc::ClearAllData() {
    skillList->ResetAll();
    ai->ResetAll();
    SetTargetTallkNpcID(0);
    npcFeature->ResetAll();
    npcGold->Init(0);
    SwornData->Clear();

    static_cast<NpcRecord&>(*this) = NpcRecord();
    kind = NpcKind::Unknown;
    mTargetScale = mCurScale = 1;
}

void Npc::SetCurrentLife(int64_t life) {
    // The new life is stored before the event goes out, so a listener that reads it back sees the
    // new value. Setting the same value again announces nothing.
    if (std::exchange(_currentLife, life) != life) GameEvents::NpcLifeChangeEventCall(this);
}

bool Npc::IsMainPlayer() const { return Player::me()->npc == this; }

bool Npc::IsMePets() const { return ownerId == static_cast<int32_t>(Player::me()->id); }

// Without a template the answer is false, whatever the gold type.
bool Npc::IsBoss() const { return templateData && (templateData->nNoBoss == 1 || npcGold->GetGoldType() > 0); }

bool Npc::IsHide() const { return templateData && templateData->bIsHide; }

bool Npc::IsEmptyNpc() const { return templateData && templateData->bIsEmptyNpc; }

// This and the next two default to true without a template, so players show their damage; the
// tests for hidden and empty entities default to false.
bool Npc::IsShowDamage() const { return !templateData || !templateData->bHideDamage; }

bool Npc::IsShowDamageColor() const { return !templateData || !templateData->bHideDanageColor; }

bool Npc::IsShowDeadFly() const { return !templateData || !templateData->bHideDeadFly; }

bool Npc::IsHurtLimitation() const { return templateData && templateData->IsHurtLimitation; }

bool Npc::IsFreshPlayer() const {
    // The limit itself still counts as fresh. The comparison goes by mathematical value, so a
    // negative limit would cover nobody instead of wrapping to a huge unsigned one.
    return kind == NpcKind::Player &&
           std::cmp_less_equal(level, FightSkillManager::Instance().freshPlayerProtectLevel());
}

bool Npc::HasTemplateClass(std::string_view className) const {
    return templateData && templateData->szClassName == className;
}

bool Npc::IsCollectionNpc() const {
    if (templateData && templateData->bIsCollection) return true;
    // An entity of this class counts only while the task manager confirms it for its template id,
    // so the answer can change during its life.
    return HasTemplateClass("withprocesstagnpc") && TaskManager::Instance().CheckExclusiveDialogOnNpc(tempID);
}

bool Npc::IsYabiaoCarNpc() const { return HasTemplateClass("yabiaocarnpc"); }

bool Npc::IsNationalWarNpc() const { return HasTemplateClass("warguard") || HasTemplateClass("walknpc"); }

bool Npc::IsInDisguise() const { return npcFeature->m_eFeatureState == FEATURE_STATE::feature_state_disguise; }

bool Npc::IsInCollect() const { return npcFeature->m_eFeatureState == FEATURE_STATE::feature_state_collect; }

bool Npc::NeedRandMove() const { return !IsDead() && HaveState(NPC_STATE::emSTATE_CONFUSE) && forbitMove > 0; }

bool Npc::HaveSkill(int32_t nSkillId) const { return skillList->HasLearnSkill(nSkillId); }

// The order of the tests decides: a jump passes even while skills are forbidden, and the ban
// outranks `isProcessAI`. Beyond that, only an entity in `do_magic` or `do_attack` can get a yes.
// If its active skill is normal and may be cancelled, another normal skill is refused, while a
// special one, or one missing from the skill list, is let through.
bool Npc::IsCanSkill(int32_t nSkillId) const {
    if (nSkillId == GameDefine::SKILL_ID_JUMP) return true;
    if (forbitSkill > 0) return false;
    if (isProcessAI) return true;
    if (doing != NPC_DOING::do_magic && doing != NPC_DOING::do_attack) return false;

    const Ref<FightSkill> active = GetActiveSkill();
    if (active && (!active->IsNormal() || active->IsForbitCancle())) return false;
    const Ref<FightSkill> requested = skillList->GetFightSkill(nSkillId);
    return !requested || !requested->IsNormal();
}

std::string Npc::GetCurResName() const {
    if (!IsPlayerLike()) return templateData ? templateData->res : "";
    // With sex 1 and faction 3 this gives "fm_player03"; with sex 0 and faction 12, "ma_player12".
    // A changed body goes by its template's resource instead.
    return changeTypeBackup ? changeTypeBackup->res : Format("{0}_player{1:D2}", sex == 1 ? "fm" : "ma", factionId);
}
