/*
 * Takes one hero through a whole life on screen: clothed from separate meshes, running round an
 * obstacle, casting shadows, fighting, dying and being taken again from the actor pool. The single
 * test calls the helpers in a fixed order, and each goes on from the place and state in which the
 * last one left `hero`. Poses, positions and animator states are checked directly, while shadows
 * and the damage flash are judged by the summed brightness of pictures taken through `camera`.
 */
#include "base/Numbers.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "support/engine/Near.h"
#include "support/game/ActorStage.h"

namespace {

using Part = ePlayerActorEquipPart;
using testing::AllOf;
using testing::Gt;
using testing::Lt;

constexpr Vector3 kWell(40, 0, 42);

class AvatarsTest : public WithActors<EngineTest> {
protected:
    std::string StateOf(const Ref<Actor>& actor) { return actor->mainMesh()->GetAnimator()->CurrentState().name; }
    Vector3 Position() const { return hero->cachedTransform()->Position(); }

    /// Of a picture of the hero, summed over the screen.
    double Brightness(const std::string& pictureName) {
        // The camera keeps the same offset from the hero, so sums taken at different places still
        // show him alike. It is moved before `LookAt`, which needs the final position.
        camera->GetTransform()->SetPosition(Position() + Vector3(2.2f, 2.6f, -3.6f));
        camera->GetTransform()->LookAt(Position() + kUp * 0.8f);
        const Ref<Texture> picture = TakePicture(pictureName);
        double sum = 0;
        // Green alone stands for brightness. A pixel of full green adds 1, so a difference of 200
        // equals 200 such pixels going dark.
        for (const Pixel pixel : picture->Pixels()) sum += pixel.g / 255.0;
        return sum;
    }

    void Dress() {
        const ActorDesc desc = ActorDefine::CreatePlayerActorDesc(0, 1);
        hero = SpawnFigure({}, {40, 0, 46}, 180);
        Wear(hero, Part::Body, "MaleBody001");
        hero->mainMesh()->SetSkeleton(desc.skeletonBuddle, desc.skeletonName, eAssetLoadQueue::Normal);
        Wear(hero, Part::Helm, "MaleHead001");
        Wear(hero, Part::Headdress, "MaleHair001");
        Wear(hero, Part::Weapon, "Sword001");
        // The skins appear some frames after the calls, so the count is read once they are shown.
        // The four are body, head, hair and sword.
        ASSERT_TRUE(RunUntil([&] { return !ShownSkins(hero).IsEmpty(); }));
        EXPECT_EQ(ShownSkins(hero).Count(), 4);

        hero->CreateMesh(Actor::eMeshType::WingMesh, ActorDefine::GetPlayerEquipmentBundleName(Part::Back, "Wings001"),
                         "Wings001", Vector3(1), "Back");
        Await(hero->wingMesh());
        Await(hero->mainMesh());
    }

    void RunRoundTheWell() {
        hero->SetMoveSpeed(5);
        hero->Path2Pos(kSquare);
        hero->Run();
        RunSeconds(0.3);
        EXPECT_EQ(StateOf(hero), "Runarmless");
        // Infinity lets the first polled distance replace it.
        float nearest = INFINITY;
        ASSERT_TRUE(RunUntil([&] {
            nearest = std::min(nearest, glm::distance(Position(), kWell));
            // Checked at each poll of the run, so wings that lag behind the moving bone by even
            // one frame would fail.
            EXPECT_THAT(hero->wingMesh()->cachedTransform()->Position(),
                        IsNear(hero->mainMesh()->GetBone("Back")->Position(), 0.001));
            EXPECT_THAT(hero->wingMesh()->cachedTransform()->Forward(),
                        IsNear(hero->mainMesh()->GetBone("Back")->Forward(), 0.001));
            return hero->IsPathOver();
        }));
        // Above 1.2 the hero has gone round the well and not through it; below 2 he has not
        // strayed far from it.
        EXPECT_THAT(nearest, AllOf(Gt(1.2f), Lt(2)));
        EXPECT_THAT(Flattened(Position()), IsNear(kSquare, 0.01));
        EXPECT_LT(hero->cachedTransform()->Forward().z, -0.9f);
        hero->Stand();
        RunSeconds(0.3);
    }

