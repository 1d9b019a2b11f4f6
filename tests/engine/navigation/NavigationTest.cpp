/*
 * Bakes a small walled field with an island into a navigation mesh, then checks point and path
 * queries, agents walking on it and the refusal of damaged data. The fixture puts the mesh on a
 * surface in the scene, and both the static `Navigation` queries and the agent work on that. Some
 * calls act at once, such as `Warp` and `Move`, while walking and noticing a transform set from
 * outside are checked after frames have run. Expected distances follow from the layout and from
 * the agent's speed of 5.
 */
#include <functional>

#include "engine/navigation/BakedNavigation.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationBaker.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "support/engine/Near.h"
#include "support/engine/SceneTest.h"

namespace {

/// A 20 by 20 field with a wall from (9, 5) to (11, 15), and an island 10 across from x = 30, 3 higher.
Bytes BakeField() {
    const Ref<SceneObject> root = SceneObject::CreatePrototype("Field");
    // Each slab packs its centre in x, y, z and its side in w: (10, 0, 10, 20) covers 0 to 20 on
    // both axes, (35, 3, 10, 10) covers x 30 to 40 and z 5 to 15. The quarter turn about x lays
    // the upright quad flat.
    for (const Vector4& slab : {Vector4(10, 0, 10, 20), Vector4(35, 3, 10, 10)}) {
        const Ref<SceneObject> ground = SceneObject::Create("Ground", root);
        ground->GetTransform()->SetLocal(Vector3(slab), FromEuler({90, 0, 0}), Vector3(slab.w));
        ground->AddComponent<MeshCollider>()->mesh = Mesh::Quad();
    }
    const Ref<SceneObject> wall = SceneObject::Create("Wall", root);
    // The scale is 10 long in x, and the quarter turn about y brings that length onto z, giving x
    // 9 to 11 and z 5 to 15.
    wall->GetTransform()->SetLocal({10, 1, 10}, FromEuler({0, 90, 0}), {10, 2, 2});
    wall->AddComponent<NavigationObstacle>();
    return BakeNavigation(*root, *New<NavigationRecipe>());
}

class NavigationTest : public SceneTest {
protected:
    NavigationTest() {
        // The surface needs its mesh before the warp, or the agent would have nothing to be placed
        // on.
        surface->mesh = New<NavigationMesh>(BakeField());
        agent->speed = 5;
        agent->Warp({5, 0, 12});
    }

