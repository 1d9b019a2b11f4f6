/*
 * Builds small widget trees from JSON and checks what the widget system makes of them. The tests
 * of panels and sprites read the generated meshes, to see how widgets are batched, how many
 * vertices a change costs and how much area is covered. Clipping is checked on pixels of a frame
 * rendered off screen, as it does not show in the meshes, and the layout tests compare the places
 * of the widgets. Changes to a tree are followed by a frame or a drawing pass before the result is
 * read.
 */
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "widgets/Panel.h"
#include "widgets/PanelDrawing.h"
#include "widgets/SpriteAnimation.h"
#include "widgets/WidgetSprite.h"
#include "widgets/WidgetTest.h"
#include "widgets/WidgetTexture.h"
#include "widgets/layout/TableLayout.h"
#include "widgets/layout/WidgetGrid.h"

using testing::ElementsAre;

namespace {

class Panels : public WidgetTest {
protected:
    /// The vertices that `change` causes to be built.
    int64_t Rebuilt(const std::function<void()>& change) {
        // Builds whatever earlier steps left pending, so that the difference counts only the work
        // that `change` causes.
        WidgetSystem::PrepareDrawing();
        const int64_t before = PanelDrawing::VerticesBuilt();
        change();
        RunFrames();
        WidgetSystem::PrepareDrawing();
        return PanelDrawing::VerticesBuilt() - before;
    }

    /// The x of each quad's middle, batch by batch.
    std::vector<std::vector<float>> Batches() {
        std::vector<std::vector<float>> batches;
        for (const MeshData* mesh : DrawnMeshes()) {
            batches.emplace_back();
            for (size_t i = 0; i < mesh->positions.size(); i += 4) {
                // Four vertices make a quad, and the first and third are opposite corners. Half
                // their sum is the middle, and a further division by 100 turns a widget at x = 200
                // into a 2.
                batches.back().push_back(std::round((mesh->positions[i].x + mesh->positions[i + 2].x) / 200));
            }
        }
        return batches;
    }

    float CoveredArea() {
        float area = 0;
        for (const MeshData* mesh : DrawnMeshes()) {
            const std::vector<uint32_t>& corners = mesh->subMeshes[0];
            for (size_t i = 0; i < corners.size(); i += 3) {
                const Vector3 first = mesh->positions[corners[i]];
                // Half the length of the cross product is a triangle's area whichever way it
                // winds. Overlapping triangles count twice, so a sum that fits also shows that no
                // part is drawn double.
                area += glm::length(glm::cross(mesh->positions[corners[i + 1]] - first,
                                               mesh->positions[corners[i + 2]] - first)) /
                        2;
            }
        }
        return area;
    }
};

/// Drawn on a screen of the design size, so that a unit is a pixel.
class DrawnPanels : public WidgetTest {
protected:
    // Set in the constructor because GoogleTest calls SetUp only after it, so the options are in
    // place by then.
    DrawnPanels() {
        options.display = EngineOptions::Display::OffScreen;
        options.width = static_cast<int32_t>(WidgetRoot::kDesignWidth);
        options.height = static_cast<int32_t>(WidgetRoot::kDesignHeight);
    }

    /// Red of the pixel that many units right of the middle.
    static float RedAt(const Ref<Texture>& screen, float x) {
        // Widget coordinates start in the middle of the screen and pixels at a corner, hence the
        // shift by half the size.
        const Vector2 at = Vector2(WidgetRoot::kDesignWidth, WidgetRoot::kDesignHeight) / 2.0f + Vector2(x, 0);
        return screen->GetPixel(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y)).r;
    }
};

using Sprites = Panels;
using Layouts = WidgetTest;

