/*
 * Checks colour codes, word replacement and screen fitting, three helpers that share no state. The
 * colour table is loaded from text and used without a scene. The label hook and the position shift
 * take effect on instances, so both are set up on a prototype that is then instantiated.
 */
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "support/engine/SceneTest.h"
#include "ui/ColorManager.h"
#include "ui/ScreenInfo.h"
#include "ui/controls/UILabelEX.h"
#include "widgets/text/WidgetLabel.h"

TEST(ColorManagerTest, SwapsCodesBetweenTheTwoSets) {
    ColorManager colors;
    // Columns that are absent, such as Blue1, count as 0, so amber is FF8000 in the light set and
    // AA0000 in the dark one. The nameless row has the same dark colour, but AA0000 still leads to
    // amber's light one.
    colors.OnLoadConfig("", AsBytes("Name\tAlpha1\tRed1\tGreen1\tAlpha2\tRed2\n"
                                    "amber\t255\t255\t128\t255\t170\n"
                                    "\t255\t1\t1\t255\t170\n"));
    EXPECT_EQ(colors.GetColorStr("amber", ColorManager::kLightSet), "[FF8000FF]");
    EXPECT_EQ(colors.GetColorStr("none", ColorManager::kDarkSet), "[00000000]");
    // Codes of six or eight digits match in either case and come out with eight. Five digits, a
    // letter outside the hex range, a colour not in the table and a missing bracket all leave the
    // text as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"[aa0000]警告[-][AA0000FF]!", "[FF8000FF]警告[-][FF8000FF]!"},
        {"[[aa0000]]", "[[FF8000FF]]"},
        {"[aa000][aa000g][b][123456]][aa0000", "[aa000][aa000g][b][123456]][aa0000"},
    };
    for (const auto& [dark, light] : cases) EXPECT_EQ(colors.ReplaceColor(dark, true), light);
    EXPECT_EQ(colors.ReplaceColor("[ff8000]", false), "[AA0000FF]");
    // A table without the first alpha column or any other colour column is refused, unlike one
    // that merely lacks a few.
    EXPECT_THROW(colors.OnLoadConfig("", AsBytes("Name\namber\n")), KeyError);
}

using LabelHookTest = SceneTest;

TEST_F(LabelHookTest, ReplacesWordsOnTheirWayIn) {
    const Ref<SceneObject> model = SceneObject::CreatePrototype("Price");
    model->AddComponent<WidgetLabel>()->SetText("Gold and gold");
    model->AddComponent<UILabelEX>()->arrReplaceStr = {{"", "?"}, {"Gold", "Silver"}};
    const Ref<WidgetLabel> label = Instantiate(model)->GetComponent<WidgetLabel>();
    // The text set on the prototype is replaced in the instance. Without bMatchCase, a text that
    // contains "Gold" has "gold" replaced too, while "gold only", which lacks the exact spelling,
    // stays unchanged.
    EXPECT_EQ(label->Text(), "Silver and Silver");
    label->SetText("gold only");
    EXPECT_EQ(label->Text(), "gold only");
    label->GetComponent<UILabelEX>()->bMatchCase = true;
    label->SetText("Gold and gold");
    EXPECT_EQ(label->Text(), "Silver and gold");
}

using ScreenInfoTest = SceneTest;

TEST_F(ScreenInfoTest, FitsTheDesignOnAnyScreen) {
    ScreenInfo& info = ScreenInfo::Instance();
    EXPECT_EQ(info.GetUIFullScreenWidth(), 1520);
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    const Ref<SceneObject> model = SceneObject::CreatePrototype("Side");
    const Ref<ScreenSizsMovePos> mover = model->AddComponent<ScreenSizsMovePos>();
    mover->mMoveObjArray = {mover->GetTransform()};
    mover->mMaxMoveDis = 60;

    const struct {
        int32_t width, height, unitsWide, unitsHigh;
        float shift;
    } cases[] = {{1520, 800, 1520, 800, 0},
                 {2400, 1080, 1777, 800, 60},
                 {2030, 1000, 1624, 800, 30},
                 {1024, 768, 1520, 1140, 0}};
    for (const auto& [width, height, unitsWide, unitsHigh, shift] : cases) {
        SCOPED_TRACE(width);
        Screen::SetResolution(width, height);
        camera->orthographicSize = info.Init();
        EXPECT_EQ(info.GetUIFullScreenWidth(camera), unitsWide);
        EXPECT_EQ(info.GetUIFullScreenHeight(camera), unitsHigh);
        // Each resolution gets a fresh instance, because the shift is applied to the instance and
        // not to the prototype.
        EXPECT_EQ(Instantiate(mover)->GetTransform()->LocalPosition().x, shift);
    }
    // The last case left the screen 1140 units high, so a 16:10 picture that covers it is 1140 x
    // 1.6 = 1824 wide.
    EXPECT_NEAR(info.GetFullScreenSize(ePicProp::p_16_10).x, 1824, 0.01);
}
