/*
 * Times one Rub at the centre of a 512 by 256 cover plus its upload, against SetPixels on the same
 * 32 by 32 square plus the same upload. Both sides work on one cover texture and hand TimeRatio
 * the same restore step. A trial stroke has to move curColor off zero before the timing starts.
 */
#include "Figure.h"
#include "engine/Engine.h"
#include "engine/render/Texture.h"
#include "engine/render/gpu/Images.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "support/base/TemporaryFolder.h"
#include "support/engine/BuildFolders.h"
#include "tasks/windows/UIMFPress.h"
#include "widgets/WidgetTexture.h"

namespace {

constexpr int32_t kCoverWidth = 512;
constexpr int32_t kCoverHeight = 256;
constexpr int32_t kBrushSide = 32;

/// One stamp of a soft brush in the middle of a card, and the upload of the rows that it changed, against the upload
/// of those rows alone.
double MeasureStroke() {
    // Declared before the engine, so it is destroyed after it and the folder outlasts the engine
    // that was given its path.
    const TemporaryFolder data;
    Engine engine({.contentPath = BuildFolders::Content(),
                   .dataPath = data.Path(),
                   .display = EngineOptions::Display::OffScreen,
                   .sound = AudioOutput::Mode::Silent,
                   .steppedClock = New<SteppedClock>()});

    const Ref<SceneObject> card = SceneObject::Create("Card");
    card->SetActive(false);
    const Ref<UIMFPress> press = card->AddComponent<UIMFPress>();
    press->mUp = card->AddComponent<WidgetTexture>();
    press->mChange = New<Texture>(kCoverWidth, kCoverHeight);
    press->mMask2D = New<Texture>(kBrushSide, kBrushSide);
    for (int32_t y = 0; y < kBrushSide; ++y) {
        for (int32_t x = 0; x < kBrushSide; ++x) {
            // Red grows with the distance from the centre and is capped at 1: pixel (16, 16) gets
            // 0, (0, 16) gets 1, and the corner (0, 0), at about 1.41, is cut to 1.
            const float distance = glm::length(Vector2(x, y) - Vector2(kBrushSide / 2.0f)) / (kBrushSide / 2.0f);
            press->mMask2D->SetPixel(x, y, Color(std::min(distance, 1.0f), 0, 0, 1));
        }
    }
    press->totle = kCoverWidth * kCoverHeight;
    Texture& cover = *press->mChange;
    const PixelRect whole{0, 0, kCoverWidth, kCoverHeight};
    const PixelRect stamp{kCoverWidth / 2 - kBrushSide / 2, kCoverHeight / 2 - kBrushSide / 2, kBrushSide, kBrushSide};
    const auto upload = [&] {
        gpu::TextureImage::Bind(cover, 0);
        // Waits for the GL commands to finish, so that the time covers the upload itself and not
        // just its queueing.
        glFinish();
    };
    const auto restore = [&] {
        cover.Fill(whole, Color(0.3f, 0.5f, 0.2f, 1));
        upload();
        press->curColor = 0;
    };
    restore();
    // Read before the trial stroke, while the square still holds the plain fill colour.
    const std::vector<Pixel> stampPixels = cover.GetPixels(stamp);
    press->Rub(kCoverWidth / 2, kCoverHeight / 2);
    if (press->curColor == 0) throw StateError("The stroke rubbed nothing");
    return TimeRatio(
        [&] {
            press->Rub(kCoverWidth / 2, kCoverHeight / 2);
            upload();
        },
        [&] {
            cover.SetPixels(stamp, stampPixels);
            upload();
        },
        restore, restore);
}

const Figure kStroke("scratch.stroke", 2, MeasureStroke);

}  // namespace