    Ref<NavigationSurface> surface = SceneObject::Create("Map")->AddComponent<NavigationSurface>();
    Ref<NavigationAgent> agent = SceneObject::Create("Walker")->AddComponent<NavigationAgent>();
    // Initialised from `agent`, so it has to stay declared after it.
    Ref<Transform> walker = agent->GetTransform();
};

TEST_F(NavigationTest, NearestPointKeepsToItsRadiusAndAreas) {
    EXPECT_THAT(Navigation::NearestPoint({33, 0, 9}, 150, 1).value(), IsNear(Vector3(33, 3, 9), 0.06));
    // The point lies inside the wall, 0.5 from its face at x = 9. The answer is near 8.6 and not
    // 9, because the mesh stops short of obstacles.
    EXPECT_THAT(Navigation::NearestPoint({9.5f, 0, 10}, 150, 1).value(), IsNear(Vector3(8.6f, 0, 10), 0.25));
    EXPECT_FALSE(Navigation::NearestPoint({5, 0, 5}, 150, 2));
    // Each axis is about 4 from the corner of the field, within the radius of 5, but the straight
    // distance is at least 4 * sqrt(2) = 5.66.
    EXPECT_FALSE(Navigation::NearestPoint({-4, 0, -4}, 5)) << "inside the box, but outside the sphere";
    EXPECT_FALSE(Navigation::NearestPoint({NAN, 0, 5}, 150));
}

TEST_F(NavigationTest, PathsAreCompletePartialOrInvalid) {
    // The goal is 40 above the ground and is still brought down to it. From z = 12 the wall's end
    // at z = 15 is nearer than the one at z = 5, so the first turn lies beyond 15.
    const NavigationPath round = Navigation::FindPath({5, 0, 12}, {15, 40, 12});
    EXPECT_EQ(round.status, PathStatus::Complete);
    EXPECT_GT(round.corners[1].z, 15);
    EXPECT_THAT(round.corners.Last(), IsNear(Vector3(15, 0, 12), 0.06));

    const NavigationPath overWater = Navigation::FindPath({5, 0, 12}, {35, 3, 10});
    EXPECT_EQ(overWater.status, PathStatus::Partial);
    // A partial path leads to the reachable place nearest the goal, here the field's edge at x =
    // 20 less the margin the mesh keeps.
    EXPECT_NEAR(overWater.corners.Last().x, 19.4, 0.3);

    const NavigationPath offTheMap = Navigation::FindPath({5, 0, 12}, {5, 0, 90});
    EXPECT_EQ(offTheMap.status, PathStatus::Invalid);
    EXPECT_TRUE(offTheMap.corners.IsEmpty());
}

TEST_F(NavigationTest, AgentDropsItsPathWhenItsPositionIsNoNumber) {
    ASSERT_TRUE(agent->SetDestination({15, 0, 12}));
    walker->SetPosition(Vector3(NAN));
    // The bad position is noticed when a frame runs, not when it is set.
    RunFrames();
    EXPECT_FALSE(agent->HasPath());
}

TEST_F(NavigationTest, AgentWalksAtItsSpeedRoundTheWallWithoutTurning) {
    // Holds the walker 1 above the mesh, which is why its height is checked against 1 below and
    // its place on the ground is compared flattened.
    agent->baseOffset = 1;
    ASSERT_TRUE(agent->SetDestination({15, 0, 12}));
    const float length = agent->RemainingDistance();
    EXPECT_GT(agent->SteeringTarget().z, 15);
    RunSeconds(1);
    EXPECT_NEAR(agent->RemainingDistance(), length - 5, 0.01);
    for (int frame = 0; frame < 100; ++frame) {
        RunFrames();
        // The bounds are given as centre and full size, so this is the wall's own footprint: x 9
        // to 11, z 5 to 15.
        ASSERT_FALSE((Bounds{{10, 0, 10}, {2, 9, 10}}.Contains(walker->Position())));
    }
    EXPECT_THAT(Flattened(walker->Position()), IsNear(Vector3(15, 0, 12), 1e-4));
    EXPECT_NEAR(walker->Position().y, 1, 0.06);
    EXPECT_EQ(agent->RemainingDistance(), 0);
    EXPECT_EQ(walker->Forward(), kForward);

    agent->stoppingDistance = 2;
    // A straight walk from z = 12 to z = 4 that stops 2 short, at z = 6. Arriving within the
    // stopping distance also ends the path.
    agent->SetDestination({15, 0, 4});
    RunSeconds(2);
    EXPECT_NEAR(walker->Position().z, 6, 1e-3);
    EXPECT_FALSE(agent->HasPath());
}

TEST_F(NavigationTest, DistanceLeftFollowsEveryChangeOfPathOrPlace) {
    const Vector3 goal{15, 0, 12};
    // Over level ground, as a fresh search from where the walker stands finds it.
    const auto pathFromHere = [&] {
        const List<Vector3> corners = Navigation::FindPath(walker->Position(), goal).corners;
        float length = 0;
        for (int32_t index = 1; index < corners.Count(); ++index)
            length += glm::length(Flattened(corners[index] - corners[index - 1]));
        return length;
    };
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_NEAR(agent->RemainingDistance(), pathFromHere(), 1e-4);
    // Moves the walker off its planned line without a new destination, so the distance left has to
    // be worked out again from the new place.
    agent->Move({1, 0, 3});
    EXPECT_NEAR(agent->RemainingDistance(), pathFromHere(), 1e-4);
    EXPECT_GT(agent->RemainingDistance(), 10);

    // Each entry is a different way to lose a path. After each the distance must read 0 at once,
    // with no frame run in between.
    const std::vector<std::pair<std::string_view, std::function<void()>>> endings{
        {"invalid path",
         [&] {
             EXPECT_FALSE(agent->SetPath(Navigation::FindPath({5, 0, 12}, {5, 0, 90})));
         }},
        {"reset", [&] { agent->ResetPath(); }},
        {"warp",
         [&] {
             agent->Warp({5, 0, 8});
         }},
        {"disabled", [&] { agent->SetEnabled(false); }},
        {"mesh gone",
         [&] {
             surface->SetEnabled(false);
             EXPECT_FALSE(agent->IsOnMesh());
         }},
    };
    for (const auto& [name, end] : endings) {
        // Undoes what the previous ending turned off, so that every ending starts from an agent on
        // the mesh with a path.
        agent->SetEnabled(true);
        surface->SetEnabled(true);
        ASSERT_TRUE(agent->SetDestination(goal)) << name;
        ASSERT_GT(agent->RemainingDistance(), 0) << name;
        end();
        EXPECT_EQ(agent->RemainingDistance(), 0) << name;
        EXPECT_FALSE(agent->HasPath()) << name;
    }
}

TEST_F(NavigationTest, MoveIsExactInTheOpenAndSlidesAlongTheWall) {
    // The 9 in y has no effect, as the mesh decides the height.
    agent->Move({0.25f, 9, -1});
    EXPECT_EQ(Flattened(walker->Position()), Vector3(5.25f, 0, 11));
    // Unhindered, ten steps would reach x = 15.25. The wall holds x near 8.6 while z still falls
    // by 10 * 0.2, from 11 to 9.
    for (int step = 0; step < 10; ++step) agent->Move({1, 0, -0.2f});
    EXPECT_THAT(walker->Position(), IsNear(Vector3(8.6f, 0, 9), 0.3));
}

TEST_F(NavigationTest, AgentFollowsOutsideMovesAndTheComingAndGoingOfMeshes) {
    agent->SetDestination({15, 0, 12});
    walker->SetPosition({15, 0, 2});
    RunFrames();
    // From z = 2 to z = 12 is 10, less the 0.1 walked in the one frame since the jump.
    EXPECT_NEAR(agent->RemainingDistance(), 9.9, 0.01);

    agent->SetEnabled(false);
    // A disabled agent can be warped but is not set on the mesh: it keeps the height 4 it was
    // given until enabling it brings it down to the island at 3.
    EXPECT_TRUE(agent->Warp({35, 4, 10}));
    RunFrames();
    EXPECT_FALSE(agent->IsOnMesh() || agent->HasPath());
    EXPECT_EQ(walker->Position().y, 4);
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->IsOnMesh());
    EXPECT_NEAR(walker->Position().y, 3, 0.06);

