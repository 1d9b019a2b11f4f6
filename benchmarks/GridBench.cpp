#include "Figure.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tools/grid/GridGraph.h"

namespace {

constexpr int32_t kSide = 1024;

/// A floor of 1024 x 1024 units with a rock standing on it every 16 units in each direction.
void BuildMap() {
    const Ref<SceneObject> floor = SceneObject::Create("Floor");
    floor->GetTransform()->SetLocalPosition({kSide / 2.0f, -0.5f, kSide / 2.0f});
    floor->AddComponent<BoxCollider>()->SetSize({kSide, 1, kSide});
    for (int32_t x = 8; x < kSide; x += 16)
        for (int32_t z = 8; z < kSide; z += 16) {
            const Ref<SceneObject> rock = SceneObject::Create("Rock");
            rock->SetLayer(25);
            rock->GetTransform()->SetLocalPosition({x + 0.5f, 1, z + 0.5f});
            rock->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
        }
}

/// Scanning, eroding and exporting the whole map, against one ray cast down onto each of its cells.
const Figure kScan("grid.scan", 2, [] {
    BuildMap();
    GridGraph graph;
    graph.center = {kSide / 2.0f, 0, kSide / 2.0f};
    graph.unclampedSize = {kSide, kSide};
    return TimeRatio(
        [&] {
            graph.Scan();
            benchmark::DoNotOptimize(graph.ObstacleBytes());
        },
        [] {
            for (int32_t z = 0; z < kSide; ++z)
                for (int32_t x = 0; x < kSide; ++x)
                    benchmark::DoNotOptimize(Physics::CastRay(Ray{{x + 0.5f, 100, z + 0.5f}, -kUp}, 100.005f));
        });
});

}  // namespace
