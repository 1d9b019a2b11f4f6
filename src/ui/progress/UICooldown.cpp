/*
 * Shows a `Cooldown` through two callbacks, one for the time left and one for the end. The setters
 * pass the times on and clear `_isUpdateEnd`, which lets `OnFrame` drive the cooldown until
 * `OnUpdateEnd` sets it again.
 */
#include "ui/progress/UICooldown.h"

#include "base/Numbers.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"

void UICooldown::InitCooldown() {
    // Setters may come before `OnCreate`, so whichever call is first creates the object and later
    // ones keep it.
    if (_cooldown) return;
    _cooldown = New<Cooldown>();
    _cooldown->onUpdate = {this, &UICooldown::OnUpdate};
    _cooldown->onUpdateEnd = {this, &UICooldown::OnUpdateEnd};
    _cooldown->EndUpdate();
}

void UICooldown::SetCDTime(float seconds) {
    InitCooldown();
    // A refused time leaves the hook uncalled and the flag as it was.
    if (!_cooldown->SetCDTime(seconds)) return;
    OnSetCDTime(seconds);
    _isUpdateEnd = false;
}

void UICooldown::SetCDTime(float leftSeconds, float totalSeconds) {
    InitCooldown();
    _cooldown->SetCDTime(leftSeconds, totalSeconds);
    OnSetCDTime(leftSeconds, totalSeconds);
    _isUpdateEnd = false;
}

void UICooldown::DecCDTime(float seconds) {
    InitCooldown();
    _cooldown->DecCDTime(seconds);
    OnDecCDTime(seconds);
    _isUpdateEnd = false;
}

void UICooldown::EndCurUpdate() {
    if (_cooldown) _cooldown->EndUpdate();
}

void UICooldown::OnFrame() {
    // The flag starts true and is cleared only after `InitCooldown`, so `_cooldown` exists here.
    if (!_isUpdateEnd) _cooldown->Update();
}

void UICooldown::OnUpdate(float left, float totalTime) {
    // Rounded up: 2.1 seconds left reads 3, and 0 is not shown while time remains.
    if (mCDLabel) mCDLabel->SetText(ToText(CeilToInt(left)));
    if (mMaskSprite) mMaskSprite->SetFillAmount(left / totalTime);
}

void UICooldown::OnUpdateEnd() {
    _isUpdateEnd = true;
    if (mCDLabel) mCDLabel->SetText("");
    if (mMaskSprite) mMaskSprite->SetFillAmount(0);
}
