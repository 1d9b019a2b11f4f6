/*
 * Plays the erase game and the jigsaw in their real windows, then checks that opening either one
 * reaches the quests. Strokes and drags are made by calling the games' own handlers, while taps,
 * timers and closing go through the window system and need frames or seconds to run. The erase
 * tests swap in a plain cover so that the counts of rubbed pixels can be worked out by hand.
 */
#include "activities/minigames/windows/UIMoreFun.h"
#include "activities/minigames/windows/UIPintu.h"
#include "base/Text.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "support/game/FedAgent.h"
#include "support/game/WindowTest.h"
#include "tasks/Task.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskTarget.h"
#include "widgets/WidgetSprite.h"
#include "widgets/WidgetTexture.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/WidgetTweens.h"
#include "world/player/Player.h"

namespace {

/// A picture of one colour and alpha throughout.
Ref<Texture> Plain(int32_t width, int32_t height, uint8_t alpha) {
    const Ref<Texture> picture = New<Texture>(width, height);
    picture->SetPixels({0, 0, width, height},
                       std::vector<Pixel>(static_cast<size_t>(width) * height, {90, 90, 90, alpha}));
    return picture;
}

// Pixels are stored row by row, so y is multiplied by the width.
uint8_t AlphaAt(const Texture& picture, int32_t x, int32_t y) {
    return picture.Pixels()[static_cast<size_t>(y) * picture.Width() + x].a;
}

/// The sample's erase game, opened on the sample's first configuration: a cover of mist over a painting, revealed
/// after a tap and closed four seconds later.
class EraseGameTest : public WindowTest {
protected:
    Ref<UIMoreFun> OpenGame(int32_t id) {
        const Ref<UIMoreFun> game = Open("UIMoreFun", New<UIMoreFunData>(id)).Cast<UIMoreFun>();
        // Gives the window a few frames to load its pictures before a test looks at them.
        RunFrames(3);
        return game;
    }

