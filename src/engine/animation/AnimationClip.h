#pragma once

#include <optional>
#include <string>

#include "base/List.h"
#include "base/Math.h"
#include "engine/scene/Asset.h"

enum class Interpolation { Linear, Step, Smooth };

/// One property of one object over time.
struct REFLECTED AnimationTrack {
    /// From the animated object; empty for that object itself.
    std::string path;
    /// "position", "rotation", "scale" or "active", or a component's number, flag, vector or colour: "Label.alpha".
    std::string property;
    /// Rising, in seconds.
    List<float> times;
    /// One to four numbers for each time. A rotation is three angles or x, y, z and w; a scale may be one number.
    List<float> values;
    Interpolation interpolation = Interpolation::Linear;

    /// How many numbers a key has; 0 when the two lists do not match.
    int32_t Width() const;
    /// Outside its keys it holds the nearest.
    Vector4 Sample(float time) const;
};

/// Calls `method` on the components of the animated object, with whichever argument is given.
struct REFLECTED AnimationEvent {
    /// Past the end of the clip means at its end.
    float time = 0;
    std::string method;
    std::optional<int32_t> integer;
    std::optional<float> number;
    std::optional<std::string> text;
};

/// A movement: part of a model file, or a ".clip" file of these fields.
class AnimationClip final : public Asset {
public:
    List<AnimationTrack> tracks;
    List<AnimationEvent> events;
    bool loop = false;

    /// The time of the last key.
    float Length() const;

    /// Adds the events that a play head meets from `from` up to, but not at, `to` seconds since it began.
    NOT_REFLECTED void CollectEvents(double from, double to, bool looping, List<AnimationEvent>& met) const;
};
