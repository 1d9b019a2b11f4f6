/*
 * Builds the two-way mapping between attribute ids and their names. Most names are cut out of the
 * enumerators' own names, run by run; a table then sets those that differ, and the names of state
 * attributes are put together from a stem and a suffix. The reverse map is made last, from the
 * finished forward map, so both directions agree. The two lookups at the end share this one
 * `Names`.
 */
#include "base/Dictionary.h"
#include "base/Immortal.h"
#include "base/Numbers.h"
#include "base/reflect/Enums.h"
#include "combat/attributes/MagicDesc.h"
#include "combat/attributes/StateAttribIds.h"

using enum MAGIC_ATTRIB;

namespace {

/// Ids that are named like their enumerators, less a prefix.
struct NamedRun {
    // Both ends belong to the run, and every number between them is visited, so an id added to the
    // enumeration inside a run is named without a change here.
    MAGIC_ATTRIB first;
    MAGIC_ATTRIB last;
    // Only the prefix's length is used, not its text, so each enumerator in the run must really
    // begin with it. With "magic_trice_eff_", `magic_trice_eff_golddamage_v` becomes
    // "golddamage_v".
    std::string_view prefix = "magic_";
};

// A run ends where the naming changes, so one with another prefix stands apart, and a single id
// can be a run whose first and last are the same.
constexpr NamedRun kNamedRuns[] = {
    {magic_armordefense_v, magic_armordefense_v},
    {magic_item_reserve2, magic_item_end},
    {magic_normal_begin, magic_allarmorbreaking_p},
    {magic_damage_all_resist, magic_damage_series_resist},
    {magic_damage_physics_receive_p, magic_damage_return_receive_p},
    {magic_trice_eff_attackrating_v, magic_trice_eff_physicsenhance_p, "magic_trice_eff_"},
    {magic_trice_eff_golddamage_v, magic_trice_eff_stealstate, "magic_trice_eff_"},
    {magic_normal_end, magic_normal_end},
    {magic_skill_begin, magic_skill_end},
    {magic_missile_begin, magic_missile_end},
    {magic_skilladdition_addmissilespeed1, magic_skilladdition_addmagicbydist, "magic_skilladdition_"},
};

// The loop over the runs passes these by, so they get no name from it although they lie within a
// run.
constexpr MAGIC_ATTRIB kNamelessInRuns[] = {magic_setauraskill, magic_addmagic_v, magic_addmagicdamage_v,
                                            magic_addridebuff};

// These names cannot be derived from the enumerators. Mind the skill ids, whose names count one
// ahead: `magic_skill_v` is "skill1_v" and `magic_skill1_v` is "skill2_v". Some entries keep the
// prefix that a run would strip, such as "magic_nothing".
constexpr std::pair<MAGIC_ATTRIB, std::string_view> kOwnNames[] = {
    {magic_item_begin, "item_begin"},
    {magic_trice_eff_begin, "damage_begin"},
    {magic_trice_eff_damage_end, "damage_end"},
    {magic_skilladdition_keephide, "keephide"},
    {magic_skill_v, "skill1_v"},
    {magic_skill1_v, "skill2_v"},
    {magic_skill2_v, "skill3_v"},
    {magic_skill3_v, "skill4_v"},
    {magic_adddefense_addup_p, "adddefenseaddup_p"},
    {magic_setblurstate, "movewithshadow"},
    {magic_skillexpaddtion_p, "skillexpaddtionp"},
    {magic_damage_added, "npcdamageadded"},
    {magic_locked, "locked_state"},
    {magic_clearcd, "clear_cd"},
    {magic_runattackmany, "runattack_many"},
    {magic_addedwithenemycount, "addedwith_enemycount"},
    {magic_ignore_debuff, "ignoredebuff"},
    {magic_nothing, "magic_nothing"},
    {magic_amplify_damage, "amplifydamage"},
    {magic_coerce_damage, "coercedamage"},
    {magic_amplify_player_damage, "amplifyplayerdamage"},
    {magic_amplify_monster_damage, "amplifymonsterdamage"},
    {magic_amplify_boss_damage, "amplifybossdamage"},
    {magic_defence_player_damage, "defenceplayerdamage"},
    {magic_defence_monster_damage, "defencemonsterdamage"},
    {magic_change_part_feature, "ChangePartFeature"},
    {magic_amplify_damage_bystate, "amplifydamagebystate"},
    {magic_skilladdition_adddamagepercent, "addskilldamagep"},
    {magic_skilladdition_addhidetime, "addskillhidetime"},
    {magic_skilladdition_decreasepercasttime, "decreaseskillcasttime"},
    {magic_skilladdition_addallskilllevel, "addskilllevel"},
    {magic_skilladdition_superpose_magic, "superposemagic"},
    {magic_missileaaddition_addrange, "addmissilerange"},
    {magic_equip_active_all_ornament, "active_all_ornament"},
    {magic_equip_active_suit, "active_suit"},
    {magic_equip_active_end, "active_and"},
    {magic_end, "magic_end"},
    {magic_skilladdition_adddamagepercent2, "addskilldamagep2"},
    {magic_skilladdition_adddamagepercent3, "addskilldamagep3"},
    {magic_skilladdition_adddamagepercent4, "addskilldamagep4"},
    {magic_skilladdition_adddamagepercent5, "addskilldamagep5"},
    {magic_skilladdition_adddamagepercent6, "addskilldamagep6"},
    {magic_missileaaddition_addrange2, "addmissilerange2"},
    {magic_missileaaddition_addrange3, "addmissilerange3"},
    {magic_missileaaddition_addrange4, "addmissilerange4"},
    {magic_missileaaddition_addrange5, "addmissilerange5"},
    {magic_missileaaddition_addrange6, "addmissilerange6"},
};

/// In the order of `StateAttrib`.
constexpr std::string_view kStateSuffixes[] = {"_attack",         "_resisttime", "_resistrate",
                                               "_attacktime",     "_attackrate", "_resisttimerate",
                                               "_attacktimerate", "_clear",      "_ignore"};

struct Names {
    Dictionary<MAGIC_ATTRIB, std::string> mIDToName;
    // Needs every name in the forward map to be unique, since a name leads to one id.
    Dictionary<std::string, MAGIC_ATTRIB> mNameToID;

