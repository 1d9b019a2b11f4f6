/*
 * Reads the two reward tables of the family boss ranking and answers what a rank earns. No rank
 * column is read: a rank is the row's place among the data rows, so the order of the rows matters.
 * Both tables go through one reader, and only the personal one also fills the icon list.
 */
#include "social/family/FamilyBossRankSetting.h"

#include "base/Format.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "data/TabFileEx.h"

namespace {

constexpr int32_t kFirstRow = 3;
constexpr int32_t kItemColumns = 4;
constexpr int32_t kItemParts = 4;

template <class T>
T AtRank(const List<T>& list, int32_t rank) {
    // Ranks count from 1 and the list from 0, so rank 3 reads index 2. Rank 0 or a rank past the
    // end gives an empty value.
    return list.HasIndex(rank - 1) ? list[rank - 1] : T();
}

List<Ref<FamilyBossRankReward>> ReadRewards(ByteView bytes, List<std::string>* icons) {
    const TabFileEx table(bytes);
    const auto itemColumns = table.NumberedColumns<kItemColumns>("Item{0}");
    const auto countColumns = table.NumberedColumns<kItemColumns>("Num{0}");
    const TabColumn icon = table.Column("Icon");
    List<Ref<FamilyBossRankReward>> rewards;
    for (const TabRow& row : table.Rows(kFirstRow)) {
        const Ref<FamilyBossRankReward> reward = New<FamilyBossRankReward>();
        // Added even when the cell is empty, so that an icon and its reward keep the same index.
        if (icons) icons->Add(row.String(icon));
        for (int32_t index = 0; index < kItemColumns; ++index) {
            std::optional<FamilyBossRankRewardItem> item =
                FamilyBossRankSetting::StringToReward(row.Text(itemColumns[index]));
            // Skipped cells leave no gap: with only Item1 and Item3 filled, the reward holds two
            // items, counted by Num1 and Num3.
            if (!item) continue;
            item->count = row.Int(countColumns[index]);
            reward->items.Add(*item);
        }
        // A row without items is still added, or the ranks after it would move up by one.
        rewards.Add(reward);
    }
    return rewards;
}

}  // namespace

void FamilyBossRankSetting::OnLoadConfig(std::string_view name, ByteView bytes) {
    if (name == "FamilyRank")
        LoadFamilyRank(bytes);
    else if (name == "PersonalRank")
        LoadPersonalRank(bytes);
}

void FamilyBossRankSetting::LoadFamilyRank(ByteView bytes) { familyRank_.AddRange(ReadRewards(bytes, nullptr)); }

void FamilyBossRankSetting::LoadPersonalRank(ByteView bytes) { personalRank_.AddRange(ReadRewards(bytes, &icon_)); }

Ref<FamilyBossRankReward> FamilyBossRankSetting::GetFamilyRankReward(int32_t rank) const {
    return AtRank(familyRank_, rank);
}

Ref<FamilyBossRankReward> FamilyBossRankSetting::GetPersonalRankReward(int32_t rank) const {
    return AtRank(personalRank_, rank);
}

std::optional<std::string> FamilyBossRankSetting::GetRankRewardIcon(int32_t rank) const {
    // Tells a rank outside the table apart from a rank whose icon text is empty.
    if (!icon_.HasIndex(rank - 1)) return std::nullopt;
    return icon_[rank - 1];
}

std::optional<FamilyBossRankRewardItem> FamilyBossRankSetting::StringToReward(std::string_view text) {
    // Unused item cells are normal, so they return before the check that logs an error.
    if (text.empty()) return std::nullopt;
    const List<std::string> parts = Text::Split(text, ',');
    if (parts.Count() != kItemParts) {
        Log::Error("GDPL config is invalid");
        return std::nullopt;
    }
    // The count stays 0 here; the table reader fills it from the matching Num column.
    return FamilyBossRankRewardItem{.genre = Parse<int32_t>(parts[0]),
                                    .detailType = Parse<int32_t>(parts[1]),
                                    .particular = Parse<int32_t>(parts[2]),
                                    .level = Parse<int32_t>(parts[3])};
}
