/*
 * Paints the pictures of the story's windows and hands them to the art folder. The narration takes
 * a path of its own: a brush renders characters to a grid of coverage, the grid is wrapped as a
 * region, and the region is filled on a sprite sheet like other shapes. Icons, targets and the
 * scratch card are built from plain shapes on one canvas per picture, painted back to front, so
 * the order of the fills decides what stays visible. The scratch card's brush is the exception at
 * the end, since its pixels are converted by hand before they are written.
 */
#include "art/ui/Story.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/ArtFolder.h"
#include "art/SpriteSheet.h"

namespace {

using namespace Flat;
using namespace Palette;

constexpr Colour kLacquer = Rgb(0x3B2622);
constexpr Colour kPaleGold = Rgb(0xFFE9A8);
constexpr Colour kJade = Rgb(0x24705F);
constexpr Colour kSilver = Rgb(0xC9CED6);
constexpr Colour kShadowInk = Rgb(0x120C10);

/// Glyphs of the system's font with traditional Chinese, as coverage from 0 to 1.
class Brush {
public:
    // Asks fontconfig for the best match to a serif face for the language, then opens the file it
    // names with FreeType. It throws when there is no match or the file can't be opened, so a
    // constructed brush has a usable face.
    Brush() {
        FcConfig* config = FcInitLoadConfigAndFonts();
        FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>("serif:lang=zh-tw"));
        // Both substitutions have to come before the match: the first applies the system's font
        // rules, the second fills in what the pattern leaves open.
        FcConfigSubstitute(config, wanted, FcMatchPattern);
        FcDefaultSubstitute(wanted);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, wanted, &result);
        FcChar8* path = nullptr;
        int index = 0;
        if (!match || FcPatternGetString(match, FC_FILE, 0, &path) != FcResultMatch)
            throw std::runtime_error("No font for traditional Chinese");
        // One font file can hold several faces, and the index picks the matched one. It stays 0,
        // the first face, when the pattern has none.
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The path belongs to the matched pattern, so it is copied before the pattern is
        // destroyed.
        const std::string file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
        FcPatternDestroy(wanted);
        FcConfigDestroy(config);
        if (FT_Init_FreeType(&mLibrary) != 0 || FT_New_Face(mLibrary, file.c_str(), index, &mFace) != 0)
            throw std::runtime_error("Cannot open the font " + file);
    }
    ~Brush() {
        // The face goes before the library that it was opened from.
        FT_Done_Face(mFace);
        FT_Done_FreeType(mLibrary);
    }
    // A copy would hold the same two handles, and both destructors would release them.
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;

    /// A column of characters, top to bottom, each in a square cell of `cell` pixels.
    struct Column {
        int width = 0;
        int height = 0;
        // Row by row from the top, width * height values, with 0 for blank paper.
        std::vector<float> cover;
    };
    // Renders the characters one by one and copies their grey bitmaps into the column. Three
    // characters in cells of 72 give a column 72 wide and 216 high. The size is the font's height
    // in pixels and should be below the cell's, or neighbours can run into each other.
    Column Write(const std::u32string& text, int size, int cell) {
        Column column{cell, cell * static_cast<int>(text.size()), {}};
        column.cover.assign(static_cast<size_t>(column.width) * column.height, 0.0f);
        FT_Set_Pixel_Sizes(mFace, 0, static_cast<FT_UInt>(size));
        for (size_t number = 0; number < text.size(); ++number) {
            // A character that fails to load leaves its cell blank, and the ones after it keep
            // their places.
            if (FT_Load_Char(mFace, text[number], FT_LOAD_RENDER) != 0) continue;
            const FT_Bitmap& bitmap = mFace->glyph->bitmap;
            // Centres the inked box and not the font's own advance and baseline, so a comma sits
            // in the middle of its cell too. A bitmap 40 wide in a cell of 56 starts at 8; one
            // larger than the cell starts at a negative offset.
            const int left = (cell - static_cast<int>(bitmap.width)) / 2;
            const int top = static_cast<int>(number) * cell + (cell - static_cast<int>(bitmap.rows)) / 2;
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                for (unsigned x = 0; x < bitmap.width; ++x) {
                    const int px = left + static_cast<int>(x), py = top + static_cast<int>(row);
                    // Cuts off what falls outside the whole column, not outside the character's
                    // own cell.
                    if (px < 0 || py < 0 || px >= column.width || py >= column.height) continue;
                    // Rows of the bitmap are `pitch` bytes apart, which can be more than its
                    // width.
                    column.cover[static_cast<size_t>(py) * column.width + px] =
                        static_cast<float>(bitmap.buffer[row * bitmap.pitch + x]) / 255.0f;
                }
            }
        }
        return column;
    }

private:
    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
};

