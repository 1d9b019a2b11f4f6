#pragma once

#include "combat/windows/UISklCooldown.h"

/// The button of one shortcut slot. That of slot 1 makes normal attacks, for as long as it is held.
class UISklBtn final : public SkillCooldownView {
public:
    static constexpr int32_t kNormalAttackSlot = 1;

    int32_t mCurSklIdx = kNormalAttackSlot;
    /// The question whether to leave the no-fight state is open, or its answer is on its way.
    bool HadMessageActionBox = false;
    /// The next cast does not ask.
    bool NotCheckStates = false;
    /// Effects for a click.
    Ref<SceneObject> mUI_ji_neng1, mUI_ji_neng2, mUI_ji_neng3;
    /// The skill that it shows, or -1.
    int32_t curSklId = -1;

    void RefreshSkl() override;
    void SetSafeAreaState(int32_t state);
    void PlayOnClickEfx();
    bool CanUseEffect() const { return mUI_ji_neng1 && mUI_ji_neng2 && mUI_ji_neng3; }

    void OnPress(bool pressed) { mIsPressing = pressed; }
    void OnDragStart() { mIsPressing = false; }
    void OnClick();

private:
    void OnCreate() override;
    void OnFrame() override;
    int32_t WatchedSkill() const override;

    /// True when the cast must wait; `retry` then runs if the player agrees to leave the no-fight state.
    bool CheckMianZhanStates(void (UISklBtn::*retry)());
    void LeaveNoFightState();
    void KeepNoFightState() { HadMessageActionBox = false; }
    void Retry();
    void CheckCallBack();

    bool mIsPressing = false;
    void (UISklBtn::*mRetry)() = nullptr;
};
