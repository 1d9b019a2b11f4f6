// The attributes that change only the numbers of an entity's sheet.

#include "combat/attributes/MagicModifyHelper.h"
#include "combat/attributes/StateAttribIds.h"
#include "combat/states/SpecialState.h"
#include "engine/scene/Random.h"
#include "world/npc/Npc.h"
#include "world/player/PlayerSetting.h"

using enum MAGIC_ATTRIB;
using enum DAMAGE_TYPE;
using Change = MagicModifyHelper::Change;

namespace {

/// An attribute that adds its first value to a field, after which something may be worked out anew.
struct FieldRule {
    MAGIC_ATTRIB type;
    // Points into the sheet part of the entity, so one handler body serves the whole table.
    int32_t NpcSheet::*field;
    // Runs after the addition. Null means that the changed field is all there is to do.
    void (NpcSheet::*recalculate)() = nullptr;
};

// Pairs an attribute with a field of some record. Which object holds that record is decided by the
// handler, when it runs.
template <class Record>
using FieldOf = std::pair<MAGIC_ATTRIB, int32_t Record::*>;

// Two attributes may share a field and then simply add up: `magic_armordefense_v` and
// `magic_adddefense_v` both go to `defend`. A removal adds the negated value, so applying 25 and
// taking it off again adds 25 and -25. An attribute must not appear twice, nor be registered
// elsewhere, or AddHandler throws.
constexpr FieldRule kFieldRules[] = {
    {magic_forbidskill, &NpcSheet::forbitSkill},
    {magic_forbidjump, &NpcSheet::forbitJump},
    {magic_forbidride, &NpcSheet::forbitRide},
    {magic_weaponbasedamagetrim, &NpcSheet::weaponBaseDamageTrim},
    {magic_adddefense_addup_p, &NpcSheet::defendAddExtend_P},
    {magic_addattackratingaddup_p, &NpcSheet::attackRatingAddExtend_p},
    {magic_lifereplenish_v, &NpcSheet::currentLifeReplenish},
    {magic_lifereplenish_p, &NpcSheet::currentLifeReplenishPercent},
    {magic_steallifeenhance_p, &NpcSheet::currentLifeStolen},
    {magic_trice_eff_steallife_p, &NpcSheet::currentLifeStolen},
    {magic_attackspeed_v, &NpcSheet::currentAttackSpeed},
    {magic_ignoredefenseenhance_v, &NpcSheet::currentIgnoreDefense},
    {magic_ignoredefenseenhance_p, &NpcSheet::currentIgnoreDefensePercent},
    {magic_staminareplenish_v, &NpcSheet::currentStaminaReplenish},
    {magic_manashield_p, &NpcSheet::currentManaShield},
    {magic_manareplenish_v, &NpcSheet::currentManaReplenish},
    {magic_manareplenish_p, &NpcSheet::currentManaReplenishPercent},
    {magic_addphysicsdamage_p, &NpcSheet::addPhysicsDamageP},
    {magic_addphysicsmagic_p, &NpcSheet::currentMagicPhysicsEnhanceP},
    {magic_meleedamagereturn_v, &NpcSheet::currentMeleeDmgRet},
    {magic_meleedamagereturn_p, &NpcSheet::currentMeleeDmgRet_p},
    {magic_rangedamagereturn_v, &NpcSheet::currentRangeDmgRet},
    {magic_rangedamagereturn_p, &NpcSheet::currentRangeDmgRet_p},
    {magic_lifemax_p, &NpcSheet::lifeMaxAddP, &NpcSheet::CalcLifeMax},
    {magic_armordefense_v, &NpcSheet::defend, &NpcSheet::CalcDefend},
    {magic_adddefense_v, &NpcSheet::defend, &NpcSheet::CalcDefend},
    {magic_adddefense_p, &NpcSheet::defendAddP, &NpcSheet::CalcDefend},
    {magic_attackratingenhance_v, &NpcSheet::attackRating, &NpcSheet::CalcAttackRating},
    {magic_attackratingenhance_p, &NpcSheet::attackRatingAddP, &NpcSheet::CalcAttackRating},
    {magic_base_physic_resist_p, &NpcSheet::physicsResistP, &NpcSheet::CalcPhysicsResist},
    {magic_base_magic_resist_p, &NpcSheet::magicResistP, &NpcSheet::CalcMagicResist},
    {magic_sum_physicsresist_p, &NpcSheet::sumPhysicsResistP, &NpcSheet::CalcPhysicsResist},
    {magic_sum_magicresist_p, &NpcSheet::sumMagicResistP, &NpcSheet::CalcMagicResist},
};

// These all add their first value to the entity's one `amplifyDamage` record, and nothing is
// worked out anew afterwards.
constexpr FieldOf<KNPC_AMPLIFYDAMAGE> kAmplifyFields[] = {
    {magic_amplify_player_damage, &KNPC_AMPLIFYDAMAGE::nAmplifyPlayerDamageP},
    {magic_amplify_monster_damage, &KNPC_AMPLIFYDAMAGE::nAmplifyMonsterDamageP},
    {magic_amplify_boss_damage, &KNPC_AMPLIFYDAMAGE::nAmplifyBossDamageP},
    {magic_defence_player_damage, &KNPC_AMPLIFYDAMAGE::nDefencePlayerDamageP},
    {magic_defence_monster_damage, &KNPC_AMPLIFYDAMAGE::nDefenceMonsterDamageP},
};

/// The second value picks the record.
constexpr FieldOf<KNPC_DEADLYSTRIKE> kDeadlyStrikeFields[] = {
    {magic_deadlystrikeenhance_r, &KNPC_DEADLYSTRIKE::nCurrentDeadlyStrike},
    {magic_deadlystrikeenhance_p, &KNPC_DEADLYSTRIKE::nCurrentDeadlyStrikeP},
    {magic_deadlystrikedamageenhance_p, &KNPC_DEADLYSTRIKE::nDeadlystrikeDamagePercent},
    {magic_deadlystrikedamageenhance, &KNPC_DEADLYSTRIKE::nDeadlystrikeDamage},
    {magic_defencedeadlystrike, &KNPC_DEADLYSTRIKE::nDefenceDeadlyStrike},
    {magic_defencedeadlystrike_p, &KNPC_DEADLYSTRIKE::nDefenceDeadlyStrikeP},
    {magic_defencedeadlystrikedamagetrim, &KNPC_DEADLYSTRIKE::nDefenceDeadlyStrikeDamageTrim},
    {magic_defencedeadlystrikedamagetrim_p, &KNPC_DEADLYSTRIKE::nDefenceDeadlyStrikeDamageTrimP},
};

/// An attribute that adds to a field of one damage type's record.
struct MagicAttribGroup_Damage {
    MAGIC_ATTRIB type;
    // The record to change is fixed by the rule and not read from the attribute's values.
    DAMAGE_TYPE emDamageTypeT;
    int32_t NpcAttribGroupDamage::*field;
};

// These three short names keep the table below to one line per rule.
constexpr auto kResist = &NpcAttribGroupDamage::mCurResist;
constexpr auto kReceived = &NpcAttribGroupDamage::mReceivePercent;
constexpr auto kEnhance = &NpcAttribGroupDamage::mEnhanceDamage;

// The three groups do not cover the same damage types: gold and wood have no received-damage rule,
// physics and poison have no enhancement rule, and `damage_return` has only a received-damage one.
// A type without a rule gets no handler from this table.
constexpr MagicAttribGroup_Damage kDamageRules[] = {
    {magic_damage_physics_resist, damage_physics, kResist},
    {magic_damage_poison_resist, damage_poison, kResist},
    {magic_damage_cold_resist, damage_cold, kResist},
    {magic_damage_fire_resist, damage_fire, kResist},
    {magic_damage_light_resist, damage_light, kResist},
    {magic_damage_gold_resist, damage_gold, kResist},
    {magic_damage_wood_resist, damage_wood, kResist},
    {magic_damage_physics_receive_p, damage_physics, kReceived},
    {magic_damage_poison_receive_p, damage_poison, kReceived},
    {magic_damage_cold_receive_p, damage_cold, kReceived},
    {magic_damage_fire_receive_p, damage_fire, kReceived},
    {magic_damage_light_receive_p, damage_light, kReceived},
    {magic_damage_return_receive_p, damage_return, kReceived},
    {magic_addgolddamage_v, damage_gold, kEnhance},
    {magic_addwooddamage_v, damage_wood, kEnhance},
    {magic_addcolddamage_v, damage_cold, kEnhance},
    {magic_addfiredamage_v, damage_fire, kEnhance},
    {magic_addlightingdamage_v, damage_light, kEnhance},
};

/// One of every state's attributes: the fields that its first and its third value add to.
struct MagicAttribGroup_State {
    // Combined with a state by StateAttribId to give the attribute's id, so one rule here stands
    // for one attribute of each state.
    StateAttrib kind;
    int32_t NpcAttribGroupState::*first;
    // Null when the rule uses the first value alone.
    int32_t NpcAttribGroupState::*third = nullptr;
};

// The combined kinds change two fields at once: a ResistTimeRate of (20, 0, 5) adds 20 to
// `mResistTime` and 5 to `mResistRate`, the second value playing no part. Clear is registered
// apart because it ends a state instead of adding to a field. Attack has no rule, so it gets no
// handler from this table.
constexpr MagicAttribGroup_State kStateRules[] = {
    {StateAttrib::ResistTime, &NpcAttribGroupState::mResistTime},
    {StateAttrib::ResistRate, &NpcAttribGroupState::mResistRate},
    {StateAttrib::AttackTime, &NpcAttribGroupState::mAttackTime},
    {StateAttrib::AttackRate, &NpcAttribGroupState::mAttackRate},
    {StateAttrib::ResistTimeRate, &NpcAttribGroupState::mResistTime, &NpcAttribGroupState::mResistRate},
    {StateAttrib::AttackTimeRate, &NpcAttribGroupState::mAttackTime, &NpcAttribGroupState::mAttackRate},
    {StateAttrib::Ignore, &NpcAttribGroupState::mIgnore},
};

// The same fields as in the rules for single states, but each of these attributes changes them in
// a whole range of states.
constexpr FieldOf<NpcAttribGroupState> kAllSeriesStateFields[] = {
    {magic_allseriesstateresisttime, &NpcAttribGroupState::mResistTime},
    {magic_allseriesstateresistrate, &NpcAttribGroupState::mResistRate},
    {magic_allseriesstateattacktime, &NpcAttribGroupState::mAttackTime},
    {magic_allseriesstateattackrate, &NpcAttribGroupState::mAttackRate},
};

/// A value that addresses something: its sign only tells an application from a removal.
size_t AsIndex(int32_t value) { return std::abs(int64_t{value}); }

// These three serve the physical side, the magical side or both; each factor is 1 or 0.

template <int32_t Physics, int32_t Magic>
void AddResist(const Change& c) {
    c.npc.physicsResistV += Physics * c.nValue1;
    c.npc.magicResistV += Magic * c.nValue1;
    // Called even with zeros, because it also works the resistances out anew. It must therefore
    // follow the two additions above.
    c.npc.ChangeAllResist(Physics * c.Base(), Magic * c.Base(), 0);
}

template <int32_t Physics, int32_t Magic>
void AddDamageResist(const Change& c) {
    c.npc.physicsDamageResist += Physics * c.nValue1;
    c.npc.magicDamageResist += Magic * c.nValue1;
    // As with AddResist, a skill's value stays in the fields above and out of the base of the
    // "all" percentage.
    c.npc.ChangeAllDamageResist(Physics * c.Base(), Magic * c.Base(), 0);
}

template <int32_t Physics, int32_t Magic>
void AddDamage(const Change& c) {
    c.npc.addPhysicsDamage += Physics * c.nValue1;
    // Indexes 0 and 2 are the lower and the upper end, as in the weapon handlers. Both rise by the
    // same amount, so 10 to 14 with 5 added becomes 15 to 19.
    c.npc.magicPhysicsDamage.value[0] += Magic * c.nValue1;
    c.npc.magicPhysicsDamage.value[2] += Magic * c.nValue1;
    c.npc.ChangeAllDamage(Physics * c.Base(), Magic * c.Base(), 0);
}

void LifeMaxV(const Change& c) {
    c.npc.lifeMax += c.nValue1;
    // Follows the change of `lifeMax`, on which it works.
    c.npc.CalcLifeMax();
    // The first argument is the flat base and the second the percentage, which `magic_alllife_p`
    // passes. A skill's life counts in `lifeMax` but is 0 here.
    c.npc.ChangeAllLife(c.Base(), 0);
}

void ArmorBreakingV(const Change& c) {
    c.npc.physicsAndMagicArmorBreaking += c.nValue1;
    // Flat base first, percentage second, as with ChangeAllLife. A value from a skill enters the
    // field above but not this base.
    c.npc.ChangeAllArmorBreaking(c.Base(), 0);
}

void AllResR(const Change& c) {
    // The bound is inclusive, so this relies on the numbering of `DAMAGE_TYPE`: a new type is
    // covered only if it is numbered up to `damage_poison`.
    for (int32_t type = 0; type <= Underlying(damage_poison); ++type) c.npc.AddCurResist(DAMAGE_TYPE{type}, c.nValue1);
    // The flat physical and magical resistances are fields of their own, which the loop does not
    // touch.
    AddResist<1, 1>(c);
}

void ModResist(const Change& c) {
    // The third value picks the damage type. A removal negates it too, so type 3 arrives as -3 and
    // must lose its sign to reach the same record.
    const size_t type = AsIndex(c.nValue3);
    // Physics and magic are handled before the array, since their resistance is kept in separate
    // fields and feeds the "all" percentage.
    if (type == Underlying(damage_physics)) return AddResist<1, 0>(c);
    if (type == Underlying(damage_magic)) return AddResist<0, 1>(c);
    // A type beyond the array is ignored.
    if (type < c.npc.arrDamages.size()) c.npc.arrDamages[type].AddCurResist(c.nValue1);
}

void AllResistP(const Change& c) {
    // Even a change of 0 would work the resistances out anew.
    if (c.skillId == 0) c.npc.ChangeAllResist(0, 0, c.nValue1);
}

/// The first value is the chance in a hundred.
void ReceiveMagic_Clear(const Change& c, NPC_STATE state) {
    // Asking for the state first avoids a roll when there is nothing to clear. A removal carries a
    // negative chance, which no roll from 0 upwards is below, so taking the attribute off clears
    // nothing.
    if (!c.npc.HaveState(state) || Random::Range(0, 100) >= c.nValue1) return;
    // The state is received with a time of 0 and then has its remaining time set to 0 as well.
    SpecialState::OnReceiveState(&c.npc, state, /*time=*/0, 0, 0, 0, 0);
    c.npc.State(state).SetRestTime(0);
}

}  // namespace

