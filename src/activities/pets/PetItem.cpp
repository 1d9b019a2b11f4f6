/*
 * Fills a pet from the server's record or from another player's view, then builds a private entity
 * for it from its template and its skills. Most figures add up what that entity holds, what its
 * template gives and the shares earned by aptitudes and potencies. Separately, a pet's gift of
 * attributes goes onto the main player's entity, which keeps a record per pet id so that the gift
 * can be withdrawn later. The template row, level, series and skills have to be in place before
 * InitNpc runs, because it reads them all.
 */
#include "activities/pets/PetItem.h"

#include "base/Numbers.h"
#include "combat/attributes/MagicDesc.h"
#include "combat/skills/FightSkillMagic.h"
#include "combat/skills/FightSkillManager.h"
#include "proto/kprotocol.pb.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcTemplate.h"
#include "world/player/Player.h"

namespace {

// Keeps the low 16 bits without a range check: 65537 becomes 1.
constexpr uint16_t Low16(uint32_t value) { return static_cast<uint16_t>(value); }

/// Pairs each entry of `values` with the entry of `limits` at its index: a shorter `limits` fails the pet.
void CopyPairs(const auto& values, const auto& limits, List<uint16_t>& into, List<uint16_t>& limitsInto) {
    // The length of `values` rules: surplus entries of `limits` are ignored.
    for (int32_t index = 0; index < values.size(); ++index) {
        into.Add(Low16(At(values, index)));
        limitsInto.Add(Low16(At(limits, index)));
    }
}

List<uint16_t> Low16List(const auto& values) {
    List<uint16_t> list;
    for (const uint32_t value : values) list.Add(Low16(value));
    return list;
}

/// A share of an attribute, worked out in single precision as the server does, and cut toward zero.
int32_t Share(float number, uint16_t points, int32_t scale) {
    // For example, a number of 0.5 with 101 points at scale 3 is 151.5 and gives 151.
    return ToInt(number * static_cast<float>(points) * static_cast<float>(scale));
}

const MagicDefine* FindDefine(const List<MagicDefine>& defines, std::string_view name) {
    const int32_t index = defines.FindIndex([&](const MagicDefine& define) { return define.strMagic == name; });
    // The pointer leads into the caller's list, so it holds only while that list lives and stays
    // unchanged.
    return index < 0 ? nullptr : &defines[index];
}

void ApplyAll(Npc& npc, const List<MagicAttrib>& magics) {
    for (const MagicAttrib& magic : magics) npc.ApplyMagicAttrib(magic);
}

}  // namespace

// Meant for a fresh object: the lists and item counts are added to, not cleared first, so a second
// run would append the same entries again. Giving the master its attributes comes last, after
// every step that can fail on a bad record.
void PetItem::InitItemFromSync(const Kprotocol::KPET_PROTOCOL_DATA& info) {
    nId = info.id();
    petID = info.template_id();
    level = CheckedCast<int32_t>(info.level());
    exp = info.experience();
    maxExp = info.max_exp();
    life = info.life();
    fiveAttr = CheckedCast<int32_t>(info.series());
    summoned = info.summoned() != 0;
    growLimit = CheckedCast<int32_t>(info.grow_limit());
    growUpperLimit = CheckedCast<int32_t>(info.grow_uper_limit());
    growLowerLimit = CheckedCast<int32_t>(info.grow_lower_limit());
    fightPower = info.battlepoint();
    normalSkill = info.normal_skill();
    raceSkill = info.race_skill();
    isDead = info.dead() > 0;
    maxPotency = CheckedCast<int32_t>(info.max_potency());
    exchangeForbiddenTime = info.exchange_forbid_time();
    reviveTime = info.revive_time();
    for (const int32_t skill : info.extra_skill_list())
        if (skill > 0) extraSkillsList.Add(skill);
    // Counts the skills that were kept: a record listing 5, 0 and 9 gives 2.
    extraSkillNum = extraSkillsList.Count();
    CopyPairs(info.aptitudes(), info.aptitudes_ul(), aptitudesList, aptitudesULList);
    CopyPairs(info.potency(), info.final_potency(), potencyList, finalPotencyList);
    // The first count of a group holds.
    for (const auto& used : info.item_limit())
        if (!itemLimit.ContainsKey(used.key())) itemLimit.Add(used.key(), used.value());
    // The template row is looked up before the name, since an empty name in the record falls back
    // on the template's.
    petSetData = PetsSetting::GetDicPetBaseDataById(petID);
    petName = info.pet_name().empty() ? petSetData->petName : info.pet_name();
    InitNpc();
    ApplyGiveMasterMagic();
}

