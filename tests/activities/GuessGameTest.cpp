/*
 * Exercises the quiz manager in both directions. Requests to the server are checked as the script
 * calls that the sandbox game server records, which needs a player in the game; replies are passed
 * straight to the S2C methods as Lua tables, and the tests then read back the state, counts, tips
 * and messages. The fixture loads the task definitions and questions and runs the scripts before a
 * reply can be looked up. The manager is a singleton, so within a test the effects of successive
 * replies build on one another.
 */
#include "activities/ActivityEvents.h"
#include "activities/quiz/GuessGameManager.h"
#include "activities/quiz/GuessGameSetting.h"
#include "core/Messenger.h"
#include "engine/bundle/TextAsset.h"
#include "items/ItemTestTables.h"
#include "lua/LuaScriptMgr.h"
#include "lua/LuaValues.h"
#include "support/game/AssetLayers.h"
#include "support/game/WireTest.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskSetting.h"
#include "ui/UIEvents.h"
#include "world/player/Player.h"

namespace {

using nlohmann::json;
using testing::ElementsAre;
using State = eGuessGameState;
using namespace MessengerKeyDefine;

/// The constants of a quiz of 20 questions with boxes at 5 and 10 right answers, and the replies of the server as the
/// scripts hand them over.
constexpr std::string_view kScripts = R"(
    GuessGame = {TASK_GROUP_ID = 2085, TaskId_CurrencyAward = 1, TaskId_ExpAward = 2, TaskId_ExpRecover = 3,
                 GUESS_ALLCOUNT_MAX = 20, TaskId_Box1OpenFlag = 10, AWARD_BOX = {{nRight = 5}, {nRight = 10}}}
    Replies = {
        notBegun = {nState = 2, nBeginTime = 1900, nEndTime = 2100, nRank = 0},
        over = {nState = 3, nBeginTime = 1900, nEndTime = 2100, nRank = 0},
        answering = {nState = 2, nBeginTime = 1900, nEndTime = 2100, nRank = 4,
                     tbPlayerRoundData = {tbQuestions = {7, 8, 9}, nCorrectCount = 1, nBeginTime = 5, nTimeTaken = 9,
                                          nIndex = 2}},
        finished = {nState = 3, nBeginTime = 1900, nEndTime = 2100, nRank = 4, nExpCanRecover = 300,
                    nExpRecoverCurrencyType = 4, nExpRecoverCurrency = 20,
                    tbPlayerRoundData = {tbQuestions = {7, 8, 9}, nCorrectCount = 7, nBeginTime = 5, nTimeTaken = 30,
                                         nIndex = 20}},
        lacking = {nBeginTime = 1900, nEndTime = 2100, nRank = 0},
        fraction = {nState = 2.9, nBeginTime = 1900.7, nEndTime = 2100, nRank = -1.5},
        round = {tbQuestions = {7, 8, 9}, nCorrectCount = 1, nBeginTime = 5, nTimeTaken = 9, nIndex = 2},
        answer = {tbQuestions = {4, 5}, nCorrectCount = 2, nBeginTime = 5, nTimeTaken = 11, nIndex = 1},
        plainAnswer = {nCorrectCount = 3, nBeginTime = 5, nTimeTaken = 12},
        ranks = {{"白衣書生", 5, 41}, {"鐵掌孫二", 4, 37}, {"小桃紅", 3, 52}},
    }
)";

class GuessGameTest : public WithAssets<WireTest> {
protected:
    void SetUp() override {
        WithAssets<WireTest>::SetUp();
        TaskManager::Instance().taskSetting->LoadTaskDef(
            OpenBundle("settings")->Load<TextAsset>("task_def")->Content());
        GuessGameSetting::OnLoadConfig("guessgame_question",
                                       TableOf("QID|Question|Select1|Select2|Select3|Select4\n"
                                               "7|井在哪裡？|北門|井邊|林中|市集\n8|誰是村長？|陳伯|阿蓮||\n"));
        scripts = SceneObject::Create("LuaScriptMgr")->AddComponent<LuaScriptMgr>();
        // The script manager needs some frames to start, and kScripts can run only once it has;
        // the constants and replies are globals of that script state.
        ASSERT_TRUE(RunUntil([&] { return scripts->IsInitialized(); }));
        scripts->DoString(kScripts);
        Messenger<>::AddListener(Key_GameGuessInfo, [this] { ++infos; });
        Messenger<int32_t, int32_t>::AddListener(Key_GameGuessAnswer, [this](int32_t mine, int32_t right) {
            answers.push_back({mine, right});
        });
        Messenger<std::string>::AddListener(Key_PushScreenTips,
                                            [this](const std::string& tip) { tips.push_back(tip); });
    }

