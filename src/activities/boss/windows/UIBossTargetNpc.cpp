/*
 * Turns a boss's life into a stack of bars: SetTargetBloodBar copies the life of mTargetNpc,
 * Measure works out the bar number and fill, and the sprites and label are set from those. Measure
 * uses no members, so its arithmetic stands apart from the widgets.
 */
#include "activities/boss/windows/UIBossTargetNpc.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcTemplate.h"

namespace {

/// A bar holds this much life for every ten levels of the boss, and once more.
constexpr int64_t kLifePerBar = 2500;
constexpr int32_t kLevelsPerStep = 10;

}  // namespace

bool UIBossTargetNpc::IsShow(const Ref<Npc>& npc) const {
    return npc->IsBoss() && !(npc->templateData && npc->templateData->IsHideBossHead);
}

UIBossTargetNpc::Bars UIBossTargetNpc::Measure(int32_t level, int64_t life, int64_t maxLife) {
    // Without a maximum there is nothing to fill.
    const double fraction = maxLife > 0 ? static_cast<double>(life) / static_cast<double>(maxLife) : 0;
    const int64_t barSize = (level / kLevelsPerStep) * kLifePerBar + kLifePerBar;
    const auto count = static_cast<int32_t>(std::clamp<int64_t>(maxLife / barSize, kFewestBars, kMostBars));
    Bars bars;
    bars.hasNext = fraction > 1.0 / count;
    // At level 25 a bar holds 7500, so a maximum of 75000 makes 10 bars; a life of 26250 fills 3.5
    // of them, giving top 3 and fill 0.5. Full life would give top 10, so it is held at 9, and 10
    // modulo 9 leaves that bar full.
    if (bars.hasNext) bars.top = fraction == 1 ? count - 1 : static_cast<int32_t>(std::floor(fraction * count));
    const double filled = fraction * count;
    bars.fill = static_cast<float>(bars.top != 0 ? std::fmod(filled, bars.top) : filled);
    return bars;
}

void UIBossTargetNpc::SetTargetBloodBar() {
    const Npc& npc = *mTargetNpc;
    mCurBloodAmount = npc.currentLife();
    mMaxBloodAmount = npc.currentLifeMax;
    const Bars bars = Measure(static_cast<int32_t>(npc.level), mCurBloodAmount, mMaxBloodAmount);
    // One colour on from the bar beneath, so the sprite shown beneath at top 3 is the one the top
    // bar takes at 2.
    const std::string& topSprite = BossBarSpriteName[(bars.top + 1) % BossBarSpriteName.size()];
    const bool renamed = BloodSpr->SpriteName() != topSprite;
    if (renamed) BloodSpr->SetSpriteName(topSprite);
    if (bars.hasNext) NextBloodSpr->SetSpriteName(BossBarSpriteName[bars.top % BossBarSpriteName.size()]);
    BloodAmountLabel->SetText(Format("x{0}", bars.top));
    mBloodFillAmount = bars.fill;
    if (renamed) BloodSpr->SetFillAmount(mBloodFillAmount);
    NextBloodSpr->Owner()->SetActive(bars.hasNext);
}
