/*
 * Shows the damage ranking of a boss for a limited time after each update. RefreshRankUI copies
 * the script table into reusable rows and restarts the countdown, RefreshDisplay draws them while
 * the window is active, and OnFixedStep hides the window once time is up. Row 0 is the player's
 * own and the ranking starts at row 1. The number of valid rows is mRankItemCount, not the length
 * of mRankDatas. The go button leads to an attack, at once or after a change of fight mode.
 */
#include "activities/boss/windows/UIBossDamageRank.h"

#include "activities/ActivityEvents.h"
#include "base/Format.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "data/StringsMgr.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "lua/LuaValues.h"
#include "map/LevelManager.h"
#include "map/MapRecords.h"
#include "map/autoplay/AutoFightManager.h"
#include "net/ProtocolFuns.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/WidgetSprite.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/WidgetTweens.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"
#include "world/player/PlayerManager.h"

namespace {

using namespace MessengerKeyDefine;

constexpr std::string_view kNotRanked = "未上榜";
constexpr const char* kMedal = "ph_{0}";
constexpr int32_t kMedals = 3;
constexpr int32_t kNameShown = 4;
constexpr std::string_view kGuildMission = "tongmission";
constexpr float kFoldedAngle = 180;

/// Bosses of a family mission are fought together.
bool IsOnGuildMission() {
    // Also false when no map is loaded, which is why callers test IsOnAMap as well.
    const Ref<MapSettingInfo>& map = LevelManager::Instance().loadMapInfo;
    return map && map->mapType == kGuildMission;
}

bool IsOnAMap() { return static_cast<bool>(LevelManager::Instance().loadMapInfo); }

void ShowTip(std::string_view key) { UIManager::PushScreenTip(Format(StringsMgr::Get(key))); }

bool IsOwnOrTeammate(const Player& other) {
    const Ref<Player>& me = Player::me();
    if (other.id == me->id) return true;
    // A team id of 0 means no team, so two players without one must not pass as teammates.
    return other.npc && me->npc && other.npc->teamId > 0 && other.npc->teamId == me->npc->teamId;
}

std::string ShortName(const std::string& name) {
    // A name of four characters stays whole, while "ABCDE" becomes "ABCD...".
    return Text::Length(name) > kNameShown ? Text::Left(name, kNameShown) + "..." : name;
}

void ShowDamage(UIMainGeneralItem& item, int64_t damage) {
    item.ExtLabel->SetText(Format("({0})", UIHelper::NormalizeCountFor8(damage, false)));
}

}  // namespace

void UIBossDamageRank::OnCreate() {
    UIHelper::AddBtnClickEvent(arrowBtn, this, "OnClickEvent", arrowBtn);
    UIHelper::AddBtnClickEvent(goBtn, this, "OnClickEvent", goBtn);
}

void UIBossDamageRank::OnActivate() {
    RefreshDisplay();
    // Activation can happen many times; clearing first keeps a single subscription, so one mode
    // change is handled once.
    mSubscriptions.RemoveAll();
    mSubscriptions.Add<>(Key_PlayerFightModeType, {this, &UIBossDamageRank::OnFightModeChange});
}

bool UIBossDamageRank::IsCounting() const { return mCloseCountdown != 0 && mCloseCountdown > Time::Real(); }

// Besides answering, it resets a countdown that has run out to 0, the value for "not showing".
bool UIBossDamageRank::IsDisplay() {
    if (IsCounting()) return true;
    mCloseCountdown = 0;
    return false;
}

void UIBossDamageRank::RefreshRankUI(const Ref<LuaTable>& table) {
    mRankItemCount = 0;
    // Lua arrays start at 1, so entry 1 lands in mRankDatas[0].
    for (int32_t index = 1; index <= table->Length(); ++index) {
        const Ref<LuaTable> entry = table->Get<Ref<LuaTable>>(index);
        if (!entry) throw ArgumentError(Format("The boss damage row {0} is no table", index));
        ++mRankItemCount;
        // Rows are reused and the list never shrinks: after 8 entries and then 5, it still holds
        // 8, of which the last 3 are stale.
        if (mRankDatas.Count() < mRankItemCount) mRankDatas.Add(New<BossDamageRankData>());
        BossDamageRankData& row = *mRankDatas[mRankItemCount - 1];
        row.Rank = ToInt(entry->Get<double>(1));
        row.Name = entry->Get<std::string>(2);
        row.Damage = ToInt<int64_t>(entry->Get<double>(3));
        row.AttackPlayerId = ToInt(entry->Get<double>(4));
    }
    // Must come before the countdown is renewed. Afterwards the window would look as if it had
    // been showing already, and the list would not return to its top.
    if (!IsCounting()) mNeedResetPosition = true;
    mCloseCountdown = Time::Real() + kDisplaySeconds;
    // While the window is inactive only the data is kept; OnActivate draws it later.
    if (Owner()->ActiveInHierarchy()) RefreshDisplay();
    Messenger<bool>::Broadcast(Key_RefreshBossDamageRankUI, true);
}

void UIBossDamageRank::RefreshDisplay() {
    if (mRankItemCount < 1) {
        // Ends the countdown so that the next OnFixedStep hides the window.
        mCloseCountdown = 0;
        return;
    }
    if (!Owner()->ActiveInHierarchy()) return;
    ShowOwnRow(*mRankDatas[0]);
    // A folded list is not drawn; Fold fills it when it opens.
    if (DetailRankObj->Active()) RefreshList();
}