    void CompareShadowsAndFlash() {
        // With time standing still, nothing else changes between the pictures.
        Time::SetScale(0);
        const auto atLevel = [&](Actor::eShadowLevel level, const std::string& name) {
            hero->SetShadowLevel(Underlying(level));
            RunFrames(2);
            return Brightness(name);
        };
        // Low serves as the picture without a shadow, against which the two others must be darker.
        // They must also differ from each other, so that one kind cannot pass for the other.
        const double none = atLevel(Actor::eShadowLevel::Low, "AvatarShadowLow");
        const double plate = atLevel(Actor::eShadowLevel::Middle, "AvatarShadowMiddle");
        const double flattened = atLevel(Actor::eShadowLevel::High, "AvatarShadowHigh");
        EXPECT_LT(plate, none - 200);
        EXPECT_LT(flattened, none - 200);
        EXPECT_GT(std::abs(flattened - plate), 50);
        // Exact equality holds only if going back to Low leaves nothing of the shadows behind.
        EXPECT_EQ(atLevel(Actor::eShadowLevel::Low, "AvatarShadowLow"), none);

        // The flash is compared with the High picture, so that level has to be set again first.
        hero->SetShadowLevel(Underlying(Actor::eShadowLevel::High));
        hero->FlashDmgColor();
        RunFrames();
        EXPECT_GT(Brightness("AvatarFlash"), flattened + 1000);
        // The flash needs running time to end. Afterwards the skin must be back to two materials.
        Time::SetScale(1);
        RunSeconds(0.5);
        EXPECT_EQ(ShownSkins(hero).First()->materials.Count(), 2) << "its own and the shadow";
    }

    void FightAndDie() {
        hero->MarkFightState(true);
        hero->SetTrigger("Attack");
        RunSeconds(0.36);
        EXPECT_EQ(StateOf(hero), "Attack");
        Brightness("AvatarStrike");
        RunSeconds(1);
        hero->Damage();
        RunFrames();
        EXPECT_EQ(StateOf(hero), "Damage");

        // He faces left and is knocked backwards, to the right: speed 4 for 0.5 seconds gives the
        // 2 units expected below.
        hero->FaceTo(Position() - kRight);
        hero->SetMoveSpeed(4);
        hero->Knock();
        RunSeconds(0.5);
        EXPECT_THAT(Flattened(Position()), IsNear(kSquare + kRight * 2.0f, 0.05));

        const Vector3 landing = Position() + kForward * 2.0f;
        hero->KillFly(landing, 1.5f, 1, 1);
        RunSeconds(0.14);
        // Shortly after the start he is more than 1 above the landing point, so he flies there in
        // an arc and does not slide.
        EXPECT_GT(Position().y, landing.y + 1);
        RunSeconds(1.2);
        EXPECT_THAT(Position(), IsNear(landing, 0.01));
        EXPECT_EQ(StateOf(hero), "Dead");
        Brightness("AvatarDead");
    }

    void ReturnInMidFlight() {
        const Ref<GameActorManager> pool = GameActorManager::Instance();
        pool->ClearPool(0);
        hero->Stand();
        // A path and a flight are both under way when the actor is removed, so that either would
        // move him later if it outlived the removal.
        hero->Path2Pos(kWell);
        hero->KillFly(kWell, 2, 5, 1);
        pool->Remove(hero);

        const Ref<GameActor> reused = SpawnFigure(ActorDefine::CreatePlayerActorDesc(0, 1), kSquare);
        // The pool must hand back the same object; `Position()` below still reads through `hero`
        // and relies on this.
        ASSERT_EQ(reused, hero);
        reused->SetMoveSpeed(5);
        reused->ChangeAnimatorState(eActorAnimatorTag::Move);
        Await(reused->mainMesh());
        RunSeconds(1);
        // A second at speed 5 would show any movement left over from the former life.
        EXPECT_THAT(Flattened(Position()), IsNear(kSquare, 0.001));
        EXPECT_EQ(ShownSkins(reused).Count(), 0);
        EXPECT_FALSE(reused->wingMesh());
        EXPECT_THAT(StateOf(reused), testing::StartsWith("Stand"));
    }

    Ref<GameActor> hero;
    Ref<Camera> camera;
};

TEST_F(AvatarsTest, Avatars) {
    camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->fieldOfView = 45;
    // A fatal assertion leaves just the helper it is in, so the test itself has to stop here; the
    // later steps need a dressed hero standing at the end of his path.
    ASSERT_NO_FATAL_FAILURE(Dress());
    ASSERT_NO_FATAL_FAILURE(RunRoundTheWell());
    CompareShadowsAndFlash();
    FightAndDie();
    ReturnInMidFlight();
}

}  // namespace
