#include "engine/scene/SceneObject.h"
#include "support/game/ScriptTest.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskSection.h"
#include "tasks/TaskSectionSetting.h"
#include "tasks/windows/UITaskTarget.h"
#include "widgets/WidgetTexture.h"
#include "widgets/text/WidgetLabel.h"
#include "world/player/Player.h"

namespace {

using testing::ElementsAre;

class UITaskTargetTest : public ScriptTest {
protected:
    UITaskTargetTest() {
        TaskManager::Instance().OnLoadConfig("task_def", AsBytes("TASK_GROUP\n-\n4416\n"));
        TaskSectionSetting::LoadEx("sectionprogress", AsBytes("ID\tTaskID\tName\tDesc\tAwardDesc\tAward1\n"
                                                              "1\t1\t第一章 初到\t一\t甲\t17,1,1,1,3\n"
                                                              "1\t2\t第一章 野豬\t二\t乙\t17,1,1,1,3\n"
                                                              "1\t3\t尾聲\t三\t丙\t17,1,1,1,3\n"
                                                              "1\t4\t第一章 林口\t四\t丁\t17,1,1,1,3\n"));
        const Ref<SceneObject> root = SceneObject::Create("UITaskTarget");
        window = root->AddComponent<UITaskTarget>();
        for (int32_t target = 0; target < 4; ++target) {
            window->mSectionInfo.Add(SceneObject::Create("Line", root)->AddComponent<WidgetLabel>());
            window->mTexture.Add(SceneObject::Create("Picture", root)->AddComponent<WidgetTexture>());
        }
        window->mTips1 = SceneObject::Create("Desc", root)->AddComponent<WidgetLabel>();
        window->mTips2 = SceneObject::Create("Award", root)->AddComponent<WidgetLabel>();
        window->mCurSectionID = 1;
    }

    /// Task `taskId` reached, and its award taken when `taken`.
    static void Reach(int32_t taskId, bool taken) {
        Player::me()->SetTaskValueEx(UITaskTarget::kSectionGroup << 16 | (taskId + 51), 100, false);
        if (taken) Player::me()->SetTaskValueEx(UITaskTarget::kSectionGroup << 16 | (taskId + 1), 1, false);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const Ref<WidgetLabel>& line : window->mSectionInfo) lines.push_back(line->Text());
        return lines;
    }

    Ref<UITaskTarget> window;
};

}  // namespace

TEST_F(UITaskTargetTest, TheFocusIsTheFirstTargetWithAnAwardToTakeOrNotYetReached) {
    Reach(1, true);
    Reach(2, true);
    window->UpdateView();
    EXPECT_EQ(window->currentidx, 3) << "a name without a space never takes the focus";
    EXPECT_THAT(Lines(), ElementsAre("[46C347]已完成:初到[-]", "[46C347]已完成:野豬[-]", "尾聲", "完成主線:林口"));
    EXPECT_EQ(window->mTips1->Text(), "四");
    EXPECT_EQ(window->mTips2->Text(), "丁");
    EXPECT_EQ(window->mTexture[0]->GetColor(), Color::White());
    EXPECT_EQ(window->mTexture[3]->GetColor(), Color::Black());

    Player::me()->SetTaskValueEx(UITaskTarget::kSectionGroup << 16 | 3, 0, false);
    window->UpdateView();
    EXPECT_EQ(window->currentidx, 1) << "the award of target 1 can be taken again";

    Reach(2, true);
    Reach(4, true);
    window->UpdateView();
    EXPECT_EQ(window->currentidx, 3) << "all reached and taken: the last";
}

TEST_F(UITaskTargetTest, OnlyTheChaptersGroupRedraws) {
    window->UpdateView();
    EXPECT_EQ(window->currentidx, 0);
    Reach(1, true);
    window->OnTaskVlueChange(2062, 1, 1);
    EXPECT_EQ(window->currentidx, 0);
    window->OnTaskVlueChange(UITaskTarget::kSectionGroup, 52, 100);
    EXPECT_EQ(window->currentidx, 1);
}
