#include <nlohmann/json.hpp>

#include "activities/ActivityEvents.h"
#include "activities/boss/windows/UIBossDamageRank.h"
#include "activities/boss/windows/UIBossTargetNpc.h"
#include "activities/minigames/windows/UIMoreFun.h"
#include "activities/minigames/windows/UIPintu.h"
#include "activities/ranks/RankSetting.h"
#include "activities/ranks/windows/UIRankMenu.h"
#include "core/Messenger.h"
#include "engine/scene/SceneObject.h"
#include "net/records/WorldRecords.h"
#include "sandbox/features/Combat.h"
#include "sandbox/features/Growth.h"
#include "sandbox/features/Population.h"
#include "sandbox/features/Tasks.h"
#include "support/game/PlayTest.h"
#include "ui/UIManager.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/touch/TouchRouter.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"

namespace {

using sandbox::SampleTasks::kFinishedGroup;
using sandbox::SampleTasks::kGamesStage;
using sandbox::SampleTasks::kStorytellerTask;
using testing::ElementsAre;
namespace Event = MessengerKeyDefine;

/// The ranking window, a boss's displays and the two small games.
class RankingsTest : public PlayTest {
protected:
    std::vector<int32_t> BoardsAskedFor() const {
        std::vector<int32_t> boards;
        for (const nlohmann::json& call : servers.game.ScriptCalls("RankCmd"))
            if (call.at(0) == "GetRankList") boards.push_back(call.at(1).get<int32_t>());
        return boards;
    }

    void AwaitBoardAsked(int32_t board) {
        Await(Format("a request for board {0}", board), [&] {
            const std::vector<int32_t> boards = BoardsAskedFor();
            return !boards.empty() && boards.back() == board;
        });
    }

    Ref<UIRankMenuItem> Entry(int32_t id) const { return UIRankMenu::Instance()->menus[id]; }

    /// The sample's bandit chief beside the player, which the player takes as the target.
    Ref<Npc> SpawnChief() {
        const Vector2 place(own()->GetPosition().x - 3, own()->GetPosition().z - 1);
        chiefId = world().AddEntity(sandbox::MakeEntity(sandbox::Breed::BanditChief, kVillage, place)).sync.id();
        Await("the chief", [&] { return NpcManager::Instance().GetNpc(chiefId) != nullptr; });
        return NpcManager::Instance().GetNpc(chiefId);
    }

    /// Hurts the chief in no one's name, so that it does not turn on the player.
    void HurtChief(int64_t damage) { sandbox::Hurt(servers.game, world().entities.at(chiefId), 0, damage); }

    void ShowTheRankings();
    void FightTheChief();
    void PlayTheSmallGames();

