#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Growth.h"
#include "sandbox/features/Tasks.h"
#include "support/game/PlayTest.h"
#include "tasks/dialogs/DialogData.h"
#include "tasks/windows/CutSceneNarrator.h"
#include "tasks/windows/UIDialog.h"
#include "tasks/windows/UIMF.h"
#include "tasks/windows/UIMFPress.h"
#include "tasks/windows/UINarratorData.h"
#include "tasks/windows/UITaskTarget.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"
#include "widgets/layout/WidgetGrid.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"

namespace {

using sandbox::SampleTasks::kGamesStage;
using sandbox::SampleTasks::kStorytellerTask;
using testing::ElementsAre;

constexpr int32_t kTaleStage = 5;

class StoryWindowsJourney : public PlayTest {
protected:
    /// Taps the task's row where it says `piece`, and waits for the window that its step opens.
    void OpenByTheRow(std::string_view piece, const std::string& window) {
        TapLineWith(piece);
        Await(window, [&] { return IsOpen(window) && GetWindow(window); });
        RunSeconds(1);
    }
    static Ref<UIBase> GetWindow(const std::string& window) { return UIManager::Instance().GetUIByName(window); }
    static bool IsOpen(const std::string& window) { return UIManager::Instance().IsOpen(window); }
    static Ref<Npc> Storyteller() { return NpcManager::Instance().GetNpcByName("老周", NpcKind::Dialoger); }

    /// A tap on the task's row once its stage waits to be handed back: the role goes to the storyteller, who thanks
    /// it in his hand-in.
    void HandInByTheRow() {
        TapLineWith("(可交付)");
        Await(
            "the storyteller's hand-in",
            [] {
                const Ref<UIDialog> dialog = UIManager::Instance().GetUIByName("UIDialog").As<UIDialog>();
                return UIDialog::IsDialog && dialog->CurrentDialog() &&
                       dialog->CurrentDialog()->DialogType == eDialogType::TaskReward;
            },
            60);
        RunSeconds(0.6);  // the slide
        EXPECT_EQ(TextOf("UIDialog/Dock/Body/Plaque/Name"), "老周");
        EXPECT_LT(glm::distance(own()->GetPosition(), Storyteller()->GetPosition()), 4);
    }
    void AwaitHandedIn(int32_t stage) {
        Await(Format("stage {0} handed in", stage), [&] {
            return sandbox::TaskValueOf(session(), sandbox::SampleTasks::kFinishedGroup, kStorytellerTask) == stage;
        });
    }
};

/// The chapter window, the scratch card and the narrator, as the storyteller's first stage leads to them.
JOURNEY(StoryWindowsJourney, StoryWindows) {
    EnterWorld();
    AwaitEntryEnd();
    AcceptTaskFrom("老周");
    ASSERT_TRUE(WaitForText("老周的故事"));
    RunSeconds(1);
    TakePicture("storyteller");

    // The chapter opens on its first target, reached on arrival, whose award waits.
    OpenByTheRow("第一章", "UITaskTarget");
    EXPECT_FALSE(IsShown("功能")) << "the main screen around the chapter";
    EXPECT_TRUE(ShowsText("踏進青山村"));
    EXPECT_EQ(TextOf("ProcessLbl"), "100%");
    EXPECT_EQ(TextOf("btntaskTargetGet/Label"), "領取獎勵");
    TakePicture("chapter-window");
    Tap("全章總覽");
    ASSERT_TRUE(WaitFor("roke_2"));
    EXPECT_EQ(TextOf("roke_1/Line"), "已完成:初到青山村");
    EXPECT_EQ(TextOf("roke_2/Line"), "完成主線:野豬之患");
    sandbox::SetTaskValue(session(), UITaskTarget::kSectionGroup, 2 + 51, 100);
    Await("the redraw", [&] { return TextOf("roke_2/Line") == "已完成:野豬之患"; });
    TakePicture("chapter-overview");
    Tap("roke_1");
    ASSERT_TRUE(WaitFor("btntaskTargetGet"));
    Tap("btntaskTargetGet");
    Await("the award", [&] { return servers.game.ScriptCalls("SectionProgressCmd").size() == 1; });
    EXPECT_EQ(servers.game.ScriptCalls("SectionProgressCmd")[0], nlohmann::json({"C2SReciveAward", 1}));
    Await("the window to close", [] { return !IsOpen("UITaskTarget"); });
    EXPECT_TRUE(IsShown("功能"));

    // The award taken, the task goes on to the card. Rubbing its cover away shows the close button and flies the
    // prizes in.
    OpenByTheRow("刮刮卡", "UIMF");
    EXPECT_FALSE(IsShown("功能")) << "the main screen around the card";
    const Ref<UIMFPress> cover = Get<UIMFPress>("Cover");
    EXPECT_FALSE(IsShown("收下"));
    // Unscratched, it tells of no prize yet, and its frame's cross would put it away.
    EXPECT_FALSE(ShowsText("恭喜"));
    EXPECT_TRUE(CanTouch(Get("UIMF/Frame/Close")));
    const int32_t coins = Coins();
    const int32_t potions = CountInBag(sandbox::SampleItems::kPotion);
    for (int32_t stroke = 0; stroke < 6 && cover->Owner()->Active(); ++stroke)
        Drag("Cover", Vector2(stroke % 2 == 0 ? 180 : -180, 24), 24);
    EXPECT_FALSE(cover->Owner()->Active()) << "more than one pixel in a hundred was rubbed";
    EXPECT_GT(cover->curColor, cover->totle / 100);
    RunSeconds(2);
    EXPECT_TRUE(IsShown("P3/Icon"));
    // The prizes name themselves and their counts, and are what putting the card away gives.
    EXPECT_TRUE(ShowsText("恭喜！福袋裡有："));
    EXPECT_TRUE(ShowsText("銅錢 ×200") && ShowsText("綁元 ×20") && ShowsText("金創藥 ×2"));
    TakePicture("scratch-card");
    Tap("收下");
    Await("the card to close", [] { return !IsOpen("UIMF"); });
    Await("the prizes",
          [&] { return Coins() == coins + 200 && CountInBag(sandbox::SampleItems::kPotion) == potions + 2; });

    // The card closed, the storyteller's tale plays: the narrator writes its title and three columns, one after the
    // other, and fades when the tale ends.
    Await("the narrator", [] { return static_cast<bool>(GetWindow(UINarratorData::kWindow)); });
    const Ref<CutSceneNarrator> narrator = GetWindow(UINarratorData::kWindow).As<CutSceneNarrator>();
    Await("the atlas", [&] { return narrator->mAtlas && narrator->ItemGrid->Owner()->Children().Count() == 3; });
    std::vector<std::string> columns;
    for (const Ref<SceneObject>& column : narrator->ItemGrid->Owner()->Children()) columns.push_back(column->Name());
    EXPECT_THAT(columns, ElementsAre("03", "02", "01"));
    EXPECT_TRUE(narrator->TitleItem->Owner()->Active());
    const auto fill = [&](const std::string& column) {
        return narrator->ItemGrid->Owner()->Find(column)->GetComponent<WidgetSprite>()->FillAmount();
    };
    RunSeconds(0.3);
    EXPECT_EQ(narrator->TitleItem->FillAmount(), 1.0f);
    EXPECT_GT(fill("03"), 0.0f) << "the first column follows the title";
    EXPECT_EQ(fill("01"), 0.0f) << "the last waits for the others";
    RunSeconds(4);
    EXPECT_TRUE(narrator->mItemList.IsEmpty());
    TakePicture("narrator");
    Await("the end of the tale", [&] { return narrator->mWaitCloseTime > 0; });
    RunSeconds(0.4);
    EXPECT_TRUE(IsOpen(UINarratorData::kWindow)) << "it fades first";
    Await("the narrator to close", [] { return !IsOpen(UINarratorData::kWindow); });
    EXPECT_FALSE(UINarratorData::IsOpen);
    Await("the stage to be handed in", [&] { return sandbox::HeldStep(session(), kStorytellerTask) == -1; });
}

}  // namespace

