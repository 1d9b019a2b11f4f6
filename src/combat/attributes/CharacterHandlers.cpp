// The attributes that reach beyond the sheet: to the own player's record, to skills, and to the entity's look.

#include "combat/attributes/MagicModifyHelper.h"
#include "combat/skills/casting/FightSkillAdditionManager.h"
#include "combat/skills/casting/NpcSkill.h"
#include "items/PlayerItem.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcEnhant.h"
#include "world/player/Player.h"

using enum MAGIC_ATTRIB;
using enum NPCRES_PART;
using Change = MagicModifyHelper::Change;

namespace {

/// An attribute of the own player's record, and what it changes on the sheet.
struct PlayerRule {
    MAGIC_ATTRIB type;
    // Runs on the own player's record before the recalculations, with the first value, which is
    // negative for a removal.
    void (Player::*change)(int32_t);
    // Entries that a rule leaves out stay null and are skipped, so a rule may name none, one or
    // two.
    std::array<void (NpcSheet::*)(), 2> recalculations{};
};

// The handlers keep references to these rules, so the table must have static storage.
constexpr PlayerRule kPlayerRules[] = {
    {magic_strength_v, &Player::ChangeCurStrength, {&NpcSheet::CalcPhysicsResist}},
    {magic_dexterity_v, &Player::ChangeCurDexterity, {&NpcSheet::CalcMagicResist}},
    {magic_vitality_v, &Player::ChangeCurVitality, {&NpcSheet::CalcLifeMax}},
    {magic_energy_v, &Player::ChangeCurEnergy, {&NpcSheet::CalcAttackRating, &NpcSheet::CalcDefend}},
    {magic_angertime, &Player::ChangeAngerTime},
    {magic_angerdelta, &Player::ChangeAngerDelta},
    {magic_replenishanger, &Player::ChangeReplenishAnger},
};

/// A value that names something, without the sign of a removal.
int32_t Named(int32_t value) { return value < 0 ? -value : value; }

void PrecentAllBattlePoint(const Change& c) {
    if (c.npc.IsMainPlayer()) c.npc.nPrecentBattle += c.nValue1;
}

// The first values add up over the sources, while of the second values the highest is kept: (10,
// 3) and then (5, 8) give 15 and 8.
void AbilitytitleIncreaseDamage(const Change& c) {
    if (!c.npc.IsMainPlayer()) return;
    auto& bonus = c.npc.abilitytitleIncreaseDamage.value;
    bonus[0] += c.nValue1;
    bonus[1] = std::max(bonus[1], c.nValue2);
}

/// Puts the entity into `mode` for the magic's length.
void OverrideRide(const Change& c, emRIDEMODE mode) {
    // The application stores the former mode in `rideModeBak` and the removal goes back to it, so
    // a removal relies on the application having run first. With the mode at A, a magic for B
    // leaves B in `mRideMode` and A in the backup.
    if (c.mIsEndProcess)
        c.npc.SetRideHorse(c.npc.rideModeBak);
    else
        c.npc.rideModeBak = std::exchange(c.npc.mRideMode, mode);
}

// The ride mode changes for any player's entity, but the wardrobe belongs to the own player, so
// other players get no horse from here. The end restores the look for all of them.
void RideOneNor(const Change& c) {
    if (c.npc.kind != NpcKind::Player) return;
    OverrideRide(c, emRIDEMODE::RM_SINGLE);
    if (c.mIsEndProcess)
        c.npc.RestoreFeature();
    else if (c.npc.IsMainPlayer())
        PlayerItem::ApplyWardrobeItemRes(Underlying(emNPCRES_PART_HORSE), c.nValue1);
}

void HugOneNor(const Change& c) {
    if (c.npc.kind != NpcKind::Player) return;
    OverrideRide(c, emRIDEMODE::RM_NULL);
    if (c.mIsEndProcess) {
        // The coat put on at the start is reset with 0 before the look is restored.
        if (c.npc.IsMainPlayer()) PlayerItem::ApplyWardrobeItemRes(Underlying(emNPCRES_PART_COAT), 0);
        c.npc.RestoreFeature();
    } else if (c.npc.IsMainPlayer()) {
        // Weapon and horse come off before the coat named by the first value goes on.
        PlayerItem::RemoveWardrobeItemRes(Underlying(emNPCRES_PART_WEAPON));
        PlayerItem::RemoveWardrobeItemRes(Underlying(emNPCRES_PART_HORSE));
        PlayerItem::ApplyWardrobeItemRes(Underlying(emNPCRES_PART_COAT), c.nValue1);
    }
}

// Packs two values into one field, the first in the low 16 bits and the second above them: 5 and 2
// give 5 | 131072 = 131077. The first must fit into 16 bits or it would run into the second. A
// first value of 0 or a negative second changes nothing, and -1 marks the end.
void DomainChangeSelf(const Change& c) {
    if (c.mIsEndProcess)
        c.npc.nChangeSelf = -1;
    else if (c.nValue1 != 0 && c.nValue2 >= 0)
        c.npc.nChangeSelf = c.nValue1 | c.nValue2 << 16;
}

/// For the skill that the first value names.
void AddToSkill(const Change& c, const MagicAttrib& addition) {
    // A removal arrives with the skill's id negated, so -120 must become 120 again to reach the
    // same skill. The flag tells the two cases apart.
    c.npc.skillList->skillAddition->AddMagicAddition(Named(c.nValue1), addition, c.mIsEndProcess);
}

void AllSkillV(const Change& c) {
    // The addition goes in under the single-skill type, not under `c.type`, so the attributes that
    // share this handler all end up as the same kind of addition.
    if (c.nValue1 != 0) AddToSkill(c, {magic_skilladdition_addsingleskilllevel, c.nValue1, c.nValue2, c.nValue3});
}

// Only the first value loses its sign, being an id. The second and third stay negated in a
// removal.
void DecreaseSkillCastTime(const Change& c) { AddToSkill(c, {c.type, Named(c.nValue1), c.nValue2, c.nValue3}); }

void AddSkillLevel(const Change& c) {
    const MagicAttrib addition(c.type, Named(c.nValue1), c.nValue2, c.nValue3);
    if (c.nValue1 != 0)
        AddToSkill(c, addition);
    else
        c.npc.skillList->skillAddition->AddAllSkillAddition(addition);
}

// The first two values are both stripped of their sign, which leaves the third as the only one
// that a removal negates.
void AddStartSkill(const Change& c) { AddToSkill(c, {c.type, Named(c.nValue1), Named(c.nValue2), c.nValue3}); }

void DescreaseCD(const Change& c) {
    // A removal brings a negative first value and fails this test, so the cooldown is cut once, on
    // application, and is not given back.
    if (c.nValue1 > 0) c.npc.skillList->DecreaseSkillCD(c.nValue1, c.nValue2);
}

void AddEnchant(const Change& c) {
    NpcEnhant& enchantments = *c.npc.skillList->npcEnhant;
    if (c.mIsEndProcess)
        enchantments.RemoveEnhant(Named(c.nValue1), Named(c.nValue2));
    else
        enchantments.AddEnhant(Named(c.nValue1), Named(c.nValue2));
}

/// A removal leaves the negated values, which match no skill.
void AddedWithEnemyCount(const Change& c) {
    // The skill's level is looked up now and stored, so a later change of level does not reach
    // this record.
    c.npc.addedWithEnemy = {c.nValue1, c.nValue2, c.nValue3, c.npc.skillList->GetSkillLevel(c.skillId)};
}

}  // namespace

