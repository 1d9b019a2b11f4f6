/*
 * Decides how one character stands to another in two stages: first the relation of their camps,
 * then the relation of the characters within it. DetermineCampRelation looks up the camps' types,
 * and its answer selects the block of the character tables that DetermineCharacterRelation reads.
 * Pairs of players, or of a player and a pet, go by fight mode; other pairs go by kind. The
 * loaders fill those tables from words and stop at the first one they do not know.
 */
#include "activities/CampManager.h"
#include "base/Log.h"
#include "base/reflect/Enums.h"
#include "data/TabFileEx.h"
#include "lua/LuaScriptMgr.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/player/PlayerManager.h"

namespace {

using Between = CampRelation::CampRelatonType;
using CampType = CampManager::CampType;
using Relation = CharacterRelation::RelationType;

// The tables call each of these by its name. Those of a table's columns are read in this order.
constexpr std::array kRelations{Between::None, Between::Self, Between::Hostile, Between::Neutral, Between::Allied};
constexpr std::array kCampTypes{CampType::System, CampType::Normal, CampType::Activity};
constexpr std::array kModes{FightModeType::Peace, FightModeType::Camp,    FightModeType::Alliance,
                            FightModeType::Team,  FightModeType::Butcher, FightModeType::Tong};
// A kind that is not listed here cannot be named by a table, so its cells in mDicNpcRelation keep
// their starting value.
constexpr std::array kKinds = [] {
    using enum NpcKind;
    return std::array{Normal,         Player, Partener,      Dialoger,      Silencer,
                      SilencerNoname, Peace,  DialogerPeace, SilencerPeace, SilencerNonamePeace,
                      Guard,          Pet,    FakePlayer,    FakePetNpc,    Tower};
}();

// The whole word must equal the enumerator's name, capitals included. Renaming an enumerator
// therefore changes which words the tables may use.
template <class Enum, size_t kCount>
Enum ParseWord(const std::array<Enum, kCount>& known, std::string_view word) {
    const auto found = std::ranges::find_if(known, [word](Enum value) { return EnumName(value) == word; });
    return found == known.end() ? Enum::Unknown : *found;
}

bool Refuse(std::string_view reason) {
    // The reason is passed as an argument, so braces in it would not be read as placeholders.
    Log::Error("{0}", reason);
    return false;
}

/// The column named after each of `sides`, in their order.
template <class Sides>
std::vector<TabColumn> ColumnsOf(const TabFileEx& table, const Sides& sides) {
    std::vector<TabColumn> columns;
    for (const auto side : sides) columns.push_back(table.Column(EnumName(side)));
    return columns;
}

/// Reads a table that has a row and a column for each of `sides`.
template <class Tables, class Sides>
bool LoadRelations(ByteView bytes, Tables& tables, Between between, const Sides& sides, std::string_view rowColumn,
                   std::string_view badRow) {
    // Unknown is -1 and Count lies one past the last block, so either would index outside the
    // tables. A table whose name holds no known relation ends here, before its bytes are parsed.
    if (between < Between::None || between >= Between::Count) return false;
    const TabFileEx table(bytes);
    const TabColumn selfColumn = table.Column(rowColumn);
    const std::vector<TabColumn> targetColumns = ColumnsOf(table, sides);
    for (const TabRow& row : table.Rows()) {
        const auto self = ParseWord(sides, row.String(selfColumn));
        // The sign is tested because this value becomes an array index below.
        if (Underlying(self) < 0) return Refuse(badRow);
        // The index moves in step with the sides, which is right only because ColumnsOf built the
        // columns in the same order.
        for (size_t index = 0; const auto target : sides) {
            const Relation relation =
                CharacterRelation::Instance().ParseCharacterRelation(row.String(targetColumns[index++]));
            if (relation == Relation::Unknown) return Refuse("Invalid character relatiion.");
            // Cells are written as they are read, so a refusal in the middle of a row leaves that
            // row's earlier cells changed.
            tables[Underlying(between)][Underlying(self)][Underlying(target)] = relation;
        }
    }
    return true;
}

// A kind or mode outside the table gives Unknown instead of being used as an index.
template <class Tables, class Side>
Relation LookUp(const Tables& tables, Between between, Side self, Side target) {
    const auto& table = At(tables, Underlying(between));
    const auto isListed = [&](Side side) { return Underlying(side) >= 0 && Underlying(side) < std::ssize(table); };
    return isListed(self) && isListed(target) ? table[Underlying(self)][Underlying(target)] : Relation::Unknown;
}

// This tests one direction only, so the caller asks both ways round. Two pets do not count and go
// by kind.
bool IsPlayerAnd(const Npc& one, const Npc& other) {
    return one.kind == NpcKind::Player && (other.kind == NpcKind::Player || other.kind == NpcKind::Pet);
}

/// Empty for a pet whose owner is out of sight.
Ref<Npc> PlayerBehind(const Ref<Npc>& npc) {
    if (npc->kind == NpcKind::Player) return npc;
    // The owner is known by player id, while GetNpc takes an entity's id, so the one is turned
    // into the other first.
    return NpcManager::Instance().GetNpc(PlayerManager::Instance().SearchInPlayerID(npc->ownerId));
}

// An id of 0 means no team or no family, so two players who both have 0 are not comrades through
// it. A shared family counts only while both fight in Tong mode.
bool AreComrades(const Npc& self, const Npc& target) {
    const bool fightForFamilies =
        self.fightModeType == FightModeType::Tong && target.fightModeType == FightModeType::Tong;
    return self.id == target.id || (self.teamId != 0 && self.teamId == target.teamId) ||
           (fightForFamilies && self.FamilyId != 0 && self.FamilyId == target.FamilyId);
}

}  // namespace

