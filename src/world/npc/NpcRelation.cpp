/*
 * Answers how one entity stands to another, in two separate ways. IsEnemy gives a single verdict
 * from the entities' state, the map and their camps. Relation sets are more general: text or an
 * old flag value becomes three masks, in which each bit names one test, and CheckRelationSet runs
 * those tests on a pair. The bit numbers link the parser, the converter and the test table, so all
 * of them must agree.
 */
#include "world/npc/NpcRelation.h"

#include "activities/CampManager.h"
#include "base/Text.h"
#include "combat/skills/FightSkillManager.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "world/npc/Npc.h"

namespace {

using enum KE_NPC_RELATION;
using enum NPC_RELATION;
using Subject = const Ref<Npc>&;

constexpr size_t kTestCount = static_cast<size_t>(emKNPC_RELATION_NUM);

// Entry n is run for bit n, so the order here, in the names below and in KE_NPC_RELATION must be
// the same. A new test needs its place in all three.
constexpr std::array<NpcRelation::CallbackNpcRelation, kTestCount> ms_arRelationFunc{
    NpcRelation::IsSelf,   NpcRelation::IsObj,  NpcRelation::fnNpc,    NpcRelation::fnPartner,
    NpcRelation::fnPlayer, NpcRelation::fnHide, NpcRelation::fnFreeze, NpcRelation::fnDead,
    NpcRelation::fnTeam,   NpcRelation::fnCamp, NpcRelation::fnWhite,  NpcRelation::fnFriend,
    NpcRelation::fnFamily, NpcRelation::fnTong, NpcRelation::fnUnion,  NpcRelation::fnEnemy};

constexpr std::array<std::string_view, kTestCount> ms_mapRelationName{
    "self", "obj",  "npc",   "partner", "player", "hide", "freeze", "dead",
    "team", "camp", "white", "friend",  "family", "tong", "union",  "enemy"};

/// The test's bit, or none.
constexpr int32_t Bit(KE_NPC_RELATION test, bool isWanted = true) { return isWanted ? 1 << Underlying(test) : 0; }

// Only players count: a pet whose fightMode is 0 is not peaceful by this test.
bool IsPeacefulPlayer(const Npc& npc) { return npc.kind == NpcKind::Player && npc.fightMode == 0; }
bool IsPlayerOrPet(const Npc& npc) { return npc.kind == NpcKind::Player || npc.kind == NpcKind::Pet; }

/// On some maps, players and their pets leave new players alone.
bool IsFreshPlayerProtected(const Npc& one, const Npc& other) {
    // Both must be players or pets, but one fresh side is enough, so the protection works in both
    // directions.
    if (!IsPlayerOrPet(one) || !IsPlayerOrPet(other) || !(one.IsFreshPlayer() || other.IsFreshPlayer())) return false;
    const Ref<MapSettingInfo> map = MapManager::Instance().GetMapSettingInfo(LevelManager::Instance().currentMapId);
    return map && FightSkillManager::Instance().ContainsProtectMapType(map->mapType);
}

}  // namespace

bool NpcRelation::IsEnemy(Subject npcThis, Subject npcTag) {
    // The null tests must stay in front, as everything after them reads the entities. The relation
    // is not symmetric: defenseState shields only the target, and death is looked at only on
    // npcThis.
    if (!npcThis || !npcTag || npcTag->defenseState > 0 || IsSelf(npcThis, npcTag) || npcThis->IsDead()) return false;
    if (IsPeacefulPlayer(*npcThis) || IsPeacefulPlayer(*npcTag) || IsFreshPlayerProtected(*npcThis, *npcTag))
        return false;
    // Camps are asked last, so that peace and the protection of new players override a hostile
    // camp.
    return CampManager::Instance().DetermineCharacterRelation(npcThis, npcTag) ==
           CharacterRelation::RelationType::Hostile;
}

bool NpcRelation::ParseRelationSet(std::string_view text, KNPC_RELATION_SET& set) {
    if (text.empty()) return false;
    for (const std::string& item : Text::Split(text, ',', Text::Empty::Skip)) {
        // "+" demands a test, "-" rules it out, and a bare name is one of several that may do.
        // "+player,-dead,enemy" sets bit 4 of must, bit 7 of forbid and bit 15 of allow.
        const bool must = item.starts_with('+');
        const bool forbid = item.starts_with('-');
        const auto name = std::ranges::find(ms_mapRelationName, std::string_view(item).substr(must || forbid ? 1 : 0));
        if (name == ms_mapRelationName.end()) {
            Log::Error("[ERR]no relation define --> %s{0}", item);
            // An unknown name costs only itself; the rest is still read and the result is still
            // true.
            continue;
        }
        int32_t& mask = must ? set.nMustRelation : forbid ? set.nForbidRelation : set.nAllowRelation;
        // Bits are added to what the set held already, so a caller who wants just this text passes
        // a fresh set.
        mask |= 1 << (name - ms_mapRelationName.begin());
    }
    // A test that is both demanded and forbidden can never be met. The set is kept all the same,
    // and matches no one.
    if ((set.nMustRelation & set.nForbidRelation) != 0) Log::Error("Relation Redundancies");
    return true;
}

