#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderGrid.h"
#include "engine/render/Mesh.h"
#include "support/engine/Near.h"
#include "support/engine/SceneTest.h"

using testing::ElementsAre;

namespace {

/// Along z at height 1: a capsule at 5 on layer 1, a box from 9 to 11 on layer 2; under them a floor on layer 31.
class PhysicsTest : public SceneTest {
protected:
    template <class T>
    static Ref<T> Add(int32_t layer, Vector3 position, Vector3 angles, Vector3 scale) {
        const Ref<SceneObject> object = SceneObject::Create("Solid");
        object->SetLayer(layer);
        object->GetTransform()->SetLocal(position, FromEuler(angles), scale);
        return object->AddComponent<T>();
    }

    PhysicsTest() {
        capsule->center = kUp;
        floor->mesh = Mesh::Quad();
    }

    Ref<BoxCollider> box = Add<BoxCollider>(2, {0, 1, 10}, {0, 90, 0}, {2, 2, 6});
    Ref<CapsuleCollider> capsule = Add<CapsuleCollider>(1, {0, 0, 5}, {}, Vector3(1));
    Ref<MeshCollider> floor = Add<MeshCollider>(31, {0, -1, 0}, {90, 0, 0}, Vector3(100));
};

TEST_F(PhysicsTest, AGridAnswersAsTheWholeSceneDoes) {
    constexpr int32_t kMask = 1 << 1;
    const auto anywhere = [] { return Vector3{Random::Range(-12.0f, 12.0f), 0, Random::Range(-12.0f, 12.0f)}; };
    for (int32_t count = 0; count < 100; ++count) Add<CapsuleCollider>(1, anywhere(), {}, Vector3(1));
    ColliderGrid grid;
    grid.Rebuild(kMask);
    capsule->SetEnabled(false);

    for (int32_t query = 0; query < 100; ++query) {
        const Ray ray{query == 0 ? kForward * 5.0f : anywhere(), anywhere()};
        const Vector3 half(Random::Range(0.1f, 3.0f));
        EXPECT_THAT(Physics::OverlapBox(grid, ray.origin, half).Span(),
                    testing::UnorderedElementsAreArray(Physics::OverlapBox(ray.origin, half, kMask).Span()));
        EXPECT_EQ(Physics::CastBox(grid, ray, half, 4).value_or(PhysicsHit()).collider,
                  Physics::CastBox(ray, half, 4, kMask).value_or(PhysicsHit()).collider);
    }
    EXPECT_LT(grid.Near({}, 1).Count(), 20);
}

TEST_F(PhysicsTest, CastsGiveTheNearestHitOnTheirLayers) {
    const Ray ahead{kUp, kForward * 3.0f};
    const Ray down{{20, 9, 20}, -kUp};
    const struct {
        std::optional<PhysicsHit> hit;
        Ref<Collider> collider;
        float distance;
        Vector3 normal;
    } cases[] = {
        {Physics::CastRay(ahead), capsule, 4.5f, -kForward},
        {Physics::CastRay(ahead, 20, 1 << 2), box, 9, -kForward},
        {Physics::CastRay({{2.9f, 1, -2000}, kForward}), box, 2009, -kForward},
        {Physics::CastRay(down), floor, 10, kUp},
        {Physics::CastSphere(ahead, 1, 2000), capsule, 3.5f, -kForward},
        {Physics::CastSphere(down, 0.1f, 10), floor, 9.9f, kUp},
        {Physics::CastBox(ahead, Vector3(0.25f), 5), capsule, 4.25f, -kForward},
        {Physics::CastRay({{0, 1, 5}, kForward}), box, 4, -kForward},
        {Physics::CastSphere({{0, 1, 4}, kForward}, 1), box, 4, -kForward},
        {Physics::CastBox({{0, 1, 4.4f}, kForward}, Vector3(0.5f)), box, 4.1f, -kForward},
    };
    for (const auto& wanted : cases) {
        SCOPED_TRACE(&wanted - cases);
        ASSERT_TRUE(wanted.hit);
        EXPECT_EQ(wanted.hit->collider, wanted.collider);
        EXPECT_NEAR(wanted.hit->distance, wanted.distance, 0.01);
        EXPECT_THAT(wanted.hit->normal, IsNear(wanted.normal, 0.05));
    }
    EXPECT_THAT(Physics::CastSphere(ahead, 1)->point, IsNear(Vector3(0, 1, 4.5f), 0.01));

    EXPECT_FALSE(Physics::CastRay(ahead, 4.4f));
    EXPECT_FALSE(Physics::CastRay({{3.1f, 1, 0}, kForward}));
    EXPECT_FALSE(Physics::CastRay({{20, -9, 20}, kUp})) << "the back of a mesh";
    EXPECT_FALSE(Physics::CastBox({kUp, {}}, Vector3(1), 10));
}

TEST_F(PhysicsTest, ARayMeetsATiltedBoxOnItsFace) {
    // A slab turned about x, its top face half a unit above its centre, met by a ray straight down off the centre.
    for (const float side : {4.0f, 1000.0f})
        for (const float tilt : {0.0f, 20.0f, 30.0f}) {
            SCOPED_TRACE(testing::Message() << side << " " << tilt);
            const Ref<BoxCollider> slab = Add<BoxCollider>(3, {10, -0.5f, 10}, {tilt, 0, 0}, Vector3(1));
            slab->size = {side, 1, side};
            const Vector3 normal(0, std::cos(glm::radians(tilt)), std::sin(glm::radians(tilt)));
            const auto hit = Physics::CastRay({{10, 50, 11}, -kUp}, 100, 1 << 3);
            ASSERT_TRUE(hit);
            EXPECT_THAT(hit->normal, IsNear(normal, 1e-4));
            EXPECT_NEAR(glm::dot(hit->point - Vector3(10, -0.5f, 10), normal), 0.5, 0.002);
            EXPECT_NEAR(hit->distance, 50 - hit->point.y, 1e-3);
            DestroyNow(slab->Owner());
        }
}

TEST_F(PhysicsTest, OverlapsSeeShapesNotTheirBounds) {
    EXPECT_THAT(Physics::OverlapBox({0, 1, 7}, Vector3(1.6f)), ElementsAre(capsule));
    EXPECT_THAT(Physics::OverlapBox({0, 1, 7}, Vector3(2.1f)), ElementsAre(box, capsule, floor));
    EXPECT_THAT(Physics::OverlapBox({0, 1, 7}, Vector3(2.1f), 1 << 2), ElementsAre(box));
    EXPECT_THAT(Physics::OverlapSphere({0, 1, 10}, 0.1f), ElementsAre(box));
    EXPECT_THAT(Physics::OverlapSphere({0.5f, 1, 5.5f}, 0.1f), ElementsAre());
    EXPECT_THAT(Physics::OverlapCapsule({0, 9, 10}, {0, 2.4f, 10}, 0.5f), ElementsAre(box));
    EXPECT_THAT(Physics::OverlapCapsule({0, 9, 10}, {0, 2.6f, 10}, 0.5f), ElementsAre());
}

TEST_F(PhysicsTest, QueriesFollowMovesAtOnceAndSkipWhatIsOff) {
    const Ray ahead{kUp, kForward};
    capsule->GetTransform()->SetLocalScale(Vector3(2));
    EXPECT_NEAR(Physics::CastRay(ahead)->distance, 4, 0.01);
    capsule->isTrigger = true;
    EXPECT_EQ(Physics::CastRay(ahead, 20, Physics::kAllLayers, Triggers::Skip)->collider, box);
    capsule->SetEnabled(false);
    DestroyNow(box->Owner());
    EXPECT_FALSE(Physics::CastRay(ahead));
}

}  // namespace