    Names() {
        for (const NamedRun& run : kNamedRuns) {
            // The bound is inclusive, and the step goes through the underlying number because an
            // enumeration has no increment of its own.
            for (MAGIC_ATTRIB id = run.first; id <= run.last; id = MAGIC_ATTRIB{Underlying(id) + 1})
                if (std::ranges::count(kNamelessInRuns, id) == 0)
                    mIDToName.Add(id, EnumName(id).substr(run.prefix.size()));
        }
        // Set, where the runs use Add: an id that a run has already named takes its own name
        // instead.
        for (const auto& [id, name] : kOwnNames) mIDToName.Set(id, std::string(name));
        // `emSTATE_NUM` is a count and not a state, so the loop stops before it.
        for (int32_t state = 0; state < Underlying(NPC_STATE::emSTATE_NUM); ++state) AddDesc(NPC_STATE{state});
        // Must stay behind all the steps above, or a lookup by name would miss later names or find
        // replaced ones.
        for (const auto& [id, name] : mIDToName) mNameToID.Add(name, id);
    }

    // Names all attributes of one state. The stem comes from its Attack attribute, so an
    // enumerator `magic_x` gives "x_attack", "x_resisttime" and so on through the suffixes.
    void AddDesc(NPC_STATE state) {
        // The size of the literal "magic" counts its closing null and is 6, which is just the
        // length of "magic_" with the underscore.
        const std::string stem = EnumName(StateAttribId(state, StateAttrib::Attack)).substr(std::size("magic"));
        // The position of a suffix is cast to `StateAttrib`, so a new kind needs its suffix at the
        // same position.
        for (int32_t kind = 0; kind < std::ssize(kStateSuffixes); ++kind)
            mIDToName.Add(StateAttribId(state, StateAttrib{kind}), Format("{0}{1}", stem, kStateSuffixes[kind]));
    }
};

}  // namespace

// An id without a name is an ordinary result here, as for those that the runs leave out.
std::optional<std::string> MagicDesc::GetStringFromId(MAGIC_ATTRIB id) {
    return Immortal<Names>().mIDToName.TryGet(id);
}

MAGIC_ATTRIB MagicDesc::GetIdFormString(std::string_view name) { return Immortal<Names>().mNameToID.GetOr(name); }
