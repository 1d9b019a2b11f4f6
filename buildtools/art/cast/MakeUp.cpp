/*
 * Paints each layer of make-up from a flat region, a colour and a blur, and writes it as a
 * picture, then writes a model of one square. The regions are placed in the head's front view, so
 * a change to the face or to its texture coordinates has to be followed here.
 */
#include "art/cast/MakeUp.h"

#include <string>

#include "art/ArtFolder.h"
#include "art/Canvas.h"
#include "art/Model.h"

namespace {

using namespace Flat;
using namespace Palette;

/// A picture covers the whole head from the front, on which the eyes are at about (18, -3) and the mouth at (0, -24).
constexpr int kSide = 128;

struct Layer {
    std::string name;
    Region shape;
    Paint paint;
    float blur = 1;
};

/// On both halves of the face.
Region Paired(const Region& right) {
    // Folds the left half onto the right, so the given region must lie at positive x: what it has
    // at negative x is lost.
    return [right](Point point) { return right({std::abs(point.x), point.y}); };
}

Region Blossom(Point centre) {
    constexpr int kPetals = 5;
    Region flower = Disc(centre, 1);
    for (int petal = 0; petal < kPetals; ++petal) {
        const float angle = glm::radians(360.0f * static_cast<float>(petal) / kPetals);
        // The sine goes to x and the cosine to y, so the first petal points straight up.
        // Neighbouring centres are about 4.7 apart, just under two radii of 2.4, so the petals
        // barely touch.
        flower = Joined(flower, Disc(centre + Point(std::sin(angle), std::cos(angle)) * 4.0f, 2.4f));
    }
    return flower;
}

std::vector<Layer> Layers() {
    // The third mark is a crescent with its horns up: the disc cut away sits 3.5 higher and leaves
    // the lower edge, from 11.5 to 15.5 on the middle line.
    return {
        {"Cheek001", Paired(Disc({31, -19}, 10)), Solid(Rgb(0xFF7F96), 0.8f), 9},
        {"Cheek002", Paired(Joined(Stroke({{22, -16}, {42, -12}}, 3), Stroke({{22, -23}, {42, -21}}, 3))), Solid(kRed)},
        {"Lid001", Paired(Stroke({{15, 3}, {25, 3}, {32, 7}}, 10)), Solid(Rgb(0xF0607A), 0.8f), 5},
        {"Lid002", Paired(Stroke({{15, 3}, {25, 3}, {32, 7}}, 10)), Solid(Rgb(0x58A8F0), 0.85f), 5},
        {"Brow001", Paired(Stroke(Arc({19, 7}, {10, 6}, 30, 150), 2.2f)), Solid(kBark)},
        {"Brow002", Paired(Polygon({{9, 8}, {31, 14}, {9, 13}})), Solid(kInk)},
        {"Mark001", Blossom({0, 17}), Solid(Rgb(0xE02848))},
        {"Mark002", Polygon({{0, 9}, {4, 17}, {0, 27}, {-4, 17}}), Solid(Rgb(0xE02828))},
        {"Mark003", Without(Disc({0, 18}, 6.5f), Disc({0, 21.5f}, 6)), Solid(kBlue)},
    };
}

void WriteLayer(const ArtFolder& folder, const Layer& layer) {
    Canvas canvas("textures/makeup/" + layer.name, kSide, kSide);
    canvas.Fill(layer.shape, layer.paint, layer.blur);
    std::vector<glm::u8vec4> pixels;
    for (int y = 0; y < canvas.PixelHeight(); ++y)
        for (int x = 0; x < canvas.PixelWidth(); ++x) pixels.push_back(canvas.Pixel(x, y));
    // The bytes are a view into pixels, which must outlive the call and hold at least one pixel
    // for front().
    folder.WritePng("textures/makeup/" + layer.name + ".png", canvas.PixelWidth(), canvas.PixelHeight(),
                    {&pixels.front().r, pixels.size() * sizeof(glm::u8vec4)});
}

}  // namespace

void WriteMakeUp(const ArtFolder& folder) {
    for (const Layer& layer : Layers()) WriteLayer(folder, layer);
    Prop square{.name = "Square"};
    square.shape.Patch({}, glm::vec2(0.5f), kWhite);
    folder.Write("ui/UIFaceInfo/Sheet.glb", Model{.name = "Sheet", .props = {square}}.Encode());
}
