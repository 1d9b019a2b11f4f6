#include "activities/minigames/windows/UIMoreFun.h"
#include "activities/minigames/windows/UIPintu.h"
#include "map/autoplay/AutoTaskInfo.h"
#include "map/autoplay/AutoTaskManager.h"
#include "support/game/WindowTest.h"

namespace {

/// The sample's scripts open a game function by the id of an "openfun" link, with the link's parameter as the
/// window's choice.
class OpenFunctionsTest : public WindowTest {
protected:
    Ref<UIBase> OpenByLink(int32_t id, std::string_view param, const std::string& window) {
        RunScript(Format("AutoPathManager:CBOpenFunc({0}, \"{1}\")", id, param));
        SettleWindows();
        return windows.GetUIByName(window);
    }
};

TEST_F(OpenFunctionsTest, TheGamesTakeTheirChoiceFromTheLinksParameter) {
    const Ref<UIMoreFun> erase = OpenByLink(12, "1", "UIMoreFun").Cast<UIMoreFun>();
    ASSERT_TRUE(erase);
    EXPECT_TRUE(erase->mConfigTable) << "the first picture";
    const Ref<UIPintu> seal = OpenByLink(13, "5", "UIPintu").Cast<UIPintu>();
    ASSERT_TRUE(seal);
    EXPECT_EQ(seal->mId, 5);
}

TEST_F(OpenFunctionsTest, WithoutAParameterAWindowOpensAsItIs) {
    const Ref<UIPintu> seal = OpenByLink(13, "", "UIPintu").Cast<UIPintu>();
    ASSERT_TRUE(seal);
    EXPECT_EQ(seal->mId, 2);
    EXPECT_TRUE(OpenByLink(11, "", "UIMF"));
}

TEST_F(OpenFunctionsTest, AWindowOfATaskStepEndsTheAutomaticTask) {
    AutoTaskManager& runner = AutoTaskManager::Instance();
    runner.StartTask(AutoTaskInfo("[openfun=11]", "RequireTaskValue", 2, 2), false);
    ASSERT_TRUE(runner.autoTask);
    ASSERT_TRUE(OpenByLink(1, "", "UIGuidebook"));
    EXPECT_TRUE(runner.autoTask) << "the guidebook is no step of a task";
    OpenByLink(11, "", "UIMF");
    EXPECT_FALSE(runner.autoTask) << "it would open the card again whenever the player stood still";
}

}  // namespace
