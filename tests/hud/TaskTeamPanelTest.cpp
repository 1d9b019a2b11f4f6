/*
 * Builds a task and team panel by hand from bare scene objects and checks which page and tab it
 * shows after each request. SwitchUI, UnSelAll and a broadcast from the scripts leave a request
 * that the panel acts on in the next frame, so the tests run frames before they look. A listener
 * gathers the show types that the panel broadcasts, which tells a request that was passed on from
 * one that was dropped.
 */
#include "core/Messenger.h"
#include "hud/HudEvents.h"
#include "hud/main/UIMainTaskTeam.h"
#include "support/engine/SceneTest.h"
#include "tasks/windows/tracker/UIMainDngTask.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/WidgetButton.h"

namespace {

using testing::ElementsAre;
using eShowType = UIMainTaskTeam::eShowType;

class TaskTeamPanelTest : public SceneTest {
protected:
    void SetUp() override {
        Messenger<int32_t>::AddListener(MessengerKeyDefine::MainTaskTeamSetShowType,
                                        [this](int32_t type) { requests.push_back(type); });
        const Ref<SceneObject> root = SceneObject::Create("Pages");
        // The root stays inactive while the parts are made and assigned, so the panel comes to
        // life with its buttons, sprites and dungeon page already in place.
        root->SetActive(false);
        panel = root->AddComponent<UIMainTaskTeam>();
        dungeon = SceneObject::Create("Dungeon", root)->AddComponent<UIMainDngTask>();
        dungeon->Owner()->SetActive(false);
        panel->DngTaskComponent = dungeon;
        // The tuples hold the addresses of the panel's fields, so that one loop can fill both
        // tabs.
        for (auto [button, selected, background, name] :
             {std::tuple{&panel->TaskBtn, &panel->TaskBtnsel, &panel->TaskBtnBG, "TaskTab"},
              {&panel->TeamBtn, &panel->TeamBtnsel, &panel->TeamBtnBG, "TeamTab"}}) {
            const Ref<SceneObject> tab = SceneObject::Create(name, root);
            tab->AddComponent<WidgetSprite>();
            *button = tab->AddComponent<WidgetButton>();
            *selected = SceneObject::Create("Sel", tab)->AddComponent<WidgetSprite>();
            *background = SceneObject::Create("Back", tab)->AddComponent<WidgetSprite>();
        }
        root->SetActive(true);
    }

    /// Whether the task tab and then the team tab look chosen: their own and their selected sprites, and no back.
    std::vector<bool> Chosen() const {
        std::vector<bool> chosen;
        for (const auto& [button, selected, background] :
             {std::tuple{panel->TaskBtn, panel->TaskBtnsel, panel->TaskBtnBG},
              {panel->TeamBtn, panel->TeamBtnsel, panel->TeamBtnBG}}) {
            const bool own = button->Owner()->GetComponent<WidgetSprite>()->Enabled();
            const bool sel = selected->Owner()->Active();
            const bool back = background->Owner()->Active();
            // A chosen tab reads true, true, false and an unchosen one false, false, true. A
            // mixture is reported, but the check goes on.
            EXPECT_TRUE(own == sel && sel != back) << "a tab is wholly chosen or not";
            chosen.push_back(sel);
        }
        return chosen;
    }

    Ref<UIMainTaskTeam> panel;
    Ref<UIMainDngTask> dungeon;
    std::vector<int32_t> requests;
};

TEST_F(TaskTeamPanelTest, TheTaskTabOpensTheDungeonsPageWhileThePanelSaysSo) {
    EXPECT_EQ(panel->CurrentShowType(), eShowType::None);
    RunFrames();
    EXPECT_EQ(panel->CurrentShowType(), eShowType::Task) << "the first frame shows the task page";
    EXPECT_THAT(Chosen(), ElementsAre(true, false));

    panel->SwitchUI(eShowType::Task);
    EXPECT_EQ(panel->CurrentShowType(), eShowType::Task) << "a request waits for the next frame";
    RunFrames();
    EXPECT_EQ(panel->CurrentShowType(), eShowType::DngTask);
    EXPECT_TRUE(dungeon->Owner()->Active());
    EXPECT_THAT(Chosen(), ElementsAre(true, false));
    EXPECT_TRUE(panel->mPlayerClicked);
    // The page is already open, yet this request is broadcast again, as the second 2 in the list
    // below.
    panel->SwitchUI(eShowType::Task);
    RunFrames();
    EXPECT_EQ(panel->CurrentShowType(), eShowType::DngTask) << "and never the task list";

    panel->SwitchUI(eShowType::Team);
    RunFrames();
    EXPECT_EQ(panel->CurrentShowType(), eShowType::Team);
    EXPECT_FALSE(dungeon->Owner()->Active());
    EXPECT_THAT(Chosen(), ElementsAre(false, true));

    panel->UnSelAll();
    RunFrames();
    EXPECT_EQ(panel->CurrentShowType(), eShowType::None);
    EXPECT_THAT(Chosen(), ElementsAre(false, false));
    // The two task requests give 2, the team 3 and UnSelAll 0. The task page of the first frame
    // was not requested and adds nothing.
    EXPECT_THAT(requests, ElementsAre(2, 2, 3, 0));
}

TEST_F(TaskTeamPanelTest, TheTaskTabOpensTheTrackerWhenThePanelHasNoDungeonPage) {
    // Set before the first frame, so the panel never sees itself with a dungeon page.
    panel->IsDngTask = false;
    RunFrames();
    panel->SwitchUI(eShowType::Task);
    panel->SwitchUI(eShowType::None);
    RunFrames();
    EXPECT_EQ(panel->CurrentShowType(), eShowType::Task) << "a map without the task list opens nothing";
    EXPECT_FALSE(dungeon->Owner()->Active());
    EXPECT_THAT(requests, testing::IsEmpty());

    Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_SwitchMainTaskAndTeam, 3);
    RunFrames();
    EXPECT_EQ(panel->CurrentShowType(), eShowType::Team) << "the scripts' request";
    // The team page is already showing, so unlike the repeated task request in the test above this
    // one adds no second 3.
    panel->SwitchUI(eShowType::Team);
    RunFrames();
    EXPECT_THAT(requests, ElementsAre(3)) << "a second click opens the team window instead";
}

}  // namespace
