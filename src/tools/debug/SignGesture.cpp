/*
 * Reduces a stroke to a count of corners. Steps in nearly the same direction are blended into one
 * line; a sharper change opens a corner, which EndCorner judges once the direction is steady
 * again. Release reports a stroke with the right count and resets the counters and modes; a corner
 * of the wrong size makes the rest of the stroke ignored until then.
 */
#include "tools/debug/SignGesture.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

namespace {

constexpr float kFullTurn = 180;

// Both vectors must have length 1. The clamp keeps rounding from giving acos a value outside its
// range.
float DegreesBetween(Vector2 one, Vector2 other) {
    return glm::degrees(std::acos(std::clamp(glm::dot(one, other), -1.0f, 1.0f)));
}

/// The z of the cross product of the two, as if they lay in the screen's plane.
float TurnSense(Vector2 dir, Vector2 old) { return dir.x * old.y - dir.y * old.x; }

bool IsNone(Vector2 vector) { return vector == Vector2(); }

}  // namespace

SignGesture::SignGesture(int32_t hitCount, float turnAngle, OnRecognition callback)
    : m_TurnAngle(turnAngle),
      m_HitCount(hitCount),
      m_FaultTolerantAngle(turnAngle * FAULT_TOLERANT_TURN_RANGE),
      m_FaultTolerantDist(static_cast<float>(std::min(Screen::Width(), Screen::Height())) *
                          FAULT_TOLERANT_SCREEN_RANGE),
      m_CallbackFunc(std::move(callback)) {}

Ref<SignGesture> SignGesture::ForFigure(int32_t strokes, float pointAngle, OnRecognition callback) {
    // A star of 5 strokes with 36-degree points has 4 corners within the stroke, each turning by
    // 180 - 36 = 144 degrees.
    return New<SignGesture>(strokes - 1, kFullTurn - pointAngle, std::move(callback));
}

void SignGesture::Update() { Step(Input::IsMouseHeld(), Input::WasMouseReleased(), Input::MousePosition()); }

void SignGesture::Step(bool isHeld, bool wasReleased, Vector2 position) {
    if (isHeld && !m_BadMode) Move(position);
    if (wasReleased) Release();
}

void SignGesture::Move(Vector2 position) {
    if (IsNone(m_PrevPos)) {
        m_PrevPos = position;
        return;
    }
    const Vector2 delta = position - m_PrevPos;
    const float length = glm::length(delta);
    // The previous position stays put here, so slow movement adds up over frames until it counts:
    // past 21.6 pixels on a screen whose shorter side is 1080.
    if (length <= m_FaultTolerantDist) return;
    const Vector2 dir = delta / length;
    if (!IsNone(m_PrevDir)) {
        if (DegreesBetween(dir, m_PrevDir) > FAULT_TOLERANT_LINE_ANGLE) {
            m_TurnMode = true;
        } else {
            if (m_TurnMode) EndCorner(dir);
            const Vector2 sum = m_LineDir + dir;
            // A line that doubles straight back on the old one has no direction between them: it starts afresh.
            m_LineDir = IsNone(sum) ? dir : glm::normalize(sum);
        }
    }
    m_PrevDir = dir;
    m_PrevPos = position;
}

void SignGesture::EndCorner(Vector2 dir) {
    m_TurnMode = false;
    const Vector2 old = m_LineDir;
    m_LineDir = dir;
    const float turn = DegreesBetween(dir, old);
    const float sense = TurnSense(dir, old);
    // An expected turn of 144 allows 46.08 degrees of error, so anything from about 98 degrees up
    // passes.
    if (std::abs(m_TurnAngle - turn) > m_FaultTolerantAngle) {
        m_CurHitCount = 0;
        m_BadMode = true;
        return;
    }
    // The first corner sets the sense of the figure. A later one the other way is not counted,
    // which leaves the total short.
    if (m_PrevPlane == 0) {
        m_PrevPlane = sense;
        ++m_CurHitCount;
    } else if (sense * m_PrevPlane > 0) {
        ++m_CurHitCount;
    }
}

void SignGesture::Release() {
    // The count must match exactly, so extra corners fail too. A positive sense is clockwise: from
    // up (0,1) to right (1,0) gives 1 * 1 - 0 * 0 = 1.
    if (m_CurHitCount == m_HitCount) m_CallbackFunc(m_PrevPlane > 0);
    m_PrevPos = Vector2();
    m_PrevDir = Vector2();
    m_PrevPlane = 0;
    m_CurHitCount = 0;
    m_TurnMode = false;
    m_BadMode = false;
}
