#pragma once

#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"

class Transform;

/// Lets the bones beneath `root` swing about their animated pose. Bones only turn, so their lengths are kept; one with
/// several children leads the first, and the others keep their place on it. Nothing collides.
class SpringBone final : public Component {
public:
    /// It stays in place. Its descendants are found in the first frame after each activation.
    Ref<Transform> root;
    // These four are shares from 0 to 1.
    /// Of its speed, what a joint loses in a sixtieth of a second.
    float damping = 0.1f;
    /// Of its way back to the pose, what it covers in that time.
    float elasticity = 0.1f;
    /// At 0 a bone can swing a right angle away from the pose, and at 1 not at all.
    float stiffness = 0.1f;
    /// Of the root's travel, what the joints share without being thrown about by it.
    float inertia = 0;
    /// In multiples of the earth's.
    Vector3 gravity;

private:
    /// A bone, and the joint at its far end.
    struct Link {
        Ref<Transform> bone;
        Ref<Transform> end;
        /// The bone's local rotation before it was swung.
        Quaternion pose;
        Vector3 position;
        /// In a sixtieth of a second.
        Vector3 velocity;
        /// Where the last frame's pose had the bone and its end.
        Vector3 posedStart;
        Vector3 posedEnd;
    };

    void OnFrame() override { RestorePose(); }
    void OnLateFrame() override;
    void OnDeactivate() override;

    void FindLinks();
    void Carry();
    void Simulate(Link& link, float seconds) const;
    // `share` is of a sixtieth of a second.
    void Accelerate(Link& link, float share) const;
    void Move(Link& link, float share) const;
    void Swing(Link& link) const;
    void RestorePose();

    /// Parents come before their children.
    std::vector<Link> mLinks;
    Vector3 mRootPosition;
    bool mIsSwung = false;
};
