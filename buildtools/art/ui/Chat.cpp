/*
 * Draws the chat's bubbles, channel tags, badges, buttons and animated expressions as flat regions
 * filled one over another. Coordinates count from a sprite's middle with y upwards, and later
 * fills cover earlier ones, so a rim is the grown shape painted before the shape itself. Every
 * polygon is convex with its corners listed counter-clockwise; hollow outlines such as the star
 * are joined from several. AddChatSprites only adds to a sheet its caller owns, while WriteChat
 * fills and writes a sheet of its own for the bubbles and then writes each expression frame as a
 * separate picture.
 */
#include "art/ui/Chat.h"

#include <cmath>
#include <string>

#include "art/ArtFolder.h"
#include "art/SpriteSheet.h"

namespace {

using namespace Flat;
using namespace Palette;

// The bubbles' drawing area reaches 36 to either side and 24 up and down. Shapes with their rims
// must stay within that: the speaker's right edge comes to 33 + 2 = 35.
constexpr int kBubbleWidth = 72;
constexpr int kBubbleHeight = 48;
/// The tail and the rounded corners stay unstretched.
constexpr glm::ivec2 kBubbleBorder{24, 20};
// In pixels, unlike the sizes given to the sheet's sprites; WriteFrame divides it by the canvas's
// density.
constexpr int kFrameSide = 96;
constexpr int kFrames = 4;

/// A rounded box with a tail at its upper left, towards the speaker's card.
Region BubbleShape() {
    // Spans -23 to 33 across, off centre to leave room for the tail. The border ends at x = -12
    // and y = 4, so the round corner, which ends at -13, and the tail, whose lowest point is at 4,
    // are both inside it.
    const Region body = Box({5, 0}, {28, 20}, 10);
    return Joined(body, Polygon({{-23, 14}, {-33, 18}, {-23, 4}}));
}

void AddBubble(SpriteSheet& sheet, const std::string& name, Colour rim, Colour top, Colour bottom) {
    const Region shape = BubbleShape();
    // The last argument of Shaded is the body's half height, so the colours run over the whole
    // bubble; change it along with the box.
    sheet.Add(name, kBubbleWidth, kBubbleHeight, kBubbleBorder)
        .Fill(Grown(shape, 1.5f), Solid(rim))
        .Fill(shape, Shaded(top, bottom, 20));
}

/// The jade style: cloud scrolls in the corner, where slicing leaves them whole.
void AddJadeBubble(SpriteSheet& sheet) {
    const Region shape = BubbleShape();
    // Both discs keep right of x = 12 and below y = -4, where the stretched middle begins. Moved
    // further in, they would smear as the bubble grows.
    const Region clouds = Joined(Disc({20, -14}, 3.5f), Disc({27, -12}, 3.5f));
    sheet.Add("bubble_jade", kBubbleWidth, kBubbleHeight, kBubbleBorder)
        .Fill(Grown(shape, 1.5f), Solid(kPine))
        .Fill(shape, Shaded(kSteel, glm::mix(kTeal, kWhite, 0.55f), 20))
        .Fill(Rim(clouds, 1.5f), Solid(kTeal));
}

/// The loudspeaker's bubble has a gilded rim.
void AddSpeakerBubble(SpriteSheet& sheet) {
    const Region shape = BubbleShape();
    // Three layers: a dark edge 2 wide outside the shape, then gold, then paper shrunk by 2.5,
    // which leaves that much gold showing.
    sheet.Add("bubble_speaker", kBubbleWidth, kBubbleHeight, kBubbleBorder)
        .Fill(Grown(shape, 2), Solid(kBark))
        .Fill(shape, Solid(kGold))
        .Fill(Grown(shape, -2.5f), Shaded(kCream, kSand, 20));
}

/// Above a head the tail points down, to the speaker.
void AddSceneBubble(SpriteSheet& sheet) {
    // The body sits 4 higher than the middle to make room below. The tail's tip at -22 and the rim
    // of 1.5 come to -23.5, just inside the lower edge at -24.
    const Region shape = Joined(Box({0, 4}, {30, 16}, 10), Polygon({{-26, -11}, {-30, -22}, {-14, -11}}));
    sheet.Add("scenebubble", kBubbleWidth, kBubbleHeight, kBubbleBorder)
        .Fill(Grown(shape, 1.5f), Solid(kInk, 0.9f))
        .Fill(shape, Solid(kCream, 0.92f));
}

/// What each expression does across its frames: `phase` runs from 0 to 1.
struct Face {
    const char* name;
    Colour colour;
    // Draws over the finished head. Positions must be taken from `centre`, which moves with the
    // hop, or the features would stay behind.
    void (*features)(Canvas& canvas, Point centre, float phase);
};

Region Eyes(Point centre, float height) {
    // The rounding is 1.8 whatever the height, so 1.8 gives round eyes and more gives upright
    // pills.
    return Joined(Box(centre + Point(-7, 4), {1.8f, height}, 1.8f), Box(centre + Point(7, 4), {1.8f, height}, 1.8f));
}

void Smile(Canvas& canvas, Point centre, float) {
    // Angles run counter-clockwise from the right, so 200 to 340 is the lower part of the ellipse,
    // a smile, and 20 to 160 an arch.
    canvas.Fill(Eyes(centre, 2.5f), Solid(kInk)).Fill(Stroke(Arc(centre, {9, 8}, 200, 340), 2.2f), Solid(kInk));
}

void Laugh(Canvas& canvas, Point centre, float phase) {
    const float open = 4 + 3 * phase;
    canvas.Fill(Stroke(Arc(centre + Point(-7, 5), {3, 2.5f}, 20, 160), 1.8f), Solid(kInk))
        .Fill(Stroke(Arc(centre + Point(7, 5), {3, 2.5f}, 20, 160), 1.8f), Solid(kInk))
        .Fill(Box(centre + Point(0, -6), {7, open * 0.5f}, open * 0.5f), Solid(kWine));
}

void Cry(Canvas& canvas, Point centre, float phase) {
    // The tears are 1 above the centre at phase 0 and 9 below it at phase 1.
    const float fall = 10 * phase;
    canvas.Fill(Stroke({centre + Point(-10, 5), centre + Point(-4, 4)}, 1.8f), Solid(kInk))
        .Fill(Stroke({centre + Point(4, 4), centre + Point(10, 5)}, 1.8f), Solid(kInk))
        .Fill(Stroke(Arc(centre + Point(0, -10), {6, 4}, 20, 160), 2), Solid(kInk))
        .Fill(Disc(centre + Point(-8, 1 - fall), 2.2f), Solid(kWater))
        .Fill(Disc(centre + Point(8, 1 - fall), 2.2f), Solid(kWater));
}

void Angry(Canvas& canvas, Point centre, float phase) {
    canvas.Fill(Stroke({centre + Point(-11, 10), centre + Point(-3, 6)}, 2), Solid(kInk))
        .Fill(Stroke({centre + Point(3, 6), centre + Point(11, 10)}, 2), Solid(kInk))
        .Fill(Eyes(centre, 1.8f), Solid(kInk))
        .Fill(Stroke({centre + Point(-6, -8), centre + Point(6, -8)}, 2.2f), Solid(kInk))
        .Fill(Disc(centre + Point(13, 13), 3 + 2 * phase), Solid(kRed));
}

void Surprised(Canvas& canvas, Point centre, float phase) {
    canvas.Fill(Joined(Disc(centre + Point(-7, 4), 3), Disc(centre + Point(7, 4), 3)), Solid(kInk))
        .Fill(Disc(centre + Point(0, -7), 2.5f + 2.5f * phase), Solid(kWine));
}

void Love(Canvas& canvas, Point centre, float phase) {
    // Two discs for the lobes and a triangle for the point, all in proportion to `size`, so that
    // the beat scales the whole heart.
    const auto heart = [](Point at, float size) {
        return Joined(
            Joined(Disc(at + Point(-size * 0.5f, size * 0.3f), size * 0.55f),
                   Disc(at + Point(size * 0.5f, size * 0.3f), size * 0.55f)),
            Polygon({at + Point(-size, 0.1f * size), at + Point(0, -size * 1.1f), at + Point(size, 0.1f * size)}));
    };
    // At its largest, 4.2, a heart reaches about 4.4 to each side of its middle, so the two, 7
    // from the centre, never touch.
    const float beat = 3 + 1.2f * phase;
    canvas.Fill(Joined(heart(centre + Point(-7, 4), beat), heart(centre + Point(7, 4), beat)), Solid(kRed))
        .Fill(Stroke(Arc(centre, {7, 6}, 200, 340), 2), Solid(kInk));
}

// The order is part of the file names: WriteChat numbers the faces from 1 as they stand here. Add
// new ones at the end, or the existing expressions change their numbers.
constexpr Face kFaces[] = {
    {"smile", kGold, Smile},  {"laugh", kGold, Laugh},         {"cry", kSand, Cry},
    {"angry", kAmber, Angry}, {"surprised", kGold, Surprised}, {"love", kPink, Love},
};

// `frame` counts from 1 to kFrames, which gives phases of about 0.71, 1, 0.71 and 0: the last
// frame is at rest, and the first follows on from it when the frames repeat.
void WriteFrame(const ArtFolder& folder, const std::string& path, const Face& face, int frame) {
    // Every face hops once across its frames, and its feature moves with it.
    const float phase = std::sin(3.14159265f * static_cast<float>(frame) / kFrames);
    const Point centre(0, 2 * phase);
    Canvas canvas(path, kFrameSide / Canvas::kDensity, kFrameSide / Canvas::kDensity);
    canvas.Fill(Disc(centre, 19.5f), Solid(kBark))
        .Fill(Disc(centre, 18), Shaded(glm::mix(face.colour, kWhite, 0.35f), face.colour, 18))
        .Fill(Disc(centre + Point(-11, -5), 3.5f), Solid(kBlush, 0.6f))
        .Fill(Disc(centre + Point(11, -5), 3.5f), Solid(kBlush, 0.6f));
    // Comes after the head and cheeks, which would otherwise cover the features.
    face.features(canvas, centre, phase);
    std::vector<glm::u8vec4> pixels;
    for (int pixel = 0; pixel < kFrameSide * kFrameSide; ++pixel)
        pixels.push_back(canvas.Pixel(pixel % kFrameSide, pixel / kFrameSide));
    // Hands over the pixels as plain bytes, four to a pixel, row by row. Taking front() needs at
    // least one pixel, which a kFrameSide above 0 ensures.
    folder.WritePng(path + ".png", kFrameSide, kFrameSide, {&pixels.front().r, pixels.size() * sizeof(glm::u8vec4)});
}

/// A channel's tag: a coloured pill with the channel's sign.
void AddChannelTag(SpriteSheet& sheet, int channel, Colour colour, const Region& sign) {
    // With its rim of 1 the pill measures 20 by 12 from the middle, exactly the half size of the
    // sprite, so it can't grow without being cut off.
    const Region pill = Box({}, {19, 11}, 10);
    sheet.Add("chl_" + std::to_string(channel), 40, 24)
        .Fill(Grown(pill, 1), Solid(kInk, 0.8f))
        .Fill(pill, Shaded(glm::mix(colour, kWhite, 0.3f), colour, 11))
        .Fill(sign, Solid(kWhite));
}

void AddChannelTags(SpriteSheet& sheet) {
    const Region bang = Joined(Box({0, 3}, {1.8f, 5}, 1.5f), Disc({0, -6}, 1.9f));
    const Region pair =
        Joined(Joined(Disc({-5, 3}, 3), Disc({5, 3}, 3)), Joined(Box({-5, -5}, {4, 3}, 2), Box({5, -5}, {4, 3}, 2)));
    const Region globe =
        Joined(Rim(Disc({}, 8), 1.6f), Joined(Stroke({{-8, 0}, {8, 0}}, 1.4f), Rim(Box({}, {3.5f, 8}, 3.5f), 1.4f)));
    const Region roof = Joined(Polygon({{-9, 0}, {9, 0}, {0, 8}}), Box({0, -4}, {6, 4}));
    const Region flag = Joined(Stroke({{-6, -8}, {-6, 8}}, 1.8f), Polygon({{-6, 8}, {-6, 0}, {7, 4}}));
    // Two triangles, each the mirror image of the other, overlap to make the points. The second
    // lists its corners in reverse so that both still turn the same way.
    const Region star = Joined(Polygon({{0, 9}, {-3, -6}, {8, 2}}), Polygon({{-8, 2}, {3, -6}, {0, 9}}));
    // The pair with a third figure, set higher, in the gap between them.
    const Region crowd = Joined(pair, Joined(Disc({0, 5}, 3.2f), Box({0, -3}, {4, 3}, 2)));
    // The number becomes part of the sprite's name, so it has to be the channel's own and not a
    // running count; 8 to 10 are skipped.
    AddChannelTag(sheet, 0, kRed, bang);
    AddChannelTag(sheet, 1, kSlate, bang);
    AddChannelTag(sheet, 2, kBlue, pair);
    AddChannelTag(sheet, 3, kAmber, globe);
    AddChannelTag(sheet, 4, kLeaf, roof);
    AddChannelTag(sheet, 5, kPlum, flag);
    AddChannelTag(sheet, 6, kTeal, crowd);
    AddChannelTag(sheet, 7, kNavy, star);
    AddChannelTag(sheet, 11, kWine, star);
    AddChannelTag(sheet, 12, kPink, pair);
}

void AddBadges(SpriteSheet& sheet) {
    const Region shield = Polygon({{0, -10}, {8, -3}, {8, 9}, {-8, 9}, {-8, -3}});
    int number = 0;
    for (const Colour& colour : {kBlue, kRed, kTeal}) {
        // Counted up before use, so names start at 1: blue is camp1 and bro_1, red 2 and teal 3.
        // The order of the colours therefore matters.
        const std::string suffix = std::to_string(++number);
        sheet.Add("camp" + suffix, 24, 24)
            .Fill(Grown(shield, 1), Solid(kInk))
            .Fill(shield, Solid(kGold))
            .Fill(Grown(shield, -2), Solid(colour));
        sheet.Add("bro_" + suffix, 24, 24)
            .Fill(CutBox({}, {9, 9}, 4), Solid(kInk))
            .Fill(CutBox({}, {8, 8}, 3.5f), Shaded(kCream, colour, 8));
    }
    // The flap is the lower arc of an ellipse round y = 10, which sags to 10 - 6 = 4, and the seal
    // at y = 3 covers that lowest point.
    const Region envelope = Box({}, {8, 10.5f}, 2);
    sheet.Add("redp", 24, 26)
        .Fill(Grown(envelope, 1), Solid(kWine))
        .Fill(envelope, Shaded(kRed, kWine, 10))
        .Fill(Stroke(Arc({0, 10}, {8, 6}, 200, 340), 1.5f), Solid(kGold))
        .Fill(Disc({0, 3}, 3), Solid(kGold));
}

void AddControls(SpriteSheet& sheet) {
    // One region, size and border serve both states, so a tab keeps its outline when it is
    // selected. The cut corners end 12 from the sides and 10 from the top and bottom, within the
    // border of 20 by 16.
    const Region tab = CutBox({}, {44, 22}, 8);
    sheet.Add("tab_xuanzhong", 96, 48, {20, 16})
        .Fill(Grown(tab, 1.5f), Solid(kWood))
        .Fill(tab, Shaded(Rgb(0xC0563F), kWine, 22));
    sheet.Add("tab_weixuanzhong", 96, 48, {20, 16})
        .Fill(Grown(tab, 1.5f), Solid(kWood, 0.8f))
        .Fill(tab, Shaded(Rgb(0xFBF1DC), Rgb(0xE9D7B0), 22));
    // The channel tabs of the chat window stand in a column at its left edge. Their labels are dark on the paper of
    // an unselected tab and light on the lacquer of the selected one.
    const Region channelTab = CutBox({}, {42, 26}, 9);
    sheet.Add("chat_tab", 88, 56, {22, 20})
        .Fill(Grown(channelTab, 1.5f), Solid(kWood, 0.8f))
        .Fill(channelTab, Shaded(Rgb(0xFBF1DC), Rgb(0xE9D7B0), 26));
    sheet.Add("chat_tab_sel", 88, 56, {22, 20})
        .Fill(Grown(channelTab, 1.5f), Solid(kWood))
        .Fill(channelTab, Shaded(Rgb(0xC0563F), kWine, 26));
    const Region keys = Box({}, {16, 10}, 3);
    // Starts with the space bar; the loop then joins two rows of five keys to it. At 5 apart and
    // 3.2 wide they leave gaps of 1.8.
    Region caps = Box({0, -5}, {8, 1.6f});
    for (float x : {-10.0f, -5.0f, 0.0f, 5.0f, 10.0f})
        caps = Joined(caps, Joined(Box({x, 4}, {1.6f, 1.6f}), Box({x, 0}, {1.6f, 1.6f})));
    sheet.Add("icon_jianpan", 40, 40)
        .Fill(Grown(keys, 1.5f), Solid(kInk))
        .Fill(keys, Solid(kCream))
        .Fill(caps, Solid(kWood));
    // The cradle's arc reaches down to 2 - 9 = -7, where the stand's stroke begins. That stroke
    // doubles back along the foot to draw both in one line.
    const Region mic = Joined(Box({0, 4}, {5, 9}, 5), Stroke(Arc({0, 2}, {9, 9}, 200, 340), 2));
    sheet.Add("zjm_70", 40, 40)
        .Fill(Grown(mic, 1.5f), Solid(kInk))
        .Fill(Joined(mic, Stroke({{0, -7}, {0, -13}, {-5, -13}, {5, -13}}, 2)), Solid(kCream));
    // The mark on a voice message's bar: a loudspeaker sounding to the right, which the bar mirrors for own lines.
    const Region cone = Joined(Box({-8, 0}, {3, 3.5f}, 1), Polygon({{-5, -3.5f}, {0, -8}, {0, 8}, {-5, 3.5f}}));
    const Region waves =
        Joined(Stroke(Arc({1, 0}, {5, 5}, -45, 45), 1.8f), Stroke(Arc({1, 0}, {9.5f, 9.5f}, -50, 50), 1.8f));
    sheet.Add("icon_yuyin", 28, 28).Fill(Joined(cone, waves), Solid(kInk));
    // The chat window's round buttons: links and expressions, and the settings.
    const Region face = Disc({}, 17);
    const Region plus = Joined(Box({}, {9, 2.2f}, 1), Box({}, {2.2f, 9}, 1));
    sheet.Add("chat_link", 40, 40)
        .Fill(Grown(face, 1.5f), Solid(kWood))
        .Fill(face, Shaded(Rgb(0xFFE59A), Rgb(0xEDAA45), 17))
        .Fill(plus, Solid(kBark));
    // Eight discs, an eighth of a turn (0.785398 radians) apart, overlap the body's edge as teeth.
    // The hole is no gap in the region but a cream disc painted last.
    Region teeth = Disc({}, 7.5f);
    for (int tooth = 0; tooth < 8; ++tooth) {
        const float angle = static_cast<float>(tooth) * 0.785398f;
        teeth = Joined(teeth, Disc({std::cos(angle) * 8, std::sin(angle) * 8}, 2.6f));
    }
    sheet.Add("chat_set", 40, 40)
        .Fill(Grown(face, 1.5f), Solid(kWood))
        .Fill(face, Shaded(kCream, kSand, 17))
        .Fill(Grown(teeth, 1), Solid(kBark))
        .Fill(Disc({}, 3), Solid(kCream));
    // The send button's mark, a paper plane, which says what the button is for while it hides its word.
    const Region plane = Polygon({{-12, -1}, {2, -12}, {12, 10}});
    sheet.Add("chat_send", 32, 32)
        .Fill(Grown(plane, 1.5f), Solid(kInk))
        .Fill(plane, Solid(kBark))
        .Fill(Stroke({{12, 10}, {-1, -3}, {2, -12}}, 1.5f), Solid(kCream));
    // The triangle fills the upper left half of the sprite right to its edges, to lie flush in a
    // corner.
    sheet.Add("c_128", 28, 28)
        .Fill(Polygon({{-14, 14}, {-14, -14}, {14, 14}}), Solid(kRed))
        .Fill(Disc({-7, 7}, 2.5f), Solid(kCream));
}

}  // namespace

// Writes nothing itself: the caller must write the sheet afterwards.
void AddChatSprites(SpriteSheet& sheet) {
    AddChannelTags(sheet);
    AddBadges(sheet);
    AddControls(sheet);
}

void WriteChat(const ArtFolder& folder) {
    SpriteSheet sheet;
    AddBubble(sheet, "bubble_plain", kWood, kWhite, kCream);
    AddJadeBubble(sheet);
    AddSpeakerBubble(sheet);
    AddBubble(sheet, "bubble_redpacket", kGold, glm::mix(kRed, kWhite, 0.15f), kWine);
    AddSceneBubble(sheet);
    sheet.Write(folder, "ui/ChatBubbles/Bubbles");
    // The first package of the sample: expression n of package 1 is the nth face.
    int expression = 0;
    // Makes 6 * 4 = 24 pictures. For example, icon3/exp_1_3_2 is the second frame of the third
    // face, the crying one.
    for (const Face& face : kFaces) {
        ++expression;
        for (int frame = 1; frame <= kFrames; ++frame)
            WriteFrame(folder, "icon3/exp_1_" + std::to_string(expression) + "_" + std::to_string(frame), face, frame);
    }
}