    /// A cover of 100 by 100 opaque pixels and a brush of 10 by 10 of the given strength.
    static void UsePlainCover(UIMoreFun& game, uint8_t brush) {
        game.mChange = Plain(100, 100, 255);
        game.mMask2D = Plain(10, 10, brush);
        // Must match the new cover, because finishing compares the rubbed pixels with this total.
        // At 10000 pixels, a full stroke of the 10 by 10 brush is one percent. The rubbed count
        // curColor is left as it is.
        game.total = 100 * 100;
    }
};

TEST_F(EraseGameTest, PreparesTheCoverOverThePictureFromItsConfiguration) {
    const Ref<UIMoreFun> game = OpenGame(1);
    ASSERT_TRUE(game->IsReady());
    EXPECT_TRUE(game->isInit_);
    EXPECT_TRUE(game->textureRoot->Active());
    EXPECT_EQ(game->erase->MainTexture(), game->mChange) << "the cover shows the copy that is rubbed";
    EXPECT_EQ(game->erase->Width(), game->mChange->Width());
    // The total takes in pixels with some alpha, not the whole rectangle; counting the clear
    // corners would ask for more rubbing than the cover allows.
    int32_t opaque = 0;
    for (const Pixel& pixel : game->mChange->Pixels()) opaque += pixel.a > 0;
    EXPECT_EQ(game->total, opaque);
    EXPECT_LT(game->total, game->mChange->Width() * game->mChange->Height()) << "the cover's round corners are clear";
    EXPECT_EQ(game->mMask2D, game->mMask->MainTexture());
}

TEST_F(EraseGameTest, WithoutAConfigurationNothingLoads) {
    // No configuration has the id 9.
    const Ref<UIMoreFun> game = OpenGame(9);
    EXPECT_FALSE(game->mConfigTable);
    EXPECT_FALSE(game->IsReady());
    EXPECT_FALSE(game->textureRoot->Active());
}

TEST_F(EraseGameTest, AStrokeCountsPixelsThatPassFromOpaqueToFaint) {
    const Ref<UIMoreFun> game = OpenGame(1);
    UsePlainCover(*game, 77);  // 0.3
    game->Erase(50, 50);
    // All 100 pixels under the brush fell from 255 to 178, passing the mark between opaque and
    // faint.
    EXPECT_EQ(game->curColor, 100);
    EXPECT_EQ(AlphaAt(*game->mChange, 50, 50), 178) << "1.0 less 0.3 leaves 0.7";
    EXPECT_EQ(AlphaAt(*game->mChange, 60, 50), 255) << "the brush reaches from 45 to 54";
    game->Erase(50, 50);
    EXPECT_EQ(game->curColor, 100) << "0.7 was already below the mark";
    // The second stroke takes off another 77, from 178 to 101, without counting the pixels again.
    EXPECT_EQ(AlphaAt(*game->mChange, 50, 50), 101);

    // Centred on the corner, the brush reaches from -5 to 4 both ways; 5 by 5 pixels lie on the
    // cover, and 100 + 25 = 125.
    game->Erase(0, 0);
    EXPECT_EQ(game->curColor, 125) << "at the corner only a quarter of the brush lies on the cover";

    UsePlainCover(*game, 255);
    // The pixel has less alpha left than the full-strength brush takes away, so without a lower
    // limit 102 - 255 would wrap around.
    game->mChange->SetPixels({0, 0, 1, 1}, std::vector<Pixel>{{90, 90, 90, 102}});
    game->Erase(0, 0);
    EXPECT_EQ(AlphaAt(*game->mChange, 0, 0), 0) << "alpha stops at none";
}

TEST_F(EraseGameTest, FinishesPastSixtyPercentAndRevealsAfterATap) {
    // The sample's picture shows at once; a configuration may ask for a tap first.
    RunScript("ErasePictureSetting.configs[1].waitForClick = true");
    const Ref<UIMoreFun> game = OpenGame(1);
    UsePlainCover(*game, 255);
    // Starts 100 pixels short of six tenths of 10000, so that one stroke lands exactly on the
    // limit.
    game->curColor = 5900;
    game->Erase(50, 50);
    EXPECT_EQ(game->curColor, 6000);
    EXPECT_FALSE(game->mIsFinished) << "exactly six tenths is not enough";
    // A different spot is needed, since pixels already rubbed would add nothing; this brings the
    // count to 6100.
    game->Erase(20, 20);
    EXPECT_TRUE(game->mIsFinished);
    EXPECT_FALSE(game->erase->Owner()->Active());
    EXPECT_TRUE(game->ClickToContinue->Active()) << "this one waits for a tap";
    EXPECT_FALSE(game->finishRoot->Active());

    Tap("UIMoreFun/Continue");
    EXPECT_TRUE(game->finishRoot->Active());
    EXPECT_FALSE(game->ClickToContinue->Active());
    EXPECT_TRUE(game->texture->Owner()->Active());
    // The countdown starts with the reveal and not with the last stroke. The tolerance leaves room
    // for the frames the tap takes.
    EXPECT_NEAR(game->mAutoCloseTime, 4, 0.1f);
    // After 3.5 seconds the window must still be there; the next second carries it past the four.
    RunSeconds(3.5);
    EXPECT_TRUE(windows.IsOpen("UIMoreFun"));
    RunSeconds(1);
    EXPECT_FALSE(windows.IsOpen("UIMoreFun"));
}

TEST_F(EraseGameTest, NoClosingTimeKeepsTheRevealedPictureOpen) {
    RunScript(R"(ErasePictureSetting.configs[2] = {eraseAbName = "ui/uimorefun", eraseResName = "Cover",
        textureAbName = "ui/uimorefun", textureResName = "Picture", hideTextureWhenPlayEffect = true,
        waitCloseUITime = 0})");
    // This configuration asks for no tap, so the finishing stroke reveals at once. Its
    // waitCloseUITime of 0 switches the automatic closing off instead of closing immediately.
    const Ref<UIMoreFun> game = OpenGame(2);
    UsePlainCover(*game, 255);
    game->curColor = 6000;
    game->Erase(50, 50);
    EXPECT_TRUE(game->finishRoot->Active()) << "revealed at once";
    EXPECT_FALSE(game->texture->Owner()->Active());
    // Longer than the four seconds after which the first configuration closes.
    RunSeconds(5);
    EXPECT_TRUE(windows.IsOpen("UIMoreFun"));
    Tap("UIMoreFun/close");
    SettleWindows();
    EXPECT_FALSE(windows.IsOpen("UIMoreFun"));
}

class JigsawTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        jigsaw = Open("UIPintu", New<UIPintuData>(5)).Cast<UIPintu>();
        // The pieces are collected while they still lie under the board; once placed, one moves
        // under its target and this path would no longer find it.
        for (int32_t number = 1; number <= 2; ++number)
            pieces.Add(jigsaw->Owner()->Find(Format("Board/Piece{0}", number))->GetComponent<DragItemObj>());
        RunFrames(2);
    }

    /// Placed pieces move under their places.
    Ref<DragItemObj> Piece(int32_t number) const { return pieces[number - 1]; }

    /// Drops the piece this far to the right of its place, in world units.
    void DropBeside(int32_t number, float distance) {
        const Ref<DragItemObj> piece = Piece(number);
        piece->OnDragStart();
        piece->GetTransform()->SetPosition(piece->target->Position() + Vector3(distance, 0, 0));
        piece->OnDragEnd();
        RunFrames(1);
    }

    Ref<UIPintu> jigsaw;
    List<Ref<DragItemObj>> pieces;
};