    uint32_t chiefId = 0;
    std::vector<int32_t> selected;
};

void RankingsTest::ShowTheRankings() {
    Messenger<Ref<RankMenuTemplate>>::AddListener(
        Event::RankSELECT_MENU, [this](Ref<RankMenuTemplate> board) { selected.push_back(board->id); });
    Tap("功能");
    RunSeconds(1);
    Tap("排行");
    Await("the first board", [&] { return ShowsText("獨孤一劍"); });
    EXPECT_THAT(selected, ElementsAre(101));
    EXPECT_THAT(BoardsAskedFor(), ElementsAre(1));
    EXPECT_TRUE(IsShown("UIRank/Mine"));
    EXPECT_EQ(TextOf("UIRank/Mine/Place"), "第 6 名") << "the new role is the lowest of six";
    EXPECT_EQ(TextOf("UIRank/Mine/Caption"), "我的等級");
    for (const char* title : {"排名", "名字", "門派", "等級"}) EXPECT_TRUE(ShowsText(title)) << title;
    EXPECT_TRUE(Entry(1)->isSpreadOut);
    RunSeconds(1);
    TakePicture("rankings");

    // A group clicked opens, folds the other and shows its first board.
    Tap("戰力榜");
    AwaitBoardAsked(3);
    Await("the power board", [&] { return ShowsText("戰力"); });
    EXPECT_THAT(selected, ElementsAre(101, 201));
    EXPECT_TRUE(Entry(2)->isSpreadOut);
    EXPECT_FALSE(Entry(1)->tbChild->Owner()->Active());
    EXPECT_TRUE(IsShown("個人戰力"));
    EXPECT_FALSE(IsShown("全服等級"));

    // Within a minute a board that was seen is shown again without asking.
    Tap("等級榜");
    Await("the level board", [&] { return selected.size() == 3 && ShowsText("獨孤一劍"); });
    EXPECT_THAT(BoardsAskedFor(), ElementsAre(1, 3));
    RunSeconds(0.5);
    Tap("門派等級");
    AwaitBoardAsked(2);
    Await("no own rank on it", [&] { return !IsShown("UIRank/Mine"); });
    Tap("UIRank/Frame/Close");
    Await("the closed window", [] { return !UIManager::Instance().IsOpen("UIRank"); });
}

void RankingsTest::FightTheChief() {
    SpawnChief();
    AwaitShown("BossTarget/Name");
    EXPECT_FALSE(IsShown("Target/Name")) << "a boss has its own frame";
    EXPECT_EQ(TextOf("BossTarget/Name"), "山賊頭目");
    EXPECT_EQ(TextOf("BossTarget/Life/Count"), "x6") << "a level 5 boss of 1200 has seven bars of 2500";
    // Its frame stands clear of the row of functions, and its whole name reads beside the open chat window.
    EXPECT_GE(Apart(ScreenRect("BossTarget"), ScreenRect("Systems/Activity")), kSeenApart);
    Tap("QuickChat/Strip");
    AwaitShown("chatArrowBtn");
    RunSeconds(0.5);
    TakePicture("boss-beside-the-chat");
    const Rect name = ScreenRect("BossTarget/Name");
    const Ref<SceneObject> overName = TouchRouter::HitTest({name.Min().x + 1, name.Center().y}).object;
    EXPECT_FALSE(overName && overName->IsWithin(Get("UIMain/Chat"))) << "covered by " << overName->Path();
    Tap("chatArrowBtn");
    ASSERT_TRUE(WaitUntilGone("chatArrowBtn"));

    HurtChief(600);
    Await("half its life", [&] { return TextOf("BossTarget/Life/Count") == "x3"; });
    const auto frame = Get<UIBossTargetNpc>("BossTarget");
    EXPECT_NEAR(frame->BloodSpr->FillAmount(), 0.5f, 0.01f);
    EXPECT_TRUE(frame->NextBloodSpr->Owner()->Active());

    // The server's ranking takes the side panel: the player, short of the best three, is not ranked.
    AwaitShown("BossRank/Self");
    const auto panel = Get<UIBossDamageRank>("BossRank");
    EXPECT_EQ(panel->SelfRankObj->Description->Text(), "未上榜");
    EXPECT_EQ(panel->SelfRankObj->ExtLabel->Text(), "(600)");
    EXPECT_TRUE(IsShown("bossBtn"));

    HurtChief(100);
    Await("the third place", [&] { return panel->SelfRankObj->Icon->Owner()->Active(); });
    EXPECT_EQ(panel->SelfRankObj->Icon->SpriteName(), "ph_3");
    Tap("BossRank/Self");
    RunSeconds(0.5);
    EXPECT_TRUE(IsShown("BossRank/Go"));
    EXPECT_TRUE(ShowsText("柳如煙"));
    RunSeconds(1);
    TakePicture("boss-panel");

    // The first is another player in the world: the player asks to fight anyone, to go for him.
    Tap("BossRank/Go");
    Await("the fight mode asked for", [&] { return !servers.game.Received<PK_APPLY_NORMAL_FLAG_COMMAND>().empty(); });
    EXPECT_EQ(servers.game.Received<PK_APPLY_NORMAL_FLAG_COMMAND>().at(0).fightModeType,
              Underlying(FightModeType::Butcher));

    // With no more damage it hides fifteen seconds after the last ranking.
    RunSeconds(13);
    EXPECT_TRUE(IsShown("BossRank/Self"));
    RunSeconds(2.5);
    EXPECT_FALSE(IsShown("BossRank/Self"));
    EXPECT_FALSE(IsShown("bossBtn"));

    // Beaten back, the chief flees into the forest, and its frame goes with it.
    world().RemoveEntity(chiefId);
    Await("the chief's frame to go", [&] { return !IsShown("BossTarget/Name"); });
}

void RankingsTest::PlayTheSmallGames() {
    // The storyteller's tale was heard in an earlier visit: he now asks for help with his two games.
    sandbox::SetTaskValue(session(), kFinishedGroup, kStorytellerTask, kGamesStage - 1);
    AcceptTaskFrom("老周");
    TapLineWith("舊畫");
    AwaitShown("UIMoreFun/Pictures/Cover");
    EXPECT_FALSE(IsShown("功能")) << "the row of functions around the game";
    // A few strokes from the middle clear some of the mist, but not enough to finish.
    for (const Vector2& stroke : {Vector2(220, 0), {-220, 20}, {180, 110}, {-200, -110}, {0, 130}})
        Drag("UIMoreFun/Pictures/Cover", stroke, 40);
    const auto game = Get<UIMoreFun>("UIMoreFun");
    EXPECT_GT(game->curColor, 0);
    EXPECT_FALSE(IsShown("UIMoreFun/Pictures/Hint")) << "the first stroke takes the hint away";
    RunSeconds(0.5);
    TakePicture("erase-game");
    // Rubbed row by row, the mist clears and the picture shows with its caption; nothing then asks for a tap to go
    // on beside the way out.
    const Ref<SceneObject> cover = Get("UIMoreFun/Pictures/Cover");
    for (float row = -140; row <= 140 && !game->mIsFinished; row += 20)
        Drag(TouchRouter::LocalToScreen(cover, {-230, row}), TouchRouter::LocalToScreen(cover, {230, row}), 40);
    ASSERT_TRUE(game->mIsFinished);
    AwaitShown("UIMoreFun/Done/Caption");
    EXPECT_TRUE(ShowsText("雲開霧散"));
    EXPECT_FALSE(ShowsText("點擊繼續"));
    TakePicture("erase-game-done");
    Tap("UIMoreFun/close");
    Await("the closed game", [] { return !UIManager::Instance().IsOpen("UIMoreFun"); });

    // Opening the picture was enough: the task has gone on to the seal, a jigsaw of two halves.
    TapLineWith("印章");
    AwaitShown("UIPintu/Board/Piece1");
    EXPECT_FALSE(IsShown("功能")) << "the row of functions around the jigsaw";
    RunSeconds(0.5);
    TakePicture("jigsaw-start");
    Drag("UIPintu/Board/Piece1", {335, 0}, 20);
    Await("the first piece placed",
          [] { return UIManager::Instance().GetUIByName("UIPintu").Cast<UIPintu>()->Count() == 1; });
    RunSeconds(0.5);
    TakePicture("jigsaw");
    Drag("UIPintu/Board/Piece2", {295, 0}, 20);
    AwaitShown("UIPintu/Done");
    EXPECT_TRUE(ShowsText("拼圖完成，點擊任意地方關閉介面。"));
    // The button beside the words offers what they say, and does it.
    EXPECT_EQ(TextOf("UIPintu/Gift/Label"), "關閉");
    TakePicture("jigsaw-done");
    Tap(ScreenPosition(Get("UIPintu/Gift")));
    Await("the closed jigsaw", [] { return !UIManager::Instance().IsOpen("UIPintu"); });
    EXPECT_TRUE(IsShown("功能"));
    Await("the stage to be handed in", [&] { return sandbox::HeldStep(session(), kStorytellerTask) == -1; });
}

JOURNEY(RankingsTest, Rankings) {
    EnterWorld("流螢");
    AwaitEntryEnd();
    ShowTheRankings();
    FightTheChief();
    PlayTheSmallGames();
}

}  // namespace
