/*
 * Fills one ranking row and opens its reward message. SetData stores the place and the ranking
 * type, and the reward button later uses these two to look up the reward, so SetData has to run
 * before a click can find the right one.
 */
#include "social/family/windows/boss/FamilyBossDamageRankItem.h"

#include "base/Format.h"
#include "core/values/CostData.h"
#include "engine/scene/SceneObject.h"
#include "social/family/FamilyBossRankManager.h"
#include "social/family/FamilyBossRankSetting.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"

namespace {

/// The first places show a sprite of their own.
constexpr int32_t kMarkedPlaces = 3;
constexpr std::string_view kRankSprite = "font_bp_";

bool IsPersonal(FamilyBossRankType type) { return type == FamilyBossRankType::PERSONAL; }

}  // namespace

void FamilyBossDamageRankItem::SetData(const FamilyBossDamageRankData& entry, int32_t rank, FamilyBossRankType type) {
    rank_ = rank;
    type_ = type;
    // Place 3 shows the sprite "font_bp_3", while place 4 shows the plain text "4". Both parts are
    // switched on each call, so a row given a new place never shows the two together.
    const bool marked = rank <= kMarkedPlaces;
    labelRank->Owner()->SetActive(!marked);
    spriteRank->Owner()->SetActive(marked);
    if (marked)
        spriteRank->SetSpriteName(Format("{0}{1}", kRankSprite, rank));
    else
        labelRank->SetText(ToText(rank));
    familyName->SetText(entry.name);
    damage->SetText(ToText(entry.damage));
    const FamilyBossRankSetting& rewards = FamilyBossRankSetting::Instance();
    const int32_t rewarded = IsPersonal(type_) ? rewards.GetPersonalRankCount() : rewards.GetFamilyRankCount();
    // The icon shows up to and including the last rewarded place: with a count of 10, place 10 has
    // it and place 11 does not.
    rewardIcon->Owner()->SetActive(rank <= rewarded);
}

void FamilyBossDamageRankItem::OnRewardButton() {
    const FamilyBossRankSetting& rewards = FamilyBossRankSetting::Instance();
    const Ref<FamilyBossRankReward> reward =
        IsPersonal(type_) ? rewards.GetPersonalRankReward(rank_) : rewards.GetFamilyRankReward(rank_);
    // A lookup that finds no reward leaves the click without effect.
    if (reward) ShowRewardTips(*reward);
}

void FamilyBossDamageRankItem::ShowRewardTips(const FamilyBossRankReward& reward) {
    List<CommonMaterialData> items;
    for (const FamilyBossRankRewardItem& item : reward.items)
        items.Add({item.genre, item.detailType, item.particular, item.level, item.count});
    UIManager::ShowMessageBox(Format("第{0}名的獎勵", rank_), "", eMsgBtnType::Single, "", "", "", "", items);
}
