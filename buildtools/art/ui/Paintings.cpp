/*
 * Paints four landscapes straight into pixel buffers, and a round emblem on a canvas. For each
 * mood, a new Painting gets the sky and sun, then five ranges of hills from the farthest to the
 * nearest, each covering part of the one before. All shapes come down to Painting::Stroke, which
 * blends one column at a time. One random generator runs through all the landscapes, so their
 * order and the number of draws affect the result.
 */
#include "art/ui/Paintings.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "art/ArtFolder.h"
#include "art/Canvas.h"

using namespace Palette;

namespace {

constexpr int kWidth = 1216;
constexpr int kHeight = 640;
constexpr int kRanges = 5;

/// The light of one time of day.
struct Mood {
    const char* name;
    Colour zenith;
    Colour horizon;
    Colour sun;
    /// Of the nearest hills; the others fade towards the horizon's.
    Colour land;
    // Where the sun stands, as a fraction of the width from the left.
    float sunX;
};

constexpr Mood kMoods[] = {
    {"bg", Rgb(0x5E9FC4), Rgb(0xFBE6C0), Rgb(0xFFF8E0), Rgb(0x17463F), 0.70f},
    {"loading3", Rgb(0x5B4A8C), Rgb(0xF9B98A), Rgb(0xFFE9A8), Rgb(0x33203F), 0.30f},
    {"loading4", Rgb(0x111A38), Rgb(0x5C7FAE), Rgb(0xF4F6E8), Rgb(0x0A1226), 0.8f},
    {"loading7", Rgb(0xD98A8C), Rgb(0xFDEBD2), Rgb(0xFFFFFF), Rgb(0x4A2C3E), 0.42f},
};

/// Paints column by column, which is far quicker than a canvas at this size. Rows count from the top.
class Painting {
public:
    /// Covers the column between two heights, blending the pixels that the ends cut.
    void Stroke(int x, float top, float bottom, Colour from, Colour to) {
        if (x < 0 || x >= kWidth || bottom <= top) return;
        const float first[] = {from.r * 255, from.g * 255, from.b * 255};
        const float last[] = {to.r * 255, to.g * 255, to.b * 255};
        // Clips to the picture, while the gradient below still counts from the true top, so a
        // column that starts above the edge keeps its colours.
        for (int y = top < 0 ? 0 : static_cast<int>(top); y < kHeight && static_cast<float>(y) < bottom; ++y) {
            const auto row = static_cast<float>(y);
            // The share of this row that lies between the ends. From 10.25 to 12.5, row 10 gets
            // 0.75, row 11 gets 1 and row 12 gets 0.5.
            const float cover = (row + 1 < bottom ? row + 1 : bottom) - (row > top ? row : top);
            const float along = row > top ? (row - top) / (bottom - top) : 0;
            uint8_t* pixel = mPixels.data() + (y * kWidth + x) * 4;
            for (int channel = 0; channel < 3; ++channel) {
                const float paint = first[channel] + (last[channel] - first[channel]) * along;
                pixel[channel] = static_cast<uint8_t>(pixel[channel] + (paint - pixel[channel]) * cover * opacity);
            }
        }
    }

    void Disc(glm::vec2 centre, float radius, Colour colour) {
        // Starting at the rounded-down radius keeps the value under the root from going below
        // zero.
        for (float offset = -std::floor(radius); offset < radius; ++offset) {
            const float half = std::sqrt(radius * radius - offset * offset);
            Stroke(static_cast<int>(centre.x + offset), centre.y - half, centre.y + half, colour, colour);
        }
    }

    /// An upright triangle on `foot`.
    void Spire(glm::vec2 foot, float halfWidth, float height, Colour colour) {
        // A half width of zero skips the loop, so the division by it is never reached.
        for (float offset = -std::floor(halfWidth); offset < halfWidth; ++offset) {
            const float top = foot.y - height * (1 - std::abs(offset) / halfWidth);
            Stroke(static_cast<int>(foot.x + offset), top, foot.y, colour, colour);
        }
    }

    const std::vector<uint8_t>& Pixels() const { return mPixels; }

