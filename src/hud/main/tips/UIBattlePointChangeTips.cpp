/*
 * Presents a rise of the player's battle point in three stages: a pop-in, a rolling number and a
 * fade-out. Login sets the starting value silently, and a later change goes to StartAnim, which
 * compares it with the last value and lays out the labels. BattlePointChangeAnim then moves the
 * stages on at each fixed step. mBattlePoint is the target, and mBattlePointOld the number on the
 * label, which catches up with it during the roll.
 */
#include "hud/main/tips/UIBattlePointChangeTips.h"

#include "core/MessengerKeyDefine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "map/audio/AudioManager.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/WidgetTweens.h"
#include "world/WorldEvents.h"
#include "world/player/Player.h"

namespace {

constexpr uint8_t kRollSteps = 20;
constexpr float kPopInSeconds = 0.7f;
constexpr float kFadeOutSeconds = 0.35f;
constexpr int32_t kRiseSound = 288;
constexpr int32_t kLabelGap = 20;

int32_t WidthOf(const Ref<WidgetLabel>& label) { return static_cast<int32_t>(label->PrintedSize().x); }

}  // namespace

void UIBattlePointChangeTips::OnCreate() {
    mSubscriptions.Add<int32_t>(MessengerKeyDefine::Key_BattlePointChange,
                                {this, &UIBattlePointChangeTips::OnBattlePointChange});
    mSubscriptions.Add<>(MessengerKeyDefine::Key_PlayerLoginEnd, {this, &UIBattlePointChangeTips::OnLoginEnd});
    Owner()->SetActive(false);
}

void UIBattlePointChangeTips::OnLoginEnd() { mBattlePoint = Player::me()->curBattlePoint; }

void UIBattlePointChangeTips::OnBattlePointChange(int32_t /*value*/) { StartAnim(Player::me()->curBattlePoint); }

void UIBattlePointChangeTips::StartAnim(int32_t newPoint) {
    if (newPoint == mBattlePoint) return;
    // Zero stands for no value yet, so going from 0 to 5000 shows nothing.
    if (mBattlePoint != 0 && newPoint > mBattlePoint) {
        if (EffectObj) {
            EffectObj->SetActive(false);
            EffectObj->SetActive(true);
        }
        mBattleChangeCount = kRollSteps;
        // A rise that comes during a show starts again from the previous target, even if the roll
        // had not reached it.
        mBattlePointOld = mBattlePoint;
        const Ref<WidgetFont> font = UIManager::BaseWindowBPFont();
        if (font) {
            CurBattlePointLabel->SetFont(font);
            ChangeBattlePointLabel->SetFont(font);
        }
        CurBattlePointLabel->SetText(UIHelper::BattlePointChange(mBattlePoint, 2));
        ChangeBattlePointLabel->SetText(" +" + UIHelper::BattlePointChange(newPoint - mBattlePoint, 0));
        // With printed widths of 100 and 60, oldDis is |50 - 30| = 20, so the value goes to x =
        // -80 and the increase to 20 + 20 = 40.
        oldDis = std::abs(WidthOf(CurBattlePointLabel) / 2 - WidthOf(ChangeBattlePointLabel) / 2);
        const Ref<Transform>& value = CurBattlePointLabel->GetTransform();
        const Ref<Transform>& change = ChangeBattlePointLabel->GetTransform();
        value->SetLocalPosition({static_cast<float>(-(WidthOf(CurBattlePointLabel) - oldDis)), value->LocalPosition().y,
                                 value->LocalPosition().z});
        change->SetLocalPosition(
            {static_cast<float>(oldDis + kLabelGap), change->LocalPosition().y, change->LocalPosition().z});
        oldWidth = WidthOf(CurBattlePointLabel);
        BattlePointBgSpr->SetWidth(WidthOf(CurBattlePointLabel) + WidthOf(ChangeBattlePointLabel) + 200);
        BattlePointTweenScale->Restart();
        mBattleChangeAniState = PopIn;
        mBattleChangeAniTime = Time::Now();
        Owner()->SetActive(true);
        AudioManager::Instance().Play(kRiseSound, KE_AUDIO_PLAYTYPE::emAUDIO_PLAYTYPE_UITOP);
    }
    // A fall, or the first value after none, is taken without a show.
    mBattlePoint = newPoint;
}

void UIBattlePointChangeTips::BattlePointChangeAnim() {
    const float since = Time::Now() - mBattleChangeAniTime;
    switch (mBattleChangeAniState) {
        case PopIn:
            if (since > kPopInSeconds) mBattleChangeAniState = Rolling;
            return;
        case Rolling: {
            if (mBattleChangeCount == 0) {
                mBattleChangeAniState = FadeOut;
                // The clock has run since the pop-in began, so without a new start FadeOut would
                // already be past its 0.35 seconds at its first step.
                mBattleChangeAniTime = Time::Now();
                return;
            }
            const uint8_t left = mBattleChangeCount--;
            if (left == 1 || mBattlePointOld >= mBattlePoint) return FinishAnim();
            // From 1000 to 1100 the first step adds 100 / 20 = 5, and so do the next 18; the last
            // step then sets 1100 exactly. A rise of 3 divides to 0, so the minimum of 1 applies
            // and the roll ends early.
            mBattlePointOld += std::max(1, (mBattlePoint - mBattlePointOld) / left);
            CurBattlePointLabel->SetText(UIHelper::BattlePointChange(mBattlePointOld, 2));
            const Ref<Transform>& change = ChangeBattlePointLabel->GetTransform();
            change->SetLocalPosition({static_cast<float>(oldDis + WidthOf(CurBattlePointLabel) - oldWidth + kLabelGap),
                                      change->LocalPosition().y, change->LocalPosition().z});
            return;
        }
        case FadeOut:
            if (since > kFadeOutSeconds) {
                Owner()->SetActive(false);
                mBattleChangeAniState = Idle;
            }
            return;
        default: return;
    }
}

// Leaves the state at Rolling; the zero count is what makes the next fixed step go on to FadeOut.
void UIBattlePointChangeTips::FinishAnim() {
    mBattlePointOld = mBattlePoint;
    mBattleChangeCount = 0;
    CurBattlePointLabel->SetText(UIHelper::BattlePointChange(mBattlePoint, 2));
}
