/*
 * Relates the screen's pixels to the 1520 by 800 design and derives sizes in UI units. `Init`
 * stores the shape, the zoom and the extra width, which `GetFullScreenSize` and
 * `ScreenSizsMovePos` read, so it must run before them and again after a resize. The full-screen
 * getters read the camera and the screen afresh instead.
 */
#include "ui/ScreenInfo.h"

#include "base/Numbers.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "ui/UIManager.h"

namespace {

constexpr float kWidestShape = 2.16f;

float ShapeOf(ePicProp prop) {
    return prop == ePicProp::p_16_9 ? 16.0f / 9 : prop == ePicProp::p_16_10 ? 1.6f : 4.0f / 3;
}

/// The whole part of a product that would be whole but for rounding, such as 800 / H * H.
int32_t WholePart(float units) {
    // Without the slack, 799.9999 would be cut to 799 instead of giving 800.
    constexpr float kRoundingSlack = 0.001f;
    return ToInt(units + kRoundingSlack);
}

Vector2 FullScreenUnits(Ref<Camera> camera) {
    if (!camera) camera = UIManager::Instance().UICamera;
    if (!camera) return {ScreenInfo::mDevelopWidth, ScreenInfo::mDevelopHeight};
    // `orthographicSize` acts as UI units to a pixel, and the viewport reduces the result to the
    // camera's share of the screen.
    return camera->orthographicSize * Screen::Size() * camera->viewport.Size();
}

}  // namespace

float ScreenInfo::mScreenWidth() const { return Screen::Size().x; }

float ScreenInfo::mScreenHeight() const { return Screen::Size().y; }

float ScreenInfo::Init() {
    const Vector2 screen = Screen::Size();
    mCurScreenProp = screen.x / screen.y;
    mDesignScreenProp = mDevelopWidth / mDevelopHeight;
    mScreenMaxPropDiffer = kWidestShape - mDesignScreenProp;
    // A 2400 by 1080 screen has a shape of about 2.22, which is 0.32 above the design's 1.9 and is
    // held at 0.26. A narrower screen than the design gives 0.
    mScreenPropDiffer = Clamp(mCurScreenProp - mDesignScreenProp, 0, mScreenMaxPropDiffer);
    mHeightNoChange = mCurScreenProp >= mDesignScreenProp;
    // The side that limits the layout keeps its design length: 1080 pixels of height make 800
    // units on a wide screen, and 1600 pixels of width make 1520 on a 4:3 one.
    mZoom = mHeightNoChange ? mDevelopHeight / screen.y : mDevelopWidth / screen.x;
    mUIWidth = mHeightNoChange ? std::trunc(screen.x / mZoom) : screen.x;
    mUIHeight = mHeightNoChange ? screen.y : std::trunc(screen.y / mZoom);
    return mZoom;
}

int32_t ScreenInfo::GetUIFullScreenWidth(const Ref<Camera>& camera) const {
    return WholePart(FullScreenUnits(camera).x);
}

int32_t ScreenInfo::GetUIFullScreenHeight(const Ref<Camera>& camera) const {
    return WholePart(FullScreenUnits(camera).y);
}

Vector3 ScreenInfo::GetFullScreenSize(ePicProp prop) const {
    const float shape = ShapeOf(prop);
    const Vector2 screen = mZoom * Screen::Size();
    // One side matches the screen and the other overshoots. For a screen of 1600 by 800 units, a
    // 16:9 picture is 1600 by 900.
    return shape < mCurScreenProp ? Vector3(screen.x, screen.x / shape, 1) : Vector3(shape * screen.y, screen.y, 1);
}

Rect ScreenInfo::GetSpecifideRect(Vector2 lt, Vector2 rb) const {
    // The corner is `lt` as given while the size is absolute, so `lt` must hold the smaller
    // coordinates.
    const Vector2 corner = lt / Screen::Size();
    const Vector2 size = glm::abs(rb - lt) / Screen::Size();
    return {corner.x, corner.y, size.x, size.y};
}

float ScreenInfo::UIMeshZoom(float w) const { return 1 - (1 - w) * mUIWidth / mZoom / mScreenWidth(); }

void ScreenSizsMovePos::OnCreate() {
    const ScreenInfo& screen = ScreenInfo::Instance();
    // This also keeps the division below away from a zero `mScreenMaxPropDiffer`, its value before
    // `Init`.
    if (screen.mScreenPropDiffer <= 0) return;
    // The shift grows with the extra width: with `mMaxMoveDis` at 100, an excess of 0.13 out of
    // 0.26 moves the parts by 50.
    mCurMoveVec = Vector3(WholePart(mMaxMoveDis / screen.mScreenMaxPropDiffer * screen.mScreenPropDiffer), 0, 0);
    for (const Ref<Transform>& part : mMoveObjArray) part->SetLocalPosition(part->LocalPosition() + mCurMoveVec);
}
