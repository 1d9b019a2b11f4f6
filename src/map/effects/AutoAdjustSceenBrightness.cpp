/*
 * Tracks the time since the last input and dims the screen once that exceeds `WaitInputTime`; the
 * next input undoes it. On an emulator it switches itself off at creation.
 */
#include "map/effects/AutoAdjustSceenBrightness.h"

#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "core/sdk/NtModule.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"

namespace {

constexpr float kSystemBrightness = -1;
constexpr int32_t kDimmedFrameRate = -1;
constexpr int32_t kUsualFrameRate = 0;

}  // namespace

void AutoAdjustSceenBrightness::OnCreate() {
    if (NtModule::checkIsEmulator()) return SetEnabled(false);
    mLaskInputTime = Time::Now();
}

void AutoAdjustSceenBrightness::OnFrame() {
    if (Input::WasAnythingPressed()) {
        mLaskInputTime = Time::Now();
        // The exchange lets only the first input after an idle spell restore the screen, not each
        // later one.
        if (!std::exchange(mIsBrightness, true)) SetDimmed(false);
    } else if (mIsBrightness && Time::Now() - mLaskInputTime > WaitInputTime) {
        // Cleared even if the screen is already dark enough, so the brightness is asked for once
        // per idle spell.
        mIsBrightness = false;
        if (NtModule::GetScreenBrightness() > DarkBrightness) SetDimmed(true);
    }
}

void AutoAdjustSceenBrightness::SetDimmed(bool dimmed) {
    if (DarkScreenTipsObj) DarkScreenTipsObj->SetActive(dimmed);
    NtModule::SetScreenBrightness(dimmed ? DarkBrightness : kSystemBrightness);
    Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_SetTempFrameRate,
                                  dimmed ? kDimmedFrameRate : kUsualFrameRate);
}
