#pragma once

#include <map>
#include <tuple>

#include "engine/render/Texture.h"

class FontFace;

/// The one texture that holds the glyphs of all dynamic fonts. When it is full it starts afresh, larger if it may.
class GlyphCache {
public:
    struct Glyph {
        /// From the pen's place on the baseline, in pixels.
        Rect area;
        Rect uv;
    };

    static GlyphCache& Instance();

    /// Draws the glyph on its first use. It has no size when the character leaves no mark.
    Glyph Find(FontFace& face, char32_t character, int32_t pixelSize, bool bold, float outline);
    /// Where the texture is plain white.
    Rect SolidUv();
    Texture& GetTexture();
    /// Changes each time that it starts afresh.
    uint32_t Revision() const { return mRevision; }

private:
    using Key = std::tuple<FontFace*, char32_t, int32_t, bool, float>;

    void Reset(int32_t side);
    std::optional<PixelRect> Allocate(int32_t width, int32_t height);
    Rect UvOf(PixelRect place) const;

    Ref<Texture> mTexture;
    std::map<Key, Glyph> mGlyphs;
    /// The row that is being filled: its first free place, and its height so far.
    PixelRect mShelf;
    uint32_t mRevision = 0;
};
