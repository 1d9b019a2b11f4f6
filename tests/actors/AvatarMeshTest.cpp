/*
 * Follows an AvatarMesh through loading, binding, hiding, release and reuse, together with its
 * material layers and the flicker. A skeleton and its parts are requested separately and arrive
 * over several frames; parts appear when none is outstanding, so most tests Await the mesh before
 * they look at Worn or ShownSkins. Skeletons and part data are shared between actors, and several
 * tests check that one user's face, hiding or fade does not reach the next.
 */
#include "actors/AvatarMeshHolder.h"
#include "actors/flicker/ModelFlickerw.h"
#include "assets/AssetLoadTool.h"
#include "engine/animation/Animator.h"
#include "support/engine/Near.h"
#include "support/game/ActorStage.h"

namespace {

using Part = ePlayerActorEquipPart;
using testing::ElementsAre;

class AvatarMeshTest : public WithActors<WindowlessTest> {
protected:
    Ref<GameActor> Man() { return LoadFigure(ActorDefine::CreatePlayerActorDesc(0, 1)); }
    Ref<GameActor> Bandit() { return LoadFigure(ActorDefine::CreateNpcActorDesc("Bandit")); }

    static List<std::string> Worn(const Ref<Actor>& actor) {
        List<std::string> names;
        for (const Ref<SkinnedRenderer>& skin : ShownSkins(actor)) names.Add(skin->mesh->Name());
        // Parts may be bound in any order, so the names are sorted to compare them.
        names.Sort();
        return names;
    }