// Seen through Batches, the label is 1, A is 2, B is 3 (200 + 100, as it hangs below A) and the
// sprite in the inner panel is 4. Each quad thus has a number of its own.
constexpr const char* kMixedPanel = R"({"name": "Outer", "Panel": {}, "children": [
    {"name": "Text", "position": [100, 0, 0], "WidgetLabel": {"text": "一", "depth": 1}},
    {"name": "A", "position": [200, 0, 0], "WidgetSprite": {"spriteName": "disc"},
     "children": [{"name": "B", "position": [100, 0, 0], "WidgetSprite": {"spriteName": "ring"}}]},
    {"name": "Inner", "Panel": {"clipping": "Hard"},
     "children": [{"position": [400, 0, 0], "WidgetSprite": {"spriteName": "disc", "depth": -5}}]}]})";

}  // namespace

TEST_F(Panels, BatchByDepthAndDrawInTheirOrder) {
    Make(kMixedPanel);
    using Order = std::vector<std::vector<float>>;
    // A and B have the lower depth and share a batch, and the label follows. The inner sprite
    // comes last in spite of its depth of -5, because depth only sorts within one panel.
    EXPECT_EQ(Batches(), (Order{{2, 3}, {1}, {4}}));
    // With equal depths the order in the tree decides: the label is the first child and is drawn
    // first, until A is moved ahead of it.
    Get<Widget>("Text")->SetDepth(0);
    EXPECT_EQ(Batches(), (Order{{1}, {2, 3}, {4}}));
    Get("A")->SetSiblingIndex(0);
    EXPECT_EQ(Batches(), (Order{{2, 3}, {1}, {4}}));
    // The label now lies between B at 0 and A at 2 and splits their batch in two. The inner
    // panel's sorting order of -1 puts it before the whole outer panel.
    Get<Widget>("Text")->SetDepth(1);
    Get<Widget>("A")->SetDepth(2);
    Get<Panel>("Inner")->SetSortingOrder(-1);
    EXPECT_EQ(Batches(), (Order{{4}, {3}, {1}, {2}}));
    // B keeps its place on screen when it changes panels, so it is still 3, and it now joins the
    // batch of the inner sprite.
    Get("B")->SetParent(Get("Inner"));
    DestroyNow(Get("Text"));
    EXPECT_EQ(Batches(), (Order{{4, 3}, {2}}));
    // Without their panel the widgets fall to the outer one, where the depths -5, 0 and 2 have no
    // label between them and make a single batch.
    DestroyNow(Get<Panel>("Inner"));
    EXPECT_EQ(Batches(), (Order{{4, 3, 2}}));
    Get("Outer")->SetActive(false);
    EXPECT_EQ(Batches(), Order{});
}

TEST_F(Panels, RebuildOnlyTheBatchThatChanged) {
    const Ref<SceneObject> outer = Make(kMixedPanel);
    EXPECT_EQ(Rebuilt([] {}), 0);
    // Moving, scrolling or fading a whole panel costs no vertices. A change to a widget rebuilds
    // its batch: 4 for the label alone, 8 for A and B together.
    EXPECT_EQ(Rebuilt([&] { outer->GetTransform()->SetLocalPosition({33.3f, 7.1f, 0}); }), 0);
    EXPECT_EQ(Rebuilt([&] { Get<Panel>("Inner")->Scroll({0, 12.7f}); }), 0);
    EXPECT_EQ(Rebuilt([&] { Get<Panel>("Outer")->alpha = 0.5f; }), 0);
    EXPECT_EQ(Rebuilt([&] { Get<Widget>("Text")->SetColor(Color::Black()); }), 4);
    EXPECT_EQ(Rebuilt([&] { Get("B")->GetTransform()->SetLocalPosition({1, 2, 0}); }), 8);
    EXPECT_EQ(Rebuilt([&] { Get<Widget>("A")->SetAlpha(0.2f); }), 8);
    // The last colour in the batch belongs to B, which inherits the alpha of A: 0.2 * 255 = 51.
    // The outer panel's alpha of 0.5 is not in the vertices, or it would be about half that.
    EXPECT_EQ(DrawnMeshes()[0]->colors.back().a, 51);
    EXPECT_EQ(Rebuilt([&] { Get("B")->GetTransform()->SetLocalPosition({3, 4, 0}); }), 8);
    EXPECT_EQ(DrawnMeshes()[0]->colors.back().a, 51) << "what a widget inherits stays while it only moves";
    EXPECT_EQ(Rebuilt([&] { Get<Widget>("A")->SetShade(Color::FromBytes(51, 102, 204)); }), 8);
    EXPECT_EQ(DrawnMeshes()[0]->colors.back(), (Pixel{51, 102, 204, 51}));
    // Rebuilds the three sprites, 3 * 4 = 12; the label does not draw from the atlas and is left
    // alone.
    EXPECT_EQ(Rebuilt([&] { WidgetAtlas::Default()->MarkAsChanged(); }), 12);
}

