/*
 * Judges the role window by the pixels that reach the screen as well as by its objects. The first
 * journey opens the window, samples two points of the face before and after make-up is tapped,
 * then turns the figure and compares two captures to see where the list cuts its particles. The
 * second works on the player's own body in the world and waits for a replaced head texture to give
 * way to the earlier one.
 */
#include "actors/AvatarMesh.h"
#include "actors/GameActor.h"
#include "actors/windows/models/UIModelDisplay.h"
#include "engine/render/Graphics.h"
#include "engine/render/renderers/ParticleSystem.h"
#include "support/game/ClientTest.h"
#include "widgets/Panel.h"
#include "widgets/touch/TouchRouter.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

class ModelWindowJourney : public ClientTest {
protected:
    /// The colour on the screen of a point of the face, given as on the figure at rest, before it is turned.
    Color ColorOnHead(const Texture& picture, Vector3 point) {
        constexpr Vector3 kFaceBone{0, 1.48f, 0.27f};
        // The offset from the bone is added unrotated, so a sample fits only while the figure
        // still faces as at rest: take samples before the drag that turns it.
        const Vector3 world = display->ModelMesh()->GetBone("Face")->Position() + (point - kFaceBone);
        const Ref<WidgetTexture> figure = display->CurLoadData()->ModelTex;
        // Viewport coordinates run from 0 to 1, while the widget's are taken from its middle: 0.75
        // across a figure 400 wide gives (0.75 - 0.5) * 400 = 100.
        const Vector2 inWidget = (Vector2(display->ModelCamera()->WorldToViewportPoint(world)) - 0.5f) *
                                 Vector2(figure->Width(), figure->Height());
        const glm::ivec2 pixel = TouchRouter::LocalToScreen(figure->Owner(), inWidget);
        return picture.GetPixel(pixel.x, pixel.y);
    }

    static int32_t CountDifferences(const Texture& one, const Texture& other, PixelRect area) {
        const std::vector<Pixel> left = one.GetPixels(area), right = other.GetPixels(area);
        int32_t count = 0;
        for (size_t index = 0; index < left.size(); ++index) count += left[index] != right[index];
        return count;
    }

    // Must be set before ColorOnHead is called, which reads the mesh, camera and texture through
    // it.
    Ref<UIModelDisplay> display;
};

JOURNEY(ModelWindowJourney, ModelWindow) {
    constexpr Vector3 kBetweenBrows{0, 1.54f, 0.26f};
    constexpr Vector3 kEyeCorner{0.115f, 1.48f, 0.255f};
    EnterWorld();
    RunSeconds(1);
    Tap("角色");
    AwaitShown("UIRole/Stage");
    display = Get<UIModelDisplay>("UIRole/Stage");
    Await("the figure", [&] { return display->CurLoadData()->ModelTex->Enabled(); });
    RunSeconds(0.5);
    EXPECT_EQ(display->RootNodeObj()->GetComponentsInChildren<SkinnedRenderer>().Count(), 4);
    Ref<Texture> picture = TakePicture("model-window-1-dressed");
    EXPECT_GT(ColorOnHead(*picture, kBetweenBrows).r, 2 * ColorOnHead(*picture, kBetweenBrows).g);
    EXPECT_GT(ColorOnHead(*picture, kEyeCorner).r, ColorOnHead(*picture, kEyeCorner).b);

    Tap("Mark001");
    Tap("Brow002");
    Drag("Choices/View", {0, 200});
    RunSeconds(1);
    Tap("Lid002");
    Tap("Cheek002");
    RunSeconds(1.5);
    EXPECT_EQ(TextOf("Lid002/State"), "已上妝");
    picture = TakePicture("model-window-2-made-up");
    // Red was above twice the green before; now it must be below 1.5 times, so an unchanged colour
    // cannot meet both bounds.
    EXPECT_LT(ColorOnHead(*picture, kBetweenBrows).r, 1.5f * ColorOnHead(*picture, kBetweenBrows).g);
    EXPECT_LT(ColorOnHead(*picture, kEyeCorner).r, ColorOnHead(*picture, kEyeCorner).b);

    Drag("UIRole/Stage", {-90, 0});
    EXPECT_GT(display->ModelMesh()->GetTransform()->Forward().x, 0.4f);

    // Back at the top of the list, one glittering row is cut by its lower edge and another lies beyond.
    Drag("Choices/View", {0, -300});
    RunSeconds(2);
    const Ref<Panel> view = Get<Panel>("Choices/View");
    const auto glitters = view->Owner()->GetComponentsInChildren<ParticleSystem>();
    ASSERT_EQ(glitters.Count(), 3);
    for (const Ref<ParticleSystem>& glitter : glitters) glitter->Emit(60), glitter->Simulate(0.4f);
    picture = TakePicture("model-window-3-turned-and-clipped");
    // With the particles cleared, the second capture is the reference that shows which pixels they
    // touched.
    for (const Ref<ParticleSystem>& glitter : glitters) glitter->Clear();
    const Ref<Texture> plain = Graphics::CaptureScreen();
    const glm::ivec2 corner = TouchRouter::LocalToScreen(view->Owner(), view->LocalRect().Min());
    EXPECT_GT(CountDifferences(*picture, *plain, {corner.x, corner.y + 1, 300, 10}), 50);
    // With the corner at y 200, the strip above covers rows 201 to 210 and this one rows 0 to 198,
    // leaving the edge itself out.
    EXPECT_EQ(CountDifferences(*picture, *plain, {corner.x, 0, 300, corner.y - 1}), 0);

    const Ref<SceneObject> stage = display->RootNodeObj();
    Tap("UIRole/Close");
    RunFrames(2);
    EXPECT_FALSE(stage);
}

JOURNEY(ClientTest, MakeUpReturnsToAHeadThatLostIt) {
    const auto body = [] { return Player::me()->npc->actor->mainMesh(); };
    EnterWorld();
    Await("the face", [&] { return body() && body()->IsReady() && body()->HeadTexture(); });
    RunSeconds(1);
    const Ref<Texture> face = body()->HeadTexture();
    // As a head that is bound anew comes.
    body()->SetHeadData(New<Texture>(4, 4));
    // Without this, the last check would pass even if nothing had been restored.
    ASSERT_NE(body()->HeadTexture(), face);
    RunSeconds(1);
    EXPECT_EQ(body()->HeadTexture(), face);
}

}  // namespace