    surface->SetEnabled(false);
    EXPECT_FALSE(agent->IsOnMesh() || agent->SetDestination({36, 3, 10}));
    surface->SetEnabled(true);
    EXPECT_TRUE(agent->IsOnMesh());
    // A warp to where there is no mesh reports failure and still moves the transform.
    EXPECT_FALSE(agent->Warp({100, 0, 100}));
    EXPECT_EQ(walker->Position(), Vector3(100, 0, 100));
}

TEST_F(NavigationTest, AgentFollowsTheMovesOfWhatItStandsOn) {
    const Ref<Transform> cart = SceneObject::Create("Cart")->GetTransform();
    walker->SetParent(cart);
    ASSERT_TRUE(agent->SetDestination({15, 0, 12}));
    EXPECT_GT(agent->RemainingDistance(), 11);
    // Moving the parent carries the walker from (5, 0, 12) to (15, 0, 2), past the wall, so the
    // way left becomes a straight 10. No frame runs before the checks.
    cart->SetPosition({10, 0, -10});
    EXPECT_TRUE(agent->IsOnMesh());
    EXPECT_NEAR(agent->RemainingDistance(), 10, 0.01);
}

TEST_F(NavigationTest, AgentOnAnObjectNeverShownIsWarpedAndPointsAtItsPlace) {
    const Ref<SceneObject> hidden = SceneObject::Create("Hidden");
    hidden->SetActive(false);
    const Ref<NavigationAgent> resting = hidden->AddComponent<NavigationAgent>();
    EXPECT_TRUE(resting->Warp({5, 0, 8}));
    EXPECT_EQ(hidden->GetTransform()->Position(), Vector3(5, 0, 8));
    // With no path to follow, the steering target is the agent's own position.
    EXPECT_EQ(resting->SteeringTarget(), Vector3(5, 0, 8));
    hidden->SetActive(true);
    EXPECT_TRUE(resting->IsOnMesh());
}

TEST_F(NavigationTest, MalformedMeshesAreRefused) {
    const Bytes sound = BakeField();
    EXPECT_THROW(New<NavigationMesh>(ByteView(sound).first(sound.size() - 1)), FormatError);
    const std::function<void(BakedNavigation&)> faults[] = {
        [](BakedNavigation& baked) { baked.polygons[0] = 9999; },
        [](BakedNavigation& baked) { baked.polygons[BakedNavigation::kCorners] = 9999; },
        [](BakedNavigation& baked) { baked.details[2] = 9999; },
        [](BakedNavigation& baked) { baked.detailTriangles[0] = 200; },
        [](BakedNavigation& baked) { baked.cellSize = NAN; },
    };
    for (const auto& spoil : faults) {
        // Decoded afresh for each fault, so every refusal is owed to a single spoiled value.
        BakedNavigation baked = BakedNavigation::Decode(sound);
        spoil(baked);
        EXPECT_THROW(New<NavigationMesh>(baked.Encode()), FormatError);
    }
}

}  // namespace
