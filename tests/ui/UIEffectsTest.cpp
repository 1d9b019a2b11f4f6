/*
 * Tries the effect, clipping, fitting and picture components on real objects in a running window
 * scene. Most tests build a panel under the windows' root, add the component under test, step
 * frames until its work has arrived, and then read the result from the objects. Loads finish some
 * frames after they are asked for, so a test must wait before it reads what they bring. Expected
 * orders build on the panel's order of 100, and clip areas are read relative to the root's scale.
 */
#include "assets/AssetLoadTool.h"
#include "assets/ShaderManager.h"
#include "engine/render/renderers/ParticleSystem.h"
#include "support/game/WindowTest.h"
#include "ui/ScreenInfo.h"
#include "ui/controls/AutoSetUITexture.h"
#include "ui/effects/AutoLoadUIEffect.h"
#include "ui/effects/ClipParticleOnUIPanel.h"
#include "ui/effects/ResetUIParticleSize.h"
#include "ui/effects/TouchEffect.h"
#include "ui/layout/SpriteRendererAdapter.h"
#include "widgets/Panel.h"
#include "widgets/WidgetTexture.h"

namespace {

class UIEffectsTest : public WindowTest {
protected:
    // The order of 100 is the base of the sums below: an effect asked to stand 2 above its panel
    // ends at 102. Clipping is set before the object is handed out, so a component added by the
    // caller finds it in place.
    Ref<SceneObject> NewPanel(Clipping clipping = Clipping::None) {
        const Ref<Panel> panel = SceneObject::Create("Panel", windows.Root->Owner())->AddComponent<Panel>();
        panel->SetSortingOrder(100);
        panel->clipping = clipping;
        return panel->Owner();
    }
    // Polls the loader's children, since the effect comes with a later frame, and throws if it
    // never does. The search is repeated after the extra frames, so the caller gets the system
    // that is there then, with its settings applied.
    Ref<ParticleSystem> AwaitParticles(const Ref<Component>& loader) {
        const auto find = [&] { return loader->Owner()->GetComponentInChildren<ParticleSystem>(); };
        if (!RunUntil([&] { return static_cast<bool>(find()); })) throw StateError("The effect did not come");
        RunFrames();
        return find();
    }
    float RootScale() { return windows.Root->LocalScale().x; }
};

TEST_F(UIEffectsTest, LoadersPlaceAndOrderTheirEffects) {
    const Ref<AutoLoadUIEffect> loader = NewPanel()->AddComponent<AutoLoadUIEffect>();
    // With the flag false and an order of 0 the effect keeps order 0, although its panel stands at
    // 100.
    loader->InitEffect("effects/ui", "Glitter", 1, {}, false, 0, -1, false);
    const Ref<ParticleSystem> first = AwaitParticles(loader);
    EXPECT_EQ(first->sortingOrder, 0);

    loader->InitEffect("effects/ui", "Glitter", 1, {3, 4, 0}, true, 2, 18, false);
    // The former effect is destroyed inside the call, not when its successor arrives: no frame has
    // run in between.
    EXPECT_FALSE(first);
    const Ref<ParticleSystem> second = AwaitParticles(loader);
    EXPECT_EQ(second->sortingOrder, 102);
    EXPECT_EQ(second->Owner()->Layer(), 18);
    EXPECT_EQ(second->GetTransform()->LocalPosition(), Vector3(3, 4, 0));
    // Switching the loader off drops its effect, and switching it on again does not bring one back
    // by itself.
    loader->Owner()->SetActive(false);
    loader->Owner()->SetActive(true);
    EXPECT_FALSE(second);
    EXPECT_FALSE(loader->EffectHolder());

    // The same arguments that gave order 0 above give 100 here: this loader takes the panel's
    // order without being asked.
    const Ref<LoadEffectByUIOrder> raiser = NewPanel()->AddComponent<LoadEffectByUIOrder>();
    raiser->InitEffect("effects/ui", "Glitter", 1, {}, false, 0, -1);
    EXPECT_EQ(AwaitParticles(raiser)->sortingOrder, 100);
}

TEST_F(UIEffectsTest, ClippedEffectsShareOneCopyOfAMaterialUntilTheLastIsGone) {
    // The clip shaders come with a bundle that loads over several frames. Without the wait the
    // component would look for them too early and the known shader would have no counterpart.
    ShaderManager::Instance().LoadShaderBundle();
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(ShaderManager::Instance().Find("Particles/BlendedClip")); }));
    // One shader has a clip counterpart and one has none. Both materials are red, so the green
    // channel later tells whether the colour was carried over (0) or left white (1).
    const Ref<Material> known = Material::Create("Particles/Blended"), unknown = Material::Create("Unlit/Color");
    for (const Ref<Material>& material : {known, unknown}) material->SetMainColor({1, 0, 0, 1});
    const auto addClipped = [&] {
        const Ref<SceneObject> view = NewPanel(Clipping::Hard);
        const Ref<ParticleSystem> effect = SceneObject::Create("Effect", view)->AddComponent<ParticleSystem>();
        // The empty slot must be passed over without harm. The materials are set before the clip
        // component is added, so that it finds them.
        effect->materials = {known, unknown, nullptr};
        view->AddComponent<ClipParticleOnUIPanel>();
        RunFrames();
        return effect;
    };
    const Ref<ParticleSystem> one = addClipped(), other = addClipped();
    const List<Ref<Material>> copies = one->materials;
    // Equal lists mean that both effects hold the very same copies, not copies that look alike.
    EXPECT_EQ(other->materials, copies);
    EXPECT_EQ(copies[0]->shader->Name(), "Particles/BlendedClip");
    EXPECT_EQ(copies[0]->MainColor().g, 0);
    // A shader without a counterpart falls back to a general one, which does not take the colour
    // over, and a warning names it.
    EXPECT_EQ(copies[1]->shader->Name(), "Ombra/Particles Additive Area Clip");
    EXPECT_EQ(copies[1]->MainColor().g, 1);
    EXPECT_THAT(log.Take(LogLevel::Warning), testing::Contains("can't find clip shader for shader:Unlit/Color"));

    const Ref<SceneObject> view = one->Owner()->Parent();
    // The area is kept in world units; dividing by the root's scale gives the units in which the
    // panel is placed.
    const auto left = [&] { return one->GetPropertyBlock().GetVector("_Area").x / RootScale(); };
    // Moving the panel alone leaves the area where it was, at -150. It is worked out again on the
    // safe area event, and then -150 + 50 gives -100.
    view->GetTransform()->SetLocalPosition({50, 0, 0});
    RunFrames();
    EXPECT_NEAR(left(), -150, 0.01);
    Messenger<>::Broadcast(kSafeAreaAnchorEvent);
    RunFrames();
    EXPECT_NEAR(left(), -100, 0.01);
    EXPECT_EQ(one->materials, copies);

    // One user remains, so the shared copy must outlive the other's panel.
    DestroyNow(other->Owner()->Parent());
    EXPECT_TRUE(copies[0]);
    // As a pooled effect does.
    one->Owner()->SetParent(nullptr);
    // The effect has left the panel, yet the panel's end still releases the copy, now without
    // users, and gives the effect its own material back.
    DestroyNow(view);
    EXPECT_FALSE(copies[0]);
    EXPECT_EQ(one->materials[0], known);
}

