/*
 * Moves a camera and the point it looks at along two paths, both read at the same fraction,
 * `mPercentage`. A tween or a dragged slider writes that fraction, and `OnFrame` turns it into the
 * two positions. `SyncSlider` runs first in the frame, so a drag already counts when the camera is
 * placed.
 */
#include "app/role/ChooseCameraCtrl.h"

#include "base/Immortal.h"
#include "base/reflect/Enums.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "ui/UIManager.h"
#include "widgets/controls/ProgressBar.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/NamedPath.h"
#include "widgets/tween/Tweens.h"

namespace {

constexpr float kFieldOfView = 30;
constexpr float kOpeningSeconds = 5;

Ref<ChooseCameraCtrl>& Registered() { return Immortal<Ref<ChooseCameraCtrl>, ChooseCameraCtrl>(); }

}  // namespace

ChooseCameraCtrl::ChooseCameraCtrl() = default;
ChooseCameraCtrl::~ChooseCameraCtrl() = default;

Ref<ChooseCameraCtrl> ChooseCameraCtrl::Instance() { return Registered(); }

void ChooseCameraCtrl::OnCreate() {
    Registered() = this;
    mLookTarget = SceneObject::Create("LookTarget", Owner())->GetTransform();
    // The world's camera outlasts scenes, and is not the one meant here.
    const Ref<Camera> own = Owner()->Root()->GetComponentInChildren<Camera>();
    mMainCamera = own ? own : Camera::Main();
    mMainCamera->fieldOfView = kFieldOfView;
}

void ChooseCameraCtrl::OnStart() {
    CalPathType(PathType::Common);
    SlideTo(1, kOpeningSeconds);
    const Ref<SceneObject> panel =
        Instantiate(BuiltIn::Load<SceneObject>("PathSlider/PathSlider"), UIManager::Instance().Root);
    mSlider = panel->GetComponentInChildren<Slider>();
    mReading = panel->GetComponentInChildren<WidgetLabel>();
}

void ChooseCameraCtrl::OnDispose() {
    if (mSlider) DestroyLater(mSlider->Owner()->Parent());
}

void ChooseCameraCtrl::CalPathType(PathType type) {
    // `Male` gives "MaleMovePath" and "MaleLookPath". `mPercentage` stays, so a switch in
    // mid-slide goes on at the same fraction of the new paths.
    mMovePath = NamedPath::Find(Format("{0}MovePath", EnumName(type)));
    mLookPath = NamedPath::Find(Format("{0}LookPath", EnumName(type)));
    mCurPathType = type;
}

void ChooseCameraCtrl::SlideTo(float position, float time) {
    // An earlier slide must end first, or two tweens would write `mPercentage`. The new one starts
    // from the current value. With `OutCubic`, a slide from 0 to 1 over 5 seconds is at 0.875
    // after 2.5.
    Tweens::KillFor(Owner());
    Tweens::OfValue(Owner(), mPercentage, position, time, {this, &ChooseCameraCtrl::SlidePercentage})->ease =
        Ease::OutCubic;
}

void ChooseCameraCtrl::OnFrame() {
    if (mSlider) SyncSlider();
    if (!mMovePath || !mLookPath) return;
    mMainCamera->GetTransform()->SetPosition(mMovePath->PointAt(mPercentage));
    mLookTarget->SetPosition(mLookPath->PointAt(mPercentage));
    // The target has to move first, or the camera would aim at the last frame's point.
    mMainCamera->GetTransform()->LookAt(mLookTarget->Position());
}

void ChooseCameraCtrl::SyncSlider() {
    // Compares with what the slider showed last frame, since a tween changes `mPercentage` too. If
    // 0.40 was shown and a tween has reached 0.45, the slider still reads 0.40, so this is no drag
    // and it moves to 0.45.
    const bool wasDragged = mSlider->Value() != mShownPercentage;
    if (wasDragged) mPercentage = mSlider->Value();
    mSlider->SetValue(mPercentage, false);
    // Read back from the slider, so that a value it holds slightly differently is not taken for a
    // drag on the next frame.
    mShownPercentage = mSlider->Value();
    mReading->SetText(Format("{0:F2}", mPercentage));
}
