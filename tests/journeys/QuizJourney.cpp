#include <nlohmann/json.hpp>

#include "activities/quiz/GuessGameManager.h"
#include "sandbox/features/Bag.h"
#include "support/game/PlayTest.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"

namespace {

using nlohmann::json;

GuessGameManager& Quiz() { return GuessGameManager::Instance(); }

class QuizJourneyTest : public PlayTest {
protected:
    int32_t Coins() { return sandbox::MoneyOf(session(), eCurrencyType::EC_TYPE_TONGQIAN); }

    std::vector<json> Guesses() {
        std::vector<json> guesses;
        for (json& call : servers.game.ScriptCalls("GuessGameCmd"))
            if (call.at(0) == "Guess") guesses.push_back(std::move(call));
        return guesses;
    }

    /// Taps the option, counted from 1, and waits until the next question shows or the quiz has ended.
    void Answer(int32_t option) {
        const size_t answered = Guesses().size();
        Tap(Format("UIGuessGame/Main/Question/Options/Option{0}", option));
        Await("the request", [&] { return Guesses().size() == answered + 1; });
        Await("the server's verdict", [&] { return Quiz().AnswerTotalCount() == static_cast<int32_t>(answered) + 1; });
    }
};

JOURNEY(QuizJourneyTest, Quiz) {
    EnterWorld("書生");
    AwaitEntryEnd();
    const int32_t coins = Coins();
    TapFunction("Quiz");
    AwaitShown("UIGuessGame/Main/Entry/Begin");
    EXPECT_EQ(Quiz().GuessGameState(), eGuessGameState::CanOpen);
    EXPECT_EQ(Quiz().ActBeginTime(), 1900);
    EXPECT_EQ(Quiz().ActEndTime(), 2100);

    // The quiz opens on its first question.
    Tap("開始答題");
    AwaitShown("UIGuessGame/Main/Question/Title");
    EXPECT_EQ(Quiz().GuessGameState(), eGuessGameState::Opened);
    EXPECT_EQ(TextOf("Main/Question/Title"), "村中長者陳伯，最愛在哪裡歇腳？");
    EXPECT_EQ(TextOf("Main/Question/Progress"), "第 1 / 5 題");

    // A wrong option is sent by its number from 1 for the first question, and the right one is shown.
    Answer(3);
    EXPECT_EQ(Guesses().back(), json::array({"Guess", 1, 3}));
    EXPECT_EQ(Quiz().AnswerRightCount(), 0);
    RunSeconds(0.3);
    EXPECT_EQ(Get<WidgetSprite>("Options/Option2")->SpriteName(), "btn_jade");
    EXPECT_EQ(Get<WidgetSprite>("Options/Option3")->SpriteName(), "btn_red");
    Await("the second question", [&] { return TextOf("Main/Question/Progress") == "第 2 / 5 題"; });
    EXPECT_EQ(TextOf("Main/Question/Title"), "蒼嶽弟子最擅長哪一種武藝？");

    Answer(3);
    EXPECT_EQ(Guesses().back(), json::array({"Guess", 2, 3}));
    EXPECT_EQ(Quiz().AnswerRightCount(), 1);
    TakePicture("quiz");
    for (const auto& [question, option] : {std::pair{3, 1}, std::pair{4, 4}}) {
        Await("the next question",
              [&] { return TextOf("Main/Question/Progress") == Format("第 {0} / 5 題", question); });
        EXPECT_EQ(Get<WidgetSprite>("Options/Option1")->SpriteName(), "row");
        Answer(option);
    }
    EXPECT_NE(Quiz().GuessGameState(), eGuessGameState::Closed);

    // After the last answer the quiz is over, and the window shows the score and the boxes.
    Await("the last question", [&] { return TextOf("Main/Question/Progress") == "第 5 / 5 題"; });
    Answer(2);
    EXPECT_EQ(Guesses().back(), json::array({"Guess", 5, 2}));
    EXPECT_EQ(Quiz().GuessGameState(), eGuessGameState::Closed);
    EXPECT_TRUE(Quiz().IsEndAnswer());
    AwaitShown("UIGuessGame/Main/Result/Summary");
    EXPECT_EQ(TextOf("Main/Result/Summary"), "答對 4 / 5 題　　經驗 +400　　銅錢 +200");
    // What the summary names has come: the coins are the purse's own.
    Await("the coins won", [&] { return Coins() == coins + 200; });
    EXPECT_EQ(Quiz().GetBoxRewardState(0), 1);
    EXPECT_EQ(Quiz().GetBoxRewardState(1), 1);
    Tap("Result/Boxes/Box1");
    Await("the first box open", [&] { return Quiz().GetBoxRewardState(0) == -1; });
    EXPECT_EQ(servers.game.ScriptCalls("GuessGameCmd").back(), json::array({"OpenBox", 1}));
    Await("the ranking", [&] { return Quiz().MyRank() == 2 && ShowsText("我的名次　第 2 名"); });
    EXPECT_EQ(TextOf("Ranks/View/Grid/rank_2/Name"), "書生");
    AwaitShown("Main/Result/BuyBack");
    EXPECT_EQ(TextOf("Main/Result/BuyBackText"), "找回答錯的經驗 100，需 20 銅錢");
    TakePicture("quiz-result");

    // The buy-back is taken once; the second is refused with the table's tip, and the state asked for again.
    Tap("Main/Result/BuyBack");
    Await("the bought-back experience", [&] { return Quiz().HasGotErrorAwardBack(); });
    AwaitShown("Main/Result/BuyBackText");
    EXPECT_EQ(TextOf("Main/Result/BuyBackText"), "答錯的經驗已經找回");
    EXPECT_EQ(Quiz().GetBackErrorAwardCount(), 100);
    Await("the price paid", [&] { return Coins() == coins + 200 - 20; });
    Quiz().C2SGetErrorAwardBack();
    AwaitTip("獎勵已經找回過了");

    // A second begin is refused while the quiz is over.
    const size_t calls = servers.game.ScriptCalls("GuessGameCmd").size();
    Quiz().C2SBeginGuessGame();
    RunSeconds(0.5);
    EXPECT_EQ(servers.game.ScriptCalls("GuessGameCmd").size(), calls);
    Tap("UIGuessGame/Frame/Close");
    Await("the closed window", [] { return !UIManager::Instance().IsOpen("UIGuessGame"); });
}

}  // namespace