/// Each of the storyteller's stages done, the tracker's row says so, and a tap on it takes the role back to him to
/// hand it in: from across the village, and from beside him.
JOURNEY(StoryWindowsJourney, StorytellerHandIn) {
    EnterWorld();
    AwaitEntryEnd();
    sandbox::HoldStage(world(), session(), kStorytellerTask, kTaleStage);
    ASSERT_TRUE(WaitForText("第一章"));
    // The chapter's award taken and the card scratched, by others than the tracker; then his tale.
    sandbox::SetTaskValue(session(), 4416, 2, 1);
    sandbox::SetTaskValue(session(), 1040, 1, 1);
    sandbox::CountTaskValue(world(), session());
    sandbox::CountCutScene(world(), session(), "Tale");
    ASSERT_TRUE(WaitForText("(可交付)"));

    // Far off at the west of the square.
    HoldKeyUntil(Key::A, "the far side of the square",
                 [&] { return glm::distance(own()->GetPosition(), Storyteller()->GetPosition()) > 10; });
    RunFrames(40);
    HandInByTheRow();
    // His words of the stage read right after the work as they did before it.
    EXPECT_TRUE(ShowsText("這一回書就算說完。"));
    TakePicture("storyteller-hand-in");
    Tap("UIDialog/Dock/Body/Reward/Accept");
    AwaitHandedIn(kTaleStage);

    // Beside him, his two games are played by others than the tracker too, and handed in as well.
    ASSERT_TRUE(WaitForText("好的", 30)) << "his next stage offered";
    RunSeconds(0.6);
    Tap("好的");
    ASSERT_TRUE(WaitForText("舊畫"));
    sandbox::SetTaskValue(session(), 1040, 2, 1);
    sandbox::SetTaskValue(session(), 1040, 3, 1);
    sandbox::CountTaskValue(world(), session());
    HandInByTheRow();
    EXPECT_TRUE(ShowsText("這兩樣玩意兒就算收拾好了。"));
    Tap("UIDialog/Dock/Body/Reward/Accept");
    AwaitHandedIn(kGamesStage);
}
