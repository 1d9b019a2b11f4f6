/*
 * Fills the frame of the selected entity and keeps it current. The message of a new target leads
 * to SetNpcTarget, which rewrites the frame or hides it; after that OnFixedStep follows the name's
 * colour, the life and the trailing bar, and ends the wait of a hidden frame. The cached life
 * amounts decide when the bar is recomputed, and both at zero stand for a death already drawn. The
 * icons of both kinds of states come from one pool.
 */
#include "hud/main/UITargetNpc.h"

#include "base/reflect/Enums.h"
#include "combat/skills/FightSkill.h"
#include "combat/skills/FightSkillManager.h"
#include "combat/states/SpecialStateMgr.h"
#include "combat/states/StateNode.h"
#include "engine/scene/Time.h"
#include "hud/BarFill.h"
#include "hud/Hostility.h"
#include "map/autoplay/AutoHuBiaoManager.h"
#include "social/InteractBtnManager.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "ui/icons/DynamicAtlasMgr.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcAi.h"
#include "world/npc/NpcGold.h"
#include "world/player/Player.h"

namespace {

// A hidden frame is deactivated once this much time has passed without a new target.
constexpr float kSecondsOutOfSight = 5;
constexpr Vector3 kOutOfSight{0, 5000, 0};
/// Of the whole bar, in a second.
constexpr float kTrailSpeed = 0.5f;

}  // namespace

void UITargetNpc::OnCreate() {
    mSubscriptions.Add<>(MessengerKeyDefine::Key_SetNPCTarget, {this, &UITargetNpc::SetNpcTarget});
    // Has to be read before the first Hide moves the frame away, because Hide(false) puts it back
    // here.
    mPos = GetTransform()->LocalPosition();
    if (PortraitItem && PortraitItem->Owner()->GetComponent<WidgetButton>())
        UIHelper::AddBtnClickEvent(PortraitItem->Owner(), this, "OnClickEvent", PortraitItem->Owner());
    Owner()->SetActive(false);
}

bool UITargetNpc::IsShow(const Ref<Npc>& npc) const { return !npc->IsBoss(); }

void UITargetNpc::SetNpcTarget() {
    const Ref<Npc>& me = Player::me()->npc;
    if (!me) return Hide(true);
    const AutoHuBiaoManager& escort = AutoHuBiaoManager::Instance();
    // During an escort the target of the escort's fight replaces the one the player's AI holds.
    const Ref<Npc> target = escort.IsHuBiao() ? escort.fightTargetNpc : me->ai->Target();
    if (!target || target->IsEmptyNpc() || !IsShow(target)) return Hide(true);

    Hide(false);
    // The calls below read mTargetNpc, so it is set before them.
    mTargetNpc = target;
    // Forced, since a new target needs its name written even if it is as hostile as the last one.
    SetTargetName(true);
    SetFixedInfo();
    ShowBuffIcon();
    if (!target->IsDead()) ShowLife();  // it may have the last target's life, but another colour
}

std::string UITargetNpc::GetInfoColor(const Ref<Npc>& npc) const {
    return Hostility::IsHostileOrForeign(npc) ? "[ff0000]" : "";
}

std::string UITargetNpc::GetBloodSprName(const Ref<Npc>& npc) const {
    return Hostility::IsHostileOrForeign(npc) ? "xuetiao_red" : "xuetiao_green";
}

void UITargetNpc::SetTargetName(bool forceRefresh) {
    const bool isEnemy = Hostility::IsEnemy(mTargetNpc.Lock());
    // The exchange comes first in the condition, so the new flag is stored even when the refresh
    // is forced or skipped.
    if (std::exchange(mIsEnemy, isEnemy) == isEnemy && !forceRefresh) return;
    const Ref<NpcGoldTemplateInfo> elite = mTargetNpc->npcGold->GetGoldTypeInfo();
    TargetNameLabel->SetText(
        Format("{0}{1}[-]", GetInfoColor(mTargetNpc.Lock()), mTargetNpc->name + (elite ? elite->mName : "")));
}

