#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

#include "base/Marks.h"

// Space has x to the right, y up and z forward; a positive yaw turns right. Angles are in degrees.
// Vectors start at zero, and quaternions and matrices at identity.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kForward{0, 0, 1};
inline constexpr float kPi = std::numbers::pi_v<float>;

/// Channels run from 0 to 1.
struct REFLECTED Color {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    static constexpr Color FromBytes(int32_t r, int32_t g, int32_t b, int32_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    /// Exactly "RRGGBB" or "RRGGBBAA".
    static std::optional<Color> FromHex(std::string_view digits);
    /// 0xRRGGBBAA.
    uint32_t ToRgba() const;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Vector4 ToVector() const { return {r, g, b, a}; }

    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(Color other) const { return *this + other * -1.0f; }
    bool operator==(const Color&) const = default;
};

struct REFLECTED Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return Min() + Size() * 0.5f; }
    bool Contains(Vector2 point) const {
        return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

/// A box along the axes.
struct Bounds {
    Vector3 center;
    Vector3 size;

    static Bounds FromCorners(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }

    Vector3 Extents() const { return size * 0.5f; }
    Vector3 Min() const { return center - Extents(); }
    Vector3 Max() const { return center + Extents(); }
    bool Contains(Vector3 point) const { return glm::clamp(point, Min(), Max()) == point; }
    void Include(Vector3 point) { *this = FromCorners(glm::min(Min(), point), glm::max(Max(), point)); }
    /// The box around this one after the transformation.
    Bounds Transformed(const Matrix4& matrix) const;
    bool operator==(const Bounds&) const = default;
};

struct REFLECTED Ray {
    Vector3 origin;
    Vector3 direction = kForward;

    Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

/// Unlike `std::clamp`, defined for a reversed range, where the lower limit is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value < low ? low : value > high ? high : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }

template <class T>
constexpr T LerpUnclamped(T from, T to, float share) {
    return from + (to - from) * share;
}
template <class T>
constexpr T Lerp(T from, T to, float share) {
    return LerpUnclamped(from, to, Clamp01(share));
}
/// Where `value` lies between the two, from 0 to 1.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// `value` wrapped into [0, length).
float Repeat(float value, float length);
float PingPong(float value, float length);
float MoveTowards(float from, float to, float maxStep);
Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep);
/// The shortest turn from one angle to the other, in (-180, 180].
float DeltaAngle(float from, float to);

/// Zero for a vector too short to have a direction.
Vector2 Normalized(Vector2 vector);
Vector3 Normalized(Vector3 vector);
inline float SquaredLength(Vector3 vector) { return glm::dot(vector, vector); }
/// With its height dropped.
inline Vector3 Flattened(Vector3 vector) { return {vector.x, 0, vector.z}; }
float Angle(Vector3 from, Vector3 to);
float Angle(Quaternion from, Quaternion to);

/// Rolls about z, then pitches about x, then yaws about y.
Quaternion FromEuler(Vector3 angles);
/// Each angle in [0, 360).
Vector3 ToEuler(Quaternion rotation);
Quaternion AngleAxis(float angle, Vector3 axis);
/// Identity for a zero direction.
Quaternion LookRotation(Vector3 forward, Vector3 up = kUp);
Quaternion Slerp(Quaternion from, Quaternion to, float share);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxAngle);

Matrix4 ComposeMatrix(Vector3 position, Quaternion rotation, Vector3 scale);
inline Vector3 TransformPoint(const Matrix4& matrix, Vector3 point) { return Vector3(matrix * Vector4(point, 1)); }
