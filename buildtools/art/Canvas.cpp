/*
 * Draws pictures by sampling functions. A Region gives a signed distance and a Paint a colour for
 * a point, and the combining functions wrap regions in further closures, so nothing is computed
 * until Canvas::Fill samples them at each pixel's centre. Fill turns distance into cover and lays
 * the paint over what earlier fills left, so the order of fills matters. WritePicture then rounds
 * the float pixels to bytes and hands them to the folder.
 */
#include "art/Canvas.h"

#include "art/ArtFolder.h"

#include <algorithm>
#include <limits>
#include <numbers>
#include <stdexcept>

#include <fmt/format.h>

namespace Flat {

Region Disc(Point centre, float radius) {
    return [=](Point p) { return glm::distance(p, centre) - radius; };
}

Region Box(Point centre, Point halfSize, float cornerRadius) {
    return [=](Point p) {
        // The box is shrunk by the radius here and grown by it again below, which rounds the
        // corners: with half size (10, 10) and radius 2, the point (10, 10) gets 2.83 - 2 = 0.83
        // and lies outside.
        const Point beyond = glm::abs(p - centre) - halfSize + cornerRadius;
        return glm::length(glm::max(beyond, 0.0f)) + std::min(std::max(beyond.x, beyond.y), 0.0f) - cornerRadius;
    };
}

Region CutBox(Point centre, Point halfSize, float cut) {
    return [=](Point p) {
        const Point beyond = glm::abs(p - centre) - halfSize;
        // The third term is the slanted edge, which meets the sides `cut` units from the corner:
        // with a cut of 4, `beyond` of (-4, 0) gives 0.
        return std::max({beyond.x, beyond.y, (beyond.x + beyond.y + cut) / std::numbers::sqrt2_v<float>});
    };
}

Region Polygon(std::vector<Point> corners) {
    // The fill below is the meet of the edges' inner sides, which is the polygon only when it is convex and runs
    // counter-clockwise: any other comes out empty or cut down. Such a polygon is a mistake, and filling it fails.
    constexpr float kSlack = 1e-3f;
    bool fillable = corners.size() >= 3;
    float doubleArea = 0;
    for (size_t i = 0; fillable && i < corners.size(); ++i) {
        const Point from = corners[i];
        const Point edge = corners[(i + 1) % corners.size()] - from;
        doubleArea += from.x * edge.y - from.y * edge.x;
        const float length = glm::length(edge);
        fillable = length > kSlack;
        // Each corner must lie to the left of each edge. The cross product grows with the edge's
        // length, so the slack does too and stays a distance.
        for (const Point& corner : corners)
            fillable = fillable && edge.x * (corner.y - from.y) - edge.y * (corner.x - from.x) >= -kSlack * length;
    }
    // Corners all on one line pass the test of sides, but enclose no area.
    if (!fillable || doubleArea <= 0) {
        std::string text = "the polygon";
        for (const Point& corner : corners) text += fmt::format(" ({}, {})", corner.x, corner.y);
        // Thrown when sampled and not here, so that Fill can put the picture's name before the
        // text.
        return [text = text + " is not convex with its corners counter-clockwise"](Point) -> float {
            throw std::invalid_argument(text);
        };
    }
    return [corners = std::move(corners)](Point p) {
        float distance = -std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < corners.size(); ++i) {
            const Point along = glm::normalize(corners[(i + 1) % corners.size()] - corners[i]);
            // For a counter-clockwise edge this normal points outwards: an edge along (1, 0) has
            // (0, -1). Beyond a corner the result is less than the true distance, so a grown
            // polygon keeps sharp corners.
            distance = std::max(distance, glm::dot(p - corners[i], Point(along.y, -along.x)));
        }
        return distance;
    };
}

Region Stroke(std::vector<Point> points, float width) {
    return [points = std::move(points), width](Point p) {
        float distance = std::numeric_limits<float>::infinity();
        for (size_t i = 1; i < points.size(); ++i) {
            const Point along = points[i] - points[i - 1];
            // The floor under the divisor keeps two equal points from dividing by zero; they draw
            // a dot. Clamping the share gives the line round ends.
            const float share = glm::dot(p - points[i - 1], along) / std::max(glm::dot(along, along), 1e-6f);
            distance = std::min(distance, glm::distance(p, points[i - 1] + along * glm::clamp(share, 0.0f, 1.0f)));
        }
        return distance - width / 2;
    };
}