    static Ref<LuaTable> Reply(std::string_view name) {
        return LuaScriptMgr::GetLuaMemberInPath<LuaTable>(Format("Replies.{0}", name));
    }
    // Everything received so far, in order of arrival; the list grows during a test, so callers
    // wait for its total size.
    std::vector<json> Calls() { return servers.game.ScriptCalls("GuessGameCmd"); }

    Ref<LuaScriptMgr> scripts;
    int32_t infos = 0;
    std::vector<std::pair<int32_t, int32_t>> answers;
    std::vector<std::string> tips;
};

}  // namespace

TEST_F(GuessGameTest, RequestsNumberQuestionsAndOptionsFromOne) {
    EnterGame();
    GuessGameManager& quiz = GuessGameManager::Instance();
    // No info reply has arrived yet, so the state is None and this begin is not sent. After the
    // reply that the quiz is over it is held back again.
    quiz.C2SBeginGuessGame();
    quiz.S2CGameGuessInfo(Reply("over"));
    quiz.C2SBeginGuessGame();
    quiz.S2CGameGuessInfo(Reply("notBegun"));
    // With no question answered yet, position 0 and option 2 go out as 1 and 3. The box below is
    // shifted in the same way, from 0 to 1.
    quiz.C2SChoiceItem(2);
    quiz.C2SBeginGuessGame();
    quiz.C2SGetBoxAward(0);
    quiz.C2SGetGameGuessInfo();
    quiz.C2SGetRankList();
    quiz.C2SGetErrorAwardBack();
    quiz.C2SGetMissAwardBack();
    // The sandbox refuses the box, which nobody has earned.
    ExpectError("guess game open box(1) error : -3");
    // Only the begin that finds the quiz running and not yet begun goes out.
    ASSERT_TRUE(RunUntil([&] { return Calls().size() == 7; }));
    EXPECT_THAT(Calls(),
                ElementsAre(json::array({"Guess", 1, 3}), json::array({"BeginGuess"}), json::array({"OpenBox", 1}),
                            json::array({"ShowGameInfo"}), json::array({"ShowRankList"}), json::array({"RecoverWrong"}),
                            json::array({"RecoverMiss"})));
}

TEST_F(GuessGameTest, TheInfoReplySetsTheStateByWhetherThePlayerHasBegun) {
    GuessGameManager& quiz = GuessGameManager::Instance();
    EXPECT_EQ(quiz.GuessGameState(), State::None);
    // The state combines nState with the presence of tbPlayerRoundData: 2 gives CanOpen without a
    // round and Opened with one, 3 gives UnOpen and Closed. The answered count is nIndex, which
    // also serves as a zero-based position in the question list: index 2 of {7, 8, 9} is question
    // 9, while the finished quiz has no current question and reports 0.
    const struct {
        std::string_view reply;
        State state;
        int32_t answered, right, current;
    } cases[] = {
        {"notBegun", State::CanOpen, 0, 0, 0},
        {"over", State::UnOpen, 0, 0, 0},
        {"answering", State::Opened, 2, 1, 9},
        {"finished", State::Closed, 20, 7, 0},
    };
    for (const auto& [reply, state, answered, right, current] : cases) {
        quiz.S2CGameGuessInfo(Reply(reply));
        EXPECT_EQ(quiz.GuessGameState(), state) << reply;
        EXPECT_EQ(quiz.AnswerTotalCount(), answered) << reply;
        EXPECT_EQ(quiz.AnswerRightCount(), right) << reply;
        EXPECT_EQ(quiz.CurQuestionId(), current) << reply;
    }
    // One message per info reply, whatever state it leads to.
    EXPECT_EQ(infos, 4);
    EXPECT_EQ(quiz.ActBeginTime(), 1900);
    EXPECT_EQ(quiz.ActEndTime(), 2100);
    EXPECT_EQ(quiz.MyRank(), 4);
    // Finished with wrong answers, the buy-back's figures are taken.
    EXPECT_TRUE(quiz.CanGetErrorAwardBack());
    EXPECT_FALSE(quiz.CanGetMissAwardBack());
    // These three come from nExpCanRecover, nExpRecoverCurrencyType and nExpRecoverCurrency of the
    // finished reply.
    EXPECT_EQ(quiz.GetBackErrorAwardCount(), 300);
    EXPECT_EQ(quiz.GetBackErrorNeedCurrency, eCurrencyType::EC_TYPE_TONGQIAN);
    EXPECT_EQ(quiz.GetBackErrorNeedMoney, 20);

    // Script numbers are cut toward zero; a reply without a mandatory number is the calling script's error.
    quiz.S2CGameGuessInfo(Reply("fraction"));
    EXPECT_EQ(quiz.ActBeginTime(), 1900);
    // Cutting -1.5 toward zero gives -1, where rounding down would give -2. The state 2.9 likewise
    // counts as 2, and as this reply has no round the quiz is CanOpen again.
    EXPECT_EQ(quiz.MyRank(), -1);
    EXPECT_EQ(quiz.GuessGameState(), State::CanOpen);
    EXPECT_THROW(quiz.S2CGameGuessInfo(Reply("lacking")), LuaError);
}