// The view sets neither the series nor the normal and race skills, so these stay 0 and InitNpc
// passes over both skills. The potency maximum stays 0 too, which makes GetLeftPotency return 0.
// The experience needed is not taken from the view but looked up by level.
Ref<PetItem> PetItem::CreatItem(const Kprotocol::KViewPetInfo& viewItem) {
    const Ref<PetItem> pet = New<PetItem>();
    pet->nId = -1;
    pet->petID = viewItem.template_id();
    pet->petName = viewItem.name();
    pet->level = static_cast<int32_t>(viewItem.level());
    pet->exp = viewItem.experience();
    pet->maxExp = static_cast<int32_t>(PetsSetting::GetPetNeedExpByLevel(pet->level));
    pet->life = static_cast<int32_t>(viewItem.life_span());
    pet->fightPower = viewItem.fight_power();
    pet->growLimit = static_cast<int32_t>(viewItem.grow_limit());
    pet->exchangeForbiddenTime = viewItem.exchange_forbidden_time();
    pet->aptitudesList = Low16List(viewItem.aptitudes());
    pet->aptitudesULList = Low16List(viewItem.aptitudesul());
    pet->potencyList = Low16List(viewItem.potency());
    pet->finalPotencyList = Low16List(viewItem.final_potency());
    // A view keeps every extra skill, as the market lists them.
    for (const int32_t skill : viewItem.extra_skills_list()) pet->extraSkillsList.Add(Low16(skill));
    pet->petSetData = PetsSetting::GetDicPetBaseDataById(pet->petID);
    pet->InitNpc();
    return pet;
}

// Starts from a new entity each time, so running it again does not stack the skills' attributes on
// top of the earlier ones.
void PetItem::InitNpc() {
    npc = New<Npc>();
    npc->LoadDataFromTemplate(static_cast<uint32_t>(petSetData->npcID), static_cast<uint32_t>(level),
                              static_cast<SERIES_TYPE>(fiveAttr));
    // Passive skills count at their first level, whatever the pet's.
    for (const int32_t skill : GetAllValidSkills())
        if (skill >= 1)
            if (const Ref<FightSkillMagic> magic = FightSkillManager::Instance().GetSkillMagic(skill, 1))
                ApplyAll(*npc, magic->GetSkillAllMagic());
}

// Does nothing while the main player has no entity. The new attributes are fetched before the old
// ones are withdrawn, so a failure in fetching leaves the earlier gift in place.
void PetItem::ApplyGiveMasterMagic() const {
    const Ref<Npc> master = Player::me()->npc;
    if (!master) return;
    const List<MagicAttrib> magics = GetTotalMagic();
    RemoveGiveMasterMagic(nId);
    ApplyAll(*master, magics);
    // The applied list itself is remembered, not the level it came from, so a later withdrawal
    // matches what was given even if the pet has changed since.
    master->petMasterMagics.Set(nId, magics);
}

// Works from the master's record alone and needs no pet object, so it also serves for a pet that
// has been replaced. An id without a record changes nothing, which makes a repeated call harmless.
void PetItem::RemoveGiveMasterMagic(int32_t petId) {
    const Ref<Npc> master = Player::me()->npc;
    if (!master) return;
    const List<MagicAttrib>* applied = master->petMasterMagics.Find(petId);
    if (!applied) return;
    for (const MagicAttrib& magic : *applied) master->RemoveMagicAttrib(magic);
    master->petMasterMagics.Remove(petId);
}

