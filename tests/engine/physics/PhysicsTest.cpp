/*
 * Checks casts and overlaps against a small known scene, and then against crowds of random shapes.
 * In the known scene the expected distances are worked out by hand from where the surfaces lie. In
 * the crowds there is no such answer, so the same query is asked by two routes that must agree:
 * through a grid and through the scene, or through the collider index and through a walk over
 * every active collider. Between queries shapes move, change and disappear, since answers have to
 * reflect the scene as it is at the moment of asking.
 */
#include "engine/physics/Physics.h"

#include <functional>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderGrid.h"
#include "engine/physics/ColliderIndex.h"
#include "engine/render/Mesh.h"
#include "support/engine/Near.h"
#include "support/engine/SceneTest.h"

using testing::ElementsAre;

namespace {

/// Along z at height 1: a capsule at 5 on layer 1, a box from 9 to 11 on layer 2; under them a floor on layer 31.
class PhysicsTest : public SceneTest {
protected:
    // Sets the layer and the placement before adding the collider, so the shape first appears
    // where it belongs. The object lives in the scene, and tests that need a shape gone destroy
    // its owner.
    template <class T>
    static Ref<T> Add(int32_t layer, Vector3 position, Vector3 angles, Vector3 scale) {
        const Ref<SceneObject> object = SceneObject::Create("Solid");
        object->SetLayer(layer);
        object->GetTransform()->SetLocal(position, FromEuler(angles), scale);
        return object->AddComponent<T>();
    }

    PhysicsTest() {
        // Lifts the capsule's middle to height 1 while its object stays at 0, so it stands on 0
        // and reaches 2.
        capsule->SetCenter(kUp);
        floor->mesh = Mesh::Quad();
    }