void UIBossDamageRank::RefreshList() {
    // Hidden until the callback shows a row, so it stays hidden when there is no ranked player.
    Go->SetActive(false);
    const int64_t firstDamage = mRankItemCount > 1 ? mRankDatas[1]->Damage : 0;
    // One item fewer than the rows, since the own row is left out: item 0 shows mRankDatas[1].
    UIHelper::InitItem(DamageRankGrid->GetTransform(), DamageRankTemp, mRankItemCount - 1,
                       [&](const Ref<UIMainGeneralItem>& item, int32_t index) {
                           ShowRankedRow(*item, *mRankDatas[index + 1], firstDamage);
                           Go->SetActive(true);
                       });
    DamageRankGrid->Arrange();
    // Only a fresh showing scrolls to the top; updates that arrive while it is open keep the
    // reader's place.
    if (!mNeedResetPosition) return;
    DamageView->ResetPosition();
    mNeedResetPosition = false;
}

void UIBossDamageRank::ShowOwnRow(const BossDamageRankData& row) {
    UIMainGeneralItem& item = *SelfRankObj;
    // Rank 2 shows the medal "ph_2" and no text, rank 5 shows "5" without a medal, and rank 0
    // shows the text for not ranked.
    const bool medal = row.Rank >= 1 && row.Rank <= kMedals;
    item.Icon->Owner()->SetActive(medal);
    if (medal) item.Icon->SetSpriteName(Format(kMedal, row.Rank));
    item.Description->SetText(row.Rank == 0 ? std::string(kNotRanked) : medal ? "" : ToText(row.Rank));
    ShowDamage(item, row.Damage);
}

void UIBossDamageRank::ShowRankedRow(UIMainGeneralItem& item, const BossDamageRankData& row, int64_t firstDamage) {
    const Ref<WidgetLabel> place = item.ExtObj->GetComponent<WidgetLabel>();
    const bool medal = row.Rank < kMedals + 1;
    item.Icon->Owner()->SetActive(medal);
    if (medal) item.Icon->SetSpriteName(Format(kMedal, row.Rank));
    place->SetText(medal ? "" : ToText(row.Rank));
    item.Description->SetText(ShortName(row.Name));
    // A first place without damage gives every bar its whole length.
    const float share = firstDamage > 0 ? static_cast<float>(static_cast<double>(row.Damage) / firstDamage) : 1;
    // The bar is scaled against the first place: 250 damage against 1000 gives a quarter of its
    // length.
    item.ExtSpr->GetTransform()->SetLocalScale({share, 1, 1});
    ShowDamage(item, row.Damage);
}

void UIBossDamageRank::OnFixedStep() {
    if (IsCounting()) return;
    mCloseCountdown = 0;
    Messenger<bool>::Broadcast(Key_RefreshBossDamageRankUI, false);
    Owner()->SetActive(false);
}

void UIBossDamageRank::OnClickEvent(const Ref<SceneObject>& obj) {
    if (obj == arrowBtn) return Fold();
    if (obj == goBtn) GoToTheFirst();
}

void UIBossDamageRank::Fold() {
    const Ref<TweenScale> tween = DetailRankObj->GetComponent<TweenScale>();
    if (!tween->IsPlaying()) {
        // Swapping the ends makes each click play the opposite way. It is skipped during a running
        // tween, which would otherwise jump.
        std::swap(tween->from.y, tween->to.y);
        tween->Rewind();
        tween->Play(true);
    }
    // When folding, the list stays active so that its shrinking can be seen; OnTweenFinish
    // switches it off.
    if (DetailRankObj->Active()) return;
    DetailRankObj->SetActive(true);
    RefreshList();
}

void UIBossDamageRank::OnTweenFinish(const Ref<TweenScale>& ts) {
    // The tween's target tells which way it went, as Fold swapped the ends before playing: a
    // height of 0 means folded.
    const bool folded = ts->to.y == 0;
    if (folded) DetailRankObj->SetActive(false);
    SelfRankObj->ExtObj->GetTransform()->SetLocalEulerAngles({0, 0, folded ? 0 : kFoldedAngle});
}

void UIBossDamageRank::GoToTheFirst() {
    // With fewer than two rows there is only the player's own, and so no first place to go to.
    if (!IsOnAMap() || IsOnGuildMission() || mRankItemCount < 2) return;
    const Ref<Player> first = PlayerManager::Instance().GetPlayer(mRankDatas[1]->AttackPlayerId);
    if (!first) return ShowTip("MSG_BOSSDAMAGERANK_NOTARGET");
    if (IsOwnOrTeammate(*first)) return ShowTip("MSG_BOSSDAMAGERANK_SELF");
    const Ref<Npc>& me = Player::me()->npc;
    if (me && me->fightModeType == FightModeType::Butcher) return AttackNow();
    // The attack is not started here: OnFightModeChange starts it once the mode change is
    // announced.
    ProtocolFuns::SwitchFightMode(FightModeType::Butcher);
}

void UIBossDamageRank::OnFightModeChange() {
    if (IsOnAMap() && !IsOnGuildMission()) AttackNow();
}

void UIBossDamageRank::AttackNow() {
    if (mRankItemCount < 2) return;
    const Ref<Player> first = PlayerManager::Instance().GetPlayer(mRankDatas[1]->AttackPlayerId);
    // Checked again, silently, because the first player may have left or joined the team between
    // the request and the mode change.
    if (!first || !first->npc || !Player::me()->npc || IsOwnOrTeammate(*first)) return;
    AutoFightManager::Instance().StartFight({}, false, false);
}
