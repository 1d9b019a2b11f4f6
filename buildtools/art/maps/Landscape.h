#pragma once

#include "art/Model.h"

#include <random>

/// Builds the ground of a map and what stands on it. Players walk on the square from 0 to `size` in x and z; wooded
/// hills close the view around it. Lay roads, clearings and ponds first: they shape the ground.
class Landscape {
public:
    Landscape(std::string name, float size, Palette::Colour grass);

    void AddRoad(const std::vector<glm::vec2>& points);
    /// Level ground on which nothing is scattered.
    void AddClearing(glm::vec2 centre, float radius);
    /// A paved clearing.
    void AddSquare(glm::vec2 centre, float radius);
    void AddPond(glm::vec2 centre, float radius);

    /// Places something to walk round; through, if `radius` is 0.
    void Place(const Shape& shape, glm::vec2 at, float radius, float yaw = 0, float scale = 1);
    /// Places something that the camera cannot pass either. `roof` is its colour on the map's chart.
    void PlaceBuilding(const Shape& shape, glm::vec2 at, glm::vec3 size, float yaw,
                       Palette::Colour roof = Palette::kTan);
    /// Places something to stand on.
    void PlacePlatform(const Shape& shape, glm::vec2 at);
    void PlaceFence(glm::vec2 from, glm::vec2 to);
    void PlaceGate(glm::vec2 at);
    /// Places up to `count` copies where there is room, inside the square.
    void Scatter(const Shape& shape, int count, float radius, float spacing);
    /// The same on the hills around it.
    void ScatterOnHills(const Shape& shape, int count);

    Model Finish();
    /// The map seen from above, as its world map shows it: `side` pixels square, four bytes a pixel, the top row (the
    /// far end of z) first. Call it before `Finish`.
    std::vector<uint8_t> DrawChart(int side) const;

private:
    struct Disc {
        glm::vec2 centre;
        float radius;
    };
    /// What the chart shows of a building.
    struct Footprint {
        glm::vec2 centre;
        glm::vec2 halfSize;
        float yaw;
        Palette::Colour roof;
    };

    glm::vec3 ChartColour(glm::vec2 at, float pixel) const;

    float Random(float low, float high);
    float DistanceOutside(glm::vec2 at) const;
    float DistanceToOpenGround(glm::vec2 at) const;
    bool HasRoom(glm::vec2 at, float spacing) const;
    glm::vec3 Ground(glm::vec2 at) const;
    Shape& DecorationAt(glm::vec2 at);
    Prop& AddObstacle(glm::vec2 at, glm::vec3 size, float yaw, bool round);
    void AddPaving(glm::vec2 centre, float radius, float height, Palette::Colour colour);
    void AddGroundCell(Shape& shape, glm::vec2 corner);

    Model mModel;
    float mSize;
    Palette::Colour mGrass;
    std::mt19937 mRandom;
    std::vector<Disc> mOpenGround;
    std::vector<Disc> mPonds;
    std::vector<Disc> mTaken;
    std::vector<std::vector<glm::vec2>> mRoads;
    std::vector<Disc> mSquares;
    std::vector<Footprint> mBuildings;
    std::vector<glm::vec2> mGates;
    /// What the chart draws of what was placed: trees, stones and the like, and the fences.
    std::vector<Disc> mChartMarks;
    std::vector<std::pair<glm::vec2, glm::vec2>> mFences;
    /// Merged by tile, so that a map takes few draws and still culls well.
    std::map<std::pair<int, int>, Shape> mDecoration;
};