    // The turn about y swaps the scale's x and z in the world: the 6 runs along x from -3 to 3 and
    // the 2 along z from 9 to 11.
    Ref<BoxCollider> box = Add<BoxCollider>(2, {0, 1, 10}, {0, 90, 0}, {2, 2, 6});
    Ref<CapsuleCollider> capsule = Add<CapsuleCollider>(1, {0, 0, 5}, {}, Vector3(1));
    // The quarter turn about x lays the quad flat with its front upwards, at y = -1 and 50 out to
    // each side.
    Ref<MeshCollider> floor = Add<MeshCollider>(31, {0, -1, 0}, {90, 0, 0}, Vector3(100));
};

TEST_F(PhysicsTest, AGridAnswersAsTheWholeSceneDoes) {
    constexpr int32_t kMask = 1 << 1;
    const auto anywhere = [] { return Vector3{Random::Range(-12.0f, 12.0f), 0, Random::Range(-12.0f, 12.0f)}; };
    List<Ref<CapsuleCollider>> capsules;
    for (int32_t count = 0; count < 100; ++count) capsules.Add(Add<CapsuleCollider>(1, anywhere(), {}, Vector3(1)));
    ColliderGrid grid;
    // The grid is built here, before the changes below, so that it holds outdated placements.
    grid.Rebuild(kMask);
    // The grid was built with this capsule in it, so leaving it out of the answers takes a look at
    // its present state.
    capsule->SetEnabled(false);
    // What the grid saw of most of these is out of date, by less than a unit: the queries see them as they are now.
    for (int32_t at = 0; at < capsules.Count(); at += 4) {
        // Of each four capsules the first moves, the second grows from a radius of 0.5 to 0.9, the
        // third tips over and the fourth stays as the grid saw it.
        const Ref<Transform> placement = capsules[at]->GetTransform();
        placement->SetPosition(placement->Position() + Vector3(Random::Range(-0.9f, 0.9f), 0, 0.9f));
        capsules[at + 1]->SetRadius(0.9f);
        capsules[at + 2]->GetTransform()->SetRotation(FromEuler({90, 0, 0}));
    }

    const auto expectTheSameAnswers = [&] {
        for (int32_t query = 0; query < 100; ++query) {
            // The first query starts where the disabled capsule stood, so at least one is certain
            // to come near it.
            const Ray ray{query == 0 ? kForward * 5.0f : anywhere(), anywhere()};
            const Vector3 half(Random::Range(0.1f, 3.0f), Random::Range(0.1f, 3.0f), Random::Range(0.1f, 3.0f));
            // Compared without regard to order, since the grid need not list what it finds in the
            // order of the scene.
            EXPECT_THAT(Physics::OverlapBox(grid, ray.origin, half).Span(),
                        testing::UnorderedElementsAreArray(Physics::OverlapBox(ray.origin, half, kMask).Span()));
            // A miss turns into an empty hit with no collider, so two misses count as the same
            // answer.
            EXPECT_EQ(Physics::CastBox(grid, ray, half, 4).value_or(PhysicsHit()).collider,
                      Physics::CastBox(ray, half, 4, kMask).value_or(PhysicsHit()).collider);
        }
    };
    expectTheSameAnswers();
    // Agreement alone would also hold for a grid that hands back everything. This shows that a
    // small box is offered few of the hundred.
    EXPECT_LT(grid.Near({}, Vector3(1)).size(), 20);

    // Strips so far apart that most are empty.
    Add<CapsuleCollider>(1, {5000, 0, 0}, {}, Vector3(1));
    grid.Rebuild(kMask);
    expectTheSameAnswers();
}

TEST_F(PhysicsTest, CastsGiveTheNearestHitOnTheirLayers) {
    // The direction is 3 long on purpose: distances are in world units, not in multiples of it.
    const Ray ahead{kUp, kForward * 3.0f};
    const Ray down{{20, 9, 20}, -kUp};
    // The capsule's near side is at z = 5 - 0.5 = 4.5. A sphere of radius 1 stops 1 earlier, at
    // 3.5, and a box of half extent 0.25 at 4.25. The ray from z = -2000 at x = 2.9 passes beside
    // the capsule and just catches the box, whose side is at x = 3, after 2009.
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
    // The last three casts begin in the capsule or overlapping it, and go on to the box's face at
    // z = 9. The sphere from z = 4, for example, reaches it after 9 - 4 - 1 = 4.
    for (const auto& wanted : cases) {
        SCOPED_TRACE(&wanted - cases);
        ASSERT_TRUE(wanted.hit);
        EXPECT_EQ(wanted.hit->collider, wanted.collider);
        EXPECT_NEAR(wanted.hit->distance, wanted.distance, 0.01);
        EXPECT_THAT(wanted.hit->normal, IsNear(wanted.normal, 0.05));
    }
    // The point is where the surfaces touch, not the centre of the sphere, which is at z = 3.5 by
    // then.
    EXPECT_THAT(Physics::CastSphere(ahead, 1)->point, IsNear(Vector3(0, 1, 4.5f), 0.01));

    // Ends 0.1 short of the capsule at 4.5.
    EXPECT_FALSE(Physics::CastRay(ahead, 4.4f));
    // At x = 3.1 the ray goes past the box's side at 3.
    EXPECT_FALSE(Physics::CastRay({{3.1f, 1, 0}, kForward}));
    EXPECT_FALSE(Physics::CastRay({{20, -9, 20}, kUp})) << "the back of a mesh";
    // A cast with no direction hits nothing, however far it may go.
    EXPECT_FALSE(Physics::CastBox({kUp, {}}, Vector3(1), 10));
}

// A shape that the box overlaps at the start is not a hit, whichever way the box then heads.
// Starts just either side of touching pin the limit down, first by hand and then by random
// placements checked against `OverlapBox`.
TEST_F(PhysicsTest, ABoxCastPassesOutOfACapsuleThatItBeginsIn) {
    // The capsule stands from 0 to 2 about (0, 1, 5), of radius 0.5; the box's half extents are 0.25.
    constexpr int32_t kCapsuleOnly = 1 << 1;
    const Vector3 middle(0, 1, 5);
    const Vector3 half(0.25f);
    struct Case {
        const char* what;
        Vector3 from;
        Vector3 heading;
        // No value means that no hit is expected. Beside the capsule, touching begins at 0.5 +
        // 0.25 = 0.75 from its axis: a start at 0.7 overlaps, one at 0.9 travels 0.15. Above it
        // the limit is 2 + 0.25, so 2.2 overlaps and 2.3 travels 0.05.
        std::optional<float> distance;
    } cases[] = {
        {"at its middle", middle, kForward, std::nullopt},
        {"beside it, overlapping", {0.7f, 1, 5}, -kRight, std::nullopt},
        {"beside it, clear", {0.9f, 1, 5}, -kRight, 0.15f},
        {"beside it, clear, passing by", {0.9f, 1, 3}, kForward, std::nullopt},
        {"above its top, overlapping", {0, 2.2f, 5}, -kUp, std::nullopt},
        {"above its top, clear", {0, 2.3f, 5}, -kUp, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = Physics::CastBox({c.from, c.heading}, half, 10, kCapsuleOnly);
        ASSERT_EQ(hit.has_value(), c.distance.has_value());
        if (hit) EXPECT_NEAR(hit->distance, *c.distance, 0.01);
    }
    // Towards its middle a box cast meets the capsule exactly where the box placed at the start would not overlap it,
    // upright and lying tilted and stretched, where its ends are no longer above one another.
    for (const auto& [angles, scale] :
         {std::pair(Vector3(0), Vector3(1)), std::pair(Vector3(60, 0, 30), Vector3(1.5f, 2, 1))}) {
        capsule->GetTransform()->SetLocal({0, 0, 5}, FromEuler(angles), scale);
        // Taken through the transform, because the tilt and the stretch carry the middle away from
        // (0, 1, 5).
        const Vector3 centre = capsule->GetTransform()->TransformPoint(capsule->Center());
        int32_t inside = 0;
        for (int32_t round = 0; round < 300; ++round) {
            const Vector3 from =
                centre + Vector3(Random::Range(-1.0f, 1.0f), Random::Range(-1.5f, 1.5f), Random::Range(-1.0f, 1.0f));
            const bool overlaps = !Physics::OverlapBox(from, half, kCapsuleOnly).IsEmpty();
            inside += overlaps;
            // Heading for the middle, a clear start must meet the capsule: it begins at most about
            // 2.1 away, well within the reach of 10. So a miss can only mean that it overlapped.
            EXPECT_EQ(Physics::CastBox({from, centre - from}, half, 10, kCapsuleOnly).has_value(), !overlaps)
                << angles.x << " " << round;
        }
        // Both outcomes have to be frequent among the 300, or the comparison above would prove
        // little.
        EXPECT_GT(inside, 30);
        EXPECT_LT(inside, 270);
    }
}

TEST_F(PhysicsTest, ARayMeetsATiltedBoxOnItsFace) {
    // A slab turned about x, its top face half a unit above its centre, met by a ray straight down off the centre.
    for (const float side : {4.0f, 1000.0f})
        for (const float tilt : {0.0f, 20.0f, 30.0f}) {
            SCOPED_TRACE(testing::Message() << side << " " << tilt);
            const Ref<BoxCollider> slab = Add<BoxCollider>(3, {10, -0.5f, 10}, {tilt, 0, 0}, Vector3(1));
            slab->SetSize({side, 1, side});
            // The top face's normal, turned from straight up towards +z by the tilt.
            const Vector3 normal(0, std::cos(glm::radians(tilt)), std::sin(glm::radians(tilt)));
            const auto hit = Physics::CastRay({{10, 50, 11}, -kUp}, 100, 1 << 3);
            ASSERT_TRUE(hit);
            EXPECT_THAT(hit->normal, IsNear(normal, 1e-4));
            // The hit's offset from the centre, measured along the normal, must equal half the
            // thickness. At a tilt of 30 degrees, 1 off the centre in z already gives sin 30 =
            // 0.5, so the ray lands level with the centre, at y = -0.5 after 50.5.
            EXPECT_NEAR(glm::dot(hit->point - Vector3(10, -0.5f, 10), normal), 0.5, 0.002);
            EXPECT_NEAR(hit->distance, 50 - hit->point.y, 1e-3);
            // The next slab stands in the same place on the same layer, so this one must be gone
            // before its ray is cast.
            DestroyNow(slab->Owner());
        }
}

TEST_F(PhysicsTest, OverlapsSeeShapesNotTheirBounds) {
    // The query spans z 5.4 to 8.6: it takes in the capsule's back at 5.5 but not the box at 9,
    // and its bottom at -0.6 stays above the floor. At 2.1 it spans 4.9 to 9.1 and reaches down to
    // -1.1, touching all three.
    EXPECT_THAT(Physics::OverlapBox({0, 1, 7}, Vector3(1.6f)), ElementsAre(capsule));
    EXPECT_THAT(Physics::OverlapBox({0, 1, 7}, Vector3(2.1f)), ElementsAre(box, capsule, floor));
    EXPECT_THAT(Physics::OverlapBox({0, 1, 7}, Vector3(2.1f), 1 << 2), ElementsAre(box));
    // Lies wholly within the box, touching none of its faces, and still counts.
    EXPECT_THAT(Physics::OverlapSphere({0, 1, 10}, 0.1f), ElementsAre(box));
    // Within the capsule's bounds but off its round side: the centre is 0.707 from the axis, which
    // leaves a gap of about 0.207, more than the radius of 0.1.
    EXPECT_THAT(Physics::OverlapSphere({0.5f, 1, 5.5f}, 0.1f), ElementsAre());
    // The lower end reaches down to 2.4 - 0.5 = 1.9, just under the box's top at 2. From 2.6 it
    // stops at 2.1.
    EXPECT_THAT(Physics::OverlapCapsule({0, 9, 10}, {0, 2.4f, 10}, 0.5f), ElementsAre(box));
    EXPECT_THAT(Physics::OverlapCapsule({0, 9, 10}, {0, 2.6f, 10}, 0.5f), ElementsAre());
}

TEST_F(PhysicsTest, SpheresAndCapsulesMeetABoxByTheirDistanceFromIt) {
    // A box of half extents 1 about (20, 1, 20), turned about y, at the object's scale.
    struct Case {
        const char* what;
        float turn;
        Vector3 scale;
        Vector3 from;
        Vector3 to;
        float radius;
        bool touches;
    };
    // Going out by this much on two axes lies 0.6 from the box's edge, diagonally. Radii of 0.55
    // and 0.65 fall either side of it.
    const float edge = 1 + 0.6f / std::sqrt(2.0f);
    // 1.2 from the middle, along the normal of a face of the box turned by 45 degrees.
    const float away = 1.2f / std::sqrt(2.0f);
    // Most cases come in pairs that bracket the touching distance. From (1.5, 1.5, 1.5) the corner
    // is 0.5 * sqrt(3) = 0.866 away, so 0.8 misses and 0.9 touches. At x = 1.3 a radius of 0.05
    // misses the box as it stands, but turned by 45 degrees its corner reaches 1.414.
    const Case cases[] = {
        {"past a corner, each axis within the radius", 0, Vector3(1), Vector3(1.5f), Vector3(1.5f), 0.8f, false},
        {"at a corner", 0, Vector3(1), Vector3(1.5f), Vector3(1.5f), 0.9f, true},
        {"through, both ends outside", 0, Vector3(1), {-3, 0.2f, 0.3f}, {3, -0.1f, 0.2f}, 0.1f, true},
        {"along an edge, its ends far", 0, Vector3(1), {-4, edge, edge}, {4, edge, edge}, 0.55f, false},
        {"along an edge, nearer", 0, Vector3(1), {-4, edge, edge}, {4, edge, edge}, 0.65f, true},
        {"across an edge, its ends far", 0, Vector3(1), {edge - 3, edge + 3, 0}, {edge + 3, edge - 3, 0}, 0.55f, false},
        {"across an edge, nearer", 0, Vector3(1), {edge - 3, edge + 3, 0}, {edge + 3, edge - 3, 0}, 0.65f, true},
        {"beside a face of the box as it stands", 0, Vector3(1), {1.3f, 0, 0}, {1.3f, 0, 0}, 0.05f, false},
        {"into a corner of the turned box", 45, Vector3(1), {1.3f, 0, 0}, {1.3f, 0, 0}, 0.05f, true},
        {"beside a face of the turned box",
         45,
         Vector3(1),
         {away - 0.35f, 0, away + 0.35f},
         {away + 0.35f, 0, away - 0.35f},
         0.15f,
         false},
        {"beside the scaled box", 0, Vector3(2, 1, 1), {2.3f, 0, 0}, {2.3f, 0, 0}, 0.2f, false},
        {"into the scaled box", 0, Vector3(2, 1, 1), {2.3f, 0, 0}, {2.3f, 0, 0}, 0.4f, true},
        {"wholly inside", 30, Vector3(1), {-0.3f, -0.2f, 0.1f}, {0.4f, 0.3f, -0.2f}, 0.1f, true},
        {"above the top, standing on it", 0, Vector3(1), {0.2f, 1.45f, 0}, {0.2f, 3.45f, 0}, 0.5f, true},
        {"above the top, clear of it", 0, Vector3(1), {0.2f, 1.55f, 0}, {0.2f, 3.55f, 0}, 0.5f, false},
    };
    const Vector3 middle(20, 1, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<BoxCollider> solid = Add<BoxCollider>(4, middle, {0, c.turn, 0}, c.scale);
        // With a size of 2 the half extents are 1 at scale 1, and 2 along x where the case
        // stretches it.
        solid->SetSize(Vector3(2));
        const auto expected = c.touches ? std::vector{solid} : std::vector<Ref<BoxCollider>>{};
        const Vector3 from = middle + c.from;
        const Vector3 to = middle + c.to;
        EXPECT_THAT(Physics::OverlapCapsule(from, to, c.radius, 1 << 4).Span(), testing::ElementsAreArray(expected));
        // Swapping the ends describes the same capsule and must not change the answer.
        EXPECT_THAT(Physics::OverlapCapsule(to, from, c.radius, 1 << 4).Span(), testing::ElementsAreArray(expected));
        // With both ends at one point the capsule is a sphere, so the sphere query has to agree.
        if (c.from == c.to)
            EXPECT_THAT(Physics::OverlapSphere(from, c.radius, 1 << 4).Span(), testing::ElementsAreArray(expected));
        // Leaves the place empty for the next case, which uses the same layer.
        DestroyNow(solid->Owner());
    }
}

TEST_F(PhysicsTest, AQueryLeavesTheVersionsOfPlacementsAlone) {
    EXPECT_EQ(Physics::CastRay({kUp, kForward}, 20, 1 << 2)->collider, box);
    box->GetTransform()->SetLocalPosition({0, 1, 11});
    // Read after the move, so a difference later on can come only from the query.
    const uint32_t version = box->GetTransform()->Version();
    EXPECT_EQ(Physics::CastRay({kUp, kForward}, 20, 1 << 2)->collider, box);
    EXPECT_EQ(box->GetTransform()->Version(), version) << "placing the moved box watches its transform again";
}

TEST_F(PhysicsTest, QueriesFollowMovesAtOnceAndSkipWhatIsOff) {
    const Ray ahead{kUp, kForward};
    // Doubling the scale doubles the radius to 1, which brings the near side to z = 5 - 1 = 4.
    capsule->GetTransform()->SetLocalScale(Vector3(2));
    EXPECT_NEAR(Physics::CastRay(ahead)->distance, 4, 0.01);
    capsule->isTrigger = true;
    // With triggers skipped the ray goes on through the capsule to the box behind it.
    EXPECT_EQ(Physics::CastRay(ahead, 20, Physics::kAllLayers, Triggers::Skip)->collider, box);
    capsule->SetEnabled(false);
    DestroyNow(box->Owner());
    // With the capsule off and the box destroyed, just the floor is left, and a level ray does not
    // meet it.
    EXPECT_FALSE(Physics::CastRay(ahead));
}

TEST_F(PhysicsTest, AShapeWhoseBoundsWereEndlessIsFoundOnceWhenTheyEndAgain) {
    // Endless bounds have every query look at the shape; once they end, it is found among the others, and only there.
    box->SetSize({1, 1, std::numeric_limits<float>::infinity()});
    // Each query takes the changes made before it.
    Physics::OverlapSphere({0, 1, 10}, 0.1f);
    box->SetSize(Vector3(1));
    // `ElementsAre` wants exactly one entry, so a box listed among both the endless and the
    // ordinary shapes would fail here.
    EXPECT_THAT(Physics::OverlapSphere({0, 1, 10}, 0.1f), ElementsAre(box));
    // The same round trip again, this time by a position that is no number instead of an endless
    // size.
    box->GetTransform()->SetLocalPosition({0, std::numeric_limits<float>::quiet_NaN(), 10});
    Physics::OverlapSphere({0, 1, 10}, 0.1f);
    box->GetTransform()->SetLocalPosition({0, 1, 10});
    EXPECT_THAT(Physics::OverlapSphere({0, 1, 10}, 0.1f), ElementsAre(box));
}

/// A crowd of shapes of every kind, some under parents, on four layers, that moves, grows, turns off and on, changes
/// layer, comes and goes between the queries.
class ChangingScene : public PhysicsTest {
protected:
    // Heights spread over a quarter of the reach, so the crowd is flat and random queries meet
    // something more often.
    static Vector3 Anywhere(float reach) {
        return {Random::Range(-reach, reach), Random::Range(-reach / 4, reach / 4), Random::Range(-reach, reach)};
    }
    static Quaternion AnyTurn() { return FromEuler({Random::Range(0, 360), Random::Range(0, 360), 0}); }

    // Adds one object with a random placement: about a third go under a group, and one in ten is a
    // mesh, three a capsule and six a box. `Random::Range` leaves out its upper end for whole
    // numbers, which keeps the index into the three groups valid.
    void AddSolid() {
        const Ref<SceneObject> parent = Random::Range(0, 3) == 0 ? groups[Random::Range(0, 3)] : nullptr;
        const Ref<SceneObject> object = SceneObject::Create("Solid", parent);
        object->SetLayer(Random::Range(0, 4));
        object->GetTransform()->SetLocal(Anywhere(12), AnyTurn(), Vector3(Random::Range(0.5f, 2.0f)));
        Ref<Collider> collider;
        if (const int32_t kind = Random::Range(0, 10); kind == 0) {
            object->AddComponent<MeshCollider>()->mesh = Mesh::Cube();
            collider = object->GetComponent<MeshCollider>();
        } else if (kind < 4) {
            collider = object->AddComponent<CapsuleCollider>();
        } else {
            collider = object->AddComponent<BoxCollider>();
        }
        collider->isTrigger = Random::Range(0, 5) == 0;
        Reshape(collider);
        solids.push_back(collider);
        if (Random::Range(0, 6) == 0) {
            // A second shape on the same object.
            solids.push_back(object->AddComponent<BoxCollider>());
            Reshape(solids.back());
        }
    }

    // Gives a box or a capsule new measures and a centre away from its object's origin. A mesh
    // collider is left as it is.
    static void Reshape(const Ref<Collider>& collider) {
        if (const Ref<BoxCollider> box = collider.As<BoxCollider>()) {
            box->SetSize({Random::Range(0.2f, 4.0f), Random::Range(0.2f, 4.0f), Random::Range(0.2f, 4.0f)});
            box->SetCenter(Anywhere(1));
        } else if (const Ref<CapsuleCollider> capsule = collider.As<CapsuleCollider>()) {
            capsule->SetRadius(Random::Range(0.2f, 1.5f));
            // May come out smaller than twice the radius, even 0, so capsules shorter than they
            // are wide are covered too.
            capsule->SetHeight(Random::Range(0.0f, 5.0f));
            capsule->SetCenter(Anywhere(1));
        }
    }

    // Makes one random change, to a single shape, its object or a whole group. Moving a group or
    // switching it off alters the shapes beneath it without touching them directly.
    void Change() {
        // A reference into `solids`, so it must not be used once entries have been erased.
        const Ref<Collider>& solid = solids[Random::Range(0, static_cast<int32_t>(solids.size()))];
        const Ref<Transform> placed = solid->GetTransform();
        switch (Random::Range(0, 10)) {
            case 0: placed->SetLocalPosition(Anywhere(12)); break;
            case 1: placed->SetLocalRotation(AnyTurn()); break;
            case 2: placed->SetLocalScale(Vector3(Random::Range(0.5f, 2.0f))); break;
            case 3: Reshape(solid); break;
            case 4: solid->Owner()->SetLayer(Random::Range(0, 4)); break;
            case 5: solid->SetEnabled(!solid->Enabled()); break;
            case 6: solid->Owner()->SetParent(Random::Range(0, 2) ? groups[Random::Range(0, 3)] : nullptr); break;
            case 7: groups[Random::Range(0, 3)]->GetTransform()->SetLocal(Anywhere(4), AnyTurn(), Vector3(1)); break;
            case 8: groups[Random::Range(0, 3)]->SetActive(Random::Range(0, 2) == 0); break;
            default:
                // Takes every shape on the object with it, so all references that have gone empty
                // are dropped. One new object replaces the one destroyed, which keeps `solids`
                // from ever running out.
                DestroyNow(solid->Owner());
                std::erase_if(solids, [](const Ref<Collider>& collider) { return !collider; });
                AddSolid();
        }
    }

    /// What the query gives with the index, and what it gives by walking every active collider.
    template <class Query>
    static auto BothWays(const Query& query) {
        ColliderIndex::Instance().walkAll = true;
        auto walked = query();
        ColliderIndex::Instance().walkAll = false;
        return std::pair(query(), walked);
    }

    std::array<Ref<SceneObject>, 3> groups{SceneObject::Create("Group"), SceneObject::Create("Group"),
                                           SceneObject::Create("Group")};
    std::vector<Ref<Collider>> solids;
};

TEST_F(ChangingScene, TheIndexAnswersAsTheWalkOverEveryColliderDoes) {
    for (int32_t count = 0; count < 80; ++count) AddSolid();
    // Compares exactly, without tolerance: the index may decide which shapes are tested, but not
    // alter the result for the one that is hit.
    const auto same = [](const std::optional<PhysicsHit>& indexed, const std::optional<PhysicsHit>& walked) {
        ASSERT_EQ(indexed.has_value(), walked.has_value());
        if (!walked) return;
        EXPECT_EQ(indexed->collider, walked->collider);
        EXPECT_EQ(indexed->point, walked->point);
        EXPECT_EQ(indexed->normal, walked->normal);
        EXPECT_EQ(indexed->distance, walked->distance);
    };
    int32_t hits = 0;
    int32_t overlaps = 0;
    for (int32_t round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        // Up to five changes before the queries, and at times none, so the index is asked both
        // when it is out of date and when it is not.
        for (int32_t change = Random::Range(0, 6); change > 0; --change) Change();
        const Ray ray{Anywhere(16), Anywhere(1)};
        const float distance = Random::Range(0, 4) == 0 ? Physics::kEndless : Random::Range(1.0f, 30.0f);
        const float size = Random::Range(0.05f, 2.0f);
        // The shapes are on layers 0 to 3, so 1 to 15 covers every choice of them but the empty
        // one.
        const int32_t mask = Random::Range(0, 2) ? Physics::kAllLayers : Random::Range(1, 16);
        const Triggers triggers = Random::Range(0, 2) ? Triggers::Include : Triggers::Skip;
        for (const auto& [indexed, walked] : {
                 BothWays([&] { return Physics::CastRay(ray, distance, mask, triggers); }),
                 BothWays([&] { return Physics::CastSphere(ray, size, distance, mask, triggers); }),
                 BothWays(
                     [&] { return Physics::CastBox(ray, Vector3(size, size / 2, size), distance, mask, triggers); }),
             }) {
            same(indexed, walked);
            hits += walked.has_value();
        }
        for (const auto& [indexed, walked] : {
                 BothWays([&] { return Physics::OverlapSphere(ray.origin, size * 2, mask, triggers); }),
                 BothWays([&] { return Physics::OverlapBox(ray.origin, Vector3(size * 2), mask, triggers); }),
                 BothWays(
                     [&] { return Physics::OverlapCapsule(ray.origin, ray.PointAt(size * 4), size, mask, triggers); }),
             }) {
            // The order must match as well, not just the set of colliders.
            EXPECT_THAT(indexed.Span(), testing::ElementsAreArray(walked.Span()));
            overlaps += walked.Count();
        }
    }
    // Guards against a run that agrees merely because nearly every query found nothing.
    EXPECT_GT(hits, 40);
    EXPECT_GT(overlaps, 100);
}

TEST_F(ChangingScene, OverlapsAFewStepsApartAnswerAsTheWalkDoes) {
    // Queries of one shape a little apart, as a scan of a map asks them, share a walk of the tree between changes.
    for (int32_t count = 0; count < 80; ++count) AddSolid();
    int32_t overlaps = 0;
    for (int32_t round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        const Vector3 start = Anywhere(14);
        // At most 1 along x and z and a quarter of that in height, so neighbouring queries mostly
        // cover the same ground.
        const Vector3 step = Anywhere(2) * Random::Range(0.0f, 0.5f);
        const float size = Random::Range(0.05f, 1.5f);
        const int32_t mask = Random::Range(0, 2) ? Physics::kAllLayers : Random::Range(1, 16);
        // Size and mask are captured by reference and stay fixed for the round, so along one scan
        // the centre is what varies, and in the last shape the radius too.
        const std::function<List<Ref<Collider>>(Vector3, int32_t)> shapes[] = {
            [&](Vector3 center, int32_t) { return Physics::OverlapSphere(center, size, mask); },
            [&](Vector3 center, int32_t) { return Physics::OverlapBox(center, Vector3(size, size * 2, size), mask); },
            [&](Vector3 center, int32_t) { return Physics::OverlapCapsule(center, center + kUp * 2.0f, size, mask); },
            // A larger shape at the same point finds what the smaller one's walk did not look for.
            [&](Vector3 center, int32_t at) { return Physics::OverlapSphere(center, at % 2 ? size * 4 : size, mask); },
        };
        for (const auto& shape : shapes)
            for (int32_t at = 0; at < 30; ++at) {
                // About one step in ten alters the scene in the middle of a scan, when what
                // earlier steps gathered may no longer hold.
                if (Random::Range(0, 10) == 0) Change();
                const Vector3 center = start + step * static_cast<float>(at);
                const auto [indexed, walked] = BothWays([&] { return shape(center, at); });
                EXPECT_THAT(indexed.Span(), testing::ElementsAreArray(walked.Span()));
                overlaps += walked.Count();
            }
    }
    // Demands enough shapes found over the 3600 queries for the agreement to mean something.
    EXPECT_GT(overlaps, 300);
}

}  // namespace
