/*
 * Plays questions and plots through the dialog window and checks what is shown, which answer is
 * sent and whether the world is released afterwards. Say broadcasts a question, and Plot starts
 * story lines through TaskPlotManager. The tests then run time past the slides and the countdown,
 * or tap, and read the outcome from the window, the log and the script side.
 */
#include "tasks/windows/UIDialog.h"

#include "map/autoplay/AutoTaskManager.h"
#include "support/game/FedAgent.h"
#include "support/game/WindowTest.h"
#include "tasks/TaskEvents.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskPlotManager.h"
#include "tasks/dialogs/DialogData.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/tween/WidgetTweens.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class UIDialogTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        agent = FedAgent(DovNetAgent::ConnectionState::GameServer);
        dialog = Open("UIDialog").Cast<UIDialog>();
    }

    static void Plot(List<std::string> lines) { TaskPlotManager::Instance().StartDialog(lines); }

    // The flag is kept in a script table, so it comes back as the text "true" or "false".
    std::string Covered() { return RunScript("return tostring(UIManager.isWorldCovered)"); }

    // The first text is the question and the rest are its answers. The broadcast reaches the
    // window at once: CurrentDialog can be read without running a frame.
    static void Say(List<std::string> texts) {
        const Ref<DialogContentData> words = New<DialogContentData>();
        words->DialogType = eDialogType::Dialog;
        words->Texts = std::move(texts);
        Messenger<Ref<DialogData>>::Broadcast(MessengerKeyDefine::Key_AddDialogData, words);
    }

    /// The answers sent, by their number from 0.
    std::vector<std::string> Answers() {
        std::vector<std::string> answers;
        // Taking the lines also empties the log of them, so a later call returns newer answers
        // alone. The prefix cut off below is 17 characters long.
        for (const std::string& line : log.Take(LogLevel::Info))
            if (line.starts_with("OnClickOptions : ")) answers.push_back(line.substr(17));
        return answers;
    }

    Ref<DovNetAgent> agent;
    Ref<UIDialog> dialog;
};

TEST_F(UIDialogTest, AnswersAreButtonsAndTheGridShowsFourOfThemAtMost) {
    Say({"你好", "一", "二", "三", "四", "五"});
    // Long enough for the window to finish sliding in; the same time is given after an answer for
    // sliding out.
    RunSeconds(0.6);
    EXPECT_TRUE(UIDialog::IsDialog);
    EXPECT_TRUE(ShowsText("你好"));
    // Four rows lift the grid by three cell heights. The fifth answer must not lift it further.
    EXPECT_EQ(dialog->DialogBtnGrid->GetTransform()->LocalPosition().y, 3 * dialog->DialogBtnGrid->cellHeight + 45);
    // Buttons are numbered from 1 and answers from 0, so the second button sends 1.
    Tap("dialogBtn_2");
    EXPECT_THAT(Answers(), ElementsAre("1"));
    RunSeconds(0.6);
    EXPECT_FALSE(UIDialog::IsDialog);
}

TEST_F(UIDialogTest, CoversTheWorldWhileItShowsAsEveryWindowDoes) {
    Say({"你好", "好"});
    RunSeconds(0.6);
    EXPECT_EQ(Covered(), "true");
    Tap("好");
    RunSeconds(0.6);
    ASSERT_FALSE(UIDialog::IsDialog);
    EXPECT_EQ(Covered(), "false") << "the world takes touches again once the dialog is gone";
}

TEST_F(UIDialogTest, AQuestionShowsItsAnswersHoweverItComes) {
    // The cases run in turn on one window, so each must end with the dialog closed and the world
    // uncovered before the next begins.
    const struct {
        std::string_view how;
        std::function<void()> ask;
    } cases[] = {
        {"first, after a plot in the open window",
         [this] {
             Plot({"甲"});
             Say({"野豬在哪？", "好"});
             // The plot line goes on by itself after about six seconds, and the question then
             // takes over the open window.
             RunSeconds(6.6);
         }},
        {"again after its countdown ran out, with the plot first",
         [this] {
             Say({"野豬在哪？", "好"});
             RunSeconds(6.8);
             ASSERT_FALSE(UIDialog::IsDialog);
             Plot({"甲"});
             Say({"野豬在哪？", "好"});
             RunSeconds(6.6);
         }},
        {"again after its countdown ran out, as the window slides out",
         [this] {
             Say({"野豬在哪？", "好"});
             // Stops between two moments: the countdown is over and the dialog gone, but the
             // window is still sliding out when the question comes again.
             RunSeconds(6.2);
             ASSERT_FALSE(dialog->CurrentDialog());
             ASSERT_TRUE(dialog->AnimTween->IsPlaying());
             Say({"野豬在哪？", "好"});
             RunSeconds(0.6);
         }},
        {"after a plot read to its end as the window slides in",
         [this] {
             Plot({"甲"});
             Say({"野豬在哪？", "好"});
             // Still within the slide in, so the question replaces the plot before the window has
             // come to rest.
             RunSeconds(0.25);
             // One tap finishes the line where it is still being typed, the next goes on.
             for (int32_t tap = 0; tap < 2 && dialog->CurrentDialog()->DialogType == eDialogType::TaskPlot; ++tap)
                 Tap("UIDialog/Dock/Body/Close");
             ASSERT_EQ(dialog->CurrentDialog()->DialogType, eDialogType::Dialog);
             ASSERT_TRUE(dialog->AnimTween->IsPlaying());
             RunSeconds(0.6);
         }},
    };
    for (const auto& [how, ask] : cases) {
        SCOPED_TRACE(how);
        ask();
        ASSERT_TRUE(ShowsText("野豬在哪？"));
        Tap("好");
        // This also shows that a countdown which ran out earlier in the case sent no answer of its
        // own.
        EXPECT_THAT(Answers(), ElementsAre("0"));
        RunSeconds(0.6);
        EXPECT_FALSE(UIDialog::IsDialog);
        EXPECT_EQ(Covered(), "false");
    }
}

