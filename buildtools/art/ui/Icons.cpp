/*
 * Draws each icon as a list of coloured shapes and writes it as a PNG of its own. The small
 * functions return such a list in coordinates around the centre, with y up, and WriteIcon scales
 * it to the wanted pixel size, outlines and shades each layer, and saves the result. Layers are
 * painted in list order, so a later one covers an earlier one. Because drawings know nothing of
 * their size, the same one can serve a tab, a cell or a large portrait.
 */
#include "art/ui/Icons.h"

#include <string>

#include "art/ArtFolder.h"
#include "art/Canvas.h"

namespace {

using namespace Flat;
using namespace Palette;

/// Icons are drawn within this distance of the centre, whatever their size.
constexpr float kReach = 20;
// These sides are in pixels of the finished file; WriteIcon divides them by the canvas density to
// get drawing units.
constexpr int kTabSide = 48;
constexpr int kCellSide = 80;
constexpr int kPortraitSide = 176;

/// One outlined shape, lit from above.
struct Layer {
    // A function from a point to a distance, negative inside the shape. Scaling or mirroring it
    // therefore means changing the point before the call.
    Region shape;
    Colour colour;
};
using Drawing = std::vector<Layer>;

Drawing Compass() {
    return {{Disc({}, 17), kGold},
            {Disc({}, 13), kCream},
            {Polygon({{-3.5f, 3.5f}, {3.5f, -3.5f}, {9, 9}}), kRed},
            {Polygon({{3.5f, -3.5f}, {-3.5f, 3.5f}, {-9, -9}}), kBlue}};
}

// The guard comes last, so that it hides the joint where the grip ends and the blade begins.
Drawing Sword() {
    return {{Stroke({{-14, -14}, {-7, -7}}, 4), kWood},
            {Polygon({{-4, -9}, {15, 10}, {16, 16}, {10, 15}, {-9, -4}}), kSteel},
            {Stroke({{-12, -2}, {-2, -12}}, 3.5f), kGold}};
}

// The bow's loops come first and the box and lid cover their lower parts. The ribbon runs from -16
// to 9.6, the full height of box and lid together.
Drawing Gift() {
    return {{Joined(Disc({-5, 12}, 4.5f), Disc({5, 12}, 4.5f)), kGold},
            {Box({0, -6}, {13, 10}, 2), kRed},
            {Box({0, 6}, {15.5f, 3.5f}, 1.5f), kRed},
            {Box({0, -3.2f}, {2.5f, 12.8f}), kGold}};
}

// The liquid is a disc inside the glass with everything from y = 1 upwards cut away, which gives
// it a level surface. The cork is last, over the neck.
Drawing Potion() {
    return {{Joined(Disc({0, -4}, 13), Box({0, 10}, {4.5f, 4})), kSteel},
            {Without(Disc({0, -4}, 10), Box({0, 9}, {12, 8})), kRed},
            {Box({0, 15}, {5.5f, 2.5f}, 1), kTan}};
}

Drawing Herb() {
    // A four-cornered leaf from stem to tip. `side` is the stem-to-tip vector turned by a right
    // angle and cut to a fifth, so the leaf keeps its proportions at any length: from (0, -1) to
    // (0, 16) it is 17 long and 3.4 wide to each side, before growing by 1.5 rounds the corners.
    const auto leaf = [](Point stem, Point tip) {
        const Point middle = (stem + tip) / 2.0f;
        const Point side = Point(tip.y - stem.y, stem.x - tip.x) * 0.2f;
        return Grown(Polygon({stem, middle + side, tip, middle - side}), 1.5f);
    };
    return {{Stroke({{0, -16}, {0, 2}}, 2.5f), kPine},
            {Joined(leaf({-2, -7}, {-15, 4}), leaf({2, -7}, {15, 4})), kLeaf},
            {leaf({0, -1}, {0, 16}), kGrass}};
}

Drawing Armor() {
    const Region shoulders = Polygon({{-17, 5}, {-12, 0}, {12, 0}, {17, 5}, {9, 15}, {-9, 15}});
    return {{Joined(shoulders, Box({0, -6}, {10.5f, 10}, 1)), kSteel},
            {Polygon({{-6, 15}, {0, 4}, {6, 15}}), kNavy},
            {Box({0, -6}, {10.5f, 2.2f}), kGold}};
}

Drawing Ring() { return {{Rim(Disc({0, -4}, 12), 4), kGold}, {CutBox({0, 10}, {7, 6.5f}, 4), kRed}}; }
Drawing Gem() { return {{CutBox({}, {13, 15}, 8), kTeal}, {CutBox({}, {6, 8}, 4), kGrass}}; }

Drawing RedGem() { return {{CutBox({}, {13, 15}, 8), kRed}, {CutBox({}, {6, 8}, 4), kAmber}}; }

// The disc loses all below y = -4 to make a dome, and the brim, from -8 to -2, covers the cut
// edge.
Drawing Helm() {
    return {{Joined(Without(Disc({0, -4}, 14), Box({0, -14}, {20, 10})), Box({0, -5}, {17, 3}, 1)), kSteel},
            {Box({0, 13}, {2.5f, 5}, 1), kGold}};
}

Drawing Boots() {
    return {{Joined(Box({-3, 2}, {6, 12}, 1), Box({3, -10}, {12, 4}, 2)), kWood},
            {Box({-3, 12}, {7.5f, 2.5f}, 1), kSteel}};
}

Drawing Belt() { return {{Box({}, {18, 5}, 2), kWood}, {Rim(Box({}, {6, 7}, 1), 2), kGold}}; }

Drawing Stone() {
    return {{Polygon({{-14, -10}, {12, -12}, {16, 2}, {4, 14}, {-12, 8}}), kSteel},
            {CutBox({-2, 2}, {4, 5}, 2), kWater}};
}

Drawing Saddle() {
    return {{Joined(Box({0, 2}, {13, 5}, 3), Joined(Disc({-12, 7}, 5), Disc({12, 9}, 4))), kWood},
            {Stroke({{0, -3}, {0, -11}}, 2), kTan},
            {Rim(Box({0, -14}, {6, 3.5f}, 1), 1.8f), kSteel}};
}

Drawing Barding() {
    return {{Polygon({{-13, -12}, {13, -12}, {16, 11}, {-16, 11}}), kRed},
            {Box({0, -11}, {13, 2.5f}), kGold},
            {Rim(Disc({0, 1}, 6), 2), kGold}};
}

// Taking one disc from another leaves a crescent with two points. The box then removes what lies
// left of x = -11, which turns the lower left point into a blunt root and leaves the upper right
// one sharp.
Drawing Tusk() { return {{Without(Without(Disc({-2, 2}, 17), Disc({-8, 9}, 16)), Box({-20, 0}, {9, 20})), kCream}}; }

/// A pet's face: a young boar with small tusks, or, crowned, the boar king.
Drawing Boar(bool crowned) {
    // The left half's shape, and its mirror image on the right.
    const auto pair = [](const Region& left) {
        // Joins the shape with itself seen at -x. The lambda holds its own copy of `left`, because
        // the argument is often a temporary that is gone by the time the region is evaluated.
        return Joined(left, [left](Point point) { return left(Point(-point.x, point.y)); });
    };
    Drawing drawing{{pair(Polygon({{-13, 5}, {-4, 10}, {-11, 17}})), kBark}, {Disc({0, 0}, 14), kWood}};
    // The crown goes in after the head, so that its band, from y = 9 to 14, lies over the forehead
    // and joins the feet of the spikes.
    if (crowned) {
        const Region spikes =
            Joined(pair(Polygon({{-9, 11}, {-4, 11}, {-8, 19}})), Polygon({{-3, 11}, {3, 11}, {0, 20}}));
        drawing.push_back({Joined(spikes, Box({0, 11.5f}, {8.5f, 2.5f})), kGold});
    }
    // Tusks before snout, so that the snout overlaps their roots; the nostrils must follow the
    // snout or they would vanish under it.
    drawing.push_back({pair(Stroke({{-6, -10}, {-9.5f, -7}, {-10, -2}}, 2.2f)), kCream});
    drawing.push_back({Box({0, -6}, {7, 5}, 4), kBlush});
    drawing.push_back({pair(Disc({-2.5f, -6}, 1.2f)), kInk});
    drawing.push_back({pair(Disc({-5.5f, 4}, 1.6f)), kInk});
    return drawing;
}

Drawing Chest() {
    return {{Box({0, -5}, {16, 10}, 2), kWood},
            {Box({0, 8}, {17, 5.5f}, 3), kTan},
            {Joined(Box({-10, 0}, {2, 15}), Box({10, 0}, {2, 15})), kGold},
            {Box({0, 1}, {3.5f, 4.5f}, 1), kGold}};
}

Drawing Key() {
    // The bow of the key is a ring and the shaft starts at its lower edge. Both teeth begin at x =
    // 1, inside the shaft, so the union leaves no gap.
    const Region shaft = Joined(Rim(Disc({0, 9}, 8), 3.5f), Box({0, -6}, {2.5f, 11}));
    return {{Joined(shaft, Joined(Box({5, -14}, {4, 2.5f}), Box({4, -7}, {3, 2}))), kGold}};
}

Drawing Coins() {
    // The square hole is really cut out, so whatever was painted before shows through it. The gold
    // coin comes second and overlaps the amber one.
    const auto coin = [](Point centre) { return Without(Disc(centre, 11), Box(centre, {3, 3})); };
    return {{coin({-6, 5}), kAmber}, {coin({6, -5}), kGold}};
}

Drawing Slash() { return {{Disc({}, 18), kNavy}, {Without(Disc({}, 13), Disc({-5, 5}, 14)), kWater}}; }

Drawing Flame() {
    // A disc with a triangle on top. The disc's lowest point is at -12 for any radius, so the
    // inner and outer flame stand on the same spot, while the tip is at three radii above it: 13.5
    // for radius 8.5 and 1.5 for 4.5. The triangle's lower corners lie just within the circle,
    // near where lines from the tip would touch it, so the outline has no visible step.
    const auto drop = [](float radius) {
        return Joined(Disc({0, radius - 12}, radius), Polygon({{-0.88f * radius, 1.45f * radius - 12},
                                                               {0.88f * radius, 1.45f * radius - 12},
                                                               {0, 3 * radius - 12}}));
    };
    return {{Disc({}, 18), kWine}, {drop(8.5f), kAmber}, {drop(4.5f), kCream}};
}

Drawing Blade() {
    Drawing drawing = Sword();
    // The ground goes to the front of the list, since appended it would be painted over the sword.
    drawing.insert(drawing.begin(), {Disc({}, 18), kTeal});
    return drawing;
}

Drawing Quake() {
    return {{Disc({}, 18), kWood},
            {Stroke({{5, 12}, {-5, 1}, {5, 1}, {-3, -9}}, 4), kGold},
            {Stroke({{-9, -12}, {9, -12}}, 2), kCream}};
}

Drawing Frost() {
    // The slanted arm, to (10.4, 6), is 12 long and 30 degrees above the horizontal. It so matches
    // half the upright stroke in length and stands 60 degrees from it.
    const Region flake = Joined(Stroke({{0, -12}, {0, 12}}, 2.5f), Mirrored(Stroke({{0, 0}, {10.4f, 6}}, 2.5f)));
    return {{Disc({}, 18), kBlue}, {flake, kWhite}, {Disc({}, 3.5f), kWater}};
}

/// A head for a player without a photo.
Drawing Head(const Layer& hair) {
    // The hair is painted first and the face, set 3 lower, covers its middle. With a hair disc of
    // radius 12, hair shows from y = 7 to 12 at the top and not at the chin, where the face
    // reaches -13.
    return {hair, {Disc({0, -3}, 10), kCream}, {Joined(Disc({-4, -3}, 0.8f), Disc({4, -3}, 0.8f)), kInk}};
}

/// A hero of the card collection: the camp's ground, a robe, a face with eyes, and what tells the hero apart.
struct Hero {
    Colour ground;
    Colour robe;
    Colour face;
    /// Drawn before the face, so that the face covers its lower part.
    Drawing behind;
    // Drawn last, after the eyes, for beards, hats and things held in front. A shape here that
    // reaches the eyes hides them.
    Drawing over;
};

Drawing Portrait(const Hero& hero) {
    // Ground and robe come first, then `behind`, face, eyes and `over`. The robe's collar ends at
    // y = -8 and the face reaches down to -8.5, so the two meet without a gap.
    Drawing drawing{{Box({}, {18, 19}, 3), hero.ground},
                    {Polygon({{-16, -19}, {16, -19}, {12, -8}, {-12, -8}}), hero.robe}};
    drawing.insert(drawing.end(), hero.behind.begin(), hero.behind.end());
    drawing.push_back({Disc({0, 0}, 8.5f), hero.face});
    drawing.push_back({Joined(Disc({-3, 0.5f}, 1), Disc({3, 0.5f}, 1)), kInk});
    drawing.insert(drawing.end(), hero.over.begin(), hero.over.end());
    return drawing;
}

/// In the order of the sample's card ids.
std::vector<Hero> Heroes() {
    // The entries fill Hero's fields by position: ground, robe, face, behind, over. An empty pair
    // of braces for `behind` means nothing is drawn there. The position in the list becomes the
    // card's number, so a new hero belongs at the end unless the others are to be renumbered.
    const Colour shu = kGrass, wei = kSlate, wu = kAmber;
    return {
        // A green hood and a long beard on a red face.
        {shu,
         kPine,
         Rgb(0xC8584A),
         {},
         {{Polygon({{-9, 5}, {9, 5}, {7, 13}, {-7, 13}}), kPine},
          {Polygon({{-2, -17}, {2, -17}, {5, -5}, {-5, -5}}), kInk}}},
        // Bristling hair and a wide black beard.
        {shu,
         kWood,
         kTan,
         {{Joined(Disc({0, 4}, 10), Stroke({{-9, 15}, {0, 11}, {9, 15}}, 2.5f)), kInk}},
         {{Box({0, -7}, {7, 3.5f}, 3), kInk}}},
        // A tall scholar's cap and a feather fan.
        {shu,
         kSteel,
         kSkin,
         {},
         {{Box({0, 12}, {5.5f, 5}, 1), kNavy},
          {Stroke({{0, -8}, {0, -13}}, 1.5f), kInk},
          {Stroke({{10, -18}, {10, -12}}, 1.5f), kWood},
          {Disc({10, -8}, 5.5f), kWhite}}},
        // A golden crown and a short beard.
        {wei,
         kNavy,
         kSkin,
         {},
         {{Box({0, 9}, {8.5f, 2.5f}), kGold},
          {Polygon({{-2.5f, 11}, {2.5f, 11}, {0, 17}}), kGold},
          {Box({0, -8.5f}, {3, 1.5f}, 1), kInk}}},
        // Young, with a red band in his hair.
        {wu, kRed, kSkin, {{Disc({0, 3}, 10), kInk}}, {{Box({0, 6}, {8.5f, 1.6f}), kWine}}},
    };
}

void WriteIcon(const ArtFolder& folder, const std::string& path, int side, const Drawing& drawing) {
    Canvas canvas(path, side / Canvas::kDensity, side / Canvas::kDensity);
    // Maps the span from -kReach to kReach, 40 units, onto the canvas side. A cell of 80 pixels
    // thus draws its shapes 80/48 times as large as a tab.
    const float scale = static_cast<float>(side) / Canvas::kDensity / (2 * kReach);
    for (const Layer& layer : drawing) {
        // The point is taken back to drawing units and the distance brought forward to canvas
        // units. Without the second scaling, the outline's 0.8 would change with the icon's size.
        // The lambda refers to `layer` and `scale`, so it must not be kept beyond this turn of the
        // loop.
        const Region shape = [&](Point point) { return layer.shape(point / scale) * scale; };
        // Each layer's outline is painted just before the layer itself, so it also separates the
        // layer from those beneath.
        canvas.Fill(Grown(shape, 0.8f), Solid(kInk))
            .Fill(shape, Shaded(glm::mix(layer.colour, kWhite, 0.25f), layer.colour * 0.85f, kReach * scale));
    }
    // Gathers the pixels row by row, x from the remainder and y from the quotient. The writer then
    // gets them as plain bytes, four to a pixel; `front()` needs a side above zero.
    std::vector<glm::u8vec4> pixels;
    for (int pixel = 0; pixel < side * side; ++pixel) pixels.push_back(canvas.Pixel(pixel % side, pixel / side));
    folder.WritePng(path + ".png", side, side, {&pixels.front().r, pixels.size() * sizeof(glm::u8vec4)});
}

}  // namespace