TEST_F(Panels, ClipWithinThoseAboveAndFindTheLeastMove) {
    Make(R"({"Panel": {"clipping": "Hard", "clipRegion": [0, 0, 200, 100]}, "children": [{"name": "Inner",
        "position": [80, 0, 0], "Panel": {"clipping": "Hard", "clipRegion": [0, 0, 100, 200]}}]})");
    const Ref<Panel> panel = Get<Panel>("Inner");
    // Seen from the inner panel at x = 80, the outer area reaches from -180 to 20 and from -50 to
    // 50. Cut with its own area of -50 to 50 and -100 to 100, this leaves -50 to 20 by -50 to 50.
    EXPECT_THAT(panel->VisibleRect()->Min(), IsNear(Vector2(-50, -50), 0.01));
    EXPECT_THAT(panel->VisibleRect()->Max(), IsNear(Vector2(20, 50), 0.01));
    EXPECT_EQ(panel->OffsetToShow({-10, -10}, {10, 10}), Vector2(0, 0));
    // Measured against the panel's own area, not the part left visible: 60 has to come back to 50,
    // and -130 has to rise to -100.
    EXPECT_EQ(panel->OffsetToShow({40, -130}, {60, -90}), Vector2(-10, 30));
    // A rectangle larger than the area need only cover it. Its left edge at -20 leaves a gap from
    // -50, hence -30; from -500 to 500 the height is covered already.
    EXPECT_EQ(panel->OffsetToShow({-20, -500}, {400, 500}), Vector2(-30, 0));
}

TEST_F(DrawnPanels, ClipWhatTheyDrawHardOrWithAFadedEdge) {
    // A white square of 400 in a clip area 200 wide, whose right edge is at 100; the soft edge is 4 wide.
    struct Case {
        const char* clipping;
        float at95, at98, at105;
    };
    // The fade runs from 96 to 100. The pixel read at 98 has its middle at 98.5, which gives (100
    // - 98.5) / 4 = 0.375, stored in a byte as 96 / 255 = 0.376.
    for (const Case& each : {Case{"None", 1, 1, 1}, Case{"Hard", 1, 1, 0}, Case{"Soft", 1, 0.376f, 0}}) {
        const Ref<SceneObject> made = Make(Format(R"({{"Panel": {{"clipping": "{0}", "clipRegion": [0, 0, 200, 100]}},
            "children": [{{"WidgetTexture": {{"size": [400, 400]}}}}]}})",
                                                  each.clipping));
        made->GetComponentInChildren<WidgetTexture>()->SetMainTexture(Texture::BuiltIn("white"));
        RunFrames();
        const Ref<Texture> screen = Graphics::CaptureScreen();
        EXPECT_NEAR(RedAt(screen, 0), 1, 0.01) << each.clipping;
        EXPECT_NEAR(RedAt(screen, 95), each.at95, 0.01) << each.clipping;
        EXPECT_NEAR(RedAt(screen, 98), each.at98, 0.01) << each.clipping;
        EXPECT_NEAR(RedAt(screen, 105), each.at105, 0.01) << each.clipping;
        EXPECT_NEAR(RedAt(screen, 250), 0, 0.01) << each.clipping;
        // The square of one case must be gone before the next is drawn: the unclipped one would
        // show white at 105 behind the others.
        DestroyNow(made);
    }
}

