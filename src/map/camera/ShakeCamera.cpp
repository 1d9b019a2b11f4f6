/*
 * Swings its object around the pose it had on activation, for a number of cycles that weaken
 * unless fixShake is set. The end is announced on the frame after the last cycle, once the pose is
 * restored.
 */
#include "map/camera/ShakeCamera.h"

#include "base/Numbers.h"
#include "core/Messenger.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "map/MapEvents.h"

void ShakeCamera::OnActivate() {
    startPosition = GetTransform()->LocalPosition();
    startAngles = GetTransform()->LocalEulerAngles();
    Rewind();
}

void ShakeCamera::Restart() {
    if (!Enabled()) return SetEnabled(true);
    // Puts back the pose saved on activation, so the interrupted swing leaves no offset.
    RestorePose();
    Rewind();
}

void ShakeCamera::Rewind() {
    currentTime = 0;
    curCycle = 0;
    curPositonShake = positionShake;
    curAngleShake = angleShake;
    // A positive fCycleCount replaces cycleCount.
    if (fCycleCount > 0) cycleCount = RoundToInt(fCycleCount);
}

void ShakeCamera::RestorePose() {
    GetTransform()->SetLocalPosition(startPosition);
    GetTransform()->SetLocalEulerAngles(startAngles);
}

void ShakeCamera::OnFrame() {
    if (curCycle >= cycleCount) {
        if (autoDisable) SetEnabled(false);
        return Messenger<>::Broadcast(MessengerKeyDefine::Key_ShakeCameraOver);
    }
    currentTime += unscaleTime ? Time::UnscaledDelta() : Time::Delta();
    if (!CountCycles()) return RestorePose();

    // One cycle is a full sine with bothDir, and otherwise a half sine that stays on one side.
    const float swing = std::sin(currentTime * (bothDir ? 2 * kPi : kPi) / cycleTime);
    if (positionShake != Vector3()) GetTransform()->SetLocalPosition(startPosition + curPositonShake * swing);
    if (angleShake != Vector3()) GetTransform()->SetLocalEulerAngles(startAngles + curAngleShake * swing);
}

bool ShakeCamera::CountCycles() {
    // A long frame can finish several cycles.
    while (currentTime >= cycleTime) {
        currentTime -= cycleTime;
        if (++curCycle >= cycleCount) return false;
        if (fixShake) continue;
        // Of 4 cycles, the second runs at 3/4 strength and the last at 1/4.
        const float strength = static_cast<float>(cycleCount - curCycle) / static_cast<float>(cycleCount);
        curPositonShake = positionShake * strength;
        curAngleShake = angleShake * strength;
    }
    return true;
}
