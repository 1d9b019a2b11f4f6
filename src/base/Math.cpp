/*
 * Implements the colour, box, angle and rotation helpers as functions without shared state.
 * Degenerate input gets a defined result instead of a division by zero: the vector helpers go
 * through NormalizedOrZero, and rotations built on them test for its exact zero. Angle arithmetic
 * rests on Repeat, which brings values into one turn.
 */
#include "base/Math.h"

#include "base/Numbers.h"

namespace {

constexpr float kShortest = 1e-5f;
constexpr float kFullTurn = 360;

template <class Vector>
Vector NormalizedOrZero(Vector vector) {
    const float length = glm::length(vector);
    return length > kShortest ? vector / length : Vector(0);
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view digits) {
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    // Parse accepts surrounding white space and a plus sign, so "+12345" would pass as six digits
    // without this test.
    if (digits.find_first_not_of("0123456789abcdefABCDEF") != digits.npos) return std::nullopt;
    uint32_t rgba = Parse<uint32_t>(digits, 16);
    // Six digits lack alpha, so it is appended as opaque: FF8000 becomes 0xFF8000FF.
    if (digits.size() == 6) rgba = rgba << 8 | 0xFF;
    return FromBytes(rgba >> 24, rgba >> 16 & 0xFF, rgba >> 8 & 0xFF, rgba & 0xFF);
}

uint32_t Color::ToRgba() const {
    const auto byte = [](float channel) { return static_cast<uint32_t>(RoundToInt(Clamp01(channel) * 255)); };
    return byte(r) << 24 | byte(g) << 16 | byte(b) << 8 | byte(a);
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
    Vector3 spread;
    // Each column is where one box axis lands; adding absolute values gives the full size along
    // each world axis. After a 90 degree yaw, size (2, 1, 6) becomes (6, 1, 2).
    for (int axis = 0; axis < 3; ++axis) spread += glm::abs(Vector3(matrix[axis]) * size[axis]);
    return {TransformPoint(matrix, center), spread};
}

float Repeat(float value, float length) {
    if (length <= 0) return 0;
    const float wrapped = value - std::floor(value / length) * length;
    // Rounding can push a tiny negative value up to length itself, which would break the half-open
    // range; NaN fails both comparisons and also becomes 0.
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

// With length 3, value 5 gives 3 - |5 - 3| = 1, on the way back down.
float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + (to > from ? maxStep : -maxStep);
}

Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
    const float distance = glm::distance(from, to);
    return distance <= maxStep || distance == 0 ? to : from + (to - from) / distance * maxStep;
}

float DeltaAngle(float from, float to) {
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
    const float turn = Repeat(to - from, kFullTurn);
    return turn > kFullTurn / 2 ? turn - kFullTurn : turn;
}

Vector2 Normalized(Vector2 vector) { return NormalizedOrZero(vector); }

Vector3 Normalized(Vector3 vector) { return NormalizedOrZero(vector); }

float Angle(Vector3 from, Vector3 to) {
    // Adding 0.0f turns a negative zero into a positive one; otherwise atan2(0, -0) would report
    // 180 degrees for a zero vector.
    return glm::degrees(std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to) + 0.0f));
}

float Angle(Quaternion from, Quaternion to) {
    const Quaternion turn = glm::conjugate(from) * to;
    // q and -q are the same rotation, so the absolute w picks the shorter turn, at most 180
    // degrees.
    return glm::degrees(2 * std::atan2(glm::length(Vector3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

Quaternion FromEuler(Vector3 angles) {
    return AngleAxis(angles.y, kUp) * AngleAxis(angles.x, kRight) * AngleAxis(angles.z, kForward);
}

Vector3 ToEuler(Quaternion rotation) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const float level = std::hypot(axes[2].x, axes[2].z);
    const float pitch = std::atan2(-axes[2].y, level);
    // Looking straight up or down, roll and yaw are the same turn: call it yaw.
    const bool isVertical = level < 1e-4f;
    const float yaw = isVertical ? std::atan2(-axes[0].z, axes[0].x) : std::atan2(axes[2].x, axes[2].z);
    const float roll = isVertical ? 0 : std::atan2(axes[0].y, axes[1].y);
    const auto wrapped = [](float angle) {
        // Without the cut-off, a rounding error just below zero would wrap to almost 360.
        return std::abs(angle) < 1e-6f ? 0 : Repeat(glm::degrees(angle), kFullTurn);
    };
    return {wrapped(pitch), wrapped(yaw), wrapped(roll)};
}

Quaternion AngleAxis(float angle, Vector3 axis) {
    const Vector3 unit = Normalized(axis);
    return unit == Vector3(0) ? Quaternion() : glm::angleAxis(glm::radians(angle), unit);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    forward = Normalized(forward);
    if (forward == Vector3(0)) return {};
    Vector3 right = Normalized(glm::cross(up, forward));
    // Up is parallel to forward or zero, so another axis well away from forward supplies the right
    // vector.
    if (right == Vector3(0))
        right = std::abs(forward.x) < 0.5f ? Normalized(kRight - forward * forward.x)
                                           : Normalized(glm::cross(kUp, forward));
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

Quaternion Slerp(Quaternion from, Quaternion to, float share) {
    return glm::normalize(glm::slerp(from, to, Clamp01(share)));
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxAngle) {
    const float angle = Angle(from, to);
    return angle <= maxAngle ? to : Slerp(from, to, maxAngle / angle);
}

Matrix4 ComposeMatrix(Vector3 position, Quaternion rotation, Vector3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
            Vector4(position, 1)};
}
