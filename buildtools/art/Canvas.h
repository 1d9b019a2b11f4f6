#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "art/Palette.h"

class ArtFolder;

/// Flat pictures, drawn from distance fields. Lengths are in UI units, from the picture's centre, with y up.
namespace Flat {

using Point = glm::vec2;
/// The distance to a shape's edge; negative inside.
using Region = std::function<float(Point)>;
using Paint = std::function<glm::vec4(Point)>;

Region Disc(Point centre, float radius);
Region Box(Point centre, Point halfSize, float cornerRadius = 0);
/// A box whose corners are cut off straight.
Region CutBox(Point centre, Point halfSize, float cut);
/// Must be convex, with its corners in counter-clockwise order; filling any other fails.
Region Polygon(std::vector<Point> corners);
Region Stroke(std::vector<Point> points, float width);
/// Points along an ellipse, from one angle to another in degrees.
std::vector<Point> Arc(Point centre, Point radii, float from, float to);

Region Grown(Region region, float amount);
/// A band of that width just inside the region's edge.
Region Rim(Region region, float width);
Region Moved(Region region, Point offset);
Region Joined(Region first, Region second);
Region Without(Region region, Region hole);
/// Repeats the upper right quarter in the other three.
Region Mirrored(Region region);

Paint Solid(Palette::Colour colour, float alpha = 1);
/// From `top` at y = `reach` to `bottom` at y = -`reach`.
Paint Shaded(Palette::Colour top, Palette::Colour bottom, float reach, float alpha = 1);

class Canvas {
public:
    /// Pixels to a unit, so that pictures stay sharp on screens larger than the design.
    static constexpr int kDensity = 2;

    /// `name` tells which picture a failure to draw came from.
    Canvas(std::string name, int width, int height);

    /// `blur` is the width of the faded edge. A region that cannot be drawn fails, naming the picture.
    Canvas& Fill(const Region& region, const Paint& paint, float blur = 1.0f / kDensity);

    int PixelWidth() const { return mWidth; }
    int PixelHeight() const { return mHeight; }
    /// Counts rows from the top. Outside the picture it gives the nearest pixel.
    glm::u8vec4 Pixel(int x, int y) const;

private:
    std::string mName;
    int mWidth;
    int mHeight;
    std::vector<glm::vec4> mPixels;
};

/// Writes the picture as `path` with ".png" after it.
void WritePicture(const ArtFolder& folder, const std::string& path, const Canvas& canvas);

}  // namespace Flat
