#include "art/ui/Rankings.h"

#include <string>

#include "art/ArtFolder.h"
#include "art/Canvas.h"
#include "art/SpriteSheet.h"

namespace {

using namespace Flat;
using namespace Palette;

constexpr Colour kLacquer = Rgb(0x3B2622);
constexpr Colour kPaleGold = Rgb(0xFFE9A8);
constexpr Colour kMist = Rgb(0xDCE4E8);

constexpr int kMedalSide = 48;
constexpr float kMedalRadius = 21;

/// A medal with a ribbon and the place written as that many bars.
void AddMedal(SpriteSheet& sheet, int place, Colour light, Colour dark) {
    Canvas& medal = sheet.Add("ph_" + std::to_string(place), kMedalSide, kMedalSide);
    const Region ribbon =
        Joined(Polygon({{-12, 4}, {-16, -18}, {-8, -22}, {-4, 4}}), Polygon({{4, 4}, {8, -22}, {16, -18}, {12, 4}}));
    const Region disc = Disc({0, 5}, kMedalRadius - 4);
    medal.Fill(ribbon, Shaded(kRed, kWine, 12))
        .Fill(Grown(disc, 1.5f), Solid(kLacquer))
        .Fill(disc, Shaded(light, dark, kMedalRadius))
        .Fill(Rim(Disc({0, 5}, kMedalRadius - 7), 1), Solid(kWhite, 0.55f));
    for (int bar = 0; bar < place; ++bar) {
        const float y = 5 + 4.5f * (static_cast<float>(place - 1) / 2 - static_cast<float>(bar));
        medal.Fill(Box({0, y}, {bar == place - 1 ? 7.0f : 5.0f, 1.4f}, 0.8f), Solid(kLacquer, 0.85f));
    }
}

/// A triangle pointing down, which the menu turns to point up when a group is folded.
void AddArrow(SpriteSheet& sheet, const char* name, Colour colour) {
    const Region arrow = Polygon({{-8, 4}, {0, -6}, {8, 4}});
    sheet.Add(name, 24, 24).Fill(Grown(arrow, 1.2f), Solid(kLacquer, 0.6f)).Fill(arrow, Solid(colour));
}

/// The bar under the others is painted last of the three, so that each bar lies on one of another colour.
void AddBossBar(SpriteSheet& sheet, const char* name, Colour top, Colour bottom) {
    const Region bar = Box({}, {32, 8});
    sheet.Add(name, 64, 16).Fill(bar, Shaded(top, bottom, 8)).Fill(Box({0, 4}, {32, 1.5f}), Solid(kWhite, 0.25f));
}

void WriteBossCard(const ArtFolder& folder) {
    const std::string path = "textures/uibossview/chief";
    Canvas card(path, 420, 120);
    const Region banner = Polygon({{-200, -40}, {200, -40}, {180, 40}, {-180, 40}});
    card.Fill(Grown(banner, 3), Solid(kLacquer))
        .Fill(banner, Shaded(kWine, Rgb(0x4A1C26), 40))
        .Fill(Rim(banner, 3), Solid(kGold, 0.8f));
    // Two crossed blades over the banner's middle, and a band of gold each side.
    for (const float side : {-1.0f, 1.0f}) {
        card.Fill(Stroke({{-34 * side, -30}, {34 * side, 30}}, 7), Solid(kLacquer))
            .Fill(Stroke({{-32 * side, -28}, {32 * side, 28}}, 4), Shaded(kSteel, kSlate, 30))
            .Fill(Box({120 * side, 0}, {48, 4}, 2), Solid(kGold, 0.9f));
    }
    card.Fill(Disc({}, 12), Shaded(kPaleGold, kAmber, 12));
    WritePicture(folder, path, card);
}

/// The painting that the player uncovers: the village's hills at dusk.
void WriteHiddenPicture(const ArtFolder& folder) {
    const std::string path = "ui/UIMoreFun/Picture";
    Canvas picture(path, 240, 150);
    picture.Fill(Box({}, {120, 75}), Shaded(Rgb(0xF7C98B), Rgb(0xFBE6C0), 75))
        .Fill(Disc({50, 30}, 18), Solid(Rgb(0xFFF4D6), 0.9f))
        .Fill(Joined(Disc({-70, -150}, 165), Disc({60, -170}, 190)), Solid(Rgb(0x5E8F6A)))
        .Fill(Polygon({{-120, -75}, {120, -75}, {120, -40}, {-20, -20}, {-120, -35}}), Solid(Rgb(0x2F5E4A)))
        .Fill(Box({-60, -42}, {14, 10}, 1), Solid(kTan))
        .Fill(Polygon({{-78, -32}, {-42, -32}, {-60, -18}}), Solid(kWine))
        .Fill(Rim(Box({}, {120, 75}), 3), Solid(kGold));
    WritePicture(folder, path, picture);
}

void WriteCover(const ArtFolder& folder) {
    const std::string path = "ui/UIMoreFun/Cover";
    Canvas cover(path, 240, 150);
    cover.Fill(Box({}, {120, 75}, 8), Shaded(kWhite, kMist, 75));
    for (int cloud = 0; cloud < 6; ++cloud) {
        const float x = -100 + 40 * static_cast<float>(cloud), y = cloud % 2 == 0 ? 30.0f : -25.0f;
        cover.Fill(Disc({x, y}, 26), Solid(kStone, 0.18f), 12);
    }
    WritePicture(folder, path, cover);
}

/// Opaque in the middle and fading out, so that a stroke rubs the cover away most where the finger presses.
void WriteBrush(const ArtFolder& folder) {
    const std::string path = "ui/UIMoreFun/Brush";
    Canvas brush(path, 28, 28);
    brush.Fill(Disc({}, 12), Solid(kWhite), 8);
    WritePicture(folder, path, brush);
}

/// The two halves of a seal, which the jigsaw joins.
void WritePieces(const ArtFolder& folder) {
    for (const int half : {1, 2}) {
        const std::string path = "ui/UIPintu/Piece" + std::to_string(half);
        const float side = half == 1 ? 1.0f : -1.0f;
        Canvas piece(path, 90, 180);
        const Region body = Box({}, {45, 90}, 6);
        piece.Fill(body, Shaded(Rgb(0xE2654E), kWine, 90))
            .Fill(Rim(body, 3), Solid(kGold))
            .Fill(Disc({45 * side, 0}, 34), Shaded(kPaleGold, kGold, 34))
            .Fill(Disc({45 * side, 0}, 22), Solid(kWine))
            .Fill(Stroke({{-30, 60 * side}, {30, 60 * side}}, 5), Solid(kPaleGold, 0.9f));
        WritePicture(folder, path, piece);
    }
}

}  // namespace

void AddRankingSprites(SpriteSheet& sheet) {
    AddMedal(sheet, 1, Rgb(0xFFE08A), kAmber);
    AddMedal(sheet, 2, kSteel, kSlate);
    AddMedal(sheet, 3, Rgb(0xE8B080), kWood);
    AddArrow(sheet, "arrowWrite", kWhite);
    AddArrow(sheet, "arrowBlack", kLacquer);
    AddBossBar(sheet, "zjm_146", Rgb(0xF2836A), Rgb(0xB8322E));
    AddBossBar(sheet, "zjm_145", Rgb(0xF6C56A), Rgb(0xC9782E));
    AddBossBar(sheet, "zjm_144", Rgb(0xB79AE0), Rgb(0x6A4AA6));
}

void WriteRankingPictures(const ArtFolder& folder) {
    WriteBossCard(folder);
    WriteHiddenPicture(folder);
    WriteCover(folder);
    WriteBrush(folder);
    WritePieces(folder);
}
