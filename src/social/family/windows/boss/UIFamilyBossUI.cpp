/*
 * Keeps the family boss panel up to date from messages. RegEvent ties each message to a refresh
 * method: the full boss data sets name, life and time and starts the count-down, while the others
 * update just life, one side's damage and place, or the timer. The count-down shows the panel as
 * it runs and hides it at its end. The reward cells come from the ranking settings instead and are
 * built on activation.
 */
#include "social/family/windows/boss/UIFamilyBossUI.h"

#include "base/Format.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "core/TimeListener.h"
#include "core/values/CostData.h"
#include "data/StringsMgr.h"
#include "engine/scene/SceneObject.h"
#include "items/cells/windows/UIPropItem.h"
#include "items/cells/windows/UIPropItemMgr.h"
#include "social/SocialEvents.h"
#include "social/family/FamilyBossRankSetting.h"
#include "social/family/FamilyBossRecords.h"
#include "ui/UIBase.h"
#include "ui/UIHelper.h"
#include "widgets/WidgetSprite.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"

namespace {

using namespace MessengerKeyDefine;

constexpr float kPercent = 100;
constexpr int64_t kDamageUnit = 10000;
constexpr uint32_t kCellShow = 2;
constexpr std::string_view kNoReward = "無";

}  // namespace

void UIFamilyBossUI::RegEvent() {
    // Dropping earlier subscriptions first lets RegEvent be called again without handling a
    // message twice.
    mSubscriptions.RemoveAll();
    mSubscriptions.Add<Ref<FamBossData>>(Key_FamilyBossUI, {this, &UIFamilyBossUI::Refresh});
    mSubscriptions.Add<Ref<Familyrank>>(Key_FamilyBossUIOne, {this, &UIFamilyBossUI::RefreshMyData});
    mSubscriptions.Add<Ref<FamfamilyRank>>(Key_FamilyBossUITwo, {this, &UIFamilyBossUI::RefreshFamData});
    mSubscriptions.Add<Ref<FamBossData>>(Key_FamilyBossUIThree, {this, &UIFamilyBossUI::RefreshBoss});
    mSubscriptions.Add<bool>(Key_ActiveNotice, {this, &UIFamilyBossUI::RefreshTime});
}

void UIFamilyBossUI::UnRegEvent() { mSubscriptions.RemoveAll(); }

void UIFamilyBossUI::OnActivate() {
    if (mRewardGrid) ShowReward();
}

void UIFamilyBossUI::OnDispose() {
    UnRegEvent();
    // The listener is bound to this object, so it has to go before the object does.
    TimeListener::Instance().RemoveListener(mTime);
}

void UIFamilyBossUI::ShowReward() {
    // Place 1 of the personal ranking is the one whose reward the panel shows.
    const Ref<FamilyBossRankReward> reward = FamilyBossRankSetting::Instance().GetPersonalRankReward(1);
    const Ref<SceneObject> grid = mRewardGrid->Owner();
    // Hides the cells of an earlier activation, so that they do not mix with the ones added below.
    for (const Ref<SceneObject>& child : grid->Children()) child->SetActive(false);
    const bool none = !reward || reward->items.IsEmpty();
    noneLab->SetText(none ? kNoReward : "");
    const Ref<UIPropItem> cell = UIPropItemMgr::Instance().GetPropItem(Owner()->GetComponentInParent<UIBase>(),
                                                                       grid->GetTransform(), {}, "0", "UI", false);
    if (!cell) return;
    // This cell serves as the template for the reward cells and stays hidden itself.
    cell->Owner()->SetActive(false);
    if (reward)
        for (int32_t index = 0; index < reward->items.Count(); ++index) {
            const FamilyBossRankRewardItem& item = reward->items[index];
            const Ref<SceneObject> child = mRewardGrid->AddChildFromTemplate(cell->Owner(), ToText(index));
            const Ref<UIPropItem> shown = child->GetComponent<UIPropItem>();
            shown->Init(CommonMaterialData(item.genre, item.detailType, item.particular, item.level, item.count),
                        kCellShow, 0, false);
            shown->FastSetClickDefault();
        }
    mRewardGrid->Arrange();
}

void UIFamilyBossUI::ShowLife(const FamBossData& info) {
    // BossHp is a percentage, while the sprite takes a fraction: 45 fills 0.45 of the bar and
    // reads "45%". The cast keeps the fraction from being lost.
    mBossHpsprite->SetFillAmount(static_cast<float>(info.BossHp) / kPercent);
    mBossHp->SetText(Format("{0}%", info.BossHp));
}

void UIFamilyBossUI::Refresh(Ref<FamBossData> info) {
    mBossTime->SetText(ToText(info->BossTime));
    Log::Info("BOSSHP:{0}BOSSNAME:{1}BOSSID:{2}BOSSTIME:{3}", info->BossHp, info->BossName, info->BossNameId,
              info->BossTime);
    ShowLife(*info);
    mBossName->SetText(StringsMgr::Get("UIFamilyBossUI_Tipseight", info->BossName));
    mBossMaxHp->SetText(ToText(info->BossMaxHp));
    // With no time left, the number written above stays and no count-down is started.
    if (info->BossTime > 0) {
        // Brings the panel up at once instead of waiting for the first update of the count-down.
        OnUpdateTimer(0);
        ShowTime(info->BossTime);
    }
}

void UIFamilyBossUI::RefreshBoss(Ref<FamBossData> info) { ShowLife(*info); }

void UIFamilyBossUI::RefreshMyData(Ref<Familyrank> info) {
    mMyRank->SetText(ToText(info->MyRank));
    // Damage is shown in whole units of 10000 and the rest is dropped: 25999 gives 2, and 9999
    // gives 0.
    mMyHurt->SetText(StringsMgr::Get("UIFamilyBossUI_Tipsnine", info->MyHurt / static_cast<int32_t>(kDamageUnit)));
}

void UIFamilyBossUI::RefreshFamData(Ref<FamfamilyRank> info) {
    mFamHurt->SetText(StringsMgr::Get("UIFamilyBossUI_Tipsnine", info->FamHurt / kDamageUnit));
    mFamRank->SetText(ToText(info->FamRank));
}

// True leaves the count-down running. False stops it without hiding the panel, since OnTimerEnd is
// not called from here.
void UIFamilyBossUI::RefreshTime(bool info) {
    if (info)
        Log::Info("當前是活動地圖，不關閉計時");
    else
        TimeListener::Instance().RemoveListener(mTime);
}

void UIFamilyBossUI::ShowTime(int32_t nLeftTime) {
    // The listener goes by the name mTime, which OnTimerEnd, RefreshTime and OnDispose use to
    // remove it. The name is static, so instances of this class share it.
    TimeListener::Instance().AddTimeListener(mTime, {this, &UIFamilyBossUI::OnTimerEnd}, static_cast<float>(nLeftTime),
                                             {this, &UIFamilyBossUI::OnUpdateTimer});
}

void UIFamilyBossUI::OnUpdateTimer(float f) {
    mBossTime->SetText(UIHelper::ChangeTimeSencond(ToInt<int64_t>(f)));
    // Runs on each timer update, so the panel is switched on just when it is found hidden.
    if (mBossUI && !mBossUI->Active()) mBossUI->SetActive(true);
}

void UIFamilyBossUI::OnTimerEnd() {
    TimeListener::Instance().RemoveListener(mTime);
    if (mBossUI && mBossUI->Active()) mBossUI->SetActive(false);
}
