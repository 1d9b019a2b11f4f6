/*
 * Paints the common sprites of the user interface and writes them as one atlas. Each function adds
 * named sprites to a shared sheet, and the last function runs them in turn, together with those of
 * other headers, before it writes the sheet once. A sprite is a stack of fills, back to front, so
 * moving a fill changes what covers what. Buttons, plaques, seals and lamps share one routine for
 * their gold rim and drop shadow. Coordinates start in the middle of a canvas with y pointing up,
 * and boxes are given by their half sizes.
 */
#include "art/ui/Theme.h"

#include "art/SpriteSheet.h"
#include "art/ui/Chat.h"
#include "art/ui/FamilyBoss.h"
#include "art/ui/ItemCells.h"
#include "art/ui/Plates.h"
#include "art/ui/Rankings.h"
#include "art/ui/Team.h"
#include "art/ui/WorldMap.h"

namespace {

using namespace Flat;
using namespace Palette;

constexpr Colour kBlack = Rgb(0x120C10);
constexpr Colour kLacquer = Rgb(0x3B2622);
constexpr Colour kPaper = Rgb(0xF7EBD0);
constexpr Colour kOldPaper = Rgb(0xE9D7B0);
constexpr Colour kPaleGold = Rgb(0xFFE9A8);
constexpr Colour kBronze = Rgb(0xB98536);
constexpr Colour kJade = Rgb(0x24705F);
constexpr Colour kNight = Rgb(0x1B2430);

// The shadow falls a quarter of the blur below the shape, 3 units for a blur of 12. It has to be
// painted before the shape, which then covers its middle.
void DropShadow(Canvas& canvas, const Region& shape, float blur) {
    canvas.Fill(Moved(shape, {0, -blur / 4}), Solid(kBlack, 0.45f), blur);
}

/// A face in a gold rim, with a dark line round both.
void Gild(Canvas& canvas, const Region& shape, float reach, Colour top, Colour bottom) {
    // Every layer is the same shape drawn smaller, so the steps of 1 and 3 units leave a dark line
    // of 1 and a gold rim of 2 around the face. Callers pass the shape's half height as `reach`,
    // so that the shading spans it from top to bottom.
    DropShadow(canvas, shape, 4);
    canvas.Fill(shape, Solid(kLacquer))
        .Fill(Grown(shape, -1), Shaded(kPaleGold, kBronze, reach))
        .Fill(Grown(shape, -3), Shaded(top, bottom, reach))
        .Fill(Rim(Grown(shape, -3), 1), Solid(kLacquer, 0.35f));
}

void AddWindowFrame(SpriteSheet& sheet) {
    // A half size of 72 on a canvas of 160 leaves 8 units on each side for the shadow.
    const Region outer = CutBox({}, {72, 72}, 10);
    const Region page = CutBox({}, {59, 59}, 6);
    Canvas& frame = sheet.Add("frame", 160, 160, {64, 64});
    DropShadow(frame, outer, 12);
    // From the outside in: dark edge, gold line, brown border, bronze line, old paper. The paler
    // paper is smaller than the page and heavily blurred, so the page darkens softly towards its
    // edges.
    frame.Fill(outer, Solid(kLacquer))
        .Fill(Rim(Grown(outer, -1.5f), 1.5f), Solid(kGold))
        .Fill(Grown(outer, -5), Solid(kBark))
        .Fill(Grown(page, 2), Solid(kBronze))
        .Fill(page, Solid(kOldPaper))
        .Fill(Grown(page, -14), Solid(kPaper), 26)
        .Fill(Rim(Box({}, {52, 52}), 1), Solid(kTan, 0.55f));

    // One hook of the corner ornament is drawn. Swapping x and y reflects it in the diagonal, so
    // the end at (22, 47) meets its twin at (47, 22), and mirroring carries the pair to the other
    // corners.
    const Region fret = Stroke({{22, 47}, {38, 47}, {38, 32}, {47, 32}, {47, 47}, {43, 47}}, 1.5f);
    frame.Fill(Mirrored(Joined(fret, [fret](Point p) { return fret({p.y, p.x}); })), Solid(kTan, 0.6f));

    const Region bracket = Mirrored(Stroke({{34, 66}, {58, 66}, {66, 58}, {66, 34}}, 7));
    // A cut as large as the half size takes the sides away altogether and leaves a diamond.
    const Region stud = Mirrored(CutBox({64, 64}, {12, 12}, 12));
    // Bracket and stud get their outline as one joined shape, so no dark line separates them where
    // they meet.
    frame.Fill(Grown(Joined(bracket, stud), 1.2f), Solid(kLacquer))
        .Fill(bracket, Solid(kGold))
        .Fill(Grown(bracket, -2.6f), Solid(kBronze))
        .Fill(stud, Solid(kPaleGold))
        .Fill(Grown(stud, -2.5f), Solid(kJade))
        .Fill(Grown(stud, -5.5f), Solid(kTeal));
}

void AddTitlePlaque(SpriteSheet& sheet) {
    Canvas& title = sheet.Add("title", 220, 64, {100, 0});
    // Reads the region at the absolute value of x, so what is drawn on the right shows on the left
    // as well. Unlike the corners of the frame, top and bottom stay different.
    const auto bothSides = [](Region region) { return [=](Point p) { return region({std::abs(p.x), p.y}); }; };
    const Region curls = Joined(Stroke(Arc({88, 5}, {9, 9}, -90, 200), 3), Stroke(Arc({99, -9}, {5, 5}, -180, 90), 3));
    const Region cloud = bothSides(Joined(curls, Stroke({{70, -4}, {99, -4}}, 3)));
    // The clouds go first: their inner strokes start at x = 70 and the plaque reaches 80, so it
    // hides those ends.
    title.Fill(Grown(cloud, 1.5f), Solid(kLacquer)).Fill(cloud, Shaded(kPaleGold, kGold, 12));
    const Region plaque = CutBox({}, {80, 27}, 20);
    Gild(title, plaque, 27, Rgb(0xC2473C), Rgb(0x7C2430));
    title.Fill(Rim(Grown(plaque, -6), 1), Solid(kGold, 0.5f));
}

void AddBackgrounds(SpriteSheet& sheet) {
    // The box is twice as large as the canvas, so the sprite is solid white up to its border, with
    // no softened edge.
    sheet.Add("white", 4, 4).Fill(Box({}, {4, 4}), Solid(kWhite));
    sheet.Add("disc", 96, 96).Fill(Disc({}, 47), Solid(kWhite));
    sheet.Add("ring", 96, 96).Fill(Rim(Disc({}, 47), 5), Solid(kWhite));

    // The tiles below share this outline and differ in their paints alone. It stops 1 unit short
    // of the canvas's edge.
    const Region tile = CutBox({}, {23, 23}, 6);
    const auto addTile = [&](const char* name, Paint face, Paint rim) {
        sheet.Add(name, 48, 48, {14, 14}).Fill(tile, face).Fill(Rim(tile, 1.5f), rim);
    };
    addTile("inset", Solid(kTan, 0.22f), Solid(kWood, 0.45f));
    addTile("row", Shaded(Rgb(0xFFF9EA), kPaper, 22), Solid(kTan, 0.8f));
    addTile("row_on", Shaded(Rgb(0xFFF3C4), Rgb(0xFBDD94), 22), Solid(kAmber));
    addTile("ch_select_2", Solid(Rgb(0xFBDD94), 0.35f), Solid(kAmber, 0.7f));
    addTile("input", Shaded(Rgb(0xF1E6CC), Rgb(0xFFFDF4), 22), Solid(kWood));
    addTile("plate", Solid(kNight, 0.78f), Solid(kGold, 0.55f));
    // Under the tracker, where the name plates of the world must not show through.
    addTile("plate_deep", Solid(kNight, 0.93f), Solid(kGold, 0.55f));
    addTile("slot", Shaded(Rgb(0x4A3A36), Rgb(0x6B5548), 22), Solid(kBronze));

    // A flat diamond: 2.4 units thick in the middle and running out to a point at either end.
    const Region line = Polygon({{-60, 0}, {0, -1.2f}, {60, 0}, {0, 1.2f}});
    sheet.Add("divider", 128, 4).Fill(line, Solid(kBronze));
}

void AddButtons(SpriteSheet& sheet) {
    struct Style {
        const char* name;
        Colour top;
        Colour bottom;
    };
    const Style styles[] = {{"btn_1", Rgb(0xFFE59A), Rgb(0xEDAA45)}, {"btn_jade", Rgb(0x52B8A2), kJade},
                            {"btn_red", Rgb(0xE2654E), kWine},       {"tab", Rgb(0x7A5844), kBark},
                            {"btn_grey", Rgb(0xE4E2DE), kStone},     {"tab_on", Rgb(0xFFF6DC), Rgb(0xF6D68C)}};
    for (const Style& style : styles) {
        Canvas& button = sheet.Add(style.name, 72, 60, {22, 20});
        Gild(button, CutBox({}, {33, 27}, 10), 27, style.top, style.bottom);
        // A faint gloss on the upper half, from y = 2 to 22, inside the face that ends at 24.
        button.Fill(CutBox({0, 12}, {28, 10}, 7), Solid(kWhite, 0.13f));
    }
    Gild(sheet.Add("btn_round", 88, 88), Disc({}, 40), 40, Rgb(0x46607C), kNight);

    Canvas& close = sheet.Add("btn_close", 60, 60);
    Gild(close, CutBox({}, {26, 26}, 15), 26, Rgb(0xE2654E), kWine);
    // One arm from the centre to a corner, which mirroring turns into a cross.
    close.Fill(Mirrored(Stroke({{0, 0}, {9, 9}}, 5)), Solid(kCream));
}

void AddControls(SpriteSheet& sheet) {
    Gild(sheet.Add("check_box", 40, 40), CutBox({}, {17, 17}, 5), 17, kOldPaper, kCream);
    const Region tick = Stroke({{-9, 1}, {-2, -7}, {12, 11}}, 5);
    // The cream edge under the tick is 1 unit wider, which sets it off from what lies behind.
    sheet.Add("check_mark", 40, 40).Fill(Grown(tick, 1), Solid(kCream)).Fill(tick, Shaded(kTeal, kJade, 10));

    const Region track = CutBox({}, {23, 11}, 6);
    sheet.Add("bar_back", 48, 24, {12, 8}).Fill(track, Solid(kLacquer)).Fill(Rim(track, 1.5f), Solid(kBronze));
    // Fills its canvas from edge to edge, while the track above keeps a unit free around it.
    sheet.Add("bar_fill", 40, 16, {6, 0}).Fill(CutBox({}, {20, 8}, 4), Shaded(kWhite, Rgb(0xB4B4B4), 8));
    // A cut of 18 on a half size of 19 makes it almost a diamond.
    Gild(sheet.Add("thumb", 44, 44), CutBox({}, {19, 19}, 18), 19, Rgb(0x7FDCC4), kJade);

    sheet.Add("arrow", 24, 24).Fill(Grown(Polygon({{-8, 4}, {0, -6}, {8, 4}}), 1), Solid(kWhite));
    // The sort marks of a column header: the sorted column's, and the others'.
    const Region pointer = Polygon({{-7, 4}, {0, -5}, {7, 4}});
    sheet.Add("banghuichengyuan_xuanzhongsanjiao", 24, 24).Fill(Grown(pointer, 1), Solid(kRed));
    sheet.Add("banghuichengyuan_weixuanzhongsanjiao", 24, 24).Fill(Rim(Grown(pointer, 1), 1.5f), Solid(kWhite));
    sheet.Add("red_dot", 24, 24).Fill(Disc({}, 11), Solid(kCream)).Fill(Disc({}, 9), Shaded(Rgb(0xFF7058), kRed, 9));

    // A card's star level: grey for none, then bronze, silver, gold and red as it rises.
    const Region star = [] {
        // Angles run counter-clockwise from the right, so 90 degrees points up.
        const auto at = [](float degrees, float radius) {
            return Point(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))) * radius;
        };
        // A star is not convex and can't be filled as one polygon, so it is joined from a pentagon
        // and five triangles. The triangle with its tip at 90 degrees stands on the corners at 54
        // and 126, which the pentagon has too. The inner radius of 4.6 is about 0.382 of the outer
        // 12, the ratio at which the edges of opposite tips line up.
        std::vector<Point> core;
        for (int point = 0; point < 5; ++point) core.push_back(at(126 + 72.0f * static_cast<float>(point), 4.6f));
        Region shape = Polygon(core);
        for (int point = 0; point < 5; ++point) {
            const float tip = 90 + 72.0f * static_cast<float>(point);
            shape = Joined(shape, Polygon({at(tip - 36, 4.6f), at(tip, 12), at(tip + 36, 4.6f)}));
        }
        return shape;
    }();
    // The index is the star level and goes into the sprite's name, so the order is fixed and the
    // loop's count must match.
    const Colour tiers[] = {kStone, kBronze, kSteel, kGold, kRed};
    for (int tier = 0; tier < 5; ++tier)
        sheet.Add("icon_star" + std::to_string(tier), 28, 28)
            .Fill(Grown(star, 1.2f), Solid(kLacquer))
            .Fill(star, Shaded(glm::mix(tiers[tier], kWhite, 0.35f), tiers[tier], 11));

    constexpr int kSpokes = 8;
    // Eight frames, each an eighth of a turn further clockwise from the top; in frame 2 the
    // brightest dot is on the right. After frame 7 comes frame 0 without a jump.
    for (int frame = 0; frame < kSpokes; ++frame) {
        Canvas& spinner = sheet.Add("spinner_" + std::to_string(frame), 48, 48);
        for (int age = 0; age < kSpokes; ++age) {
            const float angle = glm::radians(360.0f / kSpokes * static_cast<float>(frame - age));
            // Dots fade and shrink with age: the newest has full strength and a radius of 5.5, the
            // oldest a strength of 0.125 and a radius of 2.875.
            const float strength = 1 - static_cast<float>(age) / kSpokes;
            spinner.Fill(Disc(17.0f * Point(std::sin(angle), std::cos(angle)), 2.5f + 3 * strength),
                         Solid(kWhite, strength));
        }
    }
}

