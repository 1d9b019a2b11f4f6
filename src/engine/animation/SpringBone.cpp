/*
 * Trails joints behind an animated skeleton and turns its bones towards them. Each late frame
 * begins from the unswung pose, carries the joints along with the root, moves each joint in steps
 * of at most a sixtieth of a second, and then turns its bone to point at it. The next `OnFrame`
 * undoes the turns, so the swing does not build up on itself in bones that nothing animates.
 */
#include "engine/animation/SpringBone.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace {

constexpr float kStepSeconds = 1.0f / 60;
/// After a stall the rest of the time is dropped.
constexpr float kLongestFrame = 6 * kStepSeconds;
constexpr float kEarthGravity = 9.81f;
constexpr float kWidestSwing = 90;
/// A root that goes further in one frame, by its own scale, has been put elsewhere, and takes its joints along.
constexpr float kLongestTravel = 3;

/// The shortest turn from one direction to the other; none when either has no length.
Quaternion TurnBetween(Vector3 from, Vector3 to) {
    const float lengths = glm::length(from) * glm::length(to);
    return lengths > 0 ? Quaternion(from / glm::length(from), to / glm::length(to)) : Quaternion();
}

}  // namespace

void SpringBone::OnDeactivate() {
    RestorePose();
    mLinks.clear();
}

void SpringBone::RestorePose() {
    // The flag makes a second call harmless: after the restore in `OnFrame`, the one in
    // `OnLateFrame` leaves alone what an animation has written in between.
    if (!std::exchange(mIsSwung, false)) return;
    for (const Link& link : mLinks)
        if (link.bone) link.bone->SetLocalRotation(link.pose);
}

void SpringBone::FindLinks() {
    // Taken together with the links, so that `Carry` in the same frame finds no travel.
    mRootPosition = root->Position();
    root->Owner()->ForEach(Hidden::Include, [this](SceneObject& bone) {
        // A bone without children has no far end to point at, and gets no link of its own.
        if (bone.Children().IsEmpty()) return;
        const Ref<Transform> end = bone.Children().First()->GetTransform();
        mLinks.push_back({.bone = bone.GetTransform(),
                          .end = end,
                          .position = end->Position(),
                          .posedStart = bone.GetTransform()->Position(),
                          .posedEnd = end->Position()});
    });
}

void SpringBone::OnLateFrame() {
    if (!root) return;
    RestorePose();
    // One destroyed bone or end discards all links, and the next line finds them again, at rest in
    // the current pose.
    if (std::ranges::any_of(mLinks, [](const Link& link) { return !link.bone || !link.end; })) mLinks.clear();
    if (mLinks.empty()) FindLinks();
    Carry();
    for (Link& link : mLinks) {
        // A link is simulated and swung before the next is looked at, because turning a parent
        // moves the bones beneath it.
        Simulate(link, std::min(Time::Delta(), kLongestFrame));
        Swing(link);
    }
    mIsSwung = true;
}

void SpringBone::Carry() {
    const Vector3 travel = root->Position() - mRootPosition;
    mRootPosition = root->Position();
    const bool wasPutElsewhere = glm::length(travel) > kLongestTravel * std::abs(root->WorldScale().y);
    const Vector3 shared = travel * (wasPutElsewhere ? 1 : Clamp01(inertia));
    // The posed points move too, so the steps in `Simulate` cover only the travel that was not
    // shared.
    for (Link& link : mLinks)
        for (Vector3* point : {&link.position, &link.posedStart, &link.posedEnd}) *point += shared;
}

/// The link's bone is still as posed, on a parent that has swung already. The steps go from the last pose to this one.
void SpringBone::Simulate(Link& link, float seconds) const {
    // A frame of 1/40 s is 1.5 sixtieths, so it takes 2 steps with a share of 0.75 each. A frame
    // of no length takes none, which keeps `share` from being divided by 0.
    const float steps = std::ceil(seconds / kStepSeconds);
    for (float left = steps; left > 0; --left) {
        const float share = seconds / kStepSeconds / steps;
        Accelerate(link, share);
        // Dividing by the steps left gives even progress: with 3 steps the factors are 1/3, 1/2
        // and 1, and the last lands on the current pose.
        link.posedStart = Lerp(link.posedStart, link.bone->Position(), 1 / left);
        link.posedEnd = Lerp(link.posedEnd, link.end->Position(), 1 / left);
        Move(link, share);
    }
}

void SpringBone::Accelerate(Link& link, float share) const {
    // Speeds are per sixtieth of a second, so the acceleration is multiplied by that time twice.
    const Vector3 fall = gravity * kEarthGravity * kStepSeconds * kStepSeconds * std::abs(root->WorldScale().y);
    const Vector3 pull = (link.posedEnd - link.position) * Clamp01(elasticity);
    link.velocity += (pull + fall - link.velocity * Clamp01(damping)) * share;
}

void SpringBone::Move(Link& link, float share) const {
    const Vector3 posed = link.posedEnd - link.posedStart;
    const Quaternion wanted = TurnBetween(posed, link.position + link.velocity * share - link.posedStart);
    // The turn is limited, counted from no turn at all: a stiffness of 0.1 allows 81 degrees.
    // Turning the posed vector also keeps the bone's length.
    const Vector3 reached =
        link.posedStart + RotateTowards({}, wanted, kWidestSwing * (1 - Clamp01(stiffness))) * posed;
    // The speed is taken from the way really covered, so whatever the length and the limit held
    // back is lost. Dividing by the share makes it per sixtieth again.
    link.velocity = (reached - link.position) / share;
    link.position = reached;
}

void SpringBone::Swing(Link& link) const {
    Transform& bone = *link.bone;
    link.pose = bone.LocalRotation();
    // The turn is in world space, so it goes in front of the bone's rotation. The end is still
    // where the pose has it, as this bone has not swung yet.
    bone.SetRotation(TurnBetween(link.end->Position() - bone.Position(), link.position - bone.Position()) *
                     bone.Rotation());
}
