#pragma once

#include "art/Palette.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

/// One cross-section of a lofted solid. Its colour is that of the band up to the next ring.
struct Ring {
    glm::vec3 centre;
    glm::vec2 halfSize;
    Palette::Colour colour{};
    int bone = 0;
};

/// A flat-shaded mesh under construction, in the engine's axes: x right, y up, z forward.
class Shape {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        Palette::Colour colour;
        int bone;
    };
    enum class Along { Y, Z };
    enum class Ends { Closed, Open };

    /// A convex polygon seen from the side that `facing` points to.
    void Face(const std::vector<glm::vec3>& corners, glm::vec3 facing, Palette::Colour colour, int bone = 0);
    /// A convex polygon seen from both sides.
    void Sheet(const std::vector<glm::vec3>& corners, Palette::Colour colour, int bone = 0);
    /// An upright rectangle that faces forward.
    void Patch(glm::vec3 centre, glm::vec2 halfSize, Palette::Colour colour, int bone = 0);
    /// A skin over `rings`, with one flat side to the front (or to the top, along z). A ring of no size is a point.
    void Loft(int sides, const std::vector<Ring>& rings, Ends ends = Ends::Closed, Along axis = Along::Y);
    void Box(glm::vec3 centre, glm::vec3 halfSize, Palette::Colour colour, int bone = 0);
    /// A faceted ball.
    void Ball(int sides, glm::vec3 centre, glm::vec3 radii, Palette::Colour colour, int bone = 0);
    void Spike(int sides, glm::vec3 base, float radius, glm::vec3 tip, Palette::Colour colour, int bone = 0);

    /// Adds a copy of `other`. `placement` must not mirror.
    void Add(const Shape& other, const glm::mat4& placement = glm::mat4(1), float brightness = 1);

    /// Shades every face as if it were upright, so that undersides do not go dark.
    void LevelNormals();

    const std::vector<Vertex>& Vertices() const { return mVertices; }
    /// Three to a triangle, clockwise seen from outside.
    const std::vector<uint32_t>& Indices() const { return mIndices; }

private:
    void AddPolygon(std::vector<Vertex> corners, glm::vec3 facing);

    std::vector<Vertex> mVertices;
    std::vector<uint32_t> mIndices;
};

/// The matrix that scales, turns by `degrees` (about z, then x, then y) and moves to `position`.
glm::mat4 Placement(glm::vec3 position, glm::vec3 degrees = {}, float scale = 1);
glm::quat Turn(glm::vec3 degrees);