List<int32_t> PetItem::GetAllValidSkills() const {
    List<int32_t> skills{normalSkill, raceSkill};
    for (const int32_t skill : extraSkillsList)
        if (skill > 0) skills.Add(skill);
    // The rows are read from a copy because `skills` shrinks during the loop. A displaced skill
    // therefore still displaces others: if 1 displaces 2 and 2 displaces 3, only 1 is left of the
    // three, and two skills that displace each other both go.
    const List<int32_t> snapshot = skills;
    for (const int32_t skill : snapshot)
        if (const Ref<PetsSetting::PetSkillSet> row = PetsSetting::GetPetSkillSetData(skill))
            for (const int32_t displaced : row->mutextId) skills.Remove(displaced);
    return skills;
}

// Covers the extra skills only, at the pet's own level and without regard to displacement, unlike
// InitNpc, which takes the valid skills at level 1.
List<MagicAttrib> PetItem::GetSkillMagic() const {
    List<MagicAttrib> magics;
    for (const int32_t skill : extraSkillsList)
        if (skill > 0)
            if (const Ref<FightSkillMagic> magic = FightSkillManager::Instance().GetSkillMagic(skill, level))
                magics.AddRange(magic->GetSkillAllMagic());
    return magics;
}

int32_t PetItem::GetSkillAttribValue(std::string_view name) const {
    const MAGIC_ATTRIB type = MagicDesc::GetIdFormString(name);
    const List<MagicAttrib> magics = GetSkillMagic();
    // The first match in the order of the extra skills decides; values of later skills with the
    // same attribute are not added. No match gives 0.
    const int32_t index = magics.FindIndex([&](const MagicAttrib& magic) { return magic.attribType == type; });
    return index < 0 ? 0 : magics[index].value[0];
}

// Aptitudes are matched to their definitions by index, and the first definition with this name is
// the only one used. It grows with the pet's level: a number of 0.5 with an aptitude of 10 at
// level 4 gives 20. A definition beyond the end of the aptitude list gives 0.
int32_t PetItem::GetApitudeAttribValue(std::string_view name) const {
    const Ref<PetsSetting::AptitudeDefine> define = PetsSetting::GetAptitudeDefine();
    if (!define) return 0;
    const List<MagicDefine>& defines = define->mAptitudeMagicList;
    for (int32_t index = 0; index < defines.Count() && index < aptitudesList.Count(); ++index)
        if (defines[index].strMagic == name) return Share(defines[index].nNum, aptitudesList[index], level);
    return 0;
}

// Unlike aptitudes, one attribute can be fed by several potencies, and their shares are summed.
// They scale with the grow limit instead of the level. Each share is cut before it is added, so
// two shares of 1.5 make 2, not 3.
int32_t PetItem::GetPotencyAttribValue(std::string_view name) const {
    const List<Ref<PetsSetting::PotencyDefine>> defines = PetsSetting::GetPotencyDefine();
    int32_t total = 0;
    for (int32_t index = 0; index < finalPotencyList.Count() && index < defines.Count(); ++index)
        if (const MagicDefine* define = FindDefine(defines[index]->mPotencyMagicList, name))
            total += Share(define->nNum, finalPotencyList[index], growLimit);
    return total;
}

// Sums the points in `potencyList`, while the attribute shares are worked out from
// `finalPotencyList`.
int32_t PetItem::GetHasUsedPotency() const {
    int32_t used = 0;
    for (const uint16_t points : potencyList) used += points;
    return used;
}

// Orders pets by their template rows alone, so both pets must have one.
int32_t PetItem::CompareTo(const Ref<PetItem>& other) const { return petSetData->CompareTo(other->petSetData); }

namespace {

/// What the entity template gives; nothing when the pet's entity has no template.
template <class Field>
Field TemplateValue(const Ref<Npc>& npc, Field NpcTemplate::*field) {
    return npc->templateData ? (*npc->templateData).*field : Field();
}

int32_t AllEnhanceDamage(const Npc& npc) {
    int32_t total = 0;
    for (const NpcAttribGroupDamage& group : npc.arrDamages) total += group.mEnhanceDamage;
    return total;
}

int32_t AllCurrentResist(const Npc& npc) {
    int32_t total = 0;
    for (const NpcAttribGroupDamage& group : npc.arrDamages) total += group.mCurResist;
    return total;
}

int32_t CurrentResist(Npc& npc, DAMAGE_TYPE type) { return npc.Damage(type).mCurResist; }

}  // namespace