TEST_F(GuessGameTest, AnswersMoveThroughTheQuestionsAndEachQuestionListReplacesTheLast) {
    GuessGameManager& quiz = GuessGameManager::Instance();
    quiz.S2CGameGuessInfo(Reply("notBegun"));
    quiz.S2CBeginGuess(0, Reply("round"));
    EXPECT_EQ(quiz.GuessGameState(), State::Opened);
    EXPECT_EQ(quiz.CurQuestionId(), 9);
    // Nothing is found for -1: the title is an empty text, but the options are null, so a caller
    // must test them before use. The current question 9 has no row in the loaded table either.
    EXPECT_EQ(quiz.GetQuestionTitle(-1), "");
    EXPECT_FALSE(quiz.GetChoiceItemString(-1));

    // The first argument is the number of questions answered, the next two are the player's option
    // and the right one, and the fifth is the rank. The right answers and the time taken come from
    // the table instead.
    quiz.S2CAnswer(1, 2, 2, 1, 6, Reply("answer"));
    EXPECT_EQ(quiz.CurQuestionId(), 5) << "the answer's list of two replaced the three before";
    EXPECT_EQ(quiz.AnswerRightCount(), 2);
    EXPECT_EQ(quiz.MyRank(), 6);
    EXPECT_EQ(quiz.AnswerCostTime(), 11);

    // Without a list and an index, the questions and the count stay.
    quiz.S2CAnswer(0, 1, 3, 1, 6, Reply("plainAnswer"));
    // The table has no nIndex, so the count follows the first argument back to 0, and position 0
    // of the kept list {4, 5} is question 4.
    EXPECT_EQ(quiz.AnswerTotalCount(), 0);
    EXPECT_EQ(quiz.CurQuestionId(), 4);
    EXPECT_EQ(quiz.AnswerRightCount(), 3);
    // Position 2 lies past the end of the list of two, hence no current question. It is the fourth
    // argument, 0 here and 1 in the other calls, that closes the quiz, as two answers are far from
    // the limit of 20.
    quiz.S2CAnswer(2, 4, 1, 0, 3, Reply("plainAnswer"));
    EXPECT_EQ(quiz.GuessGameState(), State::Closed);
    EXPECT_EQ(quiz.CurQuestionId(), 0);
    EXPECT_THAT(answers, ElementsAre(std::pair{2, 2}, std::pair{1, 3}, std::pair{4, 1}));

    // The table's questions and options, by id or as the current one.
    EXPECT_EQ(quiz.GetQuestionTitle(7), "井在哪裡？");
    // There are four entries whatever the row fills in; unused options stay as empty texts, so
    // positions remain stable.
    EXPECT_THAT(*quiz.GetChoiceItemString(8), ElementsAre("陳伯", "阿蓮", "", ""));
}

TEST_F(GuessGameTest, AllAnswersGivenCloseTheQuizWhileTheStateStaysOpened) {
    GuessGameManager& quiz = GuessGameManager::Instance();
    quiz.S2CGameGuessInfo(Reply("notBegun"));
    quiz.S2CBeginGuess(0, Reply("round"));
    // The count of 20 reaches GUESS_ALLCOUNT_MAX, which reads as Closed although the fourth
    // argument still says the quiz is running.
    quiz.S2CAnswer(20, 1, 1, 1, 1, Reply("plainAnswer"));
    EXPECT_EQ(quiz.GuessGameState(), State::Closed);
    EXPECT_TRUE(quiz.IsEndAnswer());
    // Falling back to 19 makes the quiz Opened again, so closing by count is worked out on reading
    // and not stored. Being past the three listed questions does not close it.
    quiz.S2CAnswer(19, 1, 1, 1, 1, Reply("plainAnswer"));
    EXPECT_EQ(quiz.GuessGameState(), State::Opened);
    EXPECT_FALSE(quiz.IsEndAnswer());
}

