#include "engine/navigation/NavigationAgent.h"

#include "base/Immortal.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Prefetch.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace {

/// How far from the mesh an agent still finds it.
constexpr Vector3 kGrip{1, 2, 1};
/// Corners lie on the mesh's edge, where rounding can put a walker just outside.
constexpr Vector3 kStepReach{0.05f, 2, 0.05f};

List<Ref<NavigationAgent>>& ActiveAgents() { return Immortal<List<Ref<NavigationAgent>>>(); }

float LevelDistance(Vector3 from, Vector3 to) { return glm::length(Flattened(to - from)); }

}  // namespace

void NavigationAgent::OnActivate() {
    [[maybe_unused]] static const bool kIsScheduled = (FrameLoop::AddSystem(FramePhase::Movement, &WalkAll), true);
    ActiveAgents().Add(this);
}

void NavigationAgent::OnDeactivate() {
    ActiveAgents().Remove(this);
    ResetPath();
    mMesh = nullptr;
    mSpot.reset();
    Remeasure();
}

void NavigationAgent::WalkAll() {
    // Agents lie far apart: each is asked for some turns before its step, and what it points to nearer its turn.
    constexpr std::array<size_t, 2> kLeads{4, 2};
    const List<Ref<NavigationAgent>>& agents = ActiveAgents();
    // The walk keeps the agents that it began with, and so does this view of them.
    const std::span<const Ref<NavigationAgent>> walked = agents.Span();
    size_t turn = 0;
    for (const Ref<NavigationAgent>& agent : agents) {
        if (turn + kLeads[0] < walked.size()) Prefetch(walked[turn + kLeads[0]].Identity(), sizeof(NavigationAgent));
        for (int32_t depth = 1; depth < std::ssize(kLeads); ++depth)
            if (turn + kLeads[depth] < walked.size())
                if (const NavigationAgent* next = walked[turn + kLeads[depth]].Get()) next->Foresee(depth);
        ++turn;
        agent->Walk(Time::Delta());
    }
}

void NavigationAgent::Foresee(int32_t depth) const {
    if (depth == 0) return Prefetch(this, sizeof(NavigationAgent));
    if (depth == 1) Prefetch(mTransform.Identity(), sizeof(Transform));
}

void NavigationAgent::Attach(Vector3 position) {
    mMesh = Navigation::CurrentMesh();
    mKnownPosition = position;
    mKnownVersion = Placement().Version();
    mSpot = mMesh ? mMesh->Locate(position - kUp * baseOffset, kGrip, areaMask) : std::nullopt;
    if (mSpot) return Place(mMesh->Slide(*mSpot, position, areaMask));
    Remeasure();
}

Transform& NavigationAgent::Placement() const {
    // The transform goes only with its object, and the object's components with it: once found, it need not be
    // tested again (which would read the head of the transform besides the line with its version).
    if (!mTransform.Identity()) mTransform = GetTransform();
    return *static_cast<Transform*>(mTransform.Identity());
}

void NavigationAgent::Place(NavigationSpot spot) {
    mSpot = spot;
    Placement().SetPosition(spot.position + kUp * baseOffset);
    mKnownPosition = Placement().Position();
    mKnownVersion = Placement().Version();
    Remeasure();
}

bool NavigationAgent::IsOnMesh() {
    if (!IsActiveAndEnabled()) return false;
    const bool isSameMesh = mMesh == Navigation::CurrentMesh();
    if (!isSameMesh) ResetPath();
    // A placement whose version has stayed has not moved, and its position need not be read.
    const Transform& placement = Placement();
    if (isSameMesh && placement.Version() == mKnownVersion) return mMesh && mSpot;
    if (const Vector3 position = placement.Position(); !isSameMesh || position != mKnownPosition) {
        Attach(position);
        Replan();
    }
    return mMesh && mSpot;
}

void NavigationAgent::Replan() {
    // The old path goes first: a position that is not a number never settles, and would ask for this again and again.
    if (HasPath()) SetDestination(std::exchange(mCorners, {}).front());
}

bool NavigationAgent::Warp(Vector3 position) {
    ResetPath();
    Placement().SetPosition(position);
    if (IsActiveAndEnabled()) {
        Attach(Placement().Position());
        return mSpot.has_value();
    }
    const Ref<NavigationMesh> mesh = Navigation::CurrentMesh();
    return mesh && mesh->Locate(position, kGrip, areaMask);
}

void NavigationAgent::Move(Vector3 offset) {
    if (!IsOnMesh()) return;
    Place(mMesh->Slide(*mSpot, mSpot->position + offset, areaMask));
    Replan();
}

NavigationPath NavigationAgent::FindPath(Vector3 goal) {
    return IsOnMesh() ? mMesh->FindPath(mSpot->position, goal, areaMask) : NavigationPath();
}

bool NavigationAgent::SetPath(const NavigationPath& path) {
    mCorners.clear();
    if (path.status == PathStatus::Invalid || !IsOnMesh()) {
        Remeasure();
        return false;
    }
    const std::span<const Vector3> corners = path.corners.Span();
    mCorners.assign(corners.rbegin(), corners.rend());
    if (HasPath()) mCorners.pop_back();
    MeasureLegs();
    return true;
}

void NavigationAgent::ResetPath() {
    mCorners.clear();
    mLegsBeyond = 0;
    mPace = 0;
    Remeasure();
}

void NavigationAgent::MeasureLegs() {
    mLegsBeyond = 0;
    for (size_t index = 1; index < mCorners.size(); ++index)
        mLegsBeyond += LevelDistance(mCorners[index - 1], mCorners[index]);
    if (HasPath()) mNextCorner = mCorners.back();
    Remeasure();
}

void NavigationAgent::Remeasure() {
    mRemaining = HasPath() && mSpot ? LevelDistance(mSpot->position, mNextCorner) + mLegsBeyond : 0;
}

Vector3 NavigationAgent::SteeringTarget() const { return HasPath() ? mNextCorner : Placement().Position(); }

void NavigationAgent::Walk(float seconds) {
    if (!IsOnMesh()) return;
    if (!HasPath()) return Place(*mSpot);

    mPace = std::min(speed, mPace + acceleration * seconds);
    const float toGo = RemainingDistance() - stoppingDistance;
    const bool arrives = toGo <= mPace * seconds;
    float stride = std::max(0.0f, std::min(toGo, mPace * seconds));
    Vector3 position = mSpot->position;
    const size_t cornersAhead = mCorners.size();
    Vector3 next = mNextCorner;
    while (HasPath()) {
        const float leg = LevelDistance(position, next);
        if (leg > stride) {
            position += Flattened(next - position) * (stride / leg);
            break;
        }
        position = next;
        mCorners.pop_back();
        stride -= leg;
        if (HasPath()) next = mCorners.back();
    }
    if (arrives) ResetPath();
    if (mCorners.size() != cornersAhead) MeasureLegs();
    // Most steps stay on their polygon, and need no search of the mesh.
    if (const std::optional<NavigationSpot> over = mMesh->Over(mSpot->polygon, position)) return Place(*over);
    const NavigationSpot near = mMesh->Locate(position, kStepReach, areaMask).value_or(*mSpot);
    Place(mMesh->Slide(near, position, areaMask));
}
