/*
 * Checks the queue that announces newly unlocked systems. OnOpenSystem adds an entry, and
 * FixedUpdate hands the queue to the tips window as one batch, but only when the player's entity
 * is ready and no earlier batch is on screen. A second test checks how the manager finds the
 * widget that belongs to an entry.
 */
#include "map/LevelManager.h"
#include "support/game/WindowTest.h"
#include "tasks/tips/OpenSysTipsManager.h"
#include "tasks/tips/UplevelShowData.h"
#include "tasks/windows/UISystemOpentipsData.h"

namespace {

using testing::ElementsAre;

constexpr int32_t kWeal = 1;

class OpenSysTipsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        tips.OnLoginEnd();
    }

    static constexpr std::string_view kWindow = OpenSysTipsManager::kTipsWindow;
    // A member of the fixture, so the tests drive it by calling FixedUpdate themselves.
    OpenSysTipsManager tips;
};

TEST_F(OpenSysTipsTest, AnUnlockedSystemIsAnnouncedOnceTheGameIsCalm) {
    Open("UIBag");
    tips.OnOpenSystem(-1);
    tips.OnOpenSystem(kWeal);
    ASSERT_EQ(tips.ShowList().Count(), 1) << "the login's own broadcast names no window";
    LevelManager::Instance().playerNewWorld = true;
    tips.FixedUpdate();
    EXPECT_EQ(tips.ShowList().Count(), 1) << "the player's entity is not synchronised yet";

    LevelManager::Instance().playerNewWorld = false;
    tips.FixedUpdate();
    // The queue is emptied at the hand-over, before the window has settled.
    EXPECT_TRUE(tips.ShowList().IsEmpty());
    SettleWindows();
    EXPECT_FALSE(windows.IsOpen("UIBag")) << "the windows that a close-all closes go first";
    ASSERT_TRUE(windows.IsOpen(std::string(kWindow)));
    const auto shown = windows.GetUIData(std::string(kWindow)).As<UISystemOpentipsData>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->showType, 3);
    EXPECT_EQ(shown->showList[0]->Name, "福利");
    EXPECT_TRUE(ShowsText("福利"));
    EXPECT_TRUE(tips.IsAnimationPlaying());

    tips.OnOpenSystem(kWeal);
    tips.FixedUpdate();
    EXPECT_EQ(tips.ShowList().Count(), 1) << "the next batch waits for the window to close";
    // Long enough for the window to close by itself.
    RunSeconds(3.5);
    EXPECT_FALSE(windows.IsOpen(std::string(kWindow)));
    EXPECT_TRUE(tips.IsAnimationPlaying()) << "one is still queued";
    // The window's closing does not start the next batch; that takes another FixedUpdate.
    tips.FixedUpdate();
    SettleWindows();
    RunSeconds(3.5);
    // False only now that the window is closed and the queue is empty as well.
    EXPECT_FALSE(tips.IsAnimationPlaying());
}

TEST_F(OpenSysTipsTest, TargetsAreFoundOnTheMainScreenOnly) {
    const Ref<UplevelShowData> skill = New<UplevelShowData>();
    skill->type = enUplevelShowData::en_skill;
    EXPECT_FALSE(tips.GetCurTarget(skill)) << "the main screen is not open";
    skill->skillIconPath = "UIBag/Nowhere";
    EXPECT_FALSE(tips.GetCurTarget(skill));
    // Exactly one message, so the lookup with no path set failed silently.
    EXPECT_THAT(log.Take(), ElementsAre("cant find skill prefab, path: UIBag/Nowhere"));

    const Ref<SceneObject> button = SceneObject::Create("WealButton");
    // Answers to "UIWeal" alone, which proves the name that was asked for: first found through the
    // system's id, then taken from Sysname for an activity.
    tips.NodeFindFunc = [&](const std::string& name) { return name == "UIWeal" ? button->GetTransform() : nullptr; };
    const Ref<UplevelShowData> system = New<UplevelShowData>();
    system->SysId = kWeal;
    EXPECT_EQ(tips.GetCurTarget(system), button->GetTransform());
    system->type = enUplevelShowData::en_activity;
    system->Sysname = "UIWeal";
    EXPECT_EQ(tips.GetCurTarget(system), button->GetTransform());
}

}  // namespace
