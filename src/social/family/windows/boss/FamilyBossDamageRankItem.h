#pragma once

#include "engine/scene/Component.h"
#include "social/family/FamilyBossRankManager.h"

class FamilyBossRankReward;
class WidgetLabel;
class WidgetSprite;

/// One entry of a family boss ranking: its place, its name, its damage and, for a rewarded place, the reward button.
class FamilyBossDamageRankItem final : public Component {
public:
    Ref<WidgetLabel> labelRank;
    Ref<WidgetSprite> spriteRank;
    Ref<WidgetLabel> familyName;
    Ref<WidgetLabel> damage;
    Ref<WidgetSprite> rewardIcon;

    /// `rank` counts from 1.
    void SetData(const FamilyBossDamageRankData& entry, int32_t rank, FamilyBossRankType type);
    void OnRewardButton();

    int32_t Rank() const { return rank_; }

private:
    void ShowRewardTips(const FamilyBossRankReward& reward);

    int32_t rank_ = 0;
    FamilyBossRankType type_ = FamilyBossRankType::FAMILY;
};
