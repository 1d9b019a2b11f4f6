#pragma once

#include "base/Math.h"
#include "engine/scene/Component.h"

/// Swings its own object in fading cycles from activation on, and then broadcasts "Key_ShakeCameraOver".
class ShakeCamera final : public Component {
public:
    Vector3 positionShake;
    Vector3 angleShake;
    float cycleTime = 0.2f;
    int32_t cycleCount = 6;
    /// Keeps the same strength in every cycle.
    bool fixShake = false;
    bool unscaleTime = false;
    bool bothDir = true;
    /// Above 0 it replaces `cycleCount` at each start: a clip can animate only fractions.
    float fCycleCount = 0;
    bool autoDisable = true;

    void Restart();

private:
    void OnActivate() override;
    void OnDeactivate() override { RestorePose(); }
    void OnFrame() override;
    void Rewind();
    void RestorePose();
    /// False when the last one has ended.
    bool CountCycles();

    float currentTime = 0;
    int32_t curCycle = 0;
    Vector3 curPositonShake;
    Vector3 curAngleShake;
    Vector3 startPosition;
    Vector3 startAngles;
};
