/*
 * Builds the sprite sheet for what is shown around a character's head: health bars, badges,
 * ability titles, a wing and a glow. WritePlates creates the sheet, lets each function add its
 * sprites and writes it last, so anything added after that would be lost. The title picture comes
 * from Titles.h and shares the sheet.
 */
#include "art/ui/Plates.h"

#include "art/SpriteSheet.h"
#include "art/ui/Titles.h"

#include <array>
#include <string>

namespace {

using namespace Flat;
using namespace Palette;

void AddBars(SpriteSheet& sheet) {
    // Two units smaller on each side than the background, which therefore shows as an even dark
    // border when both are centred.
    const Region bar = Box({0, 0}, {38, 4}, 3);
    sheet.Add("bloodbg", 80, 12).Fill(Box({0, 0}, {40, 6}, 5), Solid(kInk, 0.85f));
    sheet.Add("redblood", 76, 8).Fill(bar, Shaded(kBlush, kRed, 2));
    sheet.Add("greenblood", 76, 8).Fill(bar, Shaded(kGrass, kLeaf, 2));
}

// One shape is used at three sizes, painted from the largest down: a dark outline, a gold edge 2
// wide and the coloured field.
void AddBadge(SpriteSheet& sheet, const std::string& name, const Region& shape, Colour colour) {
    sheet.Add(name, 26, 26)
        .Fill(Grown(shape, 1), Solid(kInk))
        .Fill(shape, Solid(kGold))
        .Fill(Grown(shape, -2), Solid(colour))
        .Fill(Disc({0, 0}, 2.5f), Solid(kCream));
}

void AddBadges(SpriteSheet& sheet) {
    const Region shield = Polygon({{0, -11}, {9, -3}, {9, 10}, {-9, 10}, {-9, -3}});
    const Region diamond = Polygon({{0, -11}, {11, 0}, {0, 11}, {-11, 0}});
    int number = 0;
    // The number is raised before use, so names run from 1 to 3, and the four badges of one number
    // share a colour.
    for (const Colour& colour : std::array{kBlue, kRed, kTeal}) {
        const std::string suffix = std::to_string(++number);
        AddBadge(sheet, "camp_" + suffix, shield, colour);
        AddBadge(sheet, "juewei_" + suffix, diamond, colour);
        AddBadge(sheet, "Medal_" + suffix, Disc({0, 0}, 11), colour);
        AddBadge(sheet, "brother_" + suffix, CutBox({0, 0}, {10, 10}, 4), colour);
    }
}

/// The ability titles: a plaque, one colour a level, with a jewel for each level.
void AddAbilityTitles(SpriteSheet& sheet) {
    const Region plaque = CutBox({0, 0}, {25, 11}, 5);
    int level = 0;
    for (const Colour& colour : std::array{kTeal, kBlue, kPlum}) {
        ++level;
        Flat::Canvas& sprite = sheet.Add("abtitle_" + std::to_string(level), 56, 28);
        sprite.Fill(Grown(plaque, 1.5f), Solid(kInk))
            .Fill(plaque, Solid(kGold))
            .Fill(Grown(plaque, -2), Shaded(kCream, colour, 8));
        for (int jewel = 0; jewel < level; ++jewel) {
            // Centres the row of jewels, 9 apart: level 1 has one at 0, level 2 has them at -4.5
            // and 4.5, level 3 at -9, 0 and 9.
            const float x = (static_cast<float>(jewel) - static_cast<float>(level - 1) / 2) * 9;
            sprite.Fill(Polygon({{x, -4}, {x + 4, 0}, {x, 4}, {x - 4, 0}}), Solid(kGold))
                .Fill(Disc({x, 0}, 1.5f), Solid(kCream));
        }
    }
}

/// A wing, as it stands to the right of a title.
void AddOrnament(SpriteSheet& sheet) {
    // Three feathers fan out from nearly the same root on the left, each shorter than the one
    // above it.
    const Region wing = Joined(Stroke({{-10, -1}, {11, 8}}, 4),
                               Joined(Stroke({{-10, -2}, {8, 0}}, 4), Stroke({{-10, -3}, {3, -7}}, 4)));
    sheet.Add("title_wing", 30, 24).Fill(Grown(wing, 1), Solid(kBark)).Fill(wing, Shaded(kCream, kGold, 6));
}

}  // namespace

// Stands outside the unnamed namespace, so that other sources can add the glow to their own
// sheets.
void AddTitleGlow(SpriteSheet& sheet) {
    sheet.Add("yiji_guang", 80, 30).Fill(Box({0, 0}, {35, 10}, 8), Solid(kWhite), 9);
}

void WritePlates(const ArtFolder& folder) {
    SpriteSheet sheet;
    AddBars(sheet);
    AddBadges(sheet);
    AddAbilityTitles(sheet);
    AddOrnament(sheet);
    AddTitleGlow(sheet);
    AddTitlePicture(sheet);
    sheet.Write(folder, "ui/UIHeadInfo/Plates");
}
