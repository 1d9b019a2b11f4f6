/*
 * Builds flat-shaded meshes out of convex polygons. Boxes, balls and spikes are lofts over a few
 * rings, and lofts, faces and sheets all end in AddPolygon, which drops empty polygons, settles
 * the winding and appends vertices and indices. Polygons share no vertices, so each keeps its own
 * normal and hard edges. Finished shapes can be copied into others with a placement.
 */
#include "art/Shape.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

using glm::vec2;
using glm::vec3;

namespace {

// Sums the cross products of a fan from the first corner. The length is twice the area, and zero
// for fewer than three distinct corners. The unit square (0,0), (1,0), (1,1), (0,1) in x and y
// gives (0, 0, 2).
vec3 AreaNormal(const std::vector<Shape::Vertex>& corners) {
    vec3 sum{};
    for (size_t i = 2; i < corners.size(); ++i) {
        sum += glm::cross(corners[i - 1].position - corners[0].position, corners[i].position - corners[0].position);
    }
    return sum;
}

// Corners sit half a step off the axis, so a flat side faces front, and dividing by the cosine
// makes `halfSize` reach the sides, not the corners. With four sides the first corner, at 45
// degrees, is exactly `halfSize`. `sides` must be at least 3.
Shape::Vertex Corner(const Ring& ring, int index, int sides, Shape::Along axis, Palette::Colour colour) {
    const float halfStep = glm::pi<float>() / static_cast<float>(sides);
    const float angle = halfStep * static_cast<float>(2 * (index % sides) + 1);
    const vec2 offset = vec2(std::sin(angle), std::cos(angle)) * ring.halfSize / std::cos(halfStep);
    const vec3 spread = axis == Shape::Along::Y ? vec3(offset.x, 0, offset.y) : vec3(offset, 0);
    return {ring.centre + spread, {}, colour, ring.bone};
}

}  // namespace

void Shape::AddPolygon(std::vector<Vertex> corners, vec3 facing) {
    // Neighbours at the same position merge, so a loft's quad that meets a point becomes a
    // triangle, and the cap of a point shrinks to one corner and is dropped below.
    const auto repeats = std::ranges::unique(corners, {}, &Vertex::position);
    corners.erase(repeats.begin(), repeats.end());
    vec3 normal = AreaNormal(corners);
    // Must precede the normalizing, which would divide by zero.
    if (normal == vec3(0)) {
        return;
    }
    if (glm::dot(normal, facing) < 0) {
        // The first corner stays in place as the centre of the fan; reversing the rest flips the
        // winding.
        std::reverse(corners.begin() + 1, corners.end());
        normal = -normal;
    }
    const auto first = static_cast<uint32_t>(mVertices.size());
    for (Vertex& corner : corners) {
        corner.normal = glm::normalize(normal);
        mVertices.push_back(corner);
    }
    // Four corners give the triangles 0 1 2 and 0 2 3. A fan covers the polygon properly only if
    // it is convex.
    for (uint32_t i = 2; i < corners.size(); ++i) {
        mIndices.insert(mIndices.end(), {first, first + i - 1, first + i});
    }
}

void Shape::Face(const std::vector<vec3>& corners, vec3 facing, Palette::Colour colour, int bone) {
    std::vector<Vertex> vertices;
    for (const vec3& corner : corners) {
        vertices.push_back({corner, {}, colour, bone});
    }
    AddPolygon(std::move(vertices), facing);
}

void Shape::Sheet(const std::vector<vec3>& corners, Palette::Colour colour, int bone) {
    // The first three corners must not lie on one line, since their normal tells the two sides
    // apart.
    const vec3 normal = glm::cross(corners.at(1) - corners[0], corners.at(2) - corners[0]);
    Face(corners, normal, colour, bone);
    Face(corners, -normal, colour, bone);
}

void Shape::Patch(vec3 centre, vec2 halfSize, Palette::Colour colour, int bone) {
    const vec3 right(halfSize.x, 0, 0);
    const vec3 up(0, halfSize.y, 0);
    Face({centre - right - up, centre + right - up, centre + right + up, centre - right + up}, {0, 0, 1}, colour, bone);
}

