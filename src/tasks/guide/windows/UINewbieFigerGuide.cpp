/*
 * Turns a hidden guide object around a centre and lets the finger follow its place.
 */
#include "tasks/guide/windows/UINewbieFigerGuide.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace {

constexpr Vector3 kDepthAxis{0, 0, 1};
constexpr Vector3 kFlippedPlace{15, 20, 0};
constexpr Vector3 kPlace{-15, 20, 0};

}  // namespace

void UINewbieFigerGuide::OnActivate() {
    // Each activation starts the turn again from the left of the centre, mRadius away.
    if (mRotateObj) mRotateObj->GetTransform()->SetLocalPosition(Vector3(-mRadius, 0, 0));
}

void UINewbieFigerGuide::OnFrame() {
    if (!mRotateObj || !mCenterObj || !mFiger) return;
    const Ref<Transform>& rotating = mRotateObj->GetTransform();
    // At the default 36 degrees each second, a full turn takes 10 seconds.
    rotating->RotateAround(mCenterObj->GetTransform()->Position(), kDepthAxis, Time::Delta() * mSpeed);
    const Vector3 place = rotating->LocalPosition();
    // Just x and y are copied, so the finger moves round without being turned itself.
    mFiger->GetTransform()->SetLocalPosition(Vector3(place.x, place.y, 0));
}

void UINewbieFigerGuide::SetState(bool active, bool flip) {
    if (Owner()->Active() != active) Owner()->SetActive(active);
    if (mFiger) mFiger->GetTransform()->SetLocalScale(flip ? Vector3(-1, 1, 1) : Vector3(1));
    GetTransform()->SetLocalPosition(flip ? kFlippedPlace : kPlace);
}
