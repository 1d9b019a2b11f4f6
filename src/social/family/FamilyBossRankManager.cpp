/*
 * Turns the ranking tables from the scripts into two lists of damage and name. Both handlers use
 * one reader and differ only in the name field they ask for, and each delivery replaces the former
 * list whole.
 */
#include "social/family/FamilyBossRankManager.h"

#include "lua/LuaValues.h"

namespace {

constexpr int32_t kListSlot = 2;

/// The server's lists end in an entry that is not a rank, which is left out.
List<FamilyBossDamageRankData> ReadRanking(const LuaTable& table, std::string_view nameField) {
    List<FamilyBossDamageRankData> ranking;
    const Ref<LuaTable> list = table.Get<LuaTable>(kListSlot);
    // A table without the list gives an empty ranking.
    if (!list) return ranking;
    const int32_t length = list->Length();
    // Lua counts from 1, and stopping short of the length drops the closing entry: length 4 reads
    // entries 1 to 3.
    for (int32_t index = 1; index < length; ++index) {
        const Ref<LuaTable> entry = list->Get<LuaTable>(index);
        ranking.Add({entry->Get<int64_t>("nDamage"), entry->Get<std::string>(nameField)});
    }
    return ranking;
}

}  // namespace

void FamilyBossRankManager::OnFamilyData(const Ref<LuaTable>& table) {
    familyData_.Clear();
    familyData_ = ReadRanking(*table, "nFamilyName");
}

void FamilyBossRankManager::OnMemberData(const Ref<LuaTable>& table) {
    memberData_.Clear();
    memberData_ = ReadRanking(*table, "nPlayerName");
}
