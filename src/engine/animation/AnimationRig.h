#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Math.h"
#include "base/Ref.h"

class AnimationClip;
class SceneObject;
class Transform;
struct AnimationTrack;

/// Joins the tracks of some clips to the properties of one hierarchy, and blends the clips into them.
/// A pose begins from rest with `Begin`; then it takes `Add` for each clip of a layer and `EndLayer`, from the lowest
/// layer up, and last `Apply`.
class AnimationRig {
public:
    class Pose;

    /// Gives the number that `Add` knows the clip by. What a property holds when it is first bound is its rest value.
    /// Tracks whose object is missing are passed over; malformed ones are logged.
    int32_t Bind(SceneObject& root, const Ref<AnimationClip>& clip);

    /// Shares what poses read with an equal rig that did the same, once binding is over; a later `Bind` copies it
    /// again.
    void ShareLayout();

    /// The properties bound by then take part.
    Pose Begin();
    /// What a pose reads: at depth 0 the slots' targets and the layout, at 1 the properties that they write.
    void Foresee(int32_t depth) const;

private:
    enum class Kind : uint8_t { Position, Rotation, Scale, Other };

    /// What a pose works out for a property.
    struct Blend {
        Vector4 value;
        Vector4 sum;
        float weight = 0;
    };

    /// The blends of the poses under way, one after another.
    struct Room {
        std::vector<Blend> blends;
        size_t used = 0;
    };
    static Room& SharedRoom();

    /// What only binding and the other properties need, by slot.
    struct Binding {
        std::string property;
        std::function<void(Vector4)> write;
    };

    struct BoundClip {
        Ref<AnimationClip> clip;
        /// By track; -1 for none.
        std::vector<int32_t> slots;

        bool operator==(const BoundClip&) const = default;
    };

    /// What every pose reads besides the targets, by slot and by clip. It is the same for every copy of one model
    /// that runs one controller, so such rigs share one, which stays in the cache for a whole crowd.
    struct Layout {
        std::vector<Kind> kinds;
        /// What each property holds when it is first bound.
        std::vector<Vector4> rests;
        std::vector<BoundClip> clips;

        bool operator==(const Layout& other) const;
    };

    int32_t BindTrack(SceneObject& root, const AnimationTrack& track);
    static void BindComponentProperty(Transform& target, Vector4& rest, Binding& binding);
    /// The layout, for a change: a shared one is copied first.
    Layout& OwnLayout();
    /// The slot's target, unless it has been destroyed.
    Transform* LiveTarget(size_t slot) const;
    void Write(size_t slot, Transform& target, Vector4 value) const;

    std::shared_ptr<Layout> mLayout = std::make_shared<Layout>();
    /// By slot: the transform whose property it is.
    std::vector<Ref<Transform>> mTargets;
    std::vector<Binding> mBindings;
};

/// A pose under way. Poses are worked out one at a time, or one inside the writes of another, so they all work in one
/// room, which stays in the cache from one rig to the next; a pose gives its part back when it goes.
class AnimationRig::Pose {
public:
    Pose(const Pose&) = delete;
    Pose& operator=(const Pose&) = delete;
    ~Pose();

    void Add(int32_t boundClip, float time, float weight);
    /// Whatever weight the layer left unused keeps the pose beneath it.
    void EndLayer();
    /// Writes every property.
    void Apply();

private:
    friend class AnimationRig;

    Pose(AnimationRig& rig, size_t start);
    /// Where the room lies now: a write can begin a pose that moves it.
    Blend* Blends() const;

    AnimationRig& mRig;
    /// The pose's part of the room.
    size_t mStart;
    size_t mCount;
};
