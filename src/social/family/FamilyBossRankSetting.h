#pragma once

#include <optional>
#include <string>

#include "base/List.h"
#include "base/Marks.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// One item that a rank of the family boss ranking earns.
struct REFLECTED FamilyBossRankRewardItem {
    int32_t genre = 0;
    int32_t detailType = 0;
    int32_t particular = 0;
    int32_t level = 0;
    int32_t count = 0;
};

/// What one rank earns; it may hold no item.
class REFLECTED FamilyBossRankReward final : public Object {
public:
    List<FamilyBossRankRewardItem> items;
};

/// The rewards of the family boss ranking, by rank, for families and for members.
class REFLECTED FamilyBossRankSetting final : public Singleton<FamilyBossRankSetting> {
public:
    List<Ref<FamilyBossRankReward>> familyRank_;
    List<Ref<FamilyBossRankReward>> personalRank_;
    /// The icon of each personal rank.
    List<std::string> icon_;

    /// "FamilyRank" or "PersonalRank".
    NOT_REFLECTED void OnLoadConfig(std::string_view name, ByteView bytes);
    NOT_REFLECTED void LoadFamilyRank(ByteView bytes);
    NOT_REFLECTED void LoadPersonalRank(ByteView bytes);

    /// Of a rank from 1; none outside the table.
    Ref<FamilyBossRankReward> GetFamilyRankReward(int32_t rank) const;
    Ref<FamilyBossRankReward> GetPersonalRankReward(int32_t rank) const;
    int32_t GetFamilyRankCount() const { return familyRank_.Count(); }
    int32_t GetPersonalRankCount() const { return personalRank_.Count(); }
    std::optional<std::string> GetRankRewardIcon(int32_t rank) const;

    /// An item as four comma-separated numbers; none for an empty cell or one that is not four numbers.
    static std::optional<FamilyBossRankRewardItem> StringToReward(std::string_view text);
};