void AddMainWindow(SpriteSheet& sheet) {
    // Covers the whole canvas of 64 by 16, so the bars have square ends and no border.
    const Region bar = Box({}, {32, 8});
    sheet.Add("xuetiao_red", 64, 16).Fill(bar, Shaded(Rgb(0xF2836A), Rgb(0xB8322E), 8));
    sheet.Add("xuetiao_green", 64, 16).Fill(bar, Shaded(Rgb(0x9BDB7C), Rgb(0x3C9448), 8));
    // The first entry spells out the pair and thereby gives the list its type, so it can't be
    // shortened like the second.
    for (const auto& [name, face] : {std::pair{"rw_xiaoyuan", kPaper}, {"rw_xiaoyuan_sel", kAmber}})
        Gild(sheet.Add(name, 48, 48), Disc({}, 21), 21, face, kOldPaper);
    sheet.Add("stick_base", 128, 128)
        .Fill(Disc({}, 62), Solid(kNight, 0.45f))
        .Fill(Rim(Disc({}, 62), 2), Solid(kGold, 0.8f))
        .Fill(Rim(Disc({}, 55), 0.8f), Solid(kGold, 0.35f));
    // A wide, soft gold glow with a small white core over it.
    sheet.Add("spark", 48, 48).Fill(Disc({}, 12), Solid(kGold, 0.9f), 22).Fill(Disc({}, 5), Solid(kWhite), 8);

    // The seals of the task kinds in the tracker: the main line, side tasks and daily tasks.
    const Region diamond = Polygon({{0, 8}, {-7, 0}, {0, -8}, {7, 0}});
    // Two strokes, because one line can't branch: the second starts at (0, 1), where the first
    // bends.
    const Region fork = Joined(Stroke({{0, -8}, {0, 1}, {-6, 8}}, 2.5f), Stroke({{0, 1}, {6, 8}}, 2.5f));
    const Region sun = Joined(Disc({}, 4.5f), Rim(Disc({}, 9), 1.5f));
    for (const auto& [name, ground, sign] : {std::tuple{"task_tag_main", Rgb(0xC2473C), diamond},
                                             {"task_tag_branch", Rgb(0x3F77B0), fork},
                                             {"task_tag_daily", kJade, sun}}) {
        Canvas& seal = sheet.Add(name, 36, 36);
        // The same colour above and below gives a flat face, on which the cream sign stands out.
        Gild(seal, Disc({}, 16), 16, ground, ground);
        seal.Fill(sign, Solid(kCream));
    }
}