void MagicModifyHelper::AddPlayerHandlers() {
    // `rule` must stay a reference into the static table: the handler captures it by reference,
    // and a copy made for the loop would be gone when the handler runs.
    for (const PlayerRule& rule : kPlayerRules) {
        AddHandler(rule.type, [&rule](const Change& c) {
            // `Player::me()` is the own player's record, so another entity's attribute must not
            // reach it.
            if (!c.npc.IsMainPlayer()) return;
            (*Player::me().*rule.change)(c.nValue1);
            // The record has changed by now, so the sheet is worked out from the new value.
            for (const auto recalculate : rule.recalculations)
                if (recalculate) (c.npc.*recalculate)();
        });
    }
    AddHandler(magic_precentallbattlepoint, PrecentAllBattlePoint);
    AddHandler(magic_abilitytitle_increase_damage_p, AbilitytitleIncreaseDamage);
    AddHandler(magic_ride, RideOneNor);
    AddHandler(magic_hug, HugOneNor);
    AddHandler(magic_domainchangeself, DomainChangeSelf);
}

void MagicModifyHelper::AddSkillHandlers() {
    // AddHandler throws for a type that has a handler, so a type may stand in only one of these
    // lists or calls.
    for (const MAGIC_ATTRIB type : {magic_skill_v, magic_skill1_v, magic_skill2_v, magic_skill3_v})
        AddHandler(type, AllSkillV);
    for (const MAGIC_ATTRIB type : {magic_decreasecd, magic_decreasecd1, magic_decreasecd2})
        AddHandler(type, DescreaseCD);
    AddHandler(magic_skilladdition_decreasepercasttime, DecreaseSkillCastTime);
    AddHandler(magic_skilladdition_addallskilllevel, AddSkillLevel);
    AddHandler(magic_skilladdition_addstartskill, AddStartSkill);
    AddHandler(magic_addenchant, AddEnchant);
    AddHandler(magic_addedwithenemycount, AddedWithEnemyCount);
}
