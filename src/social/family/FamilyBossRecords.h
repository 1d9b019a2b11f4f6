#pragma once

#include <cstdint>
#include <string>

#include "base/Marks.h"

// What the scripts tell the family boss panel, on the events "Key_FamilyBossUI" to "Key_FamilyBossUIThree".

/// The boss's state.
class REFLECTED FamBossData final : public Object {
public:
    int32_t BossMaxHp = 0;
    /// Health left, in percent.
    int32_t BossHp = 0;
    std::string BossName;
    int32_t BossNameId = 0;
    /// Seconds of the fight left.
    int32_t BossTime = 0;
};

/// The player's place in the member ranking.
class REFLECTED Familyrank final : public Object {
public:
    int32_t MyRank = 0;
    int32_t MyHurt = 0;
};

/// The family's place in the family ranking.
class REFLECTED FamfamilyRank final : public Object {
public:
    int32_t FamRank = 0;
    int64_t FamHurt = 0;
};