void AddStateIcons(SpriteSheet& sheet) {
    // The sign has to fit within the inner disc of radius 14; the gold one behind it shows as a
    // rim of 1.5.
    const auto add = [&](const char* name, Colour ground, const Region& sign) {
        sheet.Add(name, 32, 32)
            .Fill(Disc({}, 15.5f), Solid(kGold))
            .Fill(Disc({}, 14), Solid(ground))
            .Fill(sign, Solid(kWhite));
    };
    // Two open rings of 270 degrees each. The inner one starts at 150 and runs past 360 to 420, so
    // the gaps face different ways.
    add("state_stun", kPlum, Joined(Stroke(Arc({}, {9, 9}, 0, 270), 2.5f), Stroke(Arc({}, {4, 4}, 150, 420), 2.5f)));
    // An hourglass in one line that crosses itself in the middle and ends where it began.
    add("state_slow", kBlue, Stroke({{-6, 8}, {6, 8}, {-6, -8}, {6, -8}, {-6, 8}}, 2.5f));
    // Icons are made opaque when they are reused, so the shade's own pixels have to let the icon through.
    sheet.Add("state_time", 32, 32).Fill(Disc({}, 15.5f), Solid(kNight, 0.6f));
}

void AddSymbols(SpriteSheet& sheet) {
    // The eyes are the same for all faces and are joined with the mouth, so that one fill paints
    // both.
    const auto addFace = [&](const char* name, const Region& mouth) {
        sheet.Add(name, 28, 28)
            .Fill(Disc({}, 13.5f), Solid(kWood))
            .Fill(Disc({}, 12.3f), Shaded(kPaleGold, kGold, 12))
            .Fill(Joined(mouth, Joined(Disc({-4.5f, 3}, 1.8f), Disc({4.5f, 3}, 1.8f))), Solid(kLacquer));
    };
    // The smile is the lower part of its ellipse, the sad mouth the upper part of one centred
    // further down.
    addFace("face_smile", Stroke(Arc({0, -1}, {6.5f, 6}, 205, 335), 1.8f));
    addFace("face_sad", Stroke(Arc({0, -9}, {6, 5}, 35, 145), 1.8f));
    addFace("face_amazed", Disc({0, -5}, 3.2f));

    // Shrinking the coin also widens its square hole, so the darker edge shows around the hole as
    // well as outside.
    const Region coin = Without(Disc({}, 13), Box({}, {3.2f, 3.2f}));
    sheet.Add("coin", 28, 28).Fill(coin, Solid(kWood)).Fill(Grown(coin, -1.2f), Shaded(kPaleGold, kAmber, 12));
    sheet.Add("coin_bound", 28, 28).Fill(coin, Solid(kSlate)).Fill(Grown(coin, -1.2f), Shaded(kWhite, kStone, 12));
    // The currency tips show the icons by the currency's number.
    sheet.Add("money_1", 28, 28).Fill(coin, Solid(kWood)).Fill(Grown(coin, -1.2f), Shaded(kPaleGold, kAmber, 12));
    // money_1 and money_2 repeat the paints of coin and coin_bound, so a change to one of a pair
    // has to be made to the other too.
    sheet.Add("money_2", 28, 28).Fill(coin, Solid(kSlate)).Fill(Grown(coin, -1.2f), Shaded(kWhite, kStone, 12));
    sheet.Add("money_4", 28, 28).Fill(coin, Solid(kWood)).Fill(Grown(coin, -1.2f), Shaded(kAmber, kWood, 12));
    const Region gem = CutBox({}, {13, 13}, 12);
    sheet.Add("icon_exp", 28, 28).Fill(gem, Solid(kJade)).Fill(Grown(gem, -1.2f), Shaded(kGrass, kTeal, 12));
    // The family warehouse's score: a red seal with a gold heart.
    sheet.Add("fjifen", 28, 28)
        .Fill(gem, Solid(kWine))
        .Fill(Grown(gem, -1.2f), Shaded(kRed, kWine, 12))
        .Fill(Disc({}, 4), Solid(kGold));
}