int32_t PetItem::GetDamage() const { return AllEnhanceDamage(*npc) + GetBaseDamage() + Shares(kDamage); }
int32_t PetItem::GetBaseDamage() const { return TemplateValue(npc, &NpcTemplate::nPhysicsDamageEnhanceV); }
int64_t PetItem::GetLifeMax() const { return npc->currentLifeMax + GetBaseLifeMax() + Shares(kLifeMax); }
int64_t PetItem::GetBaseLifeMax() const { return TemplateValue(npc, &NpcTemplate::nLifeMax); }
int32_t PetItem::GetAttackRating() const {
    return npc->currentAttackRating + GetBaseAttackRating() + Shares(kAttackRating);
}
int32_t PetItem::GetBaseAttackRating() const { return TemplateValue(npc, &NpcTemplate::nAttackRating); }
int32_t PetItem::GetDefend() const { return npc->currentDefend + GetBaseDefend() + Shares(kDefense); }
int32_t PetItem::GetBaseDefend() const { return TemplateValue(npc, &NpcTemplate::nDefend); }
// There is no template part here: the entity's first deadly strike entry and the shares make up
// the whole.
int32_t PetItem::GetDeadlystrike() const { return GetDefendDeadlystrike() + Shares(kDeadlyStrike); }
int32_t PetItem::GetDefendDeadlystrike() const { return npc->deadlyStrike[0].nCurrentDeadlyStrike; }

// Each of the five resists reads its own damage type and template field, but the same kAllResist
// shares are added to every one. Water goes with the cold type and earth with the light type.
int32_t PetItem::GetGoldResist() const {
    return CurrentResist(*npc, DAMAGE_TYPE::damage_gold) + GetBaseGoldResist() + Shares(kAllResist);
}
int32_t PetItem::GetWoodResist() const {
    return CurrentResist(*npc, DAMAGE_TYPE::damage_wood) + GetBaseWoodResist() + Shares(kAllResist);
}
int32_t PetItem::GetWaterResist() const {
    return CurrentResist(*npc, DAMAGE_TYPE::damage_cold) + GetBaseWaterResist() + Shares(kAllResist);
}
int32_t PetItem::GetFireResist() const {
    return CurrentResist(*npc, DAMAGE_TYPE::damage_fire) + GetBaseFireResist() + Shares(kAllResist);
}
int32_t PetItem::GetEarthResist() const {
    return CurrentResist(*npc, DAMAGE_TYPE::damage_light) + GetBaseEarthResist() + Shares(kAllResist);
}
int32_t PetItem::GetBaseGoldResist() const { return TemplateValue(npc, &NpcTemplate::nGoldResist); }
int32_t PetItem::GetBaseWoodResist() const { return TemplateValue(npc, &NpcTemplate::nWoodResist); }
int32_t PetItem::GetBaseWaterResist() const { return TemplateValue(npc, &NpcTemplate::nColdResist); }
int32_t PetItem::GetBaseFireResist() const { return TemplateValue(npc, &NpcTemplate::nFireResist); }
int32_t PetItem::GetBaseEarthResist() const { return TemplateValue(npc, &NpcTemplate::nLightResist); }

// Adds the current resists of all damage groups to the entity's magic resist. Both defences below
// start from this sum, so the kMagicDefense shares count in each of them.
int32_t PetItem::GetSandmagicResist() const {
    return npc->currentMagicResist + AllCurrentResist(*npc) + Shares(kMagicDefense);
}
// Read from the entity's current value, unlike the other base figures, which come from the
// template.
int32_t PetItem::GetBaseResist() const { return npc->currentMagicResist; }
int32_t PetItem::GetPhysicDefence() const {
    return GetSandmagicResist() + TemplateValue(npc, &NpcTemplate::nPhysicsResistV) + Shares(kPhysicsDefense);
}
int32_t PetItem::GetMagicDefence() const {
    return GetSandmagicResist() + TemplateValue(npc, &NpcTemplate::nMagicResistV) + Shares(kMagicOnlyDefense);
}