TEST_F(JigsawTest, PiecesSnapOntoTheirPlacesOrGoBackAndTheLastCompletesIt) {
    EXPECT_EQ(jigsaw->mId, 5);
    EXPECT_EQ(jigsaw->Count(), 2);
    EXPECT_TRUE(jigsaw->fightTexture->GetComponent<TweenPosition>()->IsPlaying());
    // Kept in local coordinates to show that a rejected piece returns exactly to where it began.
    const Vector3 start = Piece(2)->GetTransform()->LocalPosition();

    // The limit is exclusive: 0.15 is rejected here, while 0.149 snaps below.
    DropBeside(2, 0.15f);
    EXPECT_EQ(Piece(2)->GetTransform()->LocalPosition(), start) << "0.15 is too far";
    EXPECT_EQ(jigsaw->Count(), 2);

    DropBeside(1, 0.149f);
    // Snapping hangs the piece under its target with a local position of zero, which removes the
    // remaining offset.
    EXPECT_EQ(Piece(1)->Owner()->Parent(), Piece(1)->target->Owner());
    EXPECT_EQ(Piece(1)->GetTransform()->LocalPosition(), Vector3(0));
    EXPECT_EQ(jigsaw->Count(), 1);
    EXPECT_FALSE(jigsaw->fightTexture->Owner()->Active()) << "the first piece placed stops the moving hint";
    EXPECT_TRUE(Piece(1)->target->Owner()->GetComponent<TweenAlpha>()->IsPlaying());

    DropBeside(1, 0);
    EXPECT_EQ(jigsaw->Count(), 1) << "a placed piece counts once";

    DropBeside(2, 0.1f);
    EXPECT_EQ(jigsaw->Count(), 0);
    // Count reaches 0 at once, but the completion view appears only after a delay, so it must
    // still be hidden here.
    EXPECT_FALSE(jigsaw->jy->Active());
    RunSeconds(1.1);
    EXPECT_TRUE(jigsaw->jy->Active()) << "a second after the last piece";
    EXPECT_TRUE(jigsaw->libao->IsEnabled());
    EXPECT_EQ(jigsaw->title->Text(), "拼圖完成，點擊任意地方關閉介面。");

    Tap("UIPintu/Done/bg");
    SettleWindows();
    EXPECT_FALSE(windows.IsOpen("UIPintu"));
}

/// Both games tell the quests that they were opened, by a function id: a tracked task whose step waits for one
/// sets its value (group 2, slot 9) when its id is offered.
class GameOpeningTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        agent = FedAgent(DovNetAgent::ConnectionState::GameServer);
    }
    void TearDown() override {
        // The task manager is a singleton; without clearing it, the tracked task would stay behind
        // for later tests.
        TaskManager::Instance().Clear();
        WindowTest::TearDown();
    }

    // Builds the chain that tracking follows: task 40 points to refer 7, which names sub task 70,
    // whose single step waits for the given function. The dictionaries and the current step must
    // be filled before OnRefresh, which picks the task up from them.
    void AwaitFunction(int32_t function) {
        constexpr int32_t kTask = 40, kRefer = 7, kSubTask = 70, kSaveGroup = 1003;
        TaskManager& tasks = TaskManager::Instance();
        TaskData task{kTask, "任務", "", 0, {}, {}};
        // Lets the refresh track the task without a player's choice, as the assertion at the end
        // requires.
        task.attributes.Set("AutoTrack", "true");
        task.referIds.Set(1, kRefer);
        tasks.dicTaskDatas.Set(kTask, task);
        ReferData refer;
        refer.referId = kRefer;
        refer.referIdx = 1;
        refer.taskId = kTask;
        refer.subTaskId = kSubTask;
        tasks.dicReferDatas.Set(kRefer, refer);
        const Ref<TaskTarget> required = TaskTarget::Create("RequireTaskValue");
        // The first two texts are the group and slot that Offered reads, the seventh is the
        // awaited function id.
        required->InitTarget({"2", "9", "", "", "action", "line", ToText(function), "0"});
        SubTaskData steps{kSubTask, "", "", "", {}};
        steps.lstSteps.Add({"", {required}});
        tasks.dicSubTaskDatas.Set(kSubTask, steps);
        // Puts the player on the first step, the one that holds the target.
        Player::me()->SetTaskValue(kSaveGroup, Task::SaveIdCurStep, 1);
        tasks.OnRefresh(kTask, kRefer, kSaveGroup);
        ASSERT_TRUE(tasks.IsBeTracked(kTask));
    }

    static int32_t Offered() { return Player::me()->GetTaskValue(2, 9); }

    Ref<DovNetAgent> agent;
};

TEST_F(GameOpeningTest, TheEraseGameOffersSevenEvenWithoutAConfiguration) {
    // The task has to be waiting before the window opens, since the id is offered on opening.
    AwaitFunction(7);
    Open("UIMoreFun", New<UIMoreFunData>(9));
    EXPECT_EQ(Offered(), 1);
}

TEST_F(GameOpeningTest, TheJigsawOffersItsOwnIdAndTwoByDefault) {
    AwaitFunction(2);
    Open("UIPintu", New<UIPintuData>(5));
    // The window offers the id it was given, 5, while the task waits for 2, so the value stays 0.
    EXPECT_EQ(Offered(), 0) << "this one offers 5";
    SettleWindows();
    windows.CloseUI("UIPintu");
    // Lets the closing finish, so that the next call opens the window anew; without data it then
    // offers 2.
    SettleWindows();
    Open("UIPintu");
    EXPECT_EQ(Offered(), 1);
}

}  // namespace