void AddServerLamps(SpriteSheet& sheet) {
    // The first part of an entry completes the sprite's name, as in icon_serverStateGood.
    const std::pair<const char*, Colour> lamps[] = {
        {"Close", kStone}, {"Good", kLeaf}, {"Busy", kAmber}, {"Hot", kRed}};
    for (const auto& [state, colour] : lamps) {
        Canvas& lamp = sheet.Add(std::string("icon_serverState") + state, 30, 30);
        Gild(lamp, Disc({}, 12), 12, glm::mix(colour, kWhite, 0.35f), colour);
        // A small blurred glint, up and to the left of the centre.
        lamp.Fill(Disc({-3, 3.5f}, 2.5f), Solid(kWhite, 0.7f), 2);
    }
}

void AddSignalBars(SpriteSheet& sheet) {
    constexpr int kBars = 3;
    for (int lit = 1; lit <= kBars; ++lit) {
        // One lit bar gives zjm_53, all three give zjm_55. There is no sprite for none lit.
        Canvas& signal = sheet.Add("zjm_" + std::to_string(52 + lit), 28, 24);
        for (int bar = 0; bar < kBars; ++bar) {
            const auto step = static_cast<float>(bar);
            // The centre rises by as much as the half height grows, so the bars stand on one line:
            // the bottoms are all at -10 and the tops at -2, 4 and 10. Unlit bars stay visible at
            // a quarter of the strength.
            signal.Fill(Box({8 * step - 8, 3 * step - 6}, {3, 4 + 3 * step}), Solid(kCream, bar < lit ? 1 : 0.25f));
        }
    }
}