/// The column as a shape on a canvas of its size, grown by `grow` units for an outline.
Region Letters(const Brush::Column& column, float grow = 0) {
    // Copies of the region share one grid through this pointer, and it keeps the grid alive after
    // the caller's column is gone.
    const auto shared = std::make_shared<Brush::Column>(column);
    return [shared, grow](Point point) {
        const Brush::Column& c = *shared;
        float best = 0;
        const int reach = static_cast<int>(grow * Canvas::kDensity);
        // The canvas has its origin in the middle and y pointing up, the grid starts at the top
        // left, so x is shifted and y is flipped as well. At a width of 56 the point x = 0 gives
        // (0 + 55) / 2, which is cut to column 27.
        const int cx = static_cast<int>((point.x * 2 * Canvas::kDensity + static_cast<float>(c.width) - 1) / 2);
        const int cy = static_cast<int>((static_cast<float>(c.height) - 1 - point.y * 2 * Canvas::kDensity) / 2);
        // Takes the highest cover in a square around the pixel, which thickens the strokes by
        // `reach` pixels each way. With a reach of 0 it reads the one pixel. The cost rises with
        // the square of the reach.
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const int x = cx + dx, y = cy + dy;
                if (x < 0 || y < 0 || x >= c.width || y >= c.height) continue;
                best = std::max(best, c.cover[static_cast<size_t>(y) * c.width + x]);
            }
        }
        // Runs from 0.5 on blank paper to -0.5 on full cover and crosses zero at half cover. It is
        // not a distance in units.
        return 0.5f - best;
    };
}

// A glyph of 46 in a cell of 56 leaves about 5 pixels on each side, which is where the grown
// shadow finds its room.
constexpr int kGlyphPixels = 46;
constexpr int kCellPixels = 56;

// The column is measured in pixels and the canvas in units, hence the division by the density. The
// wider shadow is filled first so that the cream letters lie on it.
void AddColumn(SpriteSheet& sheet, Brush& brush, const std::string& name, const std::u32string& text) {
    const Brush::Column column = brush.Write(text, kGlyphPixels, kCellPixels);
    Canvas& canvas = sheet.Add(name, column.width / Canvas::kDensity, column.height / Canvas::kDensity);
    canvas.Fill(Letters(column, 1.5f), Solid(kShadowInk, 0.75f), 1).Fill(Letters(column), Solid(kCream), 1);
}

/// The narration of the forest gate, which the storyteller's tale shows: a title and three columns, read from right to
/// left.
void WriteNarration(const ArtFolder& folder) {
    // One brush serves the title and the columns, so the font is looked up and opened once.
    Brush brush;
    SpriteSheet sheet;
    {
        const Brush::Column title = brush.Write(U"黑松林", 60, 72);
        Canvas& canvas = sheet.Add("narrator_0", title.width / Canvas::kDensity, title.height / Canvas::kDensity);
        canvas.Fill(Letters(title, 2), Solid(kShadowInk, 0.8f), 1).Fill(Letters(title), Solid(kPaleGold), 1);
    }
    // The first two columns have ten characters and the third nine, so they come out 560, 560 and
    // 504 pixels high.
    AddColumn(sheet, brush, "narrator_1", U"出了山門，便是黑松林");
    AddColumn(sheet, brush, "narrator_2", U"林深不見日，山賊出沒");
    AddColumn(sheet, brush, "narrator_3", U"旅人啊，握緊你的劍");
    sheet.Write(folder, "narration/ForestGate/ForestGate");
}

/// Round icons on a jade ground in a gold rim.
void WriteIcon(const ArtFolder& folder, const std::string& path, const Region& mark, Colour colour) {
    Canvas canvas(path, 48, 48);
    // The radii 23, 22 and 19 leave a dark line of 1 unit and a gold rim of 3 around the jade
    // ground.
    canvas.Fill(Disc({}, 23), Solid(kLacquer))
        .Fill(Disc({}, 22), Shaded(kPaleGold, kGold, 22))
        .Fill(Disc({}, 19), Shaded(Rgb(0x52B8A2), kJade, 19))
        .Fill(Grown(mark, 1.2f), Solid(kLacquer))
        .Fill(mark, Shaded(kWhite, colour, 12));
    WritePicture(folder, path, canvas);
}

void WriteIcons(const ArtFolder& folder) {
    // Two posts, a wide beam on top of them and a narrower one below it.
    const Region gate = Joined(Joined(Box({-9, -2}, {2, 10}), Box({9, -2}, {2, 10})),
                               Joined(Box({0, 9}, {13, 2.5f}), Box({0, 4}, {10, 1.5f})));
    WriteIcon(folder, "icon1/chapter/ch_gate", gate, kRed);
    const Region bag = Joined(Box({0, -3}, {10, 9}, 4), Stroke({{-5, 6}, {0, 11}, {5, 6}}, 2.5f));
    WriteIcon(folder, "icon1/chapter/sys_bag", bag, kTan);
    // The short stroke is the guard: it crosses the blade near its lower end, at about (-4.6,
    // -4.6). The same shape serves again for the last prize.
    const Region sword = Joined(Stroke({{-9, -9}, {9, 9}}, 3), Stroke({{-9, 1}, {-1, -9}}, 2.5f));
    WriteIcon(folder, "icon1/chapter/ch_sword", sword, kSteel);
    // The scratch card's prizes.
    WriteIcon(folder, "icon1/jmf/jmf01", Without(Disc({}, 10), Box({}, {3, 3})), kGold);
    WriteIcon(folder, "icon1/jmf/jmf02", Polygon({{-11, -4}, {11, -4}, {7, 6}, {-7, 6}}), kPaleGold);
    WriteIcon(folder, "icon1/jmf/jmf03", Joined(Box({0, -3}, {6, 8}, 3), Box({0, 7}, {3, 3})), kRed);
    WriteIcon(folder, "icon1/jmf/jmf04", sword, kSteel);
}