std::vector<Point> Arc(Point centre, Point radii, float from, float to) {
    constexpr int kSteps = 20;
    std::vector<Point> points;
    // Both ends are included, which makes 21 points. With `from` below `to` they run
    // counter-clockwise, as Polygon needs them.
    for (int i = 0; i <= kSteps; ++i) {
        const float angle = glm::radians(glm::mix(from, to, static_cast<float>(i) / kSteps));
        points.push_back(centre + radii * Point(std::cos(angle), std::sin(angle)));
    }
    return points;
}

Region Grown(Region region, float amount) {
    return [=](Point p) { return region(p) - amount; };
}

Region Rim(Region region, float width) {
    // The distance is 0 at the old edge and again `width` further in: for a width of 2, distances
    // 0, -1 and -2 become 0, -1 and 0.
    return [=](Point p) { return std::abs(region(p) + width / 2) - width / 2; };
}

Region Moved(Region region, Point offset) {
    return [=](Point p) { return region(p - offset); };
}

Region Joined(Region first, Region second) {
    return [=](Point p) { return std::min(first(p), second(p)); };
}

Region Without(Region region, Region hole) {
    // Negating the hole's distance makes its inside count as outside.
    return [=](Point p) { return std::max(region(p), -hole(p)); };
}

Region Mirrored(Region region) {
    return [=](Point p) { return region(glm::abs(p)); };
}

Paint Solid(Palette::Colour colour, float alpha) {
    return [=](Point) { return glm::vec4(colour, alpha); };
}

Paint Shaded(Palette::Colour top, Palette::Colour bottom, float reach, float alpha) {
    return [=](Point p) {
        return glm::vec4(glm::mix(bottom, top, glm::clamp(p.y / reach / 2 + 0.5f, 0.0f, 1.0f)), alpha);
    };
}

Canvas::Canvas(std::string name, int width, int height)
    : mName(std::move(name)),
      mWidth(width * kDensity),
      mHeight(height * kDensity),
      mPixels(static_cast<size_t>(mWidth * mHeight), glm::vec4(0)) {}

Canvas& Canvas::Fill(const Region& region, const Paint& paint, float blur) try {
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x) {
            // Doubled, to reach pixel centres in whole numbers: in a row of 4 pixels, x = 0 gives
            // -3 / 4 and x = 3 gives 3 / 4 of a unit.
            const Point point = Point(2 * x + 1 - mWidth, mHeight - 2 * y - 1) / (2.0f * kDensity);
            const glm::vec4 source = paint(point);
            // Half the paint's alpha falls on the edge itself, all of it from blur / 2 inside, and
            // none from blur / 2 outside.
            const float cover = source.a * glm::smoothstep(0.0f, 1.0f, 0.5f - region(point) / blur);
            glm::vec4& pixel = mPixels[y * mWidth + x];
            // Colours are kept unmultiplied, so the new one is weighted by its share of the joint
            // alpha: a cover of 0.5 over an alpha of 0.5 gives 0.75, of which the new colour has
            // two thirds.
            const float alpha = cover + pixel.a * (1 - cover);
            // A clear pixel takes the paint's colour too, or filtering would darken the edges.
            pixel = {glm::mix(glm::vec3(pixel), glm::vec3(source), alpha > 0 ? cover / alpha : 1), alpha};
        }
    }
    return *this;
} catch (const std::exception& error) {
    throw std::runtime_error(mName + ": " + error.what());
}

glm::u8vec4 Canvas::Pixel(int x, int y) const {
    return glm::round(mPixels[std::clamp(y, 0, mHeight - 1) * mWidth + std::clamp(x, 0, mWidth - 1)] * 255.0f);
}

void WritePicture(const ArtFolder& folder, const std::string& path, const Canvas& canvas) {
    std::vector<glm::u8vec4> pixels;
    const int width = canvas.PixelWidth(), height = canvas.PixelHeight();
    for (int pixel = 0; pixel < width * height; ++pixel) pixels.push_back(canvas.Pixel(pixel % width, pixel / width));
    // A u8vec4 is four bytes without padding, so the pixels can be passed on as one run of bytes.
    folder.WritePng(path + ".png", width, height, {&pixels.front().r, pixels.size() * sizeof(glm::u8vec4)});
}

}  // namespace Flat