    /// The loaded data of a part, which a test may change before the part is worn.
    Ref<AvatarMeshHolder> PartData(const std::string& name) {
        // Later actors are dressed from this same loaded holder, which is why a change made to it
        // shows up on them.
        const Ref<AssetHolder> holder = AssetLoadTool::Instance().LoadAsset(
            ActorDefine::GetPlayerEquipmentBundleName(Part::Body, name), name, nullptr);
        EXPECT_TRUE(RunUntil([&] { return static_cast<bool>(holder->Asset); }));
        return holder->Asset.Cast<AvatarMeshHolder>();
    }
};

TEST_F(AvatarMeshTest, OnlyTheLatestRequestsAreBound) {
    const Ref<GameActor> actor = SpawnFigure(ActorDefine::CreateNpcActorDesc("Boar"), kSquare);
    const Ref<AvatarMesh> mesh = actor->mainMesh();
    List<int32_t> reported;
    // Part -1 is the skeleton and 1 the body. The list must end with one entry for each, so Boar,
    // the first body and the repeated request report nothing.
    mesh->ResLoadedEventHandler += [&](const Ref<AvatarMesh>&, int32_t part) { reported.Add(part); };
    ASSERT_TRUE(RunUntil([&] { return !mesh->Owner()->Children().IsEmpty(); })) << "delivered, and not yet bound";
    mesh->SetSkeleton("actorskeleton/male/class1", "Class1", eAssetLoadQueue::Normal);
    Wear(actor, Part::Body, "MaleBody001");
    Wear(actor, Part::Body, "MaleBody002");
    Wear(actor, Part::Body, "MaleBody002");
    Await(mesh);
    EXPECT_THAT(reported, testing::UnorderedElementsAre(-1, 1));
    EXPECT_THAT(Worn(actor), ElementsAre("MaleBody002"));
}

TEST_F(AvatarMeshTest, PartsBindToEachSkeletonThatComesLater) {
    const Ref<GameActor> actor = SpawnFigure({}, kSquare);
    Wear(actor, Part::Body, "MaleBody001");
    ASSERT_TRUE(RunUntil([&] { return !actor->mainMesh()->IsAnyMeshInLoading(); }));
    for (const ActorDesc& desc : {ActorDefine::CreatePlayerActorDesc(0, 1), ActorDefine::CreatePlayerActorDesc(0, 2)}) {
        actor->CreateMesh(Actor::eMeshType::MainMesh, desc.skeletonBuddle, desc.skeletonName);
        Await(actor->mainMesh());
        ASSERT_THAT(Worn(actor), ElementsAre("MaleBody001"));
        // A skin still bound to the former skeleton would be listed as worn too; its bones tell
        // whether it follows the one now in use.
        EXPECT_TRUE(ShownSkins(actor).First()->bones.Contains(actor->mainMesh()->GetBone("Hips")));
    }
}

TEST_F(AvatarMeshTest, APartThatNeverComesDoesNotHideTheRest) {
    const Ref<GameActor> actor = Man();
    Wear(actor, Part::Body, "MaleBody001");
    // Three requests fail in different ways: a bundle that does not exist, a bundle without the
    // asset, and an asset that is no part. Each must still count as finished, or the body would
    // stay hidden behind a load that does not end.
    Wear(actor, Part::Foot, "NoSuchBundle");
    actor->mainMesh()->SetChildMesh(2, "actormesh/player/sword001", "NoSuchAsset", eAssetLoadQueue::Normal);
    actor->mainMesh()->SetChildMesh(0, "actorskeleton/npc/boar", "Boar", eAssetLoadQueue::Normal);
    ExpectError("nosuchbundle");
    ExpectError("not find res:NoSuchAsset");
    ExpectError("Load mesh object failed. AssetBundleName = actorskeleton/npc/boar, AssetName = Boar");
    Await(actor->mainMesh());
    EXPECT_THAT(Worn(actor), ElementsAre("MaleBody001"));
}

TEST_F(AvatarMeshTest, GivingUpTheLastLoadingPartShowsTheRest) {
    const Ref<GameActor> actor = Man();
    bool isBodyBound = false;
    actor->mainMesh()->ResLoadedEventHandler += [&](const Ref<AvatarMesh>&, int32_t) { isBodyBound = true; };
    Wear(actor, Part::Body, "MaleBody001");
    Wear(actor, Part::Weapon, "Sword001");
    // Asking anew in each frame keeps the weapon from ever arriving.
    ASSERT_TRUE(RunUntil([&] {
        Wear(actor, Part::Weapon, "Sword001");
        Wear(actor, Part::Weapon, "MaleHair001");
        return isBodyBound;
    }));
    // The body is bound but hidden, as parts appear together once the last is in. Giving up the
    // weapon ends the wait and shows the body without another frame.
    EXPECT_THAT(Worn(actor), ElementsAre());
    actor->mainMesh()->ReleaseChildMesh(AvatarMesh::kWeaponPart);
    EXPECT_THAT(Worn(actor), ElementsAre("MaleBody001"));
}

TEST_F(AvatarMeshTest, HiddenSkeletonIsWholeForItsNextUser) {
    const Ref<GameActor> first = Bandit();
    const Ref<SceneObject> skeleton = first->mainMesh()->GetAnimator()->Owner();
    first->SetVisable(false);
    first->CreateMesh(Actor::eMeshType::MainMesh, "actorskeleton/npc/boar", "Boar");
    Await(first->mainMesh());

    const Ref<GameActor> second = Bandit();
    ASSERT_EQ(second->mainMesh()->GetAnimator()->Owner(), skeleton);
    // The first actor owns the boar by now. Switching it on and off must not touch its former
    // skeleton, which was given back hidden and has to be shown again for the second.
    first->SetVisable(true);
    first->SetVisable(false);
    EXPECT_TRUE(skeleton->Children().First()->Active());
    EXPECT_EQ(ShownSkins(second).Count(), 1);
}

TEST_F(AvatarMeshTest, BindObjectsHangOnTheirBones) {
    const Ref<SceneObject> tassel = SceneObject::CreatePrototype("Tassel");
    // The first entry fails for its bone and the second for its object; the third must be hung all
    // the same.
    PartData("Sword001")->bindObjects = {{tassel, "Tail"}, {nullptr, "HandL"}, {tassel, "HandR", {0, 90, 0}}};
    ExpectError("bind bone:Tail is not find?");
    ExpectError("bind object is missing?");
    const Ref<GameActor> actor = Man();
    Wear(actor, Part::Weapon, "Sword001");
    Await(actor->mainMesh());
    const Ref<SceneObject> copy = actor->mainMesh()->GetBone("HandR")->Owner()->Find("Tassel");
    EXPECT_THAT(copy->GetTransform()->LocalEulerAngles(), IsNear(Vector3(0, 90, 0), 0.01));
    actor->SetVisable(false);
    EXPECT_FALSE(copy->Active());
    actor->mainMesh()->ReleaseChildMesh(2);
    EXPECT_FALSE(copy);
}

TEST_F(AvatarMeshTest, HeadTakesFaceAndEyesOfItsOwn) {
    const Ref<AvatarMeshHolder> head = PartData("MaleHead001");
    head->mats.Add(head->mats.First()->Clone());
    const Ref<Texture> face = New<Texture>(2, 2);
    const Ref<GameActor> actor = Man();
    actor->SetShadow(true, ShadowMode::Off);
    actor->mainMesh()->SetHeadData(face);
    Wear(actor, Part::Helm, "MaleHead001");
    Await(actor->mainMesh());
    actor->mainMesh()->SetEyeData("ui/uicommonatlas", "uicommonatlas_sheet.png");
    RunSeconds(1);

    const List<Ref<Material>>& materials = ShownSkins(actor).First()->materials;
    // The list holds the face, its shadow layer right behind it, and then the eyes. The shadow
    // takes over the new face texture as well.
    ASSERT_EQ(materials.Count(), 3);
    EXPECT_EQ(materials[0]->MainTexture(), face);
    EXPECT_EQ(materials[1]->GetTexture("_ShadowTex"), face);
    EXPECT_TRUE(materials[2]->MainTexture());
    EXPECT_NE(materials[2]->MainTexture(), head->mats[1]->MainTexture());
    // The face goes onto the actor's own copy of the material; written into the shared part, it
    // would show on the next wearer.
    EXPECT_NE(head->mats[0]->MainTexture(), face);
}

TEST_F(AvatarMeshTest, CopiesCanLeaveOutTheWeapon) {
    const Ref<GameActor> source = Man();
    const Ref<GameActor> copy = SpawnFigure({}, kSquare);
    Wear(source, Part::Body, "MaleBody002");
    Wear(source, Part::Weapon, "Sword001");
    Wear(copy, Part::Weapon, "Staff001");
    copy->mainMesh()->CopySkeletonFrom(source->mainMesh());
    // The false leaves out Sword001, and Staff001, which the copy asked for earlier, is gone as
    // well, so no weapon is left.
    copy->mainMesh()->CopyChildMeshsToUI(source->mainMesh(), false);
    Await(copy->mainMesh());
    EXPECT_THAT(Worn(copy), ElementsAre("MaleBody002"));
}

TEST_F(AvatarMeshTest, CommandsAreDroppedWhileLoading) {
    const Ref<GameActor> actor = Man();
    const Ref<AvatarMesh> mesh = actor->mainMesh();
    constexpr Color kRed{1, 0, 0, 1};
    Wear(actor, Part::Body, "MaleBody001");
    mesh->SetColor(kRed);
    Await(mesh);
    // The color set during the load was neither applied nor kept for later, so a caller has to set
    // it again once the mesh is loaded.
    EXPECT_EQ(mesh->GetShaderColor("_Color", 0), Color::White());
    mesh->SetColor(kRed);
    RunFrames();
    EXPECT_EQ(mesh->GetShaderColor("_Color", 0), kRed);
}

TEST_F(AvatarMeshTest, LayersBuildTheMaterialList) {
    const Ref<GameActor> actor = Bandit();
    const Ref<AvatarMesh> mesh = actor->mainMesh();
    const Ref<SkinnedRenderer> skin = ShownSkins(actor).First();
    const auto shaders = [&] {
        RunFrames();
        List<std::string> names;
        for (const Ref<Material>& material : skin->materials) names.Add(material->shader->Name());
        return names;
    };
    mesh->AddOverrideShader(New<AvatarMeshMaterialLayer>(4, Shader::Find("Unlit/Color"), false, false, true));
    actor->SetShadow(true, ShadowMode::Off);
    actor->FlashDmgColor();
    EXPECT_THAT(shaders(), ElementsAre("Lit/Figure", "MyShader/AdditiveColor", "MyShader/PlayerShadow"));
    EXPECT_NEAR(mesh->GetShaderFloat("_Rim", 3), 1 - 0.1 / 0.85, 1e-3);

    EXPECT_TRUE(mesh->ActivateShaderLayerForSeconds(4, 0.2f, {}, {}));
    // While it is active, layer 4 takes the place of the base material and of the flash; the
    // shadow stays behind it.
    EXPECT_THAT(shaders(), ElementsAre("Unlit/Color", "MyShader/PlayerShadow"));
    actor->SetShadow(true, ShadowMode::On);
    RunSeconds(0.2);
    // The base comes back by itself when the 0.2 seconds are over. The flash has ended too, and
    // the real shadow has replaced the flat one.
    EXPECT_THAT(shaders(), ElementsAre("Lit/Figure"));
    EXPECT_EQ(skin->shadowMode, ShadowMode::On);
    actor->SetShadowLevel(0);
    EXPECT_EQ(skin->shadowMode, ShadowMode::Off);
    EXPECT_FALSE(mesh->ActivateShaderLayer(6, true));
}

TEST_F(AvatarMeshTest, TheActorsShadowSwitchesOnTheLayerInPlaceNowHoweverItWasSwitchedOff) {
    const Ref<GameActor> actor = Bandit();
    const Ref<AvatarMesh> mesh = actor->mainMesh();
    const Ref<SkinnedRenderer> skin = ShownSkins(actor).First();
    // Unlike its namesake in the test before, this runs no frame, so the list can be read before
    // the actor's next update switches the layer on again.
    const auto shaders = [&] {
        List<std::string> names;
        for (const Ref<Material>& material : skin->materials) names.Add(material->shader->Name());
        return names;
    };
    actor->SetShadow(true, ShadowMode::Off);
    RunFrames();
    EXPECT_THAT(shaders(), ElementsAre("Lit/Figure", "MyShader/PlayerShadow"));

    const auto shadow = New<AvatarMeshMaterialLayer>(5, Shader::Find("Unlit/Color"), true, false, false);
    // The new layer takes the place of the actor's own shadow layer, and the actor's standing
    // order for a shadow then applies to it.
    mesh->AddOverrideShader(shadow);
    RunFrames();
    EXPECT_TRUE(shadow->isActive);
    EXPECT_THAT(shaders(), ElementsAre("Lit/Figure", "Unlit/Color"));

    // As a script may, behind the avatar's back.
    shadow->isActive = false;
    mesh->UpdateAllSkinnedMeshMaterial();
    EXPECT_THAT(shaders(), ElementsAre("Lit/Figure"));
    RunFrames();
    EXPECT_THAT(shaders(), ElementsAre("Lit/Figure", "Unlit/Color"));
}

TEST_F(AvatarMeshTest, BoundsAreInItsOwnSpace) {
    const Ref<AvatarMesh> mesh = Bandit()->mainMesh();
    const float height = mesh->GetBounds().Max().y;
    EXPECT_NEAR(height, 1.9, 0.3);
    mesh->Zoom(3);
    mesh->RecalculateBounds();
    // Measured in the world, the height would be three times as large after the zoom, about 5.7.
    EXPECT_NEAR(mesh->GetBounds().Max().y, height, 0.05);
}

TEST_F(AvatarMeshTest, FlickersWhileLoggedIn) {
    ModelFlickerwMgr& flicker = ModelFlickerwMgr::Instance();
    // Two rows name mesh type 0 and the later one counts: the model is shown for 3 seconds out of
    // each 6.
    flicker.OnLoadConfig("", AsBytes("MeshType\tShowTime\tInterval\n-\n0\t1\t1\n0\t3\t6\n"));
    const Ref<GameActor> steady = Bandit();
    flicker.OnLoginEnd();
    const Ref<GameActor> actor = Bandit();
    const Ref<SkinnedRenderer> skin = ShownSkins(actor).First();
    const auto alpha = [&] { return skin->GetPropertyBlock(0).GetFloat("_AlphaScale"); };
    RunSeconds(2);
    EXPECT_FALSE(skin->GetPropertyBlock(0).Has("_AlphaScale"));
    // The property is absent until the fade begins and reads as 0 until then, so the first value
    // above 0 is the first step of the fade.
    ASSERT_TRUE(RunUntil([&] { return alpha() > 0; }, 2.1));
    EXPECT_FLOAT_EQ(alpha(), 0.9f);
    RunSeconds(0.5);
    EXPECT_EQ(ShownSkins(actor).Count(), 0);
    EXPECT_EQ(ShownSkins(steady).Count(), 1);
    ASSERT_TRUE(RunUntil([&] { return alpha() == 1; }, 4));
    EXPECT_EQ(ShownSkins(actor).Count(), 1);
    flicker.OnLogout();
    // The next fade would be due about 3 seconds after the model came back, so 5 seconds prove
    // that the logout stopped it.
    RunSeconds(5);
    EXPECT_EQ(alpha(), 1);
}

TEST_F(AvatarMeshTest, AModelThatIsReleasedInMidFadeIsWholeForItsNextUser) {
    ModelFlickerwMgr& flicker = ModelFlickerwMgr::Instance();
    flicker.OnLoadConfig("", AsBytes("MeshType\tShowTime\tInterval\n-\n0\t3\t9\n"));
    flicker.OnLoginEnd();
    const Ref<GameActor> actor = SpawnFigure(ActorDefine::CreateNpcActorDesc("Bandit"), kSquare);
    const Ref<SceneObject> slot = actor->mainMesh()->Owner();
    ASSERT_TRUE(RunUntil([&] { return !slot->Children().IsEmpty(); }));
    // The particles are added after the model is delivered and before the mesh is awaited, so that
    // they are in place when the flicker starts on it.
    const Ref<ParticleSystem> sparks = slot->Children().First()->AddComponent<ParticleSystem>();
    sparks->maxParticles = 40;
    // The wait ends in the frame that finds the particles cut to 1, so the release below falls
    // into the middle of the fade.
    ASSERT_TRUE(RunUntil([&] { return sparks->maxParticles == 1; }, 5));
    const Ref<SkinnedRenderer> skin = ShownSkins(actor).First();
    actor->ReleaseMesh(Actor::eMeshType::MainMesh);
    RunSeconds(1);
    EXPECT_EQ(sparks->maxParticles, 40);
    EXPECT_FALSE(skin->GetPropertyBlock(0).Has("_AlphaScale"));
}

TEST_F(AvatarMeshTest, FlickerComponentBlinksItsChild) {
    const Ref<SceneObject> lamp = SceneObject::Create("Lamp");
    const Ref<SceneObject> flame = SceneObject::Create("Flame", lamp);
    // The child is shown for 1 second out of each 2. The checks fall at about 0.5, 1.5 and 2.5
    // seconds, in the middle of a shown, a hidden and a shown second.
    lamp->AddComponent<ModelFlickerw>()->Init({0, 1, 2}, Time::Now() - 0.01f);
    for (const bool shown : {true, false, true}) {
        RunSeconds(0.5);
        EXPECT_EQ(flame->Active(), shown);
        RunSeconds(0.5);
    }
}

}  // namespace