void MagicModifyHelper::AddSheetHandlers() {
    // The reference matters: the handler captures `rule` by reference and runs long after this
    // loop, so it must refer to the static table and not to a copy.
    for (const FieldRule& rule : kFieldRules) {
        AddHandler(rule.type, [&rule](const Change& c) {
            c.npc.*rule.field += c.nValue1;
            if (rule.recalculate) (c.npc.*rule.recalculate)();
        });
    }
    // Life needs a function of its own, because besides the field and its recalculation it also
    // feeds the base of `magic_alllife_p`.
    AddHandler(magic_lifemax_v, LifeMaxV);
    // Base() makes this 0 for a skill's state, so such a percentage has no effect on life.
    AddHandler(magic_alllife_p, [](const Change& c) { c.npc.ChangeAllLife(0, c.Base()); });
    // The position of the argument decides how the value counts: a percentage goes second and a
    // flat value third.
    AddHandler(magic_staminamax_v, [](const Change& c) { c.npc.ChangeStaminaMax(0, 0, c.nValue1); });
    AddHandler(magic_staminamax_p, [](const Change& c) { c.npc.ChangeStaminaMax(0, c.nValue1, 0); });
    // The first position takes the `_b` attribute, apart from the percentage and the flat value.
    // Swapping positions would compile without complaint, as all three are plain integers.
    AddHandler(magic_manamax_b, [](const Change& c) { c.npc.ChangeManaMax(c.nValue1, 0, 0); });
    AddHandler(magic_manamax_p, [](const Change& c) { c.npc.ChangeManaMax(0, c.nValue1, 0); });
    AddHandler(magic_manamax_v, [](const Change& c) { c.npc.ChangeManaMax(0, 0, c.nValue1); });
    AddHandler(magic_fastwalkrun_p, [](const Change& c) { c.npc.ChangeRunSpeed(0, c.nValue1, 0); });

    // The first factor is the physical side and the second the magical one, so <1, 0> leaves magic
    // unchanged by adding 0.
    AddHandler(magic_physicsdefense_v, AddResist<1, 0>);
    AddHandler(magic_magicdefense_v, AddResist<0, 1>);
    AddHandler(magic_physicsandmagicdefense_v, AddResist<1, 1>);
    AddHandler(magic_damage_all_resist, AllResR);
    AddHandler(magic_damage_series_resist, ModResist);
    AddHandler(magic_allresist_p, AllResistP);
    AddHandler(magic_physicsdamage_resist_v, AddDamageResist<1, 0>);
    AddHandler(magic_magicdamage_resist_v, AddDamageResist<0, 1>);
    AddHandler(magic_physicsandmagicresist_v, AddDamageResist<1, 1>);
    // Takes Base() and calls in any case, so a skill's percentage arrives as 0.
    AddHandler(magic_alldamageresist_p, [](const Change& c) { c.npc.ChangeAllDamageResist(0, 0, c.Base()); });
}