TEST_F(UIDialogTest, APlotAfterAQuestionShowsNoAnswersAndEndsTheTalk) {
    Say({"野豬在哪？", "好"});
    Plot({"甲"});
    RunSeconds(0.6);
    // Answering the question brings up the plot that was waiting behind it.
    Tap("好");
    RunSeconds(1);
    EXPECT_TRUE(ShowsText("甲"));
    EXPECT_FALSE(ShowsText("好")) << "the answers went with their question";
    RunSeconds(6.6);
    EXPECT_FALSE(UIDialog::IsDialog);
    EXPECT_EQ(Covered(), "false");
    EXPECT_TRUE(TaskPlotManager::Instance().mCurPlotdatas.IsEmpty());
}

TEST_F(UIDialogTest, ADialogOfAnUnknownKindIsDroppedAndTheNextOneShown) {
    const Ref<DialogData> odd = New<DialogData>();
    // Count is the number of kinds and not a kind itself, so the window has nothing to show for
    // it.
    odd->DialogType = eDialogType::Count;
    Messenger<Ref<DialogData>>::Broadcast(MessengerKeyDefine::Key_AddDialogData, odd);
    EXPECT_FALSE(dialog->CurrentDialog());
    EXPECT_THAT(log.Take(LogLevel::Warning), Contains(HasSubstr("drops a dialog")));
    // Dropping the odd dialog must not leave the window waiting for it to end.
    Say({"下一句", "好"});
    EXPECT_EQ(dialog->CurrentDialog()->DialogType, eDialogType::Dialog);
}

TEST_F(UIDialogTest, TheAnswerChosenForTheAutomaticTaskNeverAnswersTheNextDialog) {
    // Task 5 is not of the main line, and the automatic task follows it.
    AutoTaskManager::Instance().StartTask(AutoTaskInfo("[note=去]", "", 5, 1), false);
    // The tag marks the option for task 5. It is cut from the label, and the option's place in the
    // list, 1, is what the countdown later sends.
    Say({"要去嗎？", "不了", "<TID=5>去"});
    RunSeconds(0.6);
    EXPECT_FALSE(ShowsText("<TID=5>"));
    EXPECT_TRUE(ShowsText("去"));
    RunSeconds(6.2);
    EXPECT_THAT(Answers(), ElementsAre("1")) << "the countdown answers the task's option";

    Say({"要去嗎？", "不了", "<tid=5>去"});
    // This dialog has an option 1 too, so a choice left over from the first question would show up
    // as an answer.
    Say({"還有一事", "好", "不好"});
    RunSeconds(0.6);
    // A tap on the body passes over the first question without answering it.
    Tap("UIDialog/Dock/Body/Close");
    EXPECT_TRUE(ShowsText("還有一事"));
    RunSeconds(6.2);
    EXPECT_THAT(Answers(), IsEmpty()) << "the dialog that follows closes with no answer";
    EXPECT_FALSE(dialog->CurrentDialog());
}

TEST_F(UIDialogTest, AQuestionOfTheMainLineWaitsForThePlayerThoughItsOptionCarriesTheTag) {
    // Type 1 is the main line. Otherwise the setup matches the case where the countdown does
    // answer, so the type alone makes the difference.
    TaskManager::Instance().dicTaskDatas.GetOrAdd(6).attributes.Set("TaskType", "1");
    AutoTaskManager::Instance().StartTask(AutoTaskInfo("[note=去]", "", 6, 1), false);
    Say({"要去嗎？", "不了", "<tid=6>去"});
    RunSeconds(0.6);
    EXPECT_FALSE(ShowsText("<tid=6>"));
    EXPECT_TRUE(ShowsText("去"));
    RunSeconds(6.2);
    EXPECT_THAT(Answers(), IsEmpty()) << "the countdown answered a question of the main line";
    EXPECT_FALSE(dialog->CurrentDialog());
}

}  // namespace
