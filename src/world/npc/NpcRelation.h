#pragma once

#include <string_view>

#include "base/Marks.h"
#include "base/Ref.h"

class Npc;

/// The tests between two entities; each is that bit of a mask.
enum class KE_NPC_RELATION : int32_t {
    emKNPC_RELATION_SELF,
    emKNPC_RELATION_OBJ,
    emKNPC_RELATION_NPC,
    emKNPC_RELATION_PARTNER,
    emKNPC_RELATION_PLAYER,
    emKNPC_RELATION_HIDE,
    emKNPC_RELATION_FREEZE,
    emKNPC_RELATION_DEAD,
    emKNPC_RELATION_TEAM,
    emKNPC_RELATION_CAMP,
    emKNPC_RELATION_WHITE,
    emKNPC_RELATION_FRIEND,
    emKNPC_RELATION_FAMILY,
    emKNPC_RELATION_TONG,
    emKNPC_RELATION_UNION,
    emKNPC_RELATION_ENEMY,
    emKNPC_RELATION_NUM,
};

/// The older form of a relation set, as flags.
enum class NPC_RELATION : int32_t {
    relation_none = 1,
    relation_self = 2,
    relation_ally = 4,
    relation_enemy = 8,
    relation_dialog = 16,
    relation_all = 31,
    relation_nonpc = 32,
    relation_hide = 64,
    relation_dead = 128,
};

constexpr NPC_RELATION operator|(NPC_RELATION left, NPC_RELATION right) {
    return NPC_RELATION{static_cast<int32_t>(left) | static_cast<int32_t>(right)};
}

/// What a skill or a search asks of a target, as masks of tests.
struct REFLECTED KNPC_RELATION_SET {
    int32_t nMustRelation = 0;    // all hold
    int32_t nAllowRelation = 0;   // one holds, if there is any
    int32_t nForbidRelation = 0;  // none holds

    bool operator==(const KNPC_RELATION_SET&) const = default;
};

/// How one entity, as a rule the one that acts, stands to another.
class REFLECTED NpcRelation {
public:
    using CallbackNpcRelation = bool (*)(const Ref<Npc>& npcThis, const Ref<Npc>& npcTag);
    /// How many tests of a mask must hold.
    enum class Mode : int32_t { All = 1, Any = 2, None = 3 };

    /// False when either is absent. The dead have no enemies, but can still be one.
    static bool IsEnemy(const Ref<Npc>& npcThis, const Ref<Npc>& npcTag);

    /// Adds "+player,-dead,camp" to `set`; false for an empty text.
    static bool ParseRelationSet(std::string_view text, KNPC_RELATION_SET& set);
    static KNPC_RELATION_SET ParseRelationSet(std::string_view text);
    static KNPC_RELATION_SET ConvertOldRelation(NPC_RELATION relation);

    static bool CheckRelationSet(const Ref<Npc>& npcThis, const Ref<Npc>& npcTag, const KNPC_RELATION_SET& set);
    static bool CheckRelationSet(const Ref<Npc>& npcThis, const Ref<Npc>& npcTag, NPC_RELATION relation) {
        return CheckRelationSet(npcThis, npcTag, ConvertOldRelation(relation));
    }
    static bool CheckRelation(const Ref<Npc>& npcThis, const Ref<Npc>& npcTag, int32_t mask, Mode mode);

    static bool IsSelf(const Ref<Npc>& npcThis, const Ref<Npc>& npcTag);
    static bool IsObj(const Ref<Npc>& npcThis, const Ref<Npc>& npcTag);
    static bool fnNpc(const Ref<Npc>& npcThis, const Ref<Npc>& npcTag);
    static bool fnPartner(const Ref<Npc>& npcThis, const Ref<Npc>& npcTag);
    static bool fnPlayer(const Ref<Npc>& npcThis, const Ref<Npc>& npcTag);
    static bool fnFreeze(const Ref<Npc>& npcThis, const Ref<Npc>& npcTag);
    static bool fnDead(const Ref<Npc>& npcThis, const Ref<Npc>& npcTag);
    /// Also true of two that have no team.
    static bool fnTeam(const Ref<Npc>& npcThis, const Ref<Npc>& npcTag);
    static bool fnCamp(const Ref<Npc>& npcThis, const Ref<Npc>& npcTag);
    static bool fnEnemy(const Ref<Npc>& npcThis, const Ref<Npc>& npcTag) { return IsEnemy(npcThis, npcTag); }

    // The skill tables name these too, but only the server can tell them.
    static bool fnHide(const Ref<Npc>&, const Ref<Npc>&) { return false; }
    static bool fnWhite(const Ref<Npc>&, const Ref<Npc>&) { return true; }
    static bool fnFriend(const Ref<Npc>&, const Ref<Npc>&) { return true; }
    static bool fnFamily(const Ref<Npc>&, const Ref<Npc>&) { return false; }
    static bool fnTong(const Ref<Npc>&, const Ref<Npc>&) { return true; }
    static bool fnUnion(const Ref<Npc>&, const Ref<Npc>&) { return true; }

    /// For scripts that call it: the tests are a constant table.
    static void GenRelationTable() {}
};