void UITargetNpc::SetFixedInfo() {
    const Npc& npc = *mTargetNpc;
    TargetLevelLabel->SetText(Format("{0}級", npc.level));
    // IsShow turns bosses away here, so their half of the condition serves overrides that let them
    // in.
    const bool hasPortrait = npc.IsPlayerLike() || npc.IsBoss();
    for (const auto& part : {JobSpr->Owner(), HeadBgSpr->Owner(), PortraitItem->Owner()}) part->SetActive(hasPortrait);
    NoHeadBgSpr->Owner()->SetActive(!hasPortrait);
    if (!hasPortrait) return;
    // Player-like targets show the icon of their faction, bosses that of their series.
    JobSpr->SetSpriteName(npc.IsPlayerLike() ? UIHelper::GetJobSmallIcon(static_cast<int32_t>(npc.factionId))
                                             : Format("target_{0}", EnumName(npc.series)));
    PortraitItem->SetHeadPortrait(mTargetNpc.Lock());
}

void UITargetNpc::SetTargetBloodBar() {
    mCurBloodAmount = mTargetNpc->currentLife();
    mMaxBloodAmount = mTargetNpc->currentLifeMax;
    mBloodFillAmount = BarFill(mCurBloodAmount, mMaxBloodAmount);
    for (const auto& bar : {BloodSpr, BloodAnimSpr}) bar->SetSpriteName(GetBloodSprName(mTargetNpc.Lock()));
    // Whole percent, rounded down: 299 of 300 gives 99, and 1 of 300 gives 0. A maximum below 1
    // leaves the text alone and avoids a division by zero.
    if (mMaxBloodAmount >= 1)
        BloodAmountLabel->SetText(Format("[ffffff]{0}%[-]", mCurBloodAmount * 100 / mMaxBloodAmount));
}

void UITargetNpc::ShowLife() {
    SetTargetBloodBar();
    // A bar that has outgrown its trail sends the trail back to full, from where it sinks again.
    // With life at 0.8 and the trail at 0.3, the trail jumps to 1 and needs 0.4 seconds to reach
    // 0.8.
    if (mBloodFillAmount > BloodAnimSpr->FillAmount()) BloodAnimSpr->SetFillAmount(1);
}

void UITargetNpc::OnFixedStep() {
    // Zero means that no wait is running, so clearing the time makes this happen once for each
    // hiding.
    if (mHideTime > 0 && Time::Now() - mHideTime > kSecondsOutOfSight) {
        mHideTime = 0;
        return Owner()->SetActive(false);
    }
    // The weak reference is empty after Hide(true), and also once the entity itself is gone.
    if (!mTargetNpc) return;
    SetTargetName(false);
    mTargetNpc->IsDead() ? ShowDeath() : FollowLife();
}

void UITargetNpc::FollowLife() {
    // The amounts are recomputed when they change, while the fills below are written on each step
    // to keep the trail moving.
    if (mTargetNpc->currentLife() != mCurBloodAmount || mTargetNpc->currentLifeMax != mMaxBloodAmount) ShowLife();
    BloodSpr->SetFillAmount(mBloodFillAmount);
    // The trail loses half a bar a second but stops at the life: from 0.9 it takes one second to
    // come down to 0.4.
    BloodAnimSpr->SetFillAmount(std::max(mBloodFillAmount, BloodAnimSpr->FillAmount() - kTrailSpeed * Time::Delta()));
}

void UITargetNpc::ShowDeath() {
    // Both at zero mean that this has been drawn already. Zeroing them also makes FollowLife
    // refresh the bar if the target comes back with some life.
    if (mCurBloodAmount == 0 && mMaxBloodAmount == 0) return;
    mCurBloodAmount = mMaxBloodAmount = 0;
    BloodSpr->SetFillAmount(0);
    BloodAnimSpr->SetFillAmount(0);
    BloodAmountLabel->SetText("[ff0000]死亡[-]");
}

