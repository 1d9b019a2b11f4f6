#pragma once

#include <string>

#include "base/List.h"
#include "base/Marks.h"
#include "core/Singleton.h"

class LuaTable;

enum class REFLECTED FamilyBossRankType : int32_t { FAMILY, PERSONAL };

/// One entry of a family boss ranking: a family or a member, and the damage dealt.
struct REFLECTED FamilyBossDamageRankData {
    int64_t damage = 0;
    std::string name;
};

/// The two damage rankings of the family boss fight, as the scripts deliver them: families, and the members of the
/// player's family. Each list is best first.
class REFLECTED FamilyBossRankManager final : public Singleton<FamilyBossRankManager> {
public:
    List<FamilyBossDamageRankData> familyData_;
    List<FamilyBossDamageRankData> memberData_;

    /// The list is entry 2 of the table.
    void OnFamilyData(const Ref<LuaTable>& table);
    void OnMemberData(const Ref<LuaTable>& table);
    const List<FamilyBossDamageRankData>& GetFamilyData() const { return familyData_; }
    const List<FamilyBossDamageRankData>& GetMemberData() const { return memberData_; }
    /// The scripts ask for the rankings themselves.
    void RequireFamilyData() {}
    void RequireMemberData() {}
};
