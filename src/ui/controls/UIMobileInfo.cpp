/*
 * A fixed step checks whether the interval has passed, and then refreshes the clock, the battery
 * and the signal together. Each setter reads its own source and writes straight to its widgets.
 * The tables of thresholds turn the raw charge and strength into fills and bars.
 */
#include "ui/controls/UIMobileInfo.h"

#include "core/GameUtils.h"
#include "core/Utils.h"
#include "core/defines/ClientHooks.h"
#include "core/sdk/NtModule.h"
#include "engine/scene/Time.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"

namespace {

/// The charges between which each segment fills.
constexpr std::array kSegmentEdges{0.0f, 0.4f, 0.7f, 1.0f};
/// The strength at which each bar lights up.
constexpr std::array kSignalSteps{10.0f, 40.0f, 70.0f};
// Added to a count of at least one, so one bar gives zjm_53 and three give zjm_55.
constexpr int32_t kSpriteBeforeFirstBar = 52;

}  // namespace

void UIMobileInfo::OnFixedStep() {
    if (Time::Now() - mStartTime < mTimeUpdateInterval) return;
    // mStartTime is left alone here, so without a host the check is repeated at each step and not
    // a minute later.
    if (!Hooks().hostBridge()) return;
    mStartTime = Time::Now();
    SetCurTime();
    SetCurBatteryLevel();
    SetCurSignal();
}

void UIMobileInfo::SetCurTime() {
    // The zone is added before the date is split up, so the hour wraps at midnight by itself. A
    // zone of 8 adds 28800 seconds.
    const DateTime time = Utils::dateTime1970.AddSeconds(GameUtils::GetTime() + Utils::TimeZone * kSecondsPerHour);
    mTimeLabel->SetText(Format("{0:00}:{1:00}", time.Hour(), time.Minute()));
}

void UIMobileInfo::SetCurBatteryLevel() {
    const float charge = NtModule::OnGetBatteryLevel();
    // Needs one more edge than there are sprites. A charge of 0.55 gives the middle one (0.55 -
    // 0.4) / 0.3, which is half.
    for (size_t segment = 0; segment < mPowerSprs.size(); ++segment)
        mPowerSprs[segment]->SetFillAmount(InverseLerp(kSegmentEdges[segment], kSegmentEdges[segment + 1], charge));
}

void UIMobileInfo::SetCurSignal() {
    const float strength = NtModule::OnGetSignalLevel();
    // A strength of 45 reaches the steps 10 and 40, so it counts two bars.
    const auto bars = std::ranges::count_if(kSignalSteps, [strength](float step) { return strength >= step; });
    mSignalSpr->Owner()->SetActive(bars > 0);
    mSignalSpr->SetSpriteName(Format("zjm_{0}", kSpriteBeforeFirstBar + (bars > 0 ? bars : std::ssize(kSignalSteps))));
    mSignalSpr->SetColor(bars > 0 ? Color::White() : mSignalColor);
}