void UITargetNpc::Hide(bool hide) {
    if (hide) {
        // The object stays active and keeps stepping, which OnFixedStep needs to count the wait.
        if (Owner()->Active()) GetTransform()->SetLocalPosition(kOutOfSight);
        // Hiding a frame that is already hidden keeps the first time, so repeated requests do not
        // prolong the wait.
        if (mHideTime == 0) mHideTime = Time::Now();
        mTargetNpc = nullptr;
    } else {
        mHideTime = 0;
        GetTransform()->SetLocalPosition(mPos);
        Owner()->SetActive(true);
    }
}

void UITargetNpc::OnClickEvent(const Ref<SceneObject>&) {
    if (mTargetNpc)
        InteractBtnManager::Instance().OpenNpcInteractUI(mTargetNpc.Lock(), Underlying(eInteractCallUI::Main));
}

void UITargetNpc::ShowBuffIcon() {
    constexpr int32_t kIdleIcons = 3;
    // The pool is made on first use and kept for later targets.
    if (!mIconPool)
        mIconPool = New<ItemObjectPool<UIMainGeneralItem>>(mBuffTemp->Owner(), mGrid->GetTransform(), kIdleIcons);
    if (mTargetNpc) InitAllBuffIcon(*mTargetNpc);
}

void UITargetNpc::InitAllBuffIcon(Npc& npc) {
    ShowSkillStates(npc);
    ShowSpecialStates(npc);
    // Both kinds of icons share the grid, so it is arranged once, after both have been updated.
    mGrid->ArrangeLater();
}

Ref<UIMainGeneralItem> UITargetNpc::TakeIcon() {
    const Ref<UIMainGeneralItem> icon = mIconPool->Get(true);
    icon->Owner()->SetActive(true);
    return icon;
}

void UITargetNpc::ShowSkillStates(const Npc& npc) {
    for (const auto& [skillId, icon] : mBuffDict) {
        if (npc.dicStates.ContainsKey(skillId)) continue;
        mIconPool->Release(icon, true);
        mBuffDict.Remove(skillId);
    }
    for (const auto& [skillId, state] : npc.dicStates) {
        // Passive states get no icon, nor do those whose skill is not found. The picture is set
        // when an icon is taken; the time is updated on each call.
        if (state->isPassive) continue;
        if (!mBuffDict.ContainsKey(skillId)) {
            const Ref<FightSkill> skill = FightSkillManager::Instance().GetSkill(skillId, 1);
            if (!skill) continue;
            DynamicAtlasMgr::Instance().SetUISprite(mBuffDict.Add(skillId, TakeIcon())->Icon, skill->GetSkillIcon());
        }
        const int64_t total = state->totalTime;
        // Counts the time that has passed: with 50 left of 200, it is 150 out of 200. The special
        // states below pass the time that is left.
        mBuffDict[skillId]->ExtSpr->SetFillAmount(BarFill(total - state->leftTime, total));
    }
}

void UITargetNpc::ShowSpecialStates(Npc& npc) {
    for (int32_t number = 0; number < Underlying(NPC_STATE::emSTATE_ALLNUM); ++number) {
        const auto state = static_cast<NPC_STATE>(number);
        const Ref<SpecialState> kind = SpecialStateMgr::Instance().GetState(state);
        if (!kind || !kind->HasHeadIcon()) continue;
        const NpcAttribGroupState& running = npc.State(state);
        Ref<UIMainGeneralItem> icon = mDeBuffIconDict.GetOr(state);
        if (running.mRestTime < 1) {
            // Remove tells whether there was an icon, so nothing is released for a state that had
            // none.
            if (mDeBuffIconDict.Remove(state)) mIconPool->Release(icon, true);
            continue;
        }
        if (!icon) icon = mDeBuffIconDict.Add(state, TakeIcon());
        // The icon may have served a skill state before, with a picture from another atlas, so the
        // atlas is set along with the name.
        icon->Icon->SetAtlas(UIManager::CommonAtlas());
        icon->Icon->SetSpriteName(kind->GetHeadIcon());
        icon->ExtSpr->SetFillAmount(BarFill(running.mRestTime, running.mTotoalTime));
    }
}
