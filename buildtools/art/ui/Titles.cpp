#include "art/ui/Titles.h"

#include <cmath>
#include <string>

#include "art/ArtFolder.h"
#include "art/SpriteSheet.h"

namespace {

using namespace Flat;
using namespace Palette;

constexpr int kPictureWidth = 120;
constexpr int kPictureHeight = 40;
constexpr int kEmoteFrames = 12;

/// A crown on a ribbon.
void DrawCrown(Canvas& canvas) {
    const Region ribbon = Without(Box({0, -3}, {57, 9}), Mirrored(Polygon({{46, 0}, {60, 0}, {60, 14}})));
    Region crown = Box({0, -8}, {17, 6}, 2);
    for (const Point& tip : {Point(-19, 10), Point(0, 14), Point(19, 10)}) {
        const float foot = 0.5f * tip.x;
        crown = Joined(crown, Joined(Polygon({{foot - 8, -4}, {foot + 8, -4}, tip}), Disc(tip, 3)));
    }
    canvas.Fill(Grown(ribbon, 1.5f), Solid(kGold)).Fill(ribbon, Shaded(kRed, kWine, 9));
    canvas.Fill(Grown(crown, 1.5f), Solid(kBark)).Fill(crown, Shaded(kCream, kGold, 10));
    canvas.Fill(Disc({0, -7}, 3.5f), Solid(kTeal));
}

/// A face in a speech bubble, which hops twice.
void AddEmoteFrame(SpriteSheet& sheet, int frame) {
    const float hop = std::abs(std::sin(glm::radians(360.0f * static_cast<float>(frame) / kEmoteFrames)));
    const Point face(0, 1 + 5 * hop);
    const Region bubble = Joined(Box({0, 4}, {36, 19}, 14), Polygon({{-22, -12}, {-26, -23}, {-10, -12}}));
    const Region features =
        Joined(Stroke(Arc({0, -1}, {6.5f, 6}, 205, 335), 1.8f), Joined(Disc({-4.5f, 3}, 1.8f), Disc({4.5f, 3}, 1.8f)));
    sheet.Add("hop_" + std::to_string(frame), 80, 50)
        .Fill(Grown(bubble, 1.5f), Solid(kWood))
        .Fill(bubble, Solid(kWhite))
        .Fill(Disc(face, 13.5f), Solid(kWood))
        .Fill(Disc(face, 12.3f), Solid(kGold))
        .Fill(Moved(features, face), Solid(kInk));
}

}  // namespace

void AddTitlePicture(SpriteSheet& sheet) { DrawCrown(sheet.Add("title_crown", kPictureWidth, kPictureHeight)); }

void WriteTitles(const ArtFolder& folder) {
    Canvas picture("titles/title_crown", kPictureWidth, kPictureHeight);
    DrawCrown(picture);
    // A texture is shown at one pixel to a unit.
    std::vector<glm::u8vec4> pixels;
    for (int pixel = 0; pixel < kPictureWidth * kPictureHeight; ++pixel)
        pixels.push_back(
            picture.Pixel(pixel % kPictureWidth * Canvas::kDensity, pixel / kPictureWidth * Canvas::kDensity));
    folder.WritePng("titles/title_crown.png", kPictureWidth, kPictureHeight,
                    {&pixels.front().r, pixels.size() * sizeof(glm::u8vec4)});

    SpriteSheet emotes;
    for (int frame = 0; frame < kEmoteFrames; ++frame) AddEmoteFrame(emotes, frame);
    emotes.Write(folder, "builtin/UI/emotions/emotionsAtlas");
}
