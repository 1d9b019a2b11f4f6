/*
 * Builds four sprites for the shared sheet from flat shapes: three ranked medals and a chest.
 * AddFamilyBossSprites passes a place and two colours to AddMedal, which asks Numeral for the
 * bars. Fills are stacked from the back forwards, so their order decides what stays visible.
 */
#include "art/ui/FamilyBoss.h"

#include <string>

#include "art/SpriteSheet.h"

namespace {

using namespace Flat;
using namespace Palette;

constexpr int kMedalSide = 52;
constexpr float kMedalRadius = 24;
constexpr float kBarHalfHeight = 2.2f;
constexpr float kBarGap = 7;

/// The numeral as that many bars, the way the places are written: one, two, three.
Region Numeral(int place) {
    // Centres the stack on the origin, with y pointing up: place 3 gives bars at 7, 0 and -7,
    // place 2 at 3.5 and -3.5.
    const float top = kBarGap * static_cast<float>(place - 1) / 2;
    // The lowest bar is the longest.
    const auto bar = [&](int number) {
        const float half = number == place - 1 ? 11.0f : 8.0f;
        return Box({0, top - kBarGap * static_cast<float>(number)}, {half, kBarHalfHeight}, 1);
    };
    Region bars = bar(0);
    for (int number = 1; number < place; ++number) bars = Joined(bars, bar(number));
    return bars;
}

// The place goes into the sprite's name and is also the number of bars; Numeral draws one bar even
// for 0.
void AddMedal(SpriteSheet& sheet, int place, Colour light, Colour dark) {
    sheet.Add("font_bp_" + std::to_string(place), kMedalSide, kMedalSide)
        .Fill(Disc({}, kMedalRadius + 1.5f), Solid(kInk))
        .Fill(Disc({}, kMedalRadius), Shaded(light, dark, kMedalRadius))
        .Fill(Rim(Disc({}, kMedalRadius - 4), 1.2f), Solid(kWhite, 0.5f))
        .Fill(Grown(Numeral(place), 1.2f), Solid(kInk, 0.6f))
        .Fill(Numeral(place), Solid(kCream));
}

}  // namespace

void AddFamilyBossSprites(SpriteSheet& sheet) {
    AddMedal(sheet, 1, Rgb(0xFFE08A), kAmber);
    AddMedal(sheet, 2, kSteel, kSlate);
    AddMedal(sheet, 3, Rgb(0xE8B080), kWood);

    const Region chest = Box({0, -3}, {14, 9}, 2);
    const Region lid = Box({0, 8}, {15, 4}, 2);
    sheet.Add("rank_reward", 40, 40)
        .Fill(Grown(Joined(chest, lid), 1.5f), Solid(kInk))
        .Fill(chest, Shaded(kTan, kWood, 9))
        .Fill(lid, Shaded(kGold, kAmber, 4))
        .Fill(Box({0, 2}, {3, 4}, 1), Solid(kCream));
}