void MagicModifyHelper::AddDamageHandlers() {
    // Index 0 is the lower end of the weapon's damage and index 2 the upper. Each attribute moves
    // one end only, unlike AddDamage, which moves both.
    AddHandler(magic_weapondamagemin_v, [](const Change& c) { c.npc.physicsDamage.value[0] += c.nValue1; });
    AddHandler(magic_weapondamagemax_v, [](const Change& c) { c.npc.physicsDamage.value[2] += c.nValue1; });
    AddHandler(magic_weaponmagicmin_v, [](const Change& c) { c.npc.physicsMagic.value[0] += c.nValue1; });
    AddHandler(magic_weaponmagicmax_v, [](const Change& c) { c.npc.physicsMagic.value[2] += c.nValue1; });
    AddHandler(magic_addphysicsdamage_v, AddDamage<1, 0>);
    AddHandler(magic_addphysicsmagic_v, AddDamage<0, 1>);
    AddHandler(magic_physicsandmagicdamage_v, AddDamage<1, 1>);
    // The third argument is the percentage; the first two are the physical and magical bases that
    // AddDamage fills.
    AddHandler(magic_alldamage_p, [](const Change& c) { c.npc.ChangeAllDamage(0, 0, c.Base()); });
    AddHandler(magic_armorbreaking, ArmorBreakingV);
    AddHandler(magic_allarmorbreaking_p, [](const Change& c) { c.npc.ChangeAllArmorBreaking(0, c.Base()); });
    AddHandler(magic_ignoreresist_v, [](const Change& c) { c.npc.ignoreResist.ignoreResistV += c.nValue1; });
    AddHandler(magic_addseriesdamage_v, [](const Change& c) {
        // The damage type is worked out from the entity's series each time the handler runs.
        // Application and removal cancel out only if the series is the same at both.
        c.npc.Damage(PlayerSetting::GetDamageType(c.npc.series)).AddEnhanceDamage(c.nValue1);
    });

    // The type and the field come from the rule, and the value's sign alone separates application
    // from removal.
    for (const MagicAttribGroup_Damage& rule : kDamageRules)
        AddHandler(rule.type, [&rule](const Change& c) { c.npc.Damage(rule.emDamageTypeT).*rule.field += c.nValue1; });
    for (const auto& rule : kAmplifyFields)
        AddHandler(rule.first, [&rule](const Change& c) { c.npc.amplifyDamage.*rule.second += c.nValue1; });
    for (const auto& rule : kDeadlyStrikeFields) {
        AddHandler(rule.first, [&rule](const Change& c) {
            // A removal negates the second value, so record 1 arrives as -1 and AsIndex turns it
            // back. A value outside the array is ignored.
            if (AsIndex(c.nValue2) < c.npc.deadlyStrike.size())
                c.npc.deadlyStrike[AsIndex(c.nValue2)].*rule.second += c.nValue1;
        });
    }
}

