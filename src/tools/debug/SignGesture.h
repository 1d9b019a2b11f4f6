#pragma once

#include <cstdint>

#include "base/Delegate.h"
#include "base/Math.h"
#include "base/Object.h"

/// Recognises one figure drawn in a single stroke: straight lines joined by sharp corners that all turn the same way,
/// such as a star. It is stepped once a frame, from the press of the primary pointer to its release.
class SignGesture final : public Object {
public:
    /// Told whether the figure was drawn clockwise.
    using OnRecognition = Callback<bool>;

    /// Degrees that a movement may turn from the one before and still belong to the same straight line.
    static constexpr float FAULT_TOLERANT_LINE_ANGLE = 20.0f;
    /// The shortest movement that counts, as a share of the shorter side of the screen.
    static constexpr float FAULT_TOLERANT_SCREEN_RANGE = 0.02f;
    /// How far a corner may turn from the expected turn, as a share of that turn.
    static constexpr float FAULT_TOLERANT_TURN_RANGE = 0.32f;

    /// `turnAngle` is the turn at each corner in degrees, `hitCount` the corners that the figure has.
    SignGesture(int32_t hitCount, float turnAngle, OnRecognition callback);
    /// For a figure of `strokes` straight lines meeting at points of `pointAngle` degrees.
    static Ref<SignGesture> ForFigure(int32_t strokes, float pointAngle, OnRecognition callback);

    /// One frame of the pointer, read from the input.
    void Update();
    /// One frame of a pointer at `position` (screen pixels, y up): held, or released in this frame.
    void Step(bool isHeld, bool wasReleased, Vector2 position);

    float m_TurnAngle;
    int32_t m_HitCount;
    float m_FaultTolerantAngle;
    float m_FaultTolerantDist;
    OnRecognition m_CallbackFunc;
    int32_t m_CurHitCount = 0;
    /// The zero vector stands for none.
    Vector2 m_PrevPos{};
    Vector2 m_PrevDir{};
    Vector2 m_LineDir{};
    bool m_TurnMode = false;
    float m_PrevPlane = 0;
    bool m_BadMode = false;

private:
    void Move(Vector2 position);
    void EndCorner(Vector2 dir);
    void Release();
};