TEST_F(UIEffectsTest, OnlyParticlesOfTheirOwnScaleAreResized) {
    windows.Root->SetLocalScale(Vector3(0.005f));
    const Ref<SceneObject> effect = SceneObject::Create("Effect");
    // Each system starts with size 1 and scale 1, so the figures read at the end are the factors
    // applied.
    const auto add = [&](ParticleSystem::Scaling scaling, const Ref<Mesh>& mesh) {
        const Ref<ParticleSystem> system = SceneObject::Create("Part", effect)->AddComponent<ParticleSystem>();
        system->scaling = scaling;
        system->startSize = {1};
        if (mesh) system->shape = {.kind = ParticleShape::Kind::Mesh, .mesh = mesh};
        return system;
    };
    using enum ParticleSystem::Scaling;
    const Ref<ParticleSystem> systems[] = {add(Hierarchy, Mesh::Quad()), add(Local, nullptr), add(Local, Mesh::Quad())};
    ResetUIParticleSize::resetUIParticleSize(effect->GetTransform(), 3);
    std::vector<std::pair<float, float>> sizes;
    for (const auto& system : systems)
        sizes.emplace_back(system->startSize.min, system->GetTransform()->LocalScale().x);
    // At this root scale the argument 3 makes a factor of 6. Hierarchy scaling is left alone,
    // local scaling multiplies the start size, and a mesh shape has its transform enlarged as
    // well.
    EXPECT_THAT(sizes, testing::ElementsAre(std::pair(1.0f, 1.0f), std::pair(6.0f, 1.0f), std::pair(6.0f, 6.0f)));
}

