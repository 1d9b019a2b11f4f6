/*
 * Clicks "openfun" links and looks at the windows that the sample's scripts open in answer. Each
 * link passes through the link manager to the scripts, and the windows have to settle before one
 * can be looked up by name. The tests cover a parameter that picks the window's content,
 * parameters that can't be used, and the effect of such a window on a running automatic task.
 */
#include "activities/minigames/windows/UIMoreFun.h"
#include "activities/minigames/windows/UIPintu.h"
#include "map/autoplay/AutoTaskInfo.h"
#include "map/autoplay/AutoTaskManager.h"
#include "map/links/LinkManager.h"
#include "support/game/WindowTest.h"

namespace {

/// The sample's scripts open a game function by the id of an "openfun" link, with the link's parameter as the
/// window's choice.
class OpenFunctionsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        links.InitMgr();
    }

    // Gives an empty reference when the window didn't open, so callers test the result before
    // using it.
    Ref<UIBase> OpenByLink(std::string_view link, const std::string& window) {
        EXPECT_TRUE(links.ProcessLinkClick(std::string(link))) << link;
        SettleWindows();
        return windows.GetUIByName(window);
    }

    LinkManager links;
};

TEST_F(OpenFunctionsTest, TheGamesTakeTheirChoiceFromTheLinksParameter) {
    const Ref<UIMoreFun> erase = OpenByLink("[openfun=12,1]", "UIMoreFun").Cast<UIMoreFun>();
    ASSERT_TRUE(erase);
    EXPECT_TRUE(erase->mConfigTable) << "the first picture";
    const Ref<UIPintu> seal = OpenByLink("[openfun=13,5]", "UIPintu").Cast<UIPintu>();
    ASSERT_TRUE(seal);
    EXPECT_EQ(seal->mId, 5);
}

TEST_F(OpenFunctionsTest, WithoutAWholeNumberForAParameterAWindowOpensAsItIs) {
    // No parameter, an empty one, a word and a fraction all leave the window's own choice of 2 in
    // place.
    for (const char* link : {"[openfun=13]", "[openfun=13,]", "[openfun=13,seal]", "[openfun=13,2.5]"}) {
        const Ref<UIPintu> seal = OpenByLink(link, "UIPintu").Cast<UIPintu>();
        ASSERT_TRUE(seal) << link;
        EXPECT_EQ(seal->mId, 2) << link;
        // Closed and settled in each round, so that the next link has to open the window anew
        // instead of finding this one.
        windows.CloseUI("UIPintu", false);
        SettleWindows();
    }
    EXPECT_TRUE(OpenByLink("[openfun=11]", "UIMF"));
}

TEST_F(OpenFunctionsTest, AWindowOfATaskStepEndsTheAutomaticTask) {
    AutoTaskManager& runner = AutoTaskManager::Instance();
    // The task's link is the one clicked at the end. Opening the guidebook first shows that it is
    // this window, not any opened window, that ends the task.
    runner.StartTask(AutoTaskInfo("[openfun=11]", "RequireTaskValue", 2, 2), false);
    ASSERT_TRUE(runner.autoTask);
    ASSERT_TRUE(OpenByLink("[openfun=1]", "UIGuidebook"));
    EXPECT_TRUE(runner.autoTask) << "the guidebook is no step of a task";
    OpenByLink("[openfun=11]", "UIMF");
    EXPECT_FALSE(runner.autoTask) << "it would open the card again whenever the player stood still";
}

}  // namespace