    // Applies to all later strokes until it is changed again, so whoever lowers it must set it
    // back.
    float opacity = 1;

private:
    std::vector<uint8_t> mPixels = std::vector<uint8_t>(kWidth * kHeight * 4, 255);
};

// From `low` up to just under `high`, in thousandths of the span. It takes one number from the
// generator, whose sequence the standard fixes, whereas the results of the standard distributions
// may differ between libraries.
float Between(std::mt19937& random, float low, float high) {
    return low + (high - low) * static_cast<float>(random() % 1000) / 1000;
}

void PaintSky(Painting& painting, const Mood& mood) {
    // Ends at row 448. The rows below keep the buffer's white until the hills cover them.
    for (int x = 0; x < kWidth; ++x) painting.Stroke(x, 0, kHeight * 0.7f, mood.zenith, mood.horizon);
    const glm::vec2 sun(kWidth * mood.sunX, kHeight * 0.29f);
    // The three glows overlap, so the light adds up towards the sun: a tenth in the outer ring,
    // about 27 per cent within the smallest.
    painting.opacity = 0.1f;
    for (const float radius : {165.0f, 122.0f, 88.0f}) painting.Disc(sun, radius, mood.sun);
    painting.opacity = 1;
    painting.Disc(sun, 60, mood.sun);
}

void PlantPine(Painting& painting, glm::vec2 foot, float height, Colour colour) {
    // Three overlapping triangles, each higher and narrower. For a height of 100 they span 0 to
    // 52, 24 to 76 and 48 to 100, so the top tier ends at the full height.
    for (const float tier : {0.0f, 0.24f, 0.48f})
        painting.Spire(foot - glm::vec2(0, height * tier), height * (0.26f - tier * 0.2f), height * 0.52f, colour);
}

/// One range of straight-sided hills; `nearness` runs from 0 for the farthest to 1.
void PaintRange(Painting& painting, const Mood& mood, float nearness, std::mt19937& random) {
    const Colour haze = glm::mix(mood.horizon, mood.zenith, 0.3f);
    const Colour crest = glm::mix(haze, mood.land, 0.2f + 0.8f * nearness);
    // For the nearest range the mist equals the crest, which leaves it one flat colour; the
    // farthest fades most of the way to the horizon.
    const Colour mist = glm::mix(crest, mood.horizon, 0.7f * (1 - nearness));
    // Each range is filled down to 90 below its level. The levels lie 54.4 rows apart, so a range
    // begins before the one behind it ends, and the last, at 576, reaches past the lower edge.
    // Wider spacing could leave white bands.
    const float level = kHeight * (0.56f + 0.34f * nearness);
    const float relief = 170 - 135 * nearness;

    std::vector<glm::vec2> ridge{{Between(random, -120, -20), level}};
    // Peaks and dips take turns until a corner passes the right edge. The first corner is left of
    // the picture, so there are at least two and no column is missed.
    for (bool isPeak = true; ridge.back().x < kWidth; isPeak = !isPeak) {
        const float rise = isPeak ? Between(random, 0.45f, 1) : Between(random, 0, 0.3f);
        ridge.emplace_back(ridge.back().x + Between(random, 70, 170), level - relief * rise);
    }
    for (size_t corner = 1; corner < ridge.size(); ++corner) {
        const glm::vec2 from = ridge[corner - 1], to = ridge[corner];
        const auto heightAt = [&](float x) { return glm::mix(from.y, to.y, (x - from.x) / (to.x - from.x)); };
        for (float x = std::ceil(from.x); x < to.x; ++x) {
            const float top = heightAt(x);
            // The highest possible peak starts in the full crest colour, and lower tops start
            // nearer to the mist, as if they stood deeper in it.
            const Colour start = glm::mix(mist, crest, (level + 90 - top) / (relief + 90));
            painting.Stroke(static_cast<int>(x), top, level + 90, start, mist);
        }
        // Only the two nearest ranges, at 0.75 and 1, get trees, two to a slope. The foot is set
        // 12 below the ridge so that no gap shows on the incline.
        for (int tree = 0; nearness > 0.6f && tree < 2; ++tree) {
            const float x = Between(random, from.x, to.x);
            PlantPine(painting, {x, heightAt(x) + 12}, Between(random, 70, 130) * nearness * nearness, crest);
        }
    }
}

/// Two peaks and a road under the sun, in a gold ring.
void WriteEmblem(const ArtFolder& folder) {
    using namespace Flat;
    const Region face = Disc({}, 70);
    // The larger of two distances is negative only where both are, so this keeps the part that
    // lies inside the face. Both regions are copied into the result, which outlives the call.
    const auto inFace = [face](Region part) { return [=](Point p) { return std::max(face(p), part(p)); }; };
    Canvas emblem("builtin/Start/Emblem", 168, 168);
    emblem.Fill(Disc({}, 82), Solid(kBark))
        .Fill(Disc({}, 80), Shaded(kCream, kAmber, 80))
        .Fill(Disc({}, 73), Solid(kBark))
        .Fill(face, Shaded(kBlue, kCream, 60))
        .Fill(Disc({26, 30}, 19), Solid(kRed))
        .Fill(inFace(Polygon({{-20, -45}, {95, -45}, {36, 20}})), Solid(kTeal))
        .Fill(inFace(Polygon({{-100, -45}, {52, -45}, {-22, 42}})), Shaded(kPine, kTeal, 45))
        .Fill(inFace(Disc({0, -190}, 160)), Solid(Rgb(0x17463F)))
        .Fill(inFace(Polygon({{-22, -72}, {14, -72}, {8, -30}, {4, -30}})), Solid(kSand));

    std::vector<uint8_t> pixels;
    for (int y = 0; y < emblem.PixelHeight(); ++y) {
        for (int x = 0; x < emblem.PixelWidth(); ++x) {
            const glm::u8vec4 pixel = emblem.Pixel(x, y);
            pixels.insert(pixels.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
        }
    }
    // The same pixels go to both paths, so the two pictures cannot differ.
    for (const char* path : {"builtin/Start/Emblem.png", "loose/login_logo.png"})
        folder.WritePng(path, emblem.PixelWidth(), emblem.PixelHeight(), pixels);
}

}  // namespace

void WritePaintings(const ArtFolder& folder) {
    // A fixed seed gives the same hills on each run.
    std::mt19937 random(7);
    for (const Mood& mood : kMoods) {
        Painting painting;
        PaintSky(painting, mood);
        for (int range = 0; range < kRanges; ++range)
            PaintRange(painting, mood, static_cast<float>(range) / (kRanges - 1), random);
        folder.WritePng(std::string("textures/loading/") + mood.name + ".png", kWidth, kHeight, painting.Pixels());
    }
    WriteEmblem(folder);
}
