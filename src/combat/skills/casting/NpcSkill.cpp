/*
 * Holds the skills an entity has learned, with their levels, cooldowns and slots, and keeps its
 * passive states in line with them. Adding, relevelling and removing a skill each change the entry
 * first and then call OnSkillModify, which casts a passive skill on its owner or removes its
 * effect. Levels read through GetSkillLevel include the bonuses from skillAddition, and the route
 * lists for the skill windows are built on top of that.
 */
#include "combat/skills/casting/NpcSkill.h"

#include "actors/PreloadManager.h"
#include "combat/CombatEvents.h"
#include "combat/skills/FightSkillManager.h"
#include "combat/skills/casting/SkillCast.h"
#include "core/managers/GameManagers.h"
#include "data/FactionSetting.h"
#include "world/npc/Npc.h"

namespace {

// A null skill counts as not passive, so callers may pass a lookup's result unchecked.
bool IsPassive(const Ref<FightSkill>& skill) {
    return skill && skill->GetSkillType() == KE_SKILL_TYPE::emKSKILL_TYPE_PASSIVITYSTATE;
}

}  // namespace

void NpcSkill::ResetAll() {
    dicFightSkillSlot.Clear();
    dicFightSkill.Clear();
    listNormalSkill.Clear();
    skillAddition->ResetAll();
    npcEnhant->ResetAll();
    // Comes after the list of normal skills and the bonuses have been cleared, so it starts from
    // the emptied state.
    ResetNormalSkill();
    mLastCastNormalSkillTime = 0;
}

bool NpcSkill::AddSkill(int32_t skillId, int32_t level, int32_t exp, ENPCFIGHTSKILL_SLOTINDEX /*slot*/, bool temp,
                        uint32_t remainingCooldown) {
    if (skillId < 1 || level < 0) return false;
    FightSkillManager& skills = FightSkillManager::Instance();
    // May be null; the entry is recorded even so, and only the cast delay is left out.
    const Ref<FightSkill> skill = skills.GetSkill(skillId, level);

    // A skill already known is updated in place, not doubled.
    NPC_FIGHTSKILLDATA& entry = dicFightSkill.GetOrAdd(skillId);
    entry.nSkillId = skillId;
    entry.nSkillLevel = level;
    entry.nSkillExp = exp;
    entry.bTemp = temp;
    // The remaining ticks become an absolute frame: 30 left at frame 1000 gives 1030. A remainder
    // of 0 leaves the entry's earlier time as it is.
    if (remainingCooldown != 0) {
        entry.dwNextCastTime = GameManagers::gameFrameCount + remainingCooldown;
        if (skill) entry.dwLastCastDelay = skill->GetDelayPerCast(mNpc.IsRideHorse());
    }

    const Ref<FightSkillTemplate> row = skills.GetOriginalTemplate(skillId);
    // The check keeps an id from being listed twice when a known skill is added again.
    if (row && row->IsNormalAttack() && !IsNormalSkill(skillId)) {
        listNormalSkill.Add(skillId);
        listNormalSkill.Sort();
    }
    OnSkillModify(skillId);
    if (mNpc.IsMainPlayer()) PreloadManager::Instance().PreloadSkillHolder(skillId, mNpc.sex, mNpc.IsRideHorse());
    return true;
}

bool NpcSkill::SetSkillLevel(int32_t skillId, int32_t level) {
    if (!dicFightSkill.ContainsKey(skillId)) return false;
    dicFightSkill[skillId].nSkillLevel = level;
    // The new level has to be stored by now, because a passive skill is cast again at the level
    // read from the entry.
    OnSkillModify(skillId);
    if (mNpc.IsMainPlayer())
        Messenger<int32_t, int32_t>::Broadcast(MessengerKeyDefine::Key_ChangeSkillLv, skillId, level);
    return true;
}

bool NpcSkill::RemoveSkill(int32_t skillId) {
    listNormalSkill.Remove(skillId);
    if (!dicFightSkill.Remove(skillId)) return false;
    for (const auto& [slot, held] : dicFightSkillSlot) {
        if (held != skillId) continue;
        if (slot != ENPCFIGHTSKILL_SLOTINDEX::emKNPCFIGHTSKILL_TYPE_NONE) dicFightSkillSlot.Remove(slot);
        // The dictionary may just have changed, so the loop must not go on iterating over it.
        break;
    }
    OnSkillModify(skillId);
    return true;
}