TEST_F(Sprites, CoverTheirShareOfTheRectangle) {
    const auto sprite =
        Make(R"({"WidgetSprite": {"spriteName": "frame", "size": [200, 50]}})")->GetComponent<WidgetSprite>();
    EXPECT_NEAR(CoveredArea(), 10000, 1) << "its borders are higher than it is";
    sprite->SetType(SpriteType::Filled);
    for (const FillDirection direction : {FillDirection::Horizontal, FillDirection::Vertical, FillDirection::Radial}) {
        sprite->SetFillDirection(direction);
        // At an eighth the radial part is the triangle between the centre, the middle of a side
        // and a corner: 100 * 25 / 2 = 1250, just 10000 * 0.125. Five eighths add half the
        // rectangle to that, 6250.
        for (const float amount : {0.0f, 0.125f, 0.625f, 1.0f}) {
            sprite->SetFillAmount(amount);
            EXPECT_NEAR(CoveredArea(), 10000 * amount, 1) << amount;
        }
    }
}

TEST_F(Sprites, AnnounceWhenTheyLetGoOfARunTimeIcon) {
    const Ref<WidgetAtlas> icons = New<WidgetAtlas>();
    icons->IsDynamicAtlas = true;
    icons->SetSprites({{"a", 0, 0, 8, 8}, {"b", 8, 0, 6, 4}});
    std::vector<std::string> released;
    WidgetSprite::DynamicSpriteReleased() = [&](const Ref<WidgetSprite>& sprite, const std::string& name) {
        released.push_back(name);
        sprite->SetDynamicAtlas(nullptr);
    };
    const auto sprite = Make(R"({"WidgetSprite": {}})")->GetComponent<WidgetSprite>();
    sprite->SetAtlas(icons);
    sprite->SetSpriteName("b");
    EXPECT_EQ(sprite->Size(), (WidgetSize{6, 4}));
    sprite->SetAtlas(WidgetAtlas::Default());
    sprite->SetSpriteName("a");
    sprite->SetDynamicAtlas(icons);
    DestroyNow(sprite->Owner());
    // One release for each way of letting go. Without a name the sprite had taken "a" from the
    // atlas and gives it up for "b"; "b" goes when the atlas is exchanged, and the last "a" when
    // the object is destroyed.
    EXPECT_THAT(released, ElementsAre("a", "b", "a"));
}

TEST_F(Sprites, PlayTheirFramesOnce) {
    const Ref<SceneObject> object = Make(
        R"({"WidgetSprite": {}, "SpriteAnimation": {"namePrefix": "spinner_", "framesPerSecond": 10, "loop": false}})");
    // At 10 frames a second, 0.32 seconds lead to the frame with index 3, counted from 0. After
    // 1.32 seconds the animation is past its end and rests on its last frame.
    RunSeconds(0.32);
    EXPECT_EQ(object->GetComponent<WidgetSprite>()->SpriteName(), "spinner_3");
    RunSeconds(1);
    EXPECT_EQ(object->GetComponent<WidgetSprite>()->SpriteName(), "spinner_7");
    EXPECT_FALSE(object->GetComponent<SpriteAnimation>()->IsPlaying());
}