TEST_F(GuessGameTest, BoxesOpenAtTheirRightAnswersUntilTheirFlagIsSet) {
    GuessGameManager& quiz = GuessGameManager::Instance();
    EXPECT_EQ(quiz.GetBoxRewardCount(), 2);
    EXPECT_EQ(quiz.GetBoxRewardNeedRightCount(1), 10);
    // Boxes are numbered from 0 here, so 2 is out of range and yields -1.
    EXPECT_EQ(quiz.GetBoxRewardNeedRightCount(2), -1);
    quiz.S2CGameGuessInfo(Reply("finished"));
    // Seven right answers meet the first box's 5 but not the second's 10: 1 means it can be
    // opened, 0 that it is not yet earned.
    EXPECT_EQ(quiz.GetBoxRewardState(0), 1);
    EXPECT_EQ(quiz.GetBoxRewardState(1), 0);
    // The task value's key holds the group 2085 in its upper 16 bits and the slot,
    // TaskId_Box1OpenFlag, in the lower ones. Once set, the flag outweighs the count and the state
    // becomes -1.
    Player::me()->SetTaskValueEx(2085u << 16 | 10, 1, false);
    EXPECT_EQ(quiz.GetBoxRewardState(0), -1);
}

TEST_F(GuessGameTest, RefusalsShowTheirTipsAndAskForTheStateAgain) {
    // Several of these results make the manager send a request, so the player has to be in the
    // game for it to reach the server.
    EnterGame();
    GuessGameManager& quiz = GuessGameManager::Instance();
    quiz.S2CBeginGuess(-1, nullptr);
    quiz.S2CBeginGuess(-3, nullptr);
    quiz.S2CGetBackErrorAward(0);
    quiz.S2CGetBackErrorAward(-5);
    quiz.S2CGetBackErrorAward(-2);
    quiz.S2CGetBackMissErrorAward(-2);
    quiz.S2CGetBoxAward(1, -4);
    quiz.S2CGetBoxAward(1, -1);
    EXPECT_THAT(tips, ElementsAre("活動尚未開始", "你已經開始答題了", "找回獎勵成功", "貨幣不足", "獎勵已經找回過了",
                                  "獎勵已經找回過了", "背包已滿，請先整理背包", "寶箱已經開啟過了"));
    // Codes without a tip of their own are logged as errors; the expectations are registered
    // before the calls that cause them.
    ExpectError("guess game data error+-9");
    ExpectError("guess game data error");
    ExpectError("guess game open box(2) error : -3");
    quiz.S2CGetBackErrorAward(-7);
    quiz.S2CGetBackMissErrorAward(-9);
    quiz.S2CGetBoxAward(2, -3);
    // Six of the eleven results above ask for the info again; the others send nothing.
    ASSERT_TRUE(RunUntil([&] { return Calls().size() == 6; }));
    for (const json& call : Calls()) EXPECT_EQ(call, json::array({"ShowGameInfo"}));
}

TEST_F(GuessGameTest, TheRankingNumbersItsRowsInTheTablesOrder) {
    GuessGameManager& quiz = GuessGameManager::Instance();
    quiz.S2CGetRankList(Reply("ranks"));
    ASSERT_EQ(quiz.RankList().Count(), 3);
    // The rows carry a name, right answers and a time but no rank, so the rank is the row's
    // position plus one.
    for (int32_t index = 0; index < 3; ++index) EXPECT_EQ(quiz.RankList()[index].Rank, index + 1);
    EXPECT_EQ(quiz.RankList()[1].PlayerName, "鐵掌孫二");
    EXPECT_EQ(quiz.RankList()[1].RightAnswerCount, 4);
    EXPECT_EQ(quiz.RankList()[1].CostTime, 37);
}

TEST(GuessGameSetting, ARepeatedQuestionEndsTheTableAndColoursAreTheFourOfTheMarkup) {
    // The third row repeats id 1 and throws, yet question 2, read before it, stays available
    // below.
    EXPECT_THROW(GuessGameSetting::OnLoadConfig("guessgame_question", TableOf("QID|Question\n1|甲\n2|乙\n1|丙\n")),
                 KeyError);
    EXPECT_EQ(GuessGameSetting::Get(2)->question, "乙");
    EXPECT_FALSE(GuessGameSetting::Get(3));
    std::set<std::string> colours;
    // The colour is drawn at random; with four evenly likely colours, 200 draws missing one of
    // them is practically impossible. Comparing whole sets also rules out a fifth.
    for (int32_t draw = 0; draw < 200; ++draw) colours.insert(GuessGameSetting::GetBarrageColor());
    EXPECT_EQ(colours, (std::set<std::string>{"FFFFFFFF", "FF0000FF", "00FF00FF", "0000FFFF"}));
}

TEST(GuessGameManager, WithoutTheScriptTableEveryConstantIsZero) {
    GuessGameManager& quiz = GuessGameManager::Instance();
    // No script manager is started in this test, so there is no GuessGame table to read. With a
    // box count of 0 even box 0 is out of range.
    EXPECT_EQ(quiz.TaskGroupId(), 0);
    EXPECT_EQ(quiz.MaxAnswerCount(), 0);
    EXPECT_EQ(quiz.GetBoxRewardCount(), 0);
    EXPECT_EQ(quiz.GetBoxRewardNeedRightCount(0), -1);
}