// Registers a handler for each pair of a state and a kind, so a new state below `emSTATE_NUM` is
// served without a change here. StateAttribId must give a different id for each pair, or
// AddHandler throws.
void MagicModifyHelper::AddAttribState() {
    for (int32_t index = 0; index < Underlying(NPC_STATE::emSTATE_NUM); ++index) {
        const NPC_STATE startState{index};
        AddHandler(StateAttribId(startState, StateAttrib::Clear),
                   [startState](const Change& c) { ReceiveMagic_Clear(c, startState); });
        for (const MagicAttribGroup_State& rule : kStateRules) {
            AddHandler(StateAttribId(startState, rule.kind), [startState, &rule](const Change& c) {
                c.npc.State(startState).*rule.first += c.nValue1;
                // A removal negates the third value as well, so both fields return by the amounts
                // that were added.
                if (rule.third) c.npc.State(startState).*rule.third += c.nValue3;
            });
        }
    }
    for (const auto& rule : kAllSeriesStateFields) {
        AddHandler(rule.first, [&rule](const Change& c) {
            // The end belongs to the range. The states are reached by number, so this relies on
            // the series states being numbered from 0 up to `emSTATE_SERISE_END` without a gap.
            for (int32_t state = 0; state <= Underlying(NPC_STATE::emSTATE_SERISE_END); ++state)
                c.npc.arrStates[state].*rule.second += c.nValue1;
        });
    }
}