/// The glyphs of the bitmap font for large numbers.
void AddDigits(SpriteSheet& sheet) {
    // The position in the array is the digit. An entry holds one or more lines, given as corner
    // points or as arcs.
    const std::vector<std::vector<Point>> strokes[] = {
        {Arc({}, {7, 13}, 0, 360)},
        {{{-5, 8}, {1, 13}, {1, -13}}},
        {Arc({0, 6}, {7, 7}, 170, -35), {{5.7f, 2}, {-7, -13}, {7, -13}}},
        {Arc({0, 7}, {6, 6}, 160, -90), Arc({0, -6}, {7, 7}, 90, -160)},
        {{{4, -13}, {4, 13}, {-8, -6}, {8, -6}}},
        {{{6, 13}, {-5, 13}, {-6, 1}}, Arc({-1, -5}, {8, 8}, 130, -140)},
        {Arc({0, -6}, {7, 7}, 0, 360), Arc({5, -5}, {12, 18}, 180, 95)},
        {{{-7, 13}, {7, 13}, {-2, -13}}},
        {Arc({0, 7}, {6, 6}, 0, 360), Arc({0, -6}, {7, 7}, 0, 360)},
        {Arc({0, 6}, {7, 7}, 0, 360), Arc({-5, 5}, {12, 18}, 0, -85)},
    };
    const auto add = [&](const std::string& name, const std::vector<std::vector<Point>>& lines) {
        Canvas& glyph = sheet.Add("digit_" + name, 26, 36);
        // All the dark outlines come before the gold. In one loop the outline of the 8's second
        // ring would cut across the gold of its first.
        for (const auto& line : lines) glyph.Fill(Stroke(line, 8), Solid(kLacquer));
        for (const auto& line : lines) glyph.Fill(Stroke(line, 4.5f), Shaded(kPaleGold, kAmber, 13));
    };
    for (size_t digit = 0; digit < std::size(strokes); ++digit) add(std::to_string(digit), strokes[digit]);
    add("minus", {{{-7, 0}, {7, 0}}});
    add("plus", {{{-7, 0}, {7, 0}}, {{0, -7}, {0, 7}}});
}

}  // namespace

void WriteTheme(const ArtFolder& folder) {
    SpriteSheet sheet;
    // The functions share one signature, which the list needs to have a single type. A new group
    // of sprites joins the atlas by being named here.
    for (const auto add :
         {AddWindowFrame, AddTitlePlaque, AddBackgrounds, AddButtons, AddControls, AddMainWindow, AddStateIcons,
          AddSymbols, AddServerLamps, AddSignalBars, AddDigits, AddTitleGlow, AddItemCellSprites, AddChatSprites,
          AddTeamSprites, AddFamilyBossSprites, AddWorldMapSprites, AddRankingSprites}) {
        add(sheet);
    }
    // Comes after the loop, when the sheet holds the sprites of every function.
    sheet.Write(folder, "ui/uicommonatlas/uicommonatlas");
}