TEST_F(UIEffectsTest, TheTouchEffectGoesWhereTheScreenIsTouched) {
    const Ref<TouchEffect> touch = NewPanel()->AddComponent<TouchEffect>();
    touch->EffectGo = SceneObject::Create("Ripple", touch->Owner());
    // Hidden at first, so that finding it active proves the tap showed it.
    touch->EffectGo->SetActive(false);
    Tap(Vector2(200, 100));
    EXPECT_TRUE(touch->EffectGo->Active());
    // The effect's world position is projected back to the screen and must fall within a tenth of
    // a pixel of the tap.
    const Vector2 shownAt(windows.TopCamera->WorldToScreenPoint(touch->EffectGo->GetTransform()->Position()));
    EXPECT_LT(glm::distance(shownAt, Vector2(200, 100)), 0.1f);
}

TEST_F(UIEffectsTest, SpritesFitTheViewAlsoWhenFittedAgainUnderTheRoot) {
    using enum SpriteRendererAdapter::EFillModel;
    // The orthographic size is half the height: a size of 5 at an aspect of 1.5 gives a view of 15
    // by 10.
    const Vector2 view = Vector2(windows.UICamera->Aspect(), 1) * (2 * windows.UICamera->orthographicSize);
    for (const auto& [model, side] :
         {std::pair(ShowAll, view.y), {Full, view.x}, {WithHeight, view.y}, {WithWidth, view.x}}) {
        const Ref<SceneObject> window = SceneObject::Create("Window");
        // Inactive while it is put together, so the adapter has its members before it first runs.
        window->SetActive(false);
        const Ref<SpriteRenderer> square = SceneObject::Create("Square", window)->AddComponent<SpriteRenderer>();
        square->texture = New<Texture>(64, 64);
        const Ref<SpriteRendererAdapter> adapter = window->AddComponent<SpriteRendererAdapter>();
        adapter->Members = {{square, model}};
        window->SetActive(true);
        // Keeping the local transform brings the window under the root's scale. The square must
        // still span the same world size, both at once and after a second fitting.
        window->SetParent(windows.Root->Owner(), Keep::Local);
        EXPECT_NEAR(2 * square->WorldBounds().Extents().x, side, 0.001);
        adapter->UpdateAll();
        EXPECT_NEAR(2 * square->WorldBounds().Extents().x, side, 0.001);
    }
}

TEST_F(UIEffectsTest, APictureIsLoadedIntoItsWidgetUnlessThatIsGone) {
    const Ref<AutoSetUITexture> picture = NewPanel()->AddComponent<AutoSetUITexture>();
    picture->Tex = picture->Owner()->AddComponent<WidgetTexture>();
    picture->ChangeTex("Textures/MakeUp/Mark001", "Mark001");
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(picture->Tex->MainTexture()); }));
    EXPECT_EQ(picture->Tex->Width(), 256);

    // The widget dies while its picture is still loading. The second that follows lets the load
    // finish, and its late result must be dropped without a word in the log.
    picture->ChangeTex("textures/makeup/mark002", "Mark002");
    DestroyNow(picture->Tex);
    RunSeconds(1);
    EXPECT_THAT(log.Take(), testing::IsEmpty());
}

}  // namespace
