/*
 * Tests the engine with the sample levels, figures and animations, without any game code to steer
 * them. The fixture opens bundles by the lower-case name of what they hold, places the templates
 * and joins clothing to a skeleton. One test follows a single hero across a level and examines the
 * picture, the next puts a whole cast on a stage and plays their animations, and the last looks
 * for paths through both maps.
 */
#include "actors/AvatarMeshHolder.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engine/animation/Animator.h"
#include "engine/bundle/SceneLoad.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/renderers/ParticleSystem.h"
#include "engine/render/renderers/SkinnedRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "support/engine/EngineTest.h"
#include "support/engine/Near.h"

namespace {

/// The engine and the packed sample alone, with none of the game running.
class EngineSceneTest : public EngineTest {
protected:
    void LoadLevel(const std::string& name) {
        // The bundle of the level has to be open before the scene in it can be loaded by name.
        OpenBundle("levels/" + Text::ToLower(name));
        Finish(SceneLoad::Start(name));
    }

    /// `folder` is that of the bundle named after the template.
    Ref<SceneObject> Spawn(const std::string& folder, const std::string& name, Vector3 position = {}, float yaw = 0) {
        const Ref<SceneObject> object = Instantiate(OpenBundle(folder + Text::ToLower(name))->Load<SceneObject>(name));
        object->GetTransform()->SetLocal(position, FromEuler({0, yaw, 0}), Vector3(1));
        // Shadows are switched on here for skins that come with the template; `Dress` does the
        // same for those it adds.
        for (const auto& skin : object->GetComponentsInChildren<SkinnedRenderer>()) skin->shadowMode = ShadowMode::On;
        return object;
    }

    // A part is stored apart from any skeleton and knows its bones by name alone. Each name is
    // looked up in the given skeleton, which must therefore have all of them, and the order of
    // `boneNames` is kept, so that the bones stay in the places the part lists them in.
    void Dress(const Ref<SceneObject>& skeleton, const List<std::string>& parts) {
        for (const std::string& name : parts) {
            const auto part = OpenBundle("actormesh/player/" + Text::ToLower(name))->Load<AvatarMeshHolder>(name);
            const auto skin = SceneObject::Create(name, skeleton)->AddComponent<SkinnedRenderer>();
            skin->mesh = part->mesh;
            skin->materials = part->mats;
            skin->shadowMode = ShadowMode::On;
            for (const std::string& bone : part->boneNames)
                skin->bones.Add(skeleton->FindDescendant(bone)->GetTransform());
        }
    }

