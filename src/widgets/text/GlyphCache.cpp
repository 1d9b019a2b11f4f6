/*
 * Draws each glyph once and packs it into a single square texture, row by row. `Find` looks a
 * glyph up by face, character, pixel size, weight and outline; on a miss it draws the image, asks
 * `Allocate` for a place and stores the result. When no place is left, `Reset` empties the texture
 * and forgets every glyph, so UVs handed out earlier are wrong from then on. Callers notice this
 * through the revision.
 */
#include "widgets/text/GlyphCache.h"

#include "base/Immortal.h"
#include "widgets/text/FontFace.h"

namespace {

constexpr int32_t kFirstSide = 1024;
constexpr int32_t kLargestSide = 2048;
/// Clear pixels on each side of a glyph, for filtering.
constexpr int32_t kMargin = 1;
constexpr PixelRect kSolidBlock{0, 0, 4, 4};

}  // namespace

GlyphCache& GlyphCache::Instance() { return Immortal<GlyphCache>(); }

Texture& GlyphCache::GetTexture() {
    if (!mTexture) Reset(kFirstSide);
    return *mTexture;
}

void GlyphCache::Reset(int32_t side) {
    if (mTexture) {
        mTexture->Resize(side, side);
        // Counts only restarts: the first creation makes no earlier UVs wrong.
        ++mRevision;
    } else {
        mTexture = New<Texture>(side, side);
        mTexture->SetName("Glyphs");
    }
    mTexture->Fill({0, 0, side, side}, Color::White().WithAlpha(0));
    mTexture->Fill(kSolidBlock, Color::White());
    mGlyphs.clear();
    // A clear column apart from the block, as a glyph's margin is apart from its neighbour's: a glyph's edge is
    // filtered with the texels just outside it.
    mShelf = {kSolidBlock.width + kMargin, 0, 0, kSolidBlock.height + kMargin};
}

std::optional<PixelRect> GlyphCache::Allocate(int32_t width, int32_t height) {
    const int32_t side = GetTexture().Width();
    // Starts a new row under the current one. With side 1024, x 1000 and width 30, the next place
    // is at x 0, just below the tallest glyph of the old row.
    if (mShelf.x + width > side) mShelf = {0, mShelf.y + mShelf.height, 0, 0};
    if (width > side || mShelf.y + height > side) return std::nullopt;
    const PixelRect place{mShelf.x, mShelf.y, width, height};
    mShelf.x += width;
    mShelf.height = std::max(mShelf.height, height);
    return place;
}

Rect GlyphCache::UvOf(PixelRect place) const {
    // The texture is square, so its width serves both axes.
    const auto side = static_cast<float>(mTexture->Width());
    return {place.x / side, place.y / side, place.width / side, place.height / side};
}

Rect GlyphCache::SolidUv() {
    GetTexture();
    // Leaves out the block's outer texels: of 4 by 4, the inner 2 by 2 are used, so filtering
    // reads only white.
    return UvOf({1, 1, kSolidBlock.width - 2, kSolidBlock.height - 2});
}

GlyphCache::Glyph GlyphCache::Find(FontFace& face, char32_t character, int32_t pixelSize, bool bold, float outline) {
    const Key key{&face, character, pixelSize, bold, outline};
    if (const auto known = mGlyphs.find(key); known != mGlyphs.end()) return known->second;

    const GlyphImage image = face.Draw(character, pixelSize, bold, outline);
    // Stores an empty glyph, so that a blank character is not drawn again at each lookup.
    if (image.coverage.empty()) return mGlyphs[key];
    const int32_t width = image.width + 2 * kMargin;
    const int32_t height = image.height + 2 * kMargin;
    std::optional<PixelRect> place = Allocate(width, height);
    if (!place) {
        // 1024 grows to 2048; at 2048 the texture is only emptied. `Allocate` has created it by
        // now.
        Reset(std::min(2 * mTexture->Width(), kLargestSide));
        if (!(place = Allocate(width, height))) return mGlyphs[key];
    }

    std::vector<Pixel> pixels;
    pixels.reserve(image.coverage.size());
    // The image has its top row first, the texture its bottom row, so the rows are copied in
    // reverse.
    for (int32_t row = image.height - 1; row >= 0; --row) {
        for (int32_t x = 0; x < image.width; ++x)
            pixels.push_back({255, 255, 255, image.coverage[row * image.width + x]});
    }
    mTexture->SetPixels({place->x + kMargin, place->y + kMargin, image.width, image.height}, pixels);
    // The lower left corner, margin included: left 2, top 10 and height 12 give (1, -3).
    const Vector2 corner(image.left - kMargin, image.top - image.height - kMargin);
    return mGlyphs[key] = {{corner.x, corner.y, static_cast<float>(width), static_cast<float>(height)}, UvOf(*place)};
}