int32_t NpcSkill::GetSkillLevel(int32_t skillId) const {
    const NPC_FIGHTSKILLDATA* entry = dicFightSkill.Find(skillId);
    // An unlearned skill stays at 0 whatever its bonuses; one learned at 3 with a bonus of 2 gives
    // 5.
    return entry ? entry->nSkillLevel + skillAddition->GetAdditionalSkillLevel(skillId) : 0;
}

Ref<FightSkill> NpcSkill::GetFightSkill(int32_t skillId, int32_t level) const {
    // Only kLearnedLevel brings in the bonuses; any other level is used as given. The enchantments
    // on the skill apply either way.
    return FightSkillManager::Instance().GetSkill(skillId, level == kLearnedLevel ? GetSkillLevel(skillId) : level,
                                                  npcEnhant->GetEnhantListWithSkill(skillId));
}

void NpcSkill::OnSkillModify(int32_t skillId) {
    if (HasLearnSkill(skillId)) {
        if (IsPassive(GetFightSkill(skillId))) CastOnOwner(skillId, kLearnedLevel, true);
    } else if (IsPassive(FightSkillManager::Instance().GetSkill(skillId, 1))) {
        mNpc.RemoveStateSkillEffect(skillId);
    }
}

void NpcSkill::CastOnOwner(int32_t skillId, int32_t level, bool force) const {
    // Aimed at no entity, so that nothing is played: the server reports these states, and they must not count twice.
    const CMD_PARAM param(0);
    SkillCast::Cast(mNpc.id, skillId, param, level, force);
}

List<UISkillData> NpcSkill::GetRouteAllSkillList(int32_t routeId) const {
    List<UISkillData> skills;
    for (const int32_t id : FactionSetting::Instance().GetRouteSkill(mNpc.factionId, routeId)) {
        // Level 1 supplies the texts and limits, so that skills not yet learned are listed too;
        // ids without a skill are skipped.
        const Ref<FightSkill> skill = FightSkillManager::Instance().GetSkill(id, 1);
        if (!skill) continue;
        skills.Add({.sklId = id,
                    .sklName = skill->GetFightSkillName(),
                    .staticDesc = skill->GetStaticDes(),
                    .icon = skill->GetSkillIcon(),
                    .reqLevel = skill->GetSkillReqLevel(),
                    .maxLevel = skill->GetSkillMaxLevel(),
                    .baseLevel = GetBaseLevel(id),
                    .curLevel = GetSkillLevel(id),
                    .clientSklType = skill->GetClientSklType()});
    }
    return skills;
}

List<UISkillData> NpcSkill::GetRouteSklListByClientType(int32_t routeId, uint8_t clientSklType) const {
    List<UISkillData> skills = GetRouteAllSkillList(routeId);
    // Filtering first means that books are looked up only for the skills that remain.
    skills.RemoveAll([&](const UISkillData& skill) { return skill.clientSklType != clientSklType; });
    if (const auto books = FactionSetting::Instance().GetRouteSkillBooK(static_cast<int32_t>(mNpc.factionId), routeId))
        for (UISkillData& skill : skills) skill.book = books->GetOr(skill.sklId);
    return skills;
}

List<int32_t> NpcSkill::GetRouteSkillIdList(int32_t routeId, uint8_t clientSklType) const {
    List<int32_t> ids;
    // Keeps the order of the route's list.
    for (const UISkillData& skill : GetRouteAllSkillList(routeId))
        if (skill.clientSklType == clientSklType) ids.Add(skill.sklId);
    return ids;
}

int32_t NpcSkill::GetRouteSkillTotalLevel() const {
    int32_t total = 0;
    // Adds up levels with their bonuses, so equipment can change the total; unlearned skills add
    // 0.
    for (const UISkillData& skill : GetRouteAllSkillList(kMainRoute)) total += skill.curLevel;
    return total;
}
