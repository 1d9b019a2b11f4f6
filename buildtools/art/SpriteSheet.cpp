/*
 * Lays drawn sprites out on one sheet, and writes it as a PNG with a JSON atlas that tells where
 * each one lies. Add keeps the canvas and hands out a reference to it; Write reads the pixels, so
 * drawing must be done by then.
 */
#include "art/SpriteSheet.h"

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <nlohmann/json.hpp>

#include "art/ArtFolder.h"

namespace {

/// Each sprite's edge is repeated this far, so that filtering never reaches a neighbour.
constexpr int kMargin = 2;
constexpr int kSmallestSide = 128;

/// Places the rectangles, and returns the size that they took.
glm::ivec2 Pack(std::vector<stbrp_rect>& rects) {
    // Doubles one side at a time until everything fits: 128x128, 256x128, 256x256. Each try packs
    // afresh, and there is no upper limit.
    for (glm::ivec2 size(kSmallestSide);; (size.x == size.y ? size.x : size.y) *= 2) {
        stbrp_context context;
        std::vector<stbrp_node> nodes(size.x);
        stbrp_init_target(&context, size.x, size.y, nodes.data(), size.x);
        if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) return size;
    }
}

}  // namespace

Flat::Canvas& SpriteSheet::Add(std::string name, int width, int height, glm::ivec2 border) {
    Flat::Canvas canvas(name, width, height);
    mSprites.push_back({std::move(name), std::move(canvas), border * Flat::Canvas::kDensity});
    // The reference stays valid while more sprites are added, because a deque does not move its
    // elements when it grows at the end.
    return mSprites.back().canvas;
}

void SpriteSheet::Write(const ArtFolder& folder, const std::string& path) const {
    std::vector<stbrp_rect> rects(mSprites.size());
    for (size_t i = 0; i < rects.size(); ++i) {
        rects[i].w = mSprites[i].canvas.PixelWidth() + 2 * kMargin;
        rects[i].h = mSprites[i].canvas.PixelHeight() + 2 * kMargin;
    }
    const glm::ivec2 size = Pack(rects);

    std::vector<glm::u8vec4> pixels(static_cast<size_t>(size.x * size.y), glm::u8vec4(0));
    nlohmann::json entries;
    for (size_t i = 0; i < rects.size(); ++i) {
        const auto& [name, canvas, border] = mSprites[i];
        const stbrp_rect& rect = rects[i];
        for (int y = 0; y < rect.h; ++y) {
            for (int x = 0; x < rect.w; ++x)
                pixels[(rect.y + y) * size.x + rect.x + x] = canvas.Pixel(x - kMargin, y - kMargin);
        }
        // The position skips the margin, so the atlas names just the sprite's own pixels. The
        // border, already scaled to pixels by Add, is given twice, for opposite sides.
        entries.push_back({name, rect.x + kMargin, rect.y + kMargin, canvas.PixelWidth(), canvas.PixelHeight(),
                           border.x, border.y, border.x, border.y});
    }
    const std::string picture = path + "_sheet.png";
    folder.WritePng(picture, size.x, size.y, {&pixels.front().r, pixels.size() * sizeof(glm::u8vec4)});
    const nlohmann::json atlas = {{"texture", picture}, {"density", Flat::Canvas::kDensity}, {"sprites", entries}};
    folder.Write(path + ".atlas", atlas.dump());
}
