/*
 * Turns drags over the cover into holes in a working copy of its picture. `OnStart` makes the copy
 * and finds the cover's corner on the screen, `OnDrag` converts the touch into a pixel, and `Rub`
 * clears alpha under the brush and counts what went. Past the threshold it finishes the window,
 * hides the cover and schedules the effect.
 */
#include "tasks/windows/UIMFPress.h"

#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "tasks/windows/UIMF.h"
#include "ui/ScreenInfo.h"
#include "widgets/WidgetTexture.h"
#include "widgets/touch/TouchRouter.h"

namespace {

/// Rubbed pixels count towards the finish only when they were more opaque than this.
constexpr float kCountedAlpha = 0.8f;
constexpr float kFinishShare = 0.01f;
constexpr float kEffectDelay = 0.4f;

/// The most opaque alpha byte that is not above `kCountedAlpha`.
constexpr uint8_t kLastUncountedAlpha = 204;
// Ties the byte to the share: 204 / 255 is 0.8 and 205 / 255 is about 0.804, so changing one
// constant alone stops the build.
static_assert(static_cast<float>(kLastUncountedAlpha) / 255 <= kCountedAlpha &&
              static_cast<float>(kLastUncountedAlpha + 1) / 255 > kCountedAlpha);

}  // namespace

void UIMFPress::OnStart() {
    const Ref<Texture> cover = mUp->MainTexture();
    mCoverWidth = cover->Width();
    mCoverHeight = cover->Height();
    totle = mCoverWidth * mCoverHeight;
    mMask2D = mMask ? mMask->MainTexture() : nullptr;

    mChange = New<Texture>(mUp->Width(), mUp->Height());
    mChange->filter = TextureFilter::Linear;
    mChange->wrap = cover->wrap;
    // Pixels are copied one to one, without scaling, so only the area that both textures have can
    // be taken over.
    const PixelRect shared{0, 0, std::min(mCoverWidth, mChange->Width()), std::min(mCoverHeight, mChange->Height())};
    if (!shared.IsEmpty()) mChange->SetPixels(shared, cover->GetPixels(shared));
    mUp->SetMainTexture(mChange);

    const Vector3 local = mUp->GetTransform()->LocalPosition();
    // Half the size is subtracted because the position is taken as the widget's centre: 400 x 300
    // at (10, 20) has its corner at (-190, -130).
    const Vector2 corner{local.x - mUp->Width() / 2.0f, local.y - mUp->Height() / 2.0f};
    const Ref<SceneObject> parent = mUp->Owner()->Parent();
    offset = parent ? TouchRouter::LocalToScreen(parent, corner) : corner;
}

void UIMFPress::OnPress(bool isPressed) { mCurrPressed = isPressed; }

void UIMFPress::OnDrag(Vector2) {
    const Ref<TouchRecord> touch = TouchRouter::CurrentTouch();
    if (!mCurrPressed || !touch || !mChange) return;
    const Vector2 point = (touch->position - offset) * ScreenInfo::Instance().mZoom;
    if (point.x < 0 || point.y < 0 || point.x > static_cast<float>(mCoverWidth) ||
        point.y > static_cast<float>(mCoverHeight))
        return;
    // Only every second drag that lands on the cover makes a stamp; those outside it have returned
    // before the count.
    if (++nCount % 2 != 0) return;
    Rub(static_cast<int32_t>(point.x), static_cast<int32_t>(point.y));
    if (guide && guide->Active()) guide->SetActive(false);
}

void UIMFPress::Rub(int32_t x, int32_t y) {
    if (!mChange || !mMask2D) return;
    const int32_t brushWidth = mMask2D->Width(), brushHeight = mMask2D->Height();
    const int32_t left = x - brushWidth / 2, bottom = y - brushHeight / 2;
    const int32_t width = mChange->Width(), height = mChange->Height();
    // Clips the brush to the copy. With a brush 40 wide at x = 10, `left` is -10, the area covers
    // columns 0 to 29, and reading the brush starts at its column 10.
    const PixelRect area{std::max(left, 0), std::max(bottom, 0),
                         std::min(x + brushWidth / 2, width) - std::max(left, 0),
                         std::min(y + brushHeight / 2, height) - std::max(bottom, 0)};
    if (!area.IsEmpty()) {
        const std::span<const Pixel> brush = mMask2D->Pixels();
        const std::span<const Pixel> cover = mChange->Pixels();
        mStamp.resize(static_cast<size_t>(area.width) * area.height);
        int32_t counted = 0;
        for (int32_t row = 0; row < area.height; ++row) {
            const Pixel* from = cover.data() + static_cast<size_t>(area.y + row) * width + area.x;
            const Pixel* strength =
                brush.data() + static_cast<size_t>(area.y + row - bottom) * brushWidth + area.x - left;
            Pixel* to = mStamp.data() + static_cast<size_t>(row) * area.width;
            for (int32_t column = 0; column < area.width; ++column) {
                Pixel pixel = from[column];
                // A low red value rubs harder: red 100 clears a pixel of alpha 180 but leaves one
                // of 90. A cleared pixel has alpha 0, which no red value is below, so it is never
                // counted twice.
                const bool rubbed = strength[column].r < pixel.a;
                counted += rubbed && pixel.a > kLastUncountedAlpha ? 1 : 0;
                pixel.a = rubbed ? 0 : pixel.a;
                to[column] = pixel;
            }
        }
        curColor += counted;
        mChange->SetPixels(area, mStamp);
    }

    // A 500 x 400 cover needs more than 2000 counted pixels. The check for an active cover keeps
    // later rubs from finishing a second time.
    if (static_cast<float>(curColor) <= kFinishShare * static_cast<float>(totle) || !mUp->Owner()->Active()) return;
    if (myMF) myMF->Finish();
    mUp->Owner()->SetActive(false);
    CallAfter(kEffectDelay, {this, &UIMFPress::PlayEffect});
}

void UIMFPress::PlayEffect() {
    if (meffect) meffect->Play();
}
