#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Math.h"
#include "base/Ref.h"

class AnimationClip;
class SceneObject;
class Transform;
struct AnimationTrack;

/// Joins the tracks of some clips to the properties of one hierarchy, and blends the clips into them.
/// A pose is `Add` for each clip of a layer and then `EndLayer`, from the lowest layer up, and last `Apply`.
class AnimationRig {
public:
    /// Gives the number that `Add` knows the clip by. What a property holds when it is first bound is its rest value.
    /// Tracks whose object is missing are passed over; malformed ones are logged.
    int32_t Bind(SceneObject& root, const Ref<AnimationClip>& clip);

    void Add(int32_t boundClip, float time, float weight);
    /// Whatever weight the layer left unused keeps the pose beneath it.
    void EndLayer();
    /// Writes every bound property, and begins the next pose from rest.
    void Apply();
    /// What a pose reads: at depth 0 the slots and the clips' lists of them, at 1 the properties that they write.
    void Foresee(int32_t depth) const;

private:
    enum class Kind : uint8_t { Position, Rotation, Scale, Other };

    /// What every pose goes through, one cache line for each property.
    struct alignas(64) Slot {
        Ref<Transform> target;
        Vector4 rest;
        Vector4 value;
        Vector4 sum;
        float weight = 0;
        Kind kind = Kind::Other;
    };

    /// What only binding and the other properties need, by slot.
    struct Binding {
        std::string property;
        std::function<void(Vector4)> write;
    };

    struct BoundClip {
        Ref<AnimationClip> clip;
        /// By track; -1 for none.
        std::vector<int32_t> slots;
    };

    int32_t BindTrack(SceneObject& root, const AnimationTrack& track);
    static void BindComponentProperty(Slot& slot, Binding& binding);
    /// The slot's target, unless it has been destroyed.
    static Transform* LiveTarget(const Slot& slot);
    void Write(size_t slot, Transform& target) const;

    std::vector<Slot> mSlots;
    std::vector<Binding> mBindings;
    std::vector<BoundClip> mClips;
};
