/*
 * Adds the parts that are laid over or under an item's picture: quality frames, two running glints
 * and small marks. AddItemCellSprites calls one function for each group, and all put their sprites
 * in the caller's sheet. Frames and glints share one side length, so that they line up when
 * stacked.
 */
#include "art/ui/ItemCells.h"

#include <cmath>
#include <string>

#include "art/SpriteSheet.h"

namespace {

using namespace Flat;
using namespace Palette;

constexpr int kSide = 92;
constexpr Colour kDark = Rgb(0x3A2E2C);
/// From normal quality up to gold.
constexpr Colour kQualities[] = {kStone, kLeaf, kBlue, kPlum, kAmber, kRed, kGold};

Region Tile() { return CutBox({}, {45, 45}, 8); }

Region Star(float radius) {
    // Five triangles round a disc. Each has its tip at the full radius and its base through the
    // centre, 0.42 of the radius to either side: for radius 11, a tip at 11 and a base from -4.62
    // to 4.62. Ray 0 points straight up.
    Region star = Disc({}, 0.35f * radius);
    for (int ray = 0; ray < 5; ++ray) {
        const float angle = glm::radians(72.0f * static_cast<float>(ray));
        const Point tip = radius * Point(std::sin(angle), std::cos(angle));
        const Point right = 0.42f * Point(tip.y, -tip.x);
        star = Joined(star, Polygon({right, tip, -right}));
    }
    return star;
}

void AddMark(SpriteSheet& sheet, const std::string& name, int side, const Region& shape, Colour colour) {
    sheet.Add(name, side, side)
        .Fill(Grown(shape, 1.5f), Solid(kInk))
        .Fill(shape, Shaded(glm::mix(colour, kWhite, 0.4f), colour, static_cast<float>(side) / 2));
}

void AddFrames(SpriteSheet& sheet) {
    sheet.Add("box_q255", kSide, kSide).Fill(Tile(), Solid(kDark, 0.72f)).Fill(Rim(Tile(), 1.5f), Solid(kWood));
    // The position in kQualities becomes the number in the name, box_q0 to box_q6, so reordering
    // the colours changes which quality gets which frame.
    int quality = 0;
    for (const Colour& colour : kQualities) {
        sheet.Add("box_q" + std::to_string(quality++), kSide, kSide)
            .Fill(Tile(), Shaded(kDark, glm::mix(kDark, colour, 0.65f), 45))
            .Fill(Rim(Tile(), 3.5f), Shaded(glm::mix(colour, kWhite, 0.4f), colour, 45));
    }
}

/// Two sparks that chase each other round the frame.
void AddGlint(SpriteSheet& sheet, const std::string& prefix, Colour colour) {
    constexpr int kFrames = 6;
    for (int frame = 0; frame < kFrames; ++frame) {
        // Half a turn is enough, in steps of 30 degrees. The sparks sit opposite each other, so a
        // seventh frame at 180 degrees would equal the first and the loop closes without a jump.
        const float angle = glm::radians(180.0f / kFrames * static_cast<float>(frame));
        const Point way(std::sin(angle), std::cos(angle));
        // Dividing by the larger component moves the point from a circle to a square of half side
        // 41. Frame 1, at 30 degrees, has the direction (0.5, 0.87) and lands at about (23.7, 41).
        const Point place = 41.0f * way / std::max(std::abs(way.x), std::abs(way.y));
        Canvas& canvas = sheet.Add(prefix + std::to_string(frame), kSide, kSide);
        for (const Point& spark : {place, -place})
            canvas.Fill(Disc(spark, 5), Solid(colour, 0.8f), 4).Fill(Disc(spark, 2), Solid(kWhite));
    }
}

void AddMarks(SpriteSheet& sheet) {
    const Region lock = Joined(Box({0, -3}, {7, 6}, 1.5f), Rim(Disc({0, 4}, 6), 2.2f));
    AddMark(sheet, "img_bound", 24, lock, kSteel);
    // The same lock at twice the size: the point is halved and the distance doubled, so that the
    // outline of 1.5 stays as thick as on the small marks.
    AddMark(
        sheet, "img_suo", 48, [lock](Point point) { return 2 * lock(point / 2.0f); }, kGold);
    AddMark(sheet, "img_better", 24, Joined(Polygon({{-8, 1}, {8, 1}, {0, 10}}), Box({0, -4}, {3.5f, 5})), kGrass);
    const Region clock = Without(Disc({}, 10), Stroke({{0, 6}, {0, 0}, {4, -2}}, 2.5f));
    AddMark(sheet, "img_xianshi", 24, clock, kAmber);
    AddMark(sheet, "wg_expired", 24, clock, kStone);
    AddMark(sheet, "dj_red3", 24, CutBox({}, {6, 6}, 6), kRed);
    AddMark(sheet, "dj_red2", 24, Joined(CutBox({-5, 0}, {5, 5}, 5), CutBox({5, 0}, {5, 5}, 5)), kRed);
    int kind = 0;
    for (const Colour& colour : {kSlate, kGold, kPink})
        AddMark(sheet, "icon_star" + std::to_string(kind++), 28, Star(11), colour);
    AddMark(sheet, "ingot", 28, Joined(Disc({0, 3}, 6), Polygon({{-7, -7}, {7, -7}, {12, 3}, {-12, 3}})), kGold);
}

}  // namespace

void AddItemCellSprites(SpriteSheet& sheet) {
    AddFrames(sheet);
    AddGlint(sheet, "hong_se_000", kPink);
    AddGlint(sheet, "cai_se_", kGold);
    AddMarks(sheet);
}
