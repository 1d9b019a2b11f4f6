#include "art/ui/Team.h"

#include <string>

#include "art/SpriteSheet.h"

namespace {

using namespace Flat;
using namespace Palette;

constexpr Colour kPaleGold = Rgb(0xFFE9A8);

/// A round seal in a gold ring, with a sign on it.
void AddSeal(SpriteSheet& sheet, const std::string& name, int side, Colour ground, const Region& sign) {
    const float radius = static_cast<float>(side) / 2 - 1.5f;
    sheet.Add(name, side, side)
        .Fill(Disc({}, radius + 1), Solid(kInk))
        .Fill(Disc({}, radius), Shaded(kGold, kAmber, radius))
        .Fill(Disc({}, radius - 2.5f), Shaded(glm::mix(ground, kWhite, 0.2f), ground, radius))
        .Fill(Grown(sign, 1), Solid(kInk, 0.35f))
        .Fill(sign, Solid(kCream));
}

}  // namespace

void AddTeamSprites(SpriteSheet& sheet) {
    // The schools: none yet, the mountain of close combat and the cloud of fighting at range.
    AddSeal(sheet, "faction_0", 36, kStone, Disc({}, 4));
    // Corners run counter-clockwise, and each peak is a region of its own: a polygon is filled only when convex.
    AddSeal(sheet, "faction_1", 36, kWine,
            Joined(Polygon({{-10, -7}, {4, -7}, {-3, 6}}), Polygon({{-2, -7}, {10, -7}, {4, 4}})));
    AddSeal(sheet, "faction_2", 36, kBlue,
            Joined(Joined(Disc({-5, -2}, 5), Disc({3, 1}, 6)), Box({0, -5}, {9, 2.5f}, 2.5f)));
    // The captain's banner on its pole, the follower's steps, and the rider's stirrup.
    const Region banner = Joined(Stroke({{-6, -10}, {-6, 10}}, 2), Polygon({{-6, 10}, {-6, 1}, {8, 6}}));
    AddSeal(sheet, "team_captain", 28, kRed, banner);
    // Each step is a chevron pointing right, drawn as its two arms.
    const auto chevron = [](float x) {
        return Joined(Polygon({{x - 8, -6}, {x - 6, -6}, {x, 0}, {x - 2, 0}}),
                      Polygon({{x - 2, 0}, {x, 0}, {x - 6, 6}, {x - 8, 6}}));
    };
    const Region steps = Joined(chevron(0), chevron(8));
    AddSeal(sheet, "team_follow", 28, kTeal, steps);
    AddSeal(sheet, "team_driver", 28, kWood,
            Joined(Stroke(Arc({0, 0}, {6, 7}, 200, 340), 2.2f), Box({0, 7}, {1.5f, 3})));
    // The buttons of the shared mount: a place offered and a place taken back.
    AddSeal(sheet, "ride_add", 32, kLeaf, Joined(Box({}, {7, 1.8f}), Box({}, {1.8f, 7})));
    AddSeal(sheet, "ride_remove", 32, kWine, Box({}, {7, 1.8f}));
    // An empty place of the team, waiting for someone.
    const Region ring = Rim(Disc({}, 17), 1.5f);
    sheet.Add("dw_tianjia", 40, 40)
        .Fill(Disc({}, 17), Solid(kBark, 0.55f))
        .Fill(ring, Solid(kGold))
        .Fill(Joined(Box({}, {9, 2}), Box({}, {2, 9})), Solid(kPaleGold));
}