Between CampRelation::ParseCampRelationType(std::string_view word) const { return ParseWord(kRelations, word); }
CampType CampManager::ParseCampType(std::string_view word) { return ParseWord(kCampTypes, word); }
NpcKind CampManager::ParseNpcKind(std::string_view word) { return ParseWord(kKinds, word); }
FightModeType CampManager::ParseFightModeType(std::string_view word) { return ParseWord(kModes, word); }

bool CampManager::LoadCampConfig(ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn id = table.Column("CampId"), name = table.Column("CampName"), type = table.Column("CampType");
    for (const TabRow& row : table.Rows()) {
        const CampBaseData camp{row.Int(id, -1), row.String(name), ParseCampType(row.String(type))};
        // A row without an id falls back to -1 and is refused here.
        if (camp.id < 0) return Refuse("Invald camp Id!");
        if (mDicCampBaseData.ContainsKey(camp.id)) return Refuse("Dumplicate camp Id!");
        if (camp.campType == CampType::Unknown) return Refuse("Invailid camp Type!");
        mDicCampBaseData.Add(camp.id, camp);
        if (camp.campType == CampType::Normal) mNormalCampList.Add(camp.id);
    }
    // This is reached only when every row was accepted; a refusal leaves the names as they were.
    mDicCampName = LuaScriptMgr::GetLuaMemberInPath<Dictionary<int32_t, std::string>>("Camp.CountryName");
    return true;
}

bool CampManager::LoadCampRelationConfig(ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn selfColumn = table.Column("CampType");
    const std::vector<TabColumn> targetColumns = ColumnsOf(table, kCampTypes);
    for (const TabRow& row : table.Rows()) {
        const CampType self = ParseCampType(row.String(selfColumn));
        if (self == CampType::Unknown) return Refuse("Invalid camp type.");
        for (size_t index = 0; const CampType target : kCampTypes) {
            const Between between = CampRelation::Instance().ParseCampRelationType(row.String(targetColumns[index++]));
            if (between == Between::Unknown) return Refuse("Invalid camp relation.");
            // The key keeps the direction: System (0) towards Normal (1) is 1, and Normal towards
            // System is 65536. The two may therefore differ.
            mDicCampRelation.Add(MakeKey(Underlying(self), Underlying(target)), between);
        }
    }
    return true;
}

bool CampManager::LoadNpcRelationConfig(ByteView bytes, Between relation) {
    return LoadRelations(bytes, mDicNpcRelation, relation, kKinds, "NpcKind", "Invalid self npc kind.");
}

bool CampManager::LoadPlayerRelationConfig(ByteView bytes, Between relation) {
    return LoadRelations(bytes, mDicPlayerRelation, relation, kModes, "FightModeType", "Invalid self fightmodeType.");
}

Between CampManager::DetermineCampRelation(const Ref<Npc>& selfNpc, const Ref<Npc>& targetNpc) const {
    const CampBaseData* self = mDicCampBaseData.Find(selfNpc->currentCamp);
    const CampBaseData* target = mDicCampBaseData.Find(targetNpc->currentCamp);
    if (!self || !target) return Between::Unknown;
    // These are pointers to stored records, so they are equal only when both characters are in the
    // same camp.
    if (self == target) return Between::Self;
    const Between* byType = mDicCampRelation.Find(MakeKey(Underlying(self->campType), Underlying(target->campType)));
    if (!byType) return Between::None;
    // An alliance replaces the relation of the types, but only where they have one. Only the first
    // character's alliance is read, so the order of the arguments matters.
    return selfNpc->curAllianceCamp > 0 && selfNpc->curAllianceCamp == target->id ? Between::Allied : *byType;
}

Relation CampManager::DetermineCharacterRelation(const Ref<Npc>& selfNpc, const Ref<Npc>& targetNpc) const {
    const Between between = DetermineCampRelation(selfNpc, targetNpc);
    if (between == Between::Unknown || between == Between::None) return Relation::Unknown;
    if (!IsPlayerAnd(*selfNpc, *targetNpc) && !IsPlayerAnd(*targetNpc, *selfNpc))
        return LookUp(mDicNpcRelation, between, selfNpc->kind, targetNpc->kind);

    const Ref<Npc> self = PlayerBehind(selfNpc);
    const Ref<Npc> target = PlayerBehind(targetNpc);
    if (!self || !target) return Relation::Unknown;
    // Comrades are settled before the table is read, so teammates stay friendly even from hostile
    // camps. A pet and its own owner both lead to the same player and are friendly too.
    if (AreComrades(*self, *target)) return Relation::Friendly;
    return LookUp(mDicPlayerRelation, between, self->fightModeType, target->fightModeType);
}