/// A small painting for each target of the sample chapter, tinted dark until the target is passed.
void WriteTargets(const ArtFolder& folder) {
    // Both discs are centred near the bottom edge at -45, so only their upper parts show as hills.
    const Region hills = Joined(Disc({-20, -40}, 34), Disc({22, -44}, 32));
    // The order matters: the first mark goes to target_1, and the loop below expects three.
    const Region marks[] = {Box({0, -2}, {9, 16}, 3), Joined(Box({-12, 4}, {3, 18}), Box({12, 4}, {3, 18})),
                            Polygon({{-14, -14}, {14, -14}, {0, 18}})};
    for (int number = 0; number < 3; ++number) {
        const std::string path = "ui/UITaskTarget/target_" + std::to_string(number + 1);
        Canvas canvas(path, 120, 90);
        canvas.Fill(Box({}, {60, 45}, 8), Shaded(Rgb(0xFBE6C0), Rgb(0x8FBFD6), 45))
            .Fill(hills, Solid(Rgb(0x17463F)))
            .Fill(Grown(marks[number], 1.5f), Solid(kLacquer))
            .Fill(marks[number], Shaded(kPaleGold, kTan, 16))
            .Fill(Rim(Box({}, {60, 45}, 8), 2), Solid(kGold));
        WritePicture(folder, path, canvas);
    }
}

/// The card under the cover, the silver cover with its pattern, and the brush, whose red is its strength.
void WriteScratchCard(const ArtFolder& folder) {
    Canvas card("ui/UIMF/Card", 200, 120);
    card.Fill(Box({}, {100, 60}, 10), Shaded(Rgb(0xFFF6DC), Rgb(0xF6D68C), 60))
        .Fill(Rim(Box({}, {96, 56}, 8), 2), Solid(kWine))
        .Fill(Disc({0, 4}, 30), Shaded(Rgb(0xE2654E), kWine, 30))
        .Fill(Without(Disc({0, 4}, 20), Box({0, 4}, {6, 6})), Shaded(kPaleGold, kGold, 20));
    WritePicture(folder, "ui/UIMF/Card", card);

    Canvas cover("ui/UIMF/Cover", 200, 120);
    cover.Fill(Box({}, {100, 60}, 10), Shaded(Rgb(0xE8ECF1), kSilver, 60));
    // Thirteen slanting stripes 18 units apart, each leaning 80 units to the right on its way up.
    // The first runs from x = -148 to -68 and so starts outside the cover.
    for (int stripe = -6; stripe <= 6; ++stripe)
        cover.Fill(Stroke({{stripe * 18.0f - 40, -60}, {stripe * 18.0f + 40, 60}}, 2), Solid(kWhite, 0.35f));
    // Comes after the stripes so that the edge lies over their ends.
    cover.Fill(Rim(Box({}, {100, 60}, 10), 2), Solid(kStone));
    WritePicture(folder, "ui/UIMF/Cover", cover);

    Canvas brush("ui/UIMF/Brush", 24, 24);
    // The colour doesn't matter here, as only the alpha is read back below.
    brush.Fill(Disc({}, 11), Solid(Rgb(0x000000)), 6);
    // The brush's strength is its red: none in the middle, so that it rubs there, and full outside.
    std::vector<glm::u8vec4> pixels;
    const int side = brush.PixelWidth();
    for (int pixel = 0; pixel < side * side; ++pixel) {
        // The alpha is turned round: 255 becomes 0, 200 becomes 55 and an untouched pixel becomes
        // 255. The result is opaque, so the strength is in the colour channels alone.
        const glm::u8vec4 inked = brush.Pixel(pixel % side, pixel / side);
        const auto strength = static_cast<uint8_t>(255 - inked.a);
        pixels.emplace_back(strength, strength, strength, 255);
    }
    // Passes the vector's memory as plain bytes, four to a pixel. The path carries its extension
    // here, unlike those given to WritePicture.
    folder.WritePng("ui/UIMF/Brush.png", side, side, {&pixels.front().r, pixels.size() * sizeof(glm::u8vec4)});
}

}  // namespace

void WriteStory(const ArtFolder& folder) {
    WriteNarration(folder);
    WriteIcons(folder);
    WriteTargets(folder);
    WriteScratchCard(folder);
}
