#pragma once

#include "base/Delegate.h"
#include "engine/scene/Time.h"

/// Eases a value from 1 to 0, or from 0 to 1, for a routine that asks it once a frame.
class YieldWaitHide {
public:
    /// Each check counts `intervalTime` seconds beside the frame's own, towards the limit of `duringTime`.
    YieldWaitHide(float duringTime, float intervalTime, bool hide, Callback<float> action)
        : m_duringTime(duringTime),
          m_intervalTime(intervalTime),
          m_end(hide ? 0 : 1),
          lerp(hide ? 1 : 0),
          m_action(std::move(action)) {}

    /// Reports the next value; the last is exactly the end.
    bool KeepWaiting() {
        totalTime += Time::Delta() + m_intervalTime;
        lerp += (m_end - lerp) * kShareEachCheck;
        const bool isOver = lerp < kAsGoodAsHidden || totalTime > m_duringTime;
        m_action(isOver ? m_end : lerp);
        return !isOver;
    }

private:
    static constexpr float kShareEachCheck = 0.1f;
    static constexpr float kAsGoodAsHidden = 0.1f;

    float m_duringTime;
    float m_intervalTime;
    float m_end;
    float lerp;
    float totalTime = 0;
    Callback<float> m_action;
};
