/*
 * Bakes mesh colliders into the bytes of a navigation mesh by way of Recast. Their triangles
 * become a height field of cells, obstacles are cut out of it, and what stays walkable is
 * outlined, split into polygons and given height detail. The steps must run in the order that
 * `Bake` gives them, since they hand on their results in `mVertices`, `mTriangles` and `mField`. A
 * Recast step that reports failure ends the bake with an `ArgumentError`.
 */
#include "engine/navigation/NavigationBaker.h"

#include <recastnavigation/Recast.h>

#include "base/Numbers.h"
#include "engine/animation/ModelImport.h"
#include "engine/navigation/BakedNavigation.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace {

constexpr float kCellHeight = 0.05f;
constexpr int kMostCellsAcross = 4096;
/// Smaller islands are dropped, and smaller regions merged; in square units.
constexpr float kSmallestIsland = 4;
constexpr float kSmallestRegion = 16;
/// Long, thin polygons lead the search round the wrong side of an obstacle.
constexpr float kLongestEdge = 6;
// Counted in cells and not in units: at a cell size of 0.2, an outline may stray about 0.22 units
// from the cells' edge.
constexpr float kOutlineErrorCells = 1.1f;
constexpr float kHeightSampleSpacing = 1;
constexpr float kHeightError = 0.06f;
/// Recast rounds the ground up to a cell, and lays its detail one cell higher.
constexpr float kRecastLift = 2 * kCellHeight;
// Bit 0 stands for area 0, so an area mask must include it to allow baked ground.
constexpr uint16_t kGroundBit = 1;

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

void Require(bool succeeded, const char* problem) {
    if (!succeeded) throw ArgumentError(std::string("Navigation cannot be baked: ") + problem);
}

class Baker {
public:
    Baker(SceneObject& root, const NavigationRecipe& recipe) : mRoot(root), mRecipe(recipe) {}

    BakedNavigation Bake() {
        GatherGround();
        Rasterise();
        for (const Ref<NavigationObstacle>& obstacle : mRoot.GetComponentsInChildren<NavigationObstacle>())
            Cut(*obstacle);
        return Triangulate();
    }

private:
    // Rounds up, so that a distance is not cut short: a clearance of 0.5 at a cell size of 0.2
    // takes 3 cells.
    int Cells(float length) const { return CeilToInt(length / mRecipe.cellSize); }
    int CellArea(float area) const { return CeilToInt(area / (mRecipe.cellSize * mRecipe.cellSize)); }

    void GatherGround() {
        for (const Ref<MeshCollider>& collider : mRoot.GetComponentsInChildren<MeshCollider>()) {
            const Ref<Mesh> mesh = collider->EffectiveMesh();
            if (!mesh || collider->isTrigger) continue;
            // Each index gets a vertex of its own, so `mTriangles` just counts 0, 1, 2 and on. The
            // vertices go to world space, which lets differently placed colliders share one list.
            for (const std::vector<uint32_t>& indices : mesh->Data().subMeshes)
                for (const uint32_t index : indices) {
                    mTriangles.push_back(static_cast<int>(mVertices.size()));
                    mVertices.push_back(collider->GetTransform()->TransformPoint(mesh->Data().positions[index]));
                }
        }
        Require(!mVertices.empty(), "there is no mesh collider");
    }

    void Rasterise() {
        const float* vertices = &mVertices.front().x;
        const int vertexCount = static_cast<int>(mVertices.size());
        Vector3 min;
        Vector3 max;
        rcCalcBounds(vertices, vertexCount, &min.x, &max.x);
        const int width = Cells(max.x - min.x);
        const int depth = Cells(max.z - min.z);
        Require(std::min(width, depth) > 0 && std::max(width, depth) <= kMostCellsAcross, "the cell size does not fit");
        max.y += mRecipe.headroom;

        // Headroom rounds up and the step rounds down, so neither is laxer than the recipe: 2
        // units become 40 cells, and 0.5 become 10.
        const int headroom = CeilToInt(mRecipe.headroom / kCellHeight);
        const int step = FloorToInt(mRecipe.stepHeight / kCellHeight);
        const Owned<rcHeightfield> solid(rcAllocHeightfield(), rcFreeHeightField);
        // Starts at zero, which is Recast's unwalkable area, because the marking below writes only
        // the triangles that are flat enough. Steep ones are still rasterised, as unwalkable
        // ground.
        std::vector<unsigned char> areas(mTriangles.size() / 3);
        const int triangleCount = static_cast<int>(areas.size());
        rcMarkWalkableTriangles(&mContext, mRecipe.steepestSlope, vertices, vertexCount, mTriangles.data(),
                                triangleCount, areas.data());
        Require(rcCreateHeightfield(&mContext, *solid, width, depth, &min.x, &max.x, mRecipe.cellSize, kCellHeight) &&
                    rcRasterizeTriangles(&mContext, vertices, vertexCount, mTriangles.data(), areas.data(),
                                         triangleCount, *solid, step),
                "out of memory");
        // This filter can make spans walkable again, so it has to run before the ledge filter, or
        // it would undo part of that one's work.
        rcFilterLowHangingWalkableObstacles(&mContext, step, *solid);
        rcFilterLedgeSpans(&mContext, headroom, step, *solid);
        rcFilterWalkableLowHeightSpans(&mContext, headroom, *solid);
        Require(rcBuildCompactHeightfield(&mContext, headroom, step, *solid, *mField), "out of memory");
    }