// Needs at least two rings. Each corner keeps the bone of its own ring, so a band between two
// bones stretches as they move.
void Shape::Loft(int sides, const std::vector<Ring>& rings, Ends ends, Along axis) {
    const vec3 run = rings.back().centre - rings.front().centre;
    const vec3 direction = axis == Along::Y ? vec3(0, run.y, 0) : vec3(0, 0, run.z);
    // Every band is wound alike, so one that folds back or lies flat still faces outward.
    const float winding = (axis == Along::Y ? run.y : -run.z) > 0 ? 1.0f : -1.0f;
    for (size_t band = 1; band < rings.size(); ++band) {
        const Ring& from = rings[band - 1];
        const Ring& to = rings[band];
        for (int i = 0; i < sides; ++i) {
            const std::vector<Vertex> quad = {
                Corner(from, i, sides, axis, from.colour), Corner(from, i + 1, sides, axis, from.colour),
                Corner(to, i + 1, sides, axis, from.colour), Corner(to, i, sides, axis, from.colour)};
            AddPolygon(quad, AreaNormal(quad) * winding);
        }
    }
    if (ends == Ends::Closed) {
        std::vector<Vertex> start;
        std::vector<Vertex> end;
        for (int i = 0; i < sides; ++i) {
            start.push_back(Corner(rings.front(), i, sides, axis, rings.front().colour));
            // A ring's colour belongs to the band after it, so the end takes that of the last
            // band, and the last ring's own colour goes unused.
            end.push_back(Corner(rings.back(), i, sides, axis, rings[rings.size() - 2].colour));
        }
        AddPolygon(std::move(start), -direction);
        AddPolygon(std::move(end), direction);
    }
}

void Shape::Box(vec3 centre, vec3 halfSize, Palette::Colour colour, int bone) {
    const vec3 up(0, halfSize.y, 0);
    const vec2 section(halfSize.x, halfSize.z);
    Loft(4, {{centre - up, section, colour, bone}, {centre + up, section, colour, bone}});
}

// Three bands between two points: with 6 sides, 6 triangles, 6 quads and 6 triangles.
void Shape::Ball(int sides, vec3 centre, vec3 radii, Palette::Colour colour, int bone) {
    const vec3 up(0, radii.y, 0);
    const vec2 section = vec2(radii.x, radii.z) * 0.85f;
    Loft(sides, {{centre - up, {}, colour, bone},
                 {centre - up * 0.45f, section, colour, bone},
                 {centre + up * 0.45f, section, colour, bone},
                 {centre + up, {}, colour, bone}});
}

// The base is left open. It lies across z if the tip reaches further in z than in y, otherwise
// across y; a reach in x only makes the spike lean.
void Shape::Spike(int sides, vec3 base, float radius, vec3 tip, Palette::Colour colour, int bone) {
    const vec3 reach = glm::abs(tip - base);
    Loft(sides, {{base, vec2(radius), colour, bone}, {tip, {}, colour, bone}}, Ends::Open,
         reach.z > reach.y ? Along::Z : Along::Y);
}

// `other` must be a different shape, as the loops append while they read it. Normals stay right
// under turns and even scaling, which is what Placement produces.
void Shape::Add(const Shape& other, const glm::mat4& placement, float brightness) {
    const auto first = static_cast<uint32_t>(mVertices.size());
    for (Vertex vertex : other.mVertices) {
        vertex.position = placement * glm::vec4(vertex.position, 1);
        vertex.normal = glm::normalize(glm::mat3(placement) * vertex.normal);
        vertex.colour = glm::min(vertex.colour * brightness, vec3(1));
        mVertices.push_back(vertex);
    }
    for (const uint32_t index : other.mIndices) {
        mIndices.push_back(first + index);
    }
}

void Shape::LevelNormals() {
    for (Vertex& vertex : mVertices) {
        // A face pointing straight down gets a normal straight up. The fixed height also keeps the
        // length from being zero. Polygons added later are not affected.
        vertex.normal = glm::normalize(vec3(vertex.normal.x, 0.35f, vertex.normal.z));
    }
}

glm::quat Turn(vec3 degrees) {
    const vec3 angles = glm::radians(degrees);
    return glm::angleAxis(angles.y, vec3(0, 1, 0)) * glm::angleAxis(angles.x, vec3(1, 0, 0)) *
           glm::angleAxis(angles.z, vec3(0, 0, 1));
}

glm::mat4 Placement(vec3 position, vec3 degrees, float scale) {
    // Scaling comes first, so it leaves `position` alone: with scale 2 and no turn, (1, 0, 0)
    // placed at (5, 0, 0) lands on (7, 0, 0).
    return glm::scale(glm::translate(glm::mat4(1), position) * glm::mat4_cast(Turn(degrees)), vec3(scale));
}
