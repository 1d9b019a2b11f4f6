/*
 * Opens a sample window from a bundle at two screen sizes and works it through simulated taps,
 * drags and typing. Open builds a new root and window, the three Use and Tap steps act on it and
 * check the outcome, and ExpectDrawn examines pixels of the final picture. The steps share one
 * window, so each starts from the selection, scroll offset and toggles that the step before it
 * left behind.
 */
#include "base/Numbers.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Instantiate.h"
#include "support/engine/ScreenTest.h"
#include "widgets/WidgetRoot.h"
#include "widgets/controls/PopupList.h"
#include "widgets/controls/ProgressBar.h"
#include "widgets/controls/TextInput.h"
#include "widgets/controls/Toggle.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/touch/TouchRouter.h"

namespace {

// The order matters: 流星錘 must start below the clip area, and 青鋒劍 must be scrolled out of reach by
// the later drag.
constexpr const char* kGoods[] = {"青鋒劍", "玄鐵重劍", "雁翎刀", "梨花槍", "判官筆", "九節鞭",
                                  "峨嵋刺", "流星錘",   "鐵骨扇", "龍泉劍", "鴛鴦鉞", "打狗棍"};

class Gallery : public ScreenTest {
protected:
    void Open() {
        root = CreateRoot();
        const Ref<Camera> camera = root->Owner()->Find("UICamera")->GetComponent<Camera>();
        camera->clearMode = ClearMode::Color;
        camera->backgroundColor = Color::FromBytes(0x57, 0x8F, 0x86);
        window = Instantiate(OpenBundle("ui/widgetgallery")->Load<SceneObject>("WidgetGallery"), root->GetTransform());
        for (const char* name : kGoods) {
            // The name serves both as the object's name, for paths such as Grid/雁翎刀, and as the
            // label's text, for taps by text.
            const Ref<SceneObject> row = Get<WidgetGrid>("Goods/Grid")->AddChildFromTemplate(window->Find("Row"), name);
            row->GetComponentInChildren<WidgetLabel>()->SetText(name);
        }
        for (const char* name : {"Under", "Over", "Sell"}) {
            Get<WidgetButton>(name)->onClick.Add(Handler([this, name] { clicks.push_back(name); }));
        }
        RunFrames(2);
    }

    void TapOverlappingButtons() {
        Tap("詳");
        Tap("強化");
        // A disabled button takes the touch and does nothing.
        Tap(ScreenPosition(Get("出售")));
        // Each of the first two taps reaches one button only, and a Sell entry would mean that the
        // disabled button had fired.
        EXPECT_THAT(clicks, testing::ElementsAre("Over", "Under"));
    }

    void UseTheList() {
        Tap("雁翎刀");
        EXPECT_EQ(Get("Choice")->Parent(), Get("Grid/雁翎刀"));

        // This row lies below the clip area, and the tap falls through to the pop-up list.
        const Ref<SceneObject> clipped = Get("Grid/流星錘");
        Tap(ScreenPosition(clipped) - Vector2(100, 0));
        EXPECT_EQ(Get("Choice")->Parent(), Get("Grid/雁翎刀"));
        Tap("二階");
        EXPECT_EQ(TextOf("Rank"), "二階");

        // The drag has to scroll without selecting, so Choice stays under its old row.
        Drag("Grid/判官筆", {0, 180}, 30);
        RunSeconds(2);
        EXPECT_EQ(Get("Choice")->Parent(), Get("Grid/雁翎刀"));
        EXPECT_FALSE(CanTouch(Get("Grid/青鋒劍")));
        Tap(clipped);
        EXPECT_EQ(Get("Choice")->Parent(), clipped);
    }

    void UseTheControls() {
        const Ref<TextInput> input = Get<TextInput>("Name");
        std::string heard;
        input->onChange.Add(Handler([&] { heard = input->Value(); }));
        TypeInto("請為寶劍題名", "秋水長天");
        EXPECT_EQ(heard, "秋水長天");
        PressKey(Key::Return);
        EXPECT_TRUE(IsShown("題名已成"));
        // The handler refers to locals of this method, so it must be gone before they are.
        input->onChange.Clear();
        EXPECT_EQ(TextOf("Code"), "******");

        Tap("秘笈");
        Tap("僅看持有");
        // Arms was not tapped: switching Books on switches it off, while Owned leaves Books alone.
        EXPECT_FALSE(Get<Toggle>("Arms")->Value());
        EXPECT_TRUE(Get<Toggle>("Books")->Value());
        EXPECT_TRUE(Get<Toggle>("Owned")->Value());

        Drag("Volume", {108, 0});
        EXPECT_NEAR(Get<Slider>("Volume")->Value(), 0.75f, 0.01f);
    }

    /// Both texts and the frame's parchment must have reached the picture.
    void ExpectDrawn(const Ref<Texture>& picture) {
        const auto colorAt = [&](Vector2 position) { return picture->GetPixel(ToInt(position.x), ToInt(position.y)); };
        const Color parchment = colorAt(ScreenPosition(Get("Rule")) + Vector2(0, 12));
        // The camera's background has a red of 0x57, about 0.34, so bare background cannot pass.
        EXPECT_GT(parchment.r, 0.9f);
        EXPECT_GT(parchment.g, parchment.b);

        int inked = 0;
        const Vector2 middle = ScreenPosition(Get("購買"));
        // Takes 48 samples across the label. No text would give 0 dark ones and a solid dark patch
        // 48; lettering lies between.
        for (float x = -24; x < 24; ++x) inked += colorAt(middle + Vector2(x, 0)).r < 0.6f;
        EXPECT_GT(inked, 4);
        EXPECT_LT(inked, 44);
    }

    Ref<WidgetRoot> root;
    Ref<SceneObject> window;
    std::vector<std::string> clicks;
};

}  // namespace

TEST_F(Gallery, WidgetGallery) {
    for (const glm::ivec2& size : {glm::ivec2(1520, 800), glm::ivec2(2400, 1080)}) {
        SCOPED_TRACE(size.x);
        Screen::SetResolution(size.x, size.y);
        RunFrames();
        // Both rounds share this fixture, and the list is compared as a whole.
        clicks.clear();
        Open();
        EXPECT_NEAR(TouchRouter::LocalToScreen(Get("Corner"), {-16, 12}).x, 0, 1);
        EXPECT_NEAR(TouchRouter::LocalToScreen(Get("Corner"), {-16, 12}).y, size.y, 1);

        TapOverlappingButtons();
        UseTheList();
        UseTheControls();
        Tap("Name");
        if (size.x > 1520) Tap("Rank");
        ExpectDrawn(TakePicture(Format("WidgetGallery-{0}x{1}", size.x, size.y)));
        DestroyNow(root->Owner());
    }
}
