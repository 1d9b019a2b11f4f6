/*
 * Checks how plot text becomes dialog lines and how plot audio rows are stored. Text goes through
 * one of the two parsers of TaskPlotManager into a TaskPlotData, or through StartDialog into the
 * waiting list mCurPlotdatas. The manager is reached through Instance(), so the tests load or
 * start what they read.
 */
#include "support/game/WorldTest.h"
#include "tasks/TaskEvents.h"
#include "tasks/TaskPlotManager.h"
#include "tasks/TaskProxy.h"
#include "tasks/dialogs/DialogData.h"
#include "world/player/Player.h"

namespace {

using testing::ElementsAre;

class TaskPlots : public WorldTest {
protected:
    void SetUp() override {
        // The world is set up before its player is added, and the player tag then reads its name
        // and faction from Player::me().
        WorldTest::SetUp();
        world->AddOwnPlayer();
    }

    static TaskPlotData Parsed(std::string text, bool older = false) {
        TaskPlotData line;
        if (older)
            TaskPlotManager::ParsePlotNative(std::move(text), line);
        else
            TaskPlotManager::ParsePlot(std::move(text), line);
        return line;
    }
};

TEST_F(TaskPlots, LinesNameTheirSpeakerAndTheirSound) {
    const TaskPlotData player = Parsed("<PLAYER>走吧<audio=12>");
    EXPECT_EQ(player.sTalkerName, Player::me()->GetPlayerName());
    // The player's line carries the negated faction id, which keeps it apart from a positive
    // template id such as the 1 below.
    EXPECT_EQ(player.npcTemplateId, -Player::me()->GetFactionId());
    EXPECT_EQ(player.sTalkContent, "走吧");
    EXPECT_EQ(player.audioId, 12);

    const TaskPlotData both = Parsed("<player><pic=1>好");
    EXPECT_EQ(both.sTalkContent, "<pic=1>好") << "The player's tag wins";

    const TaskPlotData elder = Parsed("<npc=1>：你好<end>", true);
    EXPECT_EQ(elder.sTalkerName, "陳伯");
    EXPECT_EQ(elder.npcTemplateId, 1);
    EXPECT_FLOAT_EQ(elder.fTime, 10);
    EXPECT_EQ(elder.sTalkContent, "你好");

    const TaskPlotData nobody = Parsed("<pic=9999>無人");
    EXPECT_FALSE(nobody.sTalkerName.has_value());
    EXPECT_EQ(nobody.npcTemplateId, 9999);
}

TEST_F(TaskPlots, APlotReplacesTheWaitingLinesAndAsksForTheDialog) {
    List<eDialogType> dialogs;
    Messenger<Ref<DialogData>>::AddListener(MessengerKeyDefine::Key_AddDialogData,
                                            [&](const Ref<DialogData>& dialog) { dialogs.Add(dialog->DialogType); });
    TaskPlotManager& plots = TaskPlotManager::Instance();
    plots.StartDialog({"舊的"});
    // Four strings give three lines: one blank string is dropped, another stays with empty
    // content, and 甲 loses its picture tag and the white space around it.
    plots.StartDialog({"", "  ", "\r\n<pic=1>甲 ", "乙"});
    ASSERT_EQ(plots.mCurPlotdatas.Count(), 3);
    EXPECT_EQ(plots.mCurPlotdatas[0].sTalkContent, "");
    EXPECT_EQ(plots.mCurPlotdatas[1].sTalkContent, "甲");
    plots.RemoveOneElement();
    EXPECT_EQ(plots.mCurPlotdatas.First().sTalkContent, "甲");
    EXPECT_THAT(dialogs, ElementsAre(eDialogType::TaskPlot, eDialogType::TaskPlot));
}

TEST_F(TaskPlots, AudioRowsAreKeptByTheirIds) {
    TaskPlotManager& plots = TaskPlotManager::Instance();
    plots.LoadPlotAudio("", AsBytes("Id\tAssetBundle\tClipName\tDesc\n3\tvoice\tgreet\t問候\n0\tx\ty\t\n3\tz\tz\t\n"));
    ASSERT_TRUE(plots.GetPlotAudio(3));
    EXPECT_EQ(plots.GetPlotAudio(3)->mClipName, "greet");
    EXPECT_FALSE(plots.GetPlotAudio(0));
    EXPECT_THAT(log.Take(), ElementsAre("The plot audio 3 is in two rows"));
    TaskProxy::PlayTaskAudio(4);
    EXPECT_THAT(log.Take(LogLevel::Info), testing::Contains("not found plot audio 4"));

    std::string content = "c", ok = "好", cancel = "取消";
    // The strings are changed in place: 4.9 is cut to 4, not rounded to 5, and is added to the
    // cancel text alone.
    TaskProxy::CaptainCallCallBackStr(4.9f, content, ok, cancel);
    EXPECT_EQ(cancel, "取消(4)");
    EXPECT_EQ(ok, "好");
}

}  // namespace