// The paths are the names under which the pictures are stored, relative to the folder, and
// WriteIcon adds the extension. Sword, Gift, Potion and Armor are written twice, as a tab and as
// an item.
void WriteIcons(const ArtFolder& folder) {
    WriteIcon(folder, "icon1/tab_travel_0", kTabSide, Compass());
    WriteIcon(folder, "icon1/tab_battle_0", kTabSide, Sword());
    WriteIcon(folder, "icon1/tab_gift_0", kTabSide, Gift());
    WriteIcon(folder, "icon1/tab_potion_0", kTabSide, Potion());
    WriteIcon(folder, "icon1/tab_armor_0", kTabSide, Armor());
    WriteIcon(folder, "icon1/defaulthead", kCellSide, Head({Disc({}, 12), kSteel}));
    WriteIcon(folder, "icon1/job_0", kCellSide, Head({Joined(Disc({}, 12), Disc({0, 13}, 4)), kNavy}));
    WriteIcon(folder, "icon1/job_1", kCellSide,
              Head({Joined(Disc({}, 12), Joined(Disc({-10, 9}, 5), Disc({10, 9}, 5))), kWine}));
    WriteIcon(folder, "icon2/potion", kCellSide, Potion());
    WriteIcon(folder, "icon2/herb", kCellSide, Herb());
    WriteIcon(folder, "icon2/sword", kCellSide, Sword());
    WriteIcon(folder, "icon2/armor", kCellSide, Armor());
    WriteIcon(folder, "icon2/ring", kCellSide, Ring());
    WriteIcon(folder, "icon2/gem", kCellSide, Gem());
    WriteIcon(folder, "icon2/redgem", kCellSide, RedGem());
    WriteIcon(folder, "icon2/helm", kCellSide, Helm());
    WriteIcon(folder, "icon2/boots", kCellSide, Boots());
    WriteIcon(folder, "icon2/belt", kCellSide, Belt());
    WriteIcon(folder, "icon2/stone", kCellSide, Stone());
    WriteIcon(folder, "icon2/tusk", kCellSide, Tusk());
    WriteIcon(folder, "icon2/saddle", kCellSide, Saddle());
    WriteIcon(folder, "icon2/barding", kCellSide, Barding());
    WriteIcon(folder, "icon2/pet_boar", kCellSide, Boar(false));
    WriteIcon(folder, "icon2/pet_boarking", kCellSide, Boar(true));
    WriteIcon(folder, "icon2/coins", kCellSide, Coins());
    WriteIcon(folder, "icon2/gift", kCellSide, Gift());
    WriteIcon(folder, "icon2/chest", kCellSide, Chest());
    WriteIcon(folder, "icon2/key", kCellSide, Key());
    WriteIcon(folder, "icon3/slash", kCellSide, Slash());
    WriteIcon(folder, "icon3/blade", kCellSide, Blade());
    WriteIcon(folder, "icon3/quake", kCellSide, Quake());
    WriteIcon(folder, "icon3/frost", kCellSide, Frost());
    WriteIcon(folder, "icon3/flame", kCellSide, Flame());
    const std::vector<Hero> heroes = Heroes();
    for (size_t index = 0; index < heroes.size(); ++index) {
        // Files count from 1 and the list from 0, so heroes[0] becomes card_s_1 and card_l_1. Both
        // sizes are drawn afresh from the shapes, so the large one is not an enlarged picture.
        const std::string number = std::to_string(index + 1);
        WriteIcon(folder, "icon3/card_s_" + number, kCellSide, Portrait(heroes[index]));
        WriteIcon(folder, "icon3/card_l_" + number, kPortraitSide, Portrait(heroes[index]));
    }
}
