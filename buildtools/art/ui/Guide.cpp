#include "art/ui/Guide.h"

#include "art/SpriteSheet.h"

namespace {

using namespace Flat;
using namespace Palette;

constexpr Colour kLacquer = Rgb(0x3B2622);
constexpr Colour kPaleGold = Rgb(0xFFE9A8);
constexpr Colour kNight = Rgb(0x1B2430);
constexpr Colour kJade = Rgb(0x24705F);

/// A gold ring with a soft glow, round a control to touch.
void AddRings(SpriteSheet& sheet) {
    sheet.Add("zjm_156", 128, 128)
        .Fill(Rim(Disc({}, 56), 6), Solid(kGold, 0.55f), 10)
        .Fill(Rim(Disc({}, 56), 3), Solid(kPaleGold))
        .Fill(Rim(Disc({}, 49), 1), Solid(kGold, 0.7f));
    sheet.Add("zjm_176", 128, 128, {32, 32})
        .Fill(Rim(Box({}, {58, 58}, 12), 6), Solid(kGold, 0.55f), 10)
        .Fill(Rim(Box({}, {58, 58}, 12), 3), Solid(kPaleGold))
        .Fill(Rim(Box({}, {51, 51}, 8), 1), Solid(kGold, 0.7f));
}

/// A pointing hand, its finger up and to the left.
void AddFinger(SpriteSheet& sheet) {
    const Region finger = Stroke({{-6, 6}, {-22, 24}}, 9);
    const Region palm = Box({4, -8}, {14, 16}, 8);
    const Region hand = Joined(finger, palm);
    sheet.Add("finger", 64, 64).Fill(Grown(hand, 2.5f), Solid(kLacquer)).Fill(hand, Shaded(kCream, kSkin, 20));
}

/// The box of the guide's words: dark lacquer with a gold edge, sliced so that it widens.
void AddBox(SpriteSheet& sheet) {
    const Region box = Box({}, {30, 30}, 10);
    sheet.Add("guide_box", 80, 80, {24, 24})
        .Fill(Moved(box, {0, -2}), Solid(Rgb(0x120C10), 0.45f), 6)
        .Fill(box, Solid(kNight, 0.92f))
        .Fill(Rim(Grown(box, -2), 1.5f), Solid(kGold, 0.85f));
}

/// The guide's speaker, an old teacher with a white beard.
void AddHead(SpriteSheet& sheet) {
    Canvas& head = sheet.Add("guide_head", 112, 112);
    head.Fill(Disc({}, 52), Solid(kLacquer))
        .Fill(Disc({}, 50), Shaded(kPaleGold, kGold, 50))
        .Fill(Disc({}, 45), Shaded(Rgb(0x52B8A2), kJade, 45))
        .Fill(Box({0, -36}, {30, 14}, 10), Solid(kNight))
        .Fill(Disc({0, 4}, 24), Solid(kSkin))
        .Fill(Box({0, 26}, {26, 8}, 8), Solid(kStone))
        .Fill(Disc({0, 34}, 9), Solid(kStone))
        .Fill(Polygon({{-18, -4}, {0, -34}, {18, -4}}), Solid(kWhite))
        .Fill(Stroke({{-13, 10}, {-5, 10}}, 2.5f), Solid(kWhite))
        .Fill(Stroke({{5, 10}, {13, 10}}, 2.5f), Solid(kWhite))
        .Fill(Disc({-8, 4}, 2.2f), Solid(kInk))
        .Fill(Disc({8, 4}, 2.2f), Solid(kInk))
        .Fill(Disc({-14, -3}, 4), Solid(kBlush, 0.6f))
        .Fill(Disc({14, -3}, 4), Solid(kBlush, 0.6f));
}

}  // namespace

void WriteGuide(const ArtFolder& folder) {
    SpriteSheet sheet;
    AddRings(sheet);
    AddFinger(sheet);
    AddBox(sheet);
    AddHead(sheet);
    sheet.Write(folder, "ui/UINewbieGuide/Guide");
}
