#pragma once

#include <array>

#include "base/Math.h"
#include "engine/scene/Component.h"

class WidgetLabel;
class WidgetSprite;

/// The server's time of day, and the device's battery and signal. It is refreshed once a minute, if there is a host.
class UIMobileInfo final : public Component {
public:
    Ref<WidgetLabel> mTimeLabel;
    /// Left as the template has them.
    Ref<WidgetSprite> mHourHandSpr, mMinuteHandSpr;
    /// Filled sprites, from the battery's last segment to its first to go.
    std::array<Ref<WidgetSprite>, 3> mPowerSprs;
    Ref<WidgetSprite> mSignalSpr;
    float mTimeUpdateInterval = 60;
    /// Of the icon while there is no signal.
    Color mSignalColor{0.3f, 0.3f, 0.3f, 1};

    void SetCurTime();
    void SetCurBatteryLevel();
    void SetCurSignal();

private:
    void OnFixedStep() override;

    float mStartTime = 0;
};