    void Cut(const NavigationObstacle& obstacle) {
        constexpr int kRoundSides = 8;
        const int sides = obstacle.round ? kRoundSides : 4;
        const float halfStep = kPi / static_cast<float>(sides);
        const Matrix4& toWorld = obstacle.GetTransform()->LocalToWorld();
        std::vector<Vector3> outline;
        for (int side = 0; side < sides; ++side) {
            const float angle = halfStep * static_cast<float>(2 * side + 1);
            // The division pushes the corners out until the sides touch a circle of radius 0.5.
            // Four sides start at 45 degrees and give corners at 0.5 on both axes, the box itself;
            // eight have corners at about 0.541, so the octagon encloses the round shape.
            const Vector3 corner = Vector3(std::sin(angle), 0, std::cos(angle)) * (0.5f / std::cos(halfStep));
            outline.push_back(TransformPoint(toWorld, obstacle.center + corner * obstacle.size));
        }
        // The cut starts one headroom below the obstacle, because an agent cannot stand under
        // something that hangs lower than that. With a headroom of 2, a bottom at 1.5 cuts ground
        // at height 0, while a bottom at 2.5 leaves it.
        const Bounds bounds = Bounds{obstacle.center, obstacle.size}.Transformed(toWorld);
        rcMarkConvexPolyArea(&mContext, &outline.front().x, sides, bounds.Min().y - mRecipe.headroom, bounds.Max().y,
                             RC_NULL_AREA, *mField);
    }

    BakedNavigation Triangulate() {
        const Owned<rcContourSet> outlines(rcAllocContourSet(), rcFreeContourSet);
        const Owned<rcPolyMesh> mesh(rcAllocPolyMesh(), rcFreePolyMesh);
        const Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
        // Each call reads what the ones before it made, and `&&` stops at the first failure.
        // Erosion comes after the obstacles are cut, so the clearance is kept from them as well as
        // from edges; the regions need the distance field.
        Require(rcErodeWalkableArea(&mContext, Cells(mRecipe.clearance), *mField) &&
                    rcBuildDistanceField(&mContext, *mField) &&
                    rcBuildRegions(&mContext, *mField, 0, CellArea(kSmallestIsland), CellArea(kSmallestRegion)) &&
                    rcBuildContours(&mContext, *mField, kOutlineErrorCells, Cells(kLongestEdge), *outlines) &&
                    rcBuildPolyMesh(&mContext, *outlines, BakedNavigation::kCorners, *mesh) &&
                    rcBuildPolyMeshDetail(&mContext, *mesh, *mField, kHeightSampleSpacing, kHeightError, *detail),
                "the ground is too intricate");
        Require(mesh->npolys > 0, "nothing is walkable");

        BakedNavigation baked{
            .min = {mesh->bmin[0], mesh->bmin[1] - kRecastLift, mesh->bmin[2]},
            .max = std::to_array(mesh->bmax),
            .cellSize = mesh->cs,
            .cellHeight = mesh->ch,
            .vertices = {mesh->verts, mesh->verts + mesh->nverts * 3},
            .polygons = {mesh->polys, mesh->polys + mesh->npolys * BakedNavigation::kCorners * 2},
            .areaBits = std::vector(mesh->npolys, kGroundBit),
            .details = {detail->meshes, detail->meshes + detail->nmeshes * 4},
            .detailVertices = {detail->verts, detail->verts + detail->nverts * 3},
            .detailTriangles = {detail->tris, detail->tris + detail->ntris * 4},
        };
        // Detail vertices hold world heights and must be lowered one by one. The polygon vertices
        // count cells from `min`, so lowering `min` above has already moved them by the same
        // amount.
        for (size_t height = 1; height < baked.detailVertices.size(); height += 3)
            baked.detailVertices[height] -= kRecastLift;
        return baked;
    }

    SceneObject& mRoot;
    const NavigationRecipe& mRecipe;
    rcContext mContext{false};
    std::vector<Vector3> mVertices;
    std::vector<int> mTriangles;
    Owned<rcCompactHeightfield> mField{rcAllocCompactHeightfield(), rcFreeCompactHeightfield};
};

}  // namespace

Bytes BakeNavigation(SceneObject& root, const NavigationRecipe& recipe) { return Baker(root, recipe).Bake().Encode(); }

Bytes BakeNavigationFile(std::string_view json, const std::function<std::string(std::string_view)>& readFile) {
    NoAssets assets;
    const Ref<NavigationRecipe> recipe = New<NavigationRecipe>();
    LoadFields(*recipe, json, "navigation", assets);
    const Ref<SceneObject> root = SceneObject::CreatePrototype("Ground");
    // The string from `readFile` is a temporary that lives to the end of this statement, so the
    // view of its bytes holds while the model is imported.
    for (const std::string& model : recipe->models)
        ImportModel(AsBytes(readFile(model)), model, assets)->SetParent(root);
    return BakeNavigation(*root, *recipe);
}