KNPC_RELATION_SET NpcRelation::ParseRelationSet(std::string_view text) {
    KNPC_RELATION_SET set;
    ParseRelationSet(text, set);
    return set;
}

KNPC_RELATION_SET NpcRelation::ConvertOldRelation(NPC_RELATION relation) {
    if (relation == relation_all) return {};
    // This exact combination is a case of its own and must be caught before the flags are read one
    // by one.
    if (relation == (relation_none | relation_ally | relation_enemy))
        return {0, Bit(emKNPC_RELATION_NPC) | Bit(emKNPC_RELATION_PLAYER), Bit(emKNPC_RELATION_SELF)};

    const auto has = [relation](NPC_RELATION flag) { return (Underlying(relation) & Underlying(flag)) != 0; };
    const bool ally = has(relation_ally);
    const bool enemy = has(relation_enemy);
    KNPC_RELATION_SET set;
    set.nMustRelation = Bit(emKNPC_RELATION_PLAYER, has(relation_nonpc));
    set.nAllowRelation = Bit(emKNPC_RELATION_SELF, has(relation_self)) | Bit(emKNPC_RELATION_CAMP, ally) |
                         Bit(emKNPC_RELATION_WHITE, ally) | Bit(emKNPC_RELATION_ENEMY, enemy);
    // Works the other way round for objects, the hidden and the dead: they are ruled out unless
    // their flag is there. With ally but not enemy, ENEMY is forbidden as well, because a shared
    // camp alone would already satisfy the allow mask.
    set.nForbidRelation = Bit(emKNPC_RELATION_OBJ, !has(relation_dialog)) |
                          Bit(emKNPC_RELATION_HIDE, !has(relation_hide)) |
                          Bit(emKNPC_RELATION_DEAD, !has(relation_dead)) | Bit(emKNPC_RELATION_PARTNER, ally) |
                          Bit(emKNPC_RELATION_ENEMY, ally && !enemy);
    return set;
}

bool NpcRelation::CheckRelationSet(Subject npcThis, Subject npcTag, const KNPC_RELATION_SET& set) {
    return CheckRelation(npcThis, npcTag, set.nMustRelation, Mode::All) &&
           (set.nAllowRelation == 0 || CheckRelation(npcThis, npcTag, set.nAllowRelation, Mode::Any)) &&
           CheckRelation(npcThis, npcTag, set.nForbidRelation, Mode::None);
}

bool NpcRelation::CheckRelation(Subject npcThis, Subject npcTag, int32_t mask, Mode mode) {
    // One failing test settles `All`; one passing test settles the others.
    const bool settling = mode != Mode::All;
    // Tests outside the mask are not run. The tests read both entities unchecked, so the caller
    // must pass ones that exist.
    for (size_t test = 0; test < kTestCount; ++test)
        if ((mask >> test & 1) != 0 && ms_arRelationFunc[test](npcThis, npcTag) == settling) return mode == Mode::Any;
    return mode != Mode::Any;
}

bool NpcRelation::IsSelf(Subject npcThis, Subject npcTag) { return npcThis->id == npcTag->id; }
bool NpcRelation::IsObj(Subject, Subject npcTag) {
    return npcTag->kind == NpcKind::Dialoger || npcTag->kind == NpcKind::DialogerPeace;
}
// Narrower than its name in the text form: partners, pets and dialogers are no "npc" here.
bool NpcRelation::fnNpc(Subject, Subject npcTag) { return npcTag->kind == NpcKind::Normal; }
bool NpcRelation::fnPartner(Subject, Subject npcTag) { return npcTag->kind == NpcKind::Partener; }
bool NpcRelation::fnPlayer(Subject, Subject npcTag) { return npcTag->kind == NpcKind::Player; }
bool NpcRelation::fnFreeze(Subject, Subject npcTag) { return npcTag->HaveState(NPC_STATE::emSTATE_FREEZE); }
bool NpcRelation::fnDead(Subject, Subject npcTag) { return npcTag->IsDead(); }
bool NpcRelation::fnTeam(Subject npcThis, Subject npcTag) { return npcThis->teamId == npcTag->teamId; }
// Compares the camps they fight for at the moment, so a change of currentCamp counts at once,
// whatever camp says.
bool NpcRelation::fnCamp(Subject npcThis, Subject npcTag) { return npcThis->currentCamp == npcTag->currentCamp; }
