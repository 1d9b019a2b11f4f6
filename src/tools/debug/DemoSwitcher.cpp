/*
 * Holds one chosen preset as the target and moves the object a share of the remaining way to it
 * each frame, so the glide slows as it nears. The buttons change only the choice. Choose indexes
 * the list directly, so at least one preset must be there before OnStart.
 */
#include "tools/debug/DemoSwitcher.h"

#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace {

constexpr Rect kLastButton{10, 10, 100, 30};
constexpr float kNextFromRight = 110;

/// Turns the direction spherically and changes the length linearly, so that a camera swings about the origin.
Vector3 SlerpPosition(Vector3 from, Vector3 to, float share) {
    // A long frame can ask for more than the whole way: half a second at a speed of 3 gives 1.5,
    // which must land on the target and not beyond it.
    share = Clamp01(share);
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    // A zero vector has no direction to divide out.
    if (fromLength == 0 || toLength == 0) return Lerp(from, to, share);
    const Vector3 a = from / fromLength;
    const Vector3 b = to / toLength;
    // Rounding can push the dot product of unit vectors just past 1, where acos gives NaN.
    const float angle = std::acos(Clamp(glm::dot(a, b), -1.0f, 1.0f));
    const float sine = std::sin(angle);
    // Directions that (nearly) agree or oppose have no one arc between them.
    constexpr float kLeastSine = 1e-4f;
    if (sine < kLeastSine) return Lerp(from, to, share);
    // At 90 degrees and a share of 0.5 both weights are about 0.707, which again gives a unit
    // vector.
    const Vector3 direction = (std::sin((1 - share) * angle) * a + std::sin(share * angle) * b) / sine;
    return direction * Lerp(fromLength, toLength, share);
}

}  // namespace

void DemoSwitcher::OnStart() {
    Choose(0);
    // The first placement is taken at once, without a glide.
    GetTransform()->SetPosition(target->Position());
    GetTransform()->SetRotation(target->Rotation());
}

void DemoSwitcher::Choose(int32_t preset) {
    index = preset;
    target = camPosTransfroms[index];
}

void DemoSwitcher::Last() { Choose(index == 0 ? camPosTransfroms.Count() - 1 : index - 1); }

void DemoSwitcher::Next() { Choose(index + 1 == camPosTransfroms.Count() ? 0 : index + 1); }

void DemoSwitcher::OnFrame() {
    mGui.Begin();
    if (mGui.Button(kLastButton, "Last")) Last();
    const auto width = static_cast<float>(Screen::Width());
    if (mGui.Button({width - kNextFromRight, kLastButton.y, kLastButton.width, kLastButton.height}, "Next")) Next();
    mGui.End();
    const float share = Time::Delta() * speed;
    const Ref<Transform>& own = GetTransform();
    own->SetPosition(SlerpPosition(own->Position(), target->Position(), share));
    own->SetRotation(Slerp(own->Rotation(), target->Rotation(), share));
}