TEST_F(Layouts, AnchorsFollowTheScreenAndEachOther) {
    const Ref<SceneObject> window = Make(R"({"Panel": {}, "children": [
        {"name": "Badge", "Widget": {"size": [20, 20], "left": [1, 5, "../Bar/Text"]}},
        {"name": "Bar", "Widget": {"size": [0, 40], "left": [0, 10], "right": [1, -30], "top": [1, 0]},
         "children": [{"name": "Text", "WidgetLabel": {"text": "一二", "left": [0, 0]}}]}]})");
    EXPECT_EQ(Get<Widget>("Bar")->Width(), 1480);
    EXPECT_EQ(PlaceOf("Bar"), Vector2(-10, 380));
    // The badge hangs on the right edge of the text, though it comes before it in the tree. The
    // text starts at the bar's left edge, -750, and is 48 wide; a gap of 5 and half the badge, 10,
    // make up the 15.
    EXPECT_EQ(PlaceOf("Badge").x, -750 + 48 + 15);

    Screen::SetResolution(1024, 768);
    RunFrames();
    root->FitCameras();
    RunFrames();
    // The width of 1520 units stays and the height follows the screen: 1520 * 768 / 1024 = 1140.
    // The bar, 40 high, hangs from the top, so its middle is at 570 - 20 = 550.
    EXPECT_EQ(PlaceOf("Bar"), Vector2(-10, 550));

    Get("Bar")->GetTransform()->SetLocalPosition({0, 0, 0});
    window->GetTransform()->SetLocalPosition({100, 0, 0});
    RunFrames();
    EXPECT_EQ(PlaceOf("Bar"), Vector2(0, 0)) << "moving the window must not undo a tween";
}

TEST_F(Layouts, GridSortsSkipsHiddenChildrenAndWaitsWhenAskedTo) {
    const auto grid = Make(R"({"WidgetGrid": {"cellWidth": 10, "cellHeight": 20, "maxPerLine": 2, "sortByName": true},
        "children": [{"name": "d"}, {"name": "b", "active": false}, {"name": "c"}, {"name": "a"}]})")
                          ->GetComponent<WidgetGrid>();
    // Sorted and without the hidden b, the order is a, c, d: two in the first line, and d begins
    // the second, 20 lower.
    EXPECT_EQ(PlaceOf("c"), Vector2(10, 0));
    EXPECT_EQ(PlaceOf("d"), Vector2(0, -20));

    // A child of that name exists already, so it is shown and returned instead of a copy of the
    // template. Only with true, as below, is a fifth child made.
    EXPECT_EQ(grid->AddChildFromTemplate(Get("a"), "b"), grid->Owner()->Children()[1]);
    grid->pivot = Pivot::Center;
    grid->ArrangeLater();
    EXPECT_EQ(PlaceOf("d"), Vector2(0, -20));
    RunFrames();
    // Four children now fill two lines, with d at (10, -20). Centring the block moves everything
    // by (-5, 10), but not before the next frame. The grid then switches itself off.
    EXPECT_EQ(PlaceOf("d"), Vector2(5, -10));
    EXPECT_FALSE(grid->Enabled());

    EXPECT_EQ(grid->AddChildFromTemplate(Get("a"), "b", true)->SiblingIndex(), 4);
    EXPECT_THROW(grid->AddChildFromTemplate(nullptr, "e"), ArgumentError);
}

TEST_F(Layouts, TableSizesColumnsAndLinesToTheirLargestMember) {
    const auto table =
        Make(R"({"TableLayout": {"columns": 2}, "children": [{"name": "a", "Widget": {"size": [100, 40]}},
        {"name": "b", "Widget": {"size": [60, 20]}}, {"name": "c", "Widget": {"size": [80, 30]}}]})")
            ->GetComponent<TableLayout>();
    const auto places = [&] { return std::vector{PlaceOf("a"), PlaceOf("b"), PlaceOf("c")}; };
    EXPECT_THAT(places(), ElementsAre(Vector2(50, -20), Vector2(130, -10), Vector2(40, -55)));

    table->cellAlignment = table->pivot = Pivot::Center;
    table->Arrange();
    // The whole table measures 160 by 70 and is moved by (-80, 35) to centre it. Within its cell c
    // moves from 40 to 50, which makes 50 - 80 = -30.
    EXPECT_THAT(places(), ElementsAre(Vector2(-30, 15), Vector2(50, 15), Vector2(-30, -20)));
}