    static Ref<Camera> AddCamera(Vector3 position, Vector3 target, float fieldOfView) {
        const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->fieldOfView = fieldOfView;
        camera->GetTransform()->SetPosition(position);
        // Aiming comes last, as the direction depends on where the camera stands.
        camera->GetTransform()->LookAt(target);
        return camera;
    }
};

Vector3 ColorAt(const Texture& picture, Vector3 screenPoint) {
    return picture.GetPixel(ToInt(screenPoint.x), ToInt(screenPoint.y)).ToVector();
}

int32_t CountDifferences(const Texture& left, const Texture& right) {
    // Each pair of pixels gives 1 if they differ and 0 if not, and the sum is the count. The right
    // picture must have at least as many pixels as the left.
    return std::transform_reduce(left.Pixels().begin(), left.Pixels().end(), right.Pixels().begin(), 0, std::plus(),
                                 std::not_equal_to());
}

TEST_F(EngineSceneTest, EngineScene) {
    // The well lies almost on the straight line from the start at z 46 to the goal at z 36, so a
    // correct path has to bend.
    constexpr Vector3 kWell(40, 0, 42);
    constexpr Vector3 kGoal(40.2f, 0, 36);
    LoadLevel("Village");
    const Ref<Camera> camera = AddCamera({36.5f, 3.2f, 32}, {40, 2.2f, 42}, 50);
    const Ref<SceneObject> hero = Spawn("actorskeleton/male/", "Class1", {40, 0, 46});
    Dress(hero, {"MaleHead001", "MaleHair001", "MaleBody001", "Sword001"});
    const Ref<Transform> place = hero->GetTransform();
    const Ref<Animator> animator = hero->GetComponent<Animator>();
    const Ref<NavigationAgent> agent = hero->AddComponent<NavigationAgent>();
    ASSERT_TRUE(agent->SetDestination(kGoal));
    animator->SetTrigger("Run");

    float nearestToWell = INFINITY;
    float longestStride = 0;
    ASSERT_TRUE(RunUntil([&] {
        // The agent moves the hero, but the test turns him. Dropping the height from the direction
        // keeps him upright on a slope.
        place->SetForward(Flattened(agent->SteeringTarget() - place->Position()));
        nearestToWell = std::min(nearestToWell, glm::distance(place->Position(), kWell));
        // The widest angle between the thighs shows that the run really poses the bones; the state
        // name alone would not.
        longestStride = std::max(longestStride, Angle(hero->Find("Hips/ThighL")->GetTransform()->LocalRotation(),
                                                      hero->Find("Hips/ThighR")->GetTransform()->LocalRotation()));
        // Stopping 2 units early leaves him still running when the picture is taken.
        return agent->RemainingDistance() < 2;
    }));
    EXPECT_THAT(nearestToWell, testing::AllOf(testing::Gt(1.2f), testing::Lt(2)));
    EXPECT_EQ(animator->CurrentState().name, "Run");
    EXPECT_GT(longestStride, 80);

    const Ref<Texture> picture = TakePicture("EngineScene");
    // Screen points count upward from the bottom, so this one is 4 rows below the top edge, in the
    // middle.
    const Vector3 sky = ColorAt(*picture, {options.width / 2, options.height - 4, 0});
    const Vector3 grass = ColorAt(*picture, camera->WorldToScreenPoint({34, 0, 46}));
    // This point is 1.72 above his feet, where the hair should be; it is expected to be dark.
    const Vector3 hair = ColorAt(*picture, camera->WorldToScreenPoint(place->Position() + kUp * 1.72f));
    EXPECT_GT(sky.b, sky.r + 0.1f);
    EXPECT_GT(grass.g, grass.b + 0.2f);
    EXPECT_LT(hair.r + hair.g, 0.6f);

    // Time stands still, so each of these alone accounts for the pixels that change.
    Scene::FindComponent<ParticleSystem>()->SetEnabled(false);
    const Ref<Texture> calm = TakePicture("EngineSceneCalm");
    EXPECT_GT(CountDifferences(*picture, *calm), 300);
    RenderSettings::Current().fog = false;
    // Fog is compared with the calm picture, which already lacks the particles, and so accounts
    // for this difference alone.
    EXPECT_GT(CountDifferences(*calm, *TakePicture("EngineSceneClear")), 30000);

    // The hero now walks the rest of the way, until the agent has used up its path.
    ASSERT_TRUE(RunUntil([&] { return !agent->HasPath(); }));
    // The ray starts 1 above the goal and goes down at most 5. The mask has the one bit of the
    // terrain layer, so the hero standing there cannot be hit.
    const auto ground = Physics::CastRay({kGoal + kUp, -kUp}, 5, 1 << Layers::Find("Terrain"));
    ASSERT_TRUE(ground);
    EXPECT_THAT(place->Position(), IsNear(ground->point, 0.1));
}

TEST_F(EngineSceneTest, SampleCast) {
    Spawn("scenery/", "Stage");
    // The point is 0.3 above the floor, so the search must find the top of the podium and not the
    // ground beneath it.
    EXPECT_THAT(Navigation::NearestPoint({9, 0.3f, 8}, 1).value(), IsNear(Vector3(9, 0.3f, 8), 0.1)) << "a podium";
    AddCamera({12, 2.6f, -2.5f}, {12, 1.5f, 8}, 40);
    const Ref<SceneObject> man = Spawn("actorskeleton/male/", "ClassShow1", {9, 0.3f, 8}, 165);
    Dress(man, {"MaleHead001", "MaleHair001", "MaleBody001", "Sword001"});
    const Ref<SceneObject> woman = Spawn("actorskeleton/female/", "ClassShow2", {15, 0.3f, 8}, 195);
    Dress(woman, {"FemaleHead001", "FemaleHair001", "FemaleBody001", "Staff001"});
    // Keeping the local values puts the wings exactly at the bone: they were spawned at zero,
    // which now counts from the back. The rider gets into the saddle in the same way.
    Spawn("actorskeleton/wings/", "Wings001")->SetParent(woman->FindDescendant("Back"), Keep::Local);
    const Ref<SceneObject> rider = Spawn("actorskeleton/female/", "Class1_Ride");
    Dress(rider, {"FemaleHead002", "FemaleHair002", "FemaleBody002"});
    rider->SetParent(Spawn("actorskeleton/mount/", "Horse001", {12, 0, 10}, 225)->FindDescendant("Seat"), Keep::Local);
    const List<Ref<SceneObject>> fighters = {man, Spawn("actorskeleton/npc/", "Boar", {11, 0, 5.5f}, 140),
                                             Spawn("actorskeleton/npc/", "Bandit", {13.2f, 0, 6}, 200),
                                             Spawn("actorskeleton/npc/", "Elder", {7, 0, 6.5f}, 155),
                                             Spawn("actorskeleton/npc/", "Merchant", {17, 0, 6.5f}, 205)};
    RunSeconds(0.5);
    TakePicture("SampleCast");

    for (const Ref<SceneObject>& fighter : fighters) {
        SCOPED_TRACE(fighter->Name());
        const Ref<Animator> animator = fighter->GetComponent<Animator>();
        // The middle of the skin's bounds, in world space, tells how high the body is at the
        // moment.
        const auto height = [&] { return fighter->GetComponentInChildren<SkinnedRenderer>()->WorldBounds().center.y; };
        const float standing = height();
        // Each trigger must show its state after one frame. Attack and damage are over after 1.2
        // seconds, but death lasts, so it has to come last.
        for (const auto& [trigger, after] : {std::pair("Attack", "Stand"), {"Damage", "Stand"}, {"Dead", "Dead"}}) {
            animator->SetTrigger(trigger);
            RunFrames();
            EXPECT_EQ(animator->CurrentState().name, trigger);
            RunSeconds(1.2);
            EXPECT_EQ(animator->CurrentState().name, after);
        }
        // A body that has fallen has its middle at least 0.1 lower than when it stood.
        EXPECT_LT(height(), standing - 0.1f);
    }
}

TEST_F(EngineSceneTest, SampleMapsCanBeCrossed) {
    const std::pair<std::string, List<Vector3>> maps[] = {
        {"Village", {{40, 0, 36}, {40, 0, 74}, {58, 0, 62}, {8, 0, 50}, {70, 0, 28}}},
        {"Forest", {{40, 0, 6}, {40, 0, 46}, {28, 0, 23}, {19, 0, 65}}},
    };
    for (const auto& [name, places] : maps) {
        LoadLevel(name);
        for (const Vector3& place : places) {
            // All paths start at the first place, which is also the first goal, so a path of no
            // length must count as complete too.
            const NavigationPath path = Navigation::FindPath(places.First(), place, 1);
            ASSERT_EQ(path.status, PathStatus::Complete) << name;
            // A complete path may still end beside the goal, hence the check of its last corner.
            EXPECT_THAT(path.corners.Last(), IsNear(place, 0.15)) << name;
        }
        // The camera is 9 above and 14 behind the first place and looks at a point 6 ahead of it.
        AddCamera(places.First() + Vector3(0, 9, -14), places.First() + kForward * 6.0f, 50);
        TakePicture(name);
    }
}

}  // namespace
