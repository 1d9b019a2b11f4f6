#include "art/effects/Effects.h"

#include <string>

#include "art/ArtFolder.h"
#include "art/Canvas.h"

namespace {

using namespace Flat;

constexpr int kSide = 64;

void WriteShape(const ArtFolder& folder, const std::string& name, const Region& shape) {
    Canvas canvas("effects/" + name, kSide, kSide);
    canvas.Fill(shape, Solid(Palette::kWhite, 0.35f), 5).Fill(shape, Solid(Palette::kWhite), 1);
    std::vector<glm::u8vec4> pixels;
    for (int y = 0; y < canvas.PixelHeight(); ++y)
        for (int x = 0; x < canvas.PixelWidth(); ++x) pixels.emplace_back(255, 255, 255, canvas.Pixel(x, y).a);
    folder.WritePng("effects/" + name + ".png", canvas.PixelWidth(), canvas.PixelHeight(),
                    {&pixels.front().r, pixels.size() * sizeof(glm::u8vec4)});
}

/// A sign over a figure, a light glyph in a dark rim that keeps it legible against the sky; the effect tints it.
void WriteSign(const ArtFolder& folder, const std::string& name, const Region& glyph) {
    constexpr float kRimWidth = 3.5f;
    constexpr float kRimOpacity = 0.85f;
    constexpr float kRimBlur = 1.5f;
    Canvas canvas("effects/" + name, kSide, kSide);
    canvas.Fill(Grown(glyph, kRimWidth), Solid(Palette::kInk, kRimOpacity), kRimBlur)
        .Fill(glyph, Solid(Palette::kWhite), 1);
    WritePicture(folder, "effects/" + name, canvas);
}

/// Something to take up, or to go on with, here, and something to hand back here. Both glyphs end in a dot at one
/// place, so that when one sign turns into the other its dot stays put.
void WriteTaskSigns(const ArtFolder& folder) {
    constexpr Point kDot{0, -19};
    constexpr float kBarFoot = -6;
    constexpr float kBarTop = 26;
    constexpr float kBarFootHalfWidth = 4;
    constexpr float kBarTopHalfWidth = 7;
    constexpr float kBarDotRadius = 6;
    WriteSign(folder, "ui/TaskSign",
              Joined(Polygon({{-kBarFootHalfWidth, kBarFoot},
                              {kBarFootHalfWidth, kBarFoot},
                              {kBarTopHalfWidth, kBarTop},
                              {-kBarTopHalfWidth, kBarTop}}),
                     Disc(kDot, kBarDotRadius)));

    constexpr Point kHookCentre{0, 13};
    constexpr float kHookRadius = 11;
    constexpr float kHookFrom = 165;
    constexpr float kHookTo = -40;
    constexpr float kStemFoot = -7;
    constexpr float kHookWidth = 8;
    constexpr float kHookDotRadius = 5.5f;
    std::vector<Point> hook = Arc(kHookCentre, {kHookRadius, kHookRadius}, kHookFrom, kHookTo);
    hook.insert(hook.end(), {{0, 0}, {0, kStemFoot}});
    WriteSign(folder, "ui/HandInSign", Joined(Stroke(hook, kHookWidth), Disc(kDot, kHookDotRadius)));
}

}  // namespace

void WriteEffects(const ArtFolder& folder) {
    const Region pointers = Joined(Polygon({{0, 17}, {5, 26}, {-5, 26}}), Polygon({{17, 0}, {26, -5}, {26, 5}}));
    WriteShape(folder, "combat/RingShape", Rim(Disc({}, 28), 2.5f));
    WriteShape(folder, "combat/MarkShape", Joined(Rim(Disc({}, 28), 2.5f), Mirrored(pointers)));
    WriteShape(folder, "combat/CrescentShape", Without(Disc({}, 27), Disc({0, -9}, 29)));
    WriteShape(folder, "combat/StarShape",
               Joined(Polygon({{0, -27}, {7, 0}, {0, 27}, {-7, 0}}), Polygon({{-27, 0}, {0, -7}, {27, 0}, {0, 7}})));
    WriteTaskSigns(folder);
    WriteShape(folder, "footprints/Sole", Joined(Box({0, 9}, {11, 17}, 11), Box({0, -20}, {8, 7}, 6)));
}
