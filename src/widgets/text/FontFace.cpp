/*
 * Finds an installed font for a pattern, measures its characters and draws them as coverage
 * images. Find keeps one face for each pattern, and Advance and Draw work on the FreeType objects
 * held in Native. Draw changes the size and glyph slot of that shared face, so calls on one face
 * must not overlap.
 */
#include "widgets/text/FontFace.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <map>

#include <unordered_map>

#include "base/Errors.h"
#include "base/Immortal.h"

namespace {

/// FreeType counts in 64ths of a pixel.
constexpr float kSubpixels = 64;
constexpr float kBoldGrowth = 0.04f;

// Ties a C library's object to its release function, so that early returns and exceptions free it
// too.
template <class T, auto Release>
using Owned = std::unique_ptr<T, decltype([](T* object) { Release(object); })>;

struct FontFile {
    std::string path;
    int index = 0;
};

FontFile MatchFont(const std::string& description) {
    const Owned<FcConfig, FcConfigDestroy> config(FcInitLoadConfigAndFonts());
    const Owned<FcPattern, FcPatternDestroy> wanted(FcNameParse(reinterpret_cast<const FcChar8*>(description.c_str())));
    if (!config || !wanted) throw FileError("Bad font pattern '" + description + "'");
    // Text is drawn at any size, and a desktop may have bitmap faces of the same family that fit only a few.
    FcPatternAddBool(wanted.get(), FC_SCALABLE, FcTrue);
    // Matching expects both substitutions to have been made on the pattern beforehand.
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());

    FcResult result = FcResultNoMatch;
    const Owned<FcPattern, FcPatternDestroy> match(FcFontMatch(config.get(), wanted.get(), &result));
    FcChar8* path = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch) {
        throw FileError("No installed font matches '" + description + "'");
    }
    // The path belongs to the match, so it is copied before the match is released.
    FontFile file{reinterpret_cast<const char*>(path)};
    // One file can hold several faces. Without an index in the match, 0 stays.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &file.index);
    return file;
}

GlyphImage CopyBitmap(const FT_BitmapGlyphRec& glyph) {
    const FT_Bitmap& bitmap = glyph.bitmap;
    GlyphImage image{static_cast<int32_t>(bitmap.width), static_cast<int32_t>(bitmap.rows), glyph.left, glyph.top, {}};
    image.coverage.resize(size_t{bitmap.width} * bitmap.rows);
    for (int32_t row = 0; row < image.height && image.width > 0; ++row) {
        // Source rows can be padded, while the copy is packed. With a width of 5 and a pitch of 8,
        // row 2 is read from byte 16 and written at 10. A blank glyph such as a space has no
        // pixels to read.
        std::copy_n(bitmap.buffer + row * bitmap.pitch, image.width, image.coverage.begin() + row * image.width);
    }
    return image;
}

}  // namespace

struct FontFace::Native {
    ~Native() {
        // The stroker goes before the library it came from. Closing the library also closes the
        // face.
        FT_Stroker_Done(stroker);
        FT_Done_FreeType(library);
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    std::unordered_map<char32_t, float> advances;
};

FontFace::FontFace(const std::string& pattern) : mNative(std::make_unique<Native>()) {
    const FontFile file = MatchFont(pattern);
    if (FT_Init_FreeType(&mNative->library) != 0 || FT_Stroker_New(mNative->library, &mNative->stroker) != 0 ||
        FT_New_Face(mNative->library, file.path.c_str(), file.index, &mNative->face) != 0 ||
        !FT_IS_SCALABLE(mNative->face)) {
        // Native is already complete here, so its destructor releases whatever was opened before
        // the failure.
        throw FileError("Cannot open the font " + file.path);
    }
}

FontFace::~FontFace() = default;

FontFace& FontFace::Find(const std::string& pattern) {
    auto& faces = Immortal<std::map<std::string, std::unique_ptr<FontFace>>>();
    std::unique_ptr<FontFace>& face = faces[pattern];
    // If opening throws, the empty entry stays and the next call tries again. The map holds
    // pointers, so references given out stay valid as it grows.
    if (!face) face = std::make_unique<FontFace>(pattern);
    return *face;
}

float FontFace::Advance(char32_t character) {
    const auto [entry, added] = mNative->advances.try_emplace(character, 0.0f);
    if (added) {
        FT_Fixed units = 0;
        FT_Get_Advance(mNative->face, FT_Get_Char_Index(mNative->face, character), FT_LOAD_NO_SCALE, &units);
        // Measured in font units and kept as a share of the em, so one entry serves all sizes:
        // 1024 units of 2048 give 0.5. A character that the font lacks gets the width of its
        // missing glyph.
        entry->second = static_cast<float>(units) / static_cast<float>(mNative->face->units_per_EM);
    }
    return entry->second;
}

GlyphImage FontFace::Draw(char32_t character, int32_t pixelSize, bool bold, float outline) {
    const FT_Face face = mNative->face;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return {};
    // Embedded bitmaps are refused because the steps below need an outline.
    if (FT_Load_Char(face, character, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return {};
    if (bold) {
        // At 50 pixels this is 50 * 0.04 * 64 = 128, or 2 pixels. It has to come before
        // FT_Get_Glyph, which copies the outline out of the slot.
        FT_Outline_Embolden(&face->glyph->outline,
                            std::lround(static_cast<float>(pixelSize) * kBoldGrowth * kSubpixels));
    }

    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) return {};
    if (outline > 0) {
        FT_Stroker_Set(mNative->stroker, std::lround(outline * kSubpixels), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        // The outer border alone yields the whole letter grown by the outline, not a ring around
        // it.
        FT_Glyph_StrokeBorder(&glyph, mNative->stroker, /*inside=*/false, /*destroy=*/true);
    }
    const bool drawn = FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, /*destroy=*/true) == 0;
    // Taken over only now, since a successful conversion replaces the glyph and a failed one
    // leaves the old glyph to be freed.
    const Owned<FT_GlyphRec, FT_Done_Glyph> owner(glyph);
    return drawn ? CopyBitmap(*reinterpret_cast<FT_BitmapGlyph>(glyph)) : GlyphImage{};
}
