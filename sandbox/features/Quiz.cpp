// The quiz. It runs all day from 19:00 to 21:00 of the sample's calendar, and the sandbox keeps it open. Each role
// answers the same five questions once; every right answer gives experience and silver, two and four right answers
// open a box each, and the ranking holds a few other players beside the role. The scripts ask through
// "GuessGameCmd" and hear each answer as a call of the quiz's own.

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/Numbers.h"
#include "engine/scene/Time.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Growth.h"

namespace sandbox {
namespace {

using nlohmann::json;

constexpr int32_t kGroup = 2085;
constexpr int32_t kMoneyTask = 1;
constexpr int32_t kExpTask = 2;
constexpr int32_t kRecoveredTask = 3;
constexpr int32_t kFirstBoxTask = 10;
constexpr int32_t kOpening = 1900;
constexpr int32_t kClosing = 2100;
/// "nState" while the quiz runs.
constexpr int32_t kRunning = 2;
constexpr int32_t kExpPerRight = 100;
constexpr int32_t kCoinsPerRight = 50;
/// What buying back the experience of the wrong answers costs, in coins.
constexpr int32_t kRecoverCurrency = 4;
constexpr int32_t kRecoverPrice = 20;

/// The questions of the sample's "guessgame_question", in the order that every role gets them, with their right
/// options counted from 1.
constexpr std::array<std::pair<int32_t, int32_t>, 5> kQuestions{{{1, 2}, {2, 3}, {3, 1}, {4, 4}, {5, 2}}};
constexpr std::array<int32_t, 2> kBoxNeeds{2, 4};

/// The other players of the ranking: name, right answers, seconds taken.
struct Rival {
    std::string_view name;
    int32_t right;
    int32_t seconds;
};
constexpr Rival kRivals[] = {{"白衣書生", 5, 41}, {"鐵掌孫二", 4, 37}, {"小桃紅", 3, 52}};

/// Result codes of the replies.
enum Result : int32_t { Ok = 0, NotStarted = -1, Taken = -2, NotReached = -3, NoMoney = -5, BoxOpened = -1 };

struct Round {
    bool begun = false;
    int32_t answered = 0;
    int32_t right = 0;
    int32_t beganAt = 0;
    int32_t secondsTaken = 0;
    int32_t recoveredWrong = 0;
};

Round& RoundOf(Session& session) { return session.role->state.Get<Round>(); }
int32_t Now() { return ToInt<int32_t>(Time::PreciseReal()); }

template <class... Arguments>
void Call(Session& session, std::string_view reply, const Arguments&... arguments) {
    json call = json::array({"GuessGame." + std::string(reply)});
    (call.push_back(json(arguments)), ...);
    session.CallClient(call);
}

json RoundData(const Round& round) {
    json questions = json::array();
    for (const auto& [question, right] : kQuestions) questions.push_back(question);
    return {{"tbQuestions", questions},
            {"nCorrectCount", round.right},
            {"nBeginTime", round.beganAt},
            {"nTimeTaken", round.secondsTaken},
            {"nIndex", round.answered},
            {"nRecoverWrong", round.recoveredWrong},
            {"nRecoverMiss", 0}};
}

/// The role's place among the rivals, by right answers and then by time; 0 before it has answered.
int32_t RankOf(const Round& round) {
    if (round.answered == 0) return 0;
    int32_t ahead = 0;
    for (const Rival& rival : kRivals)
        if (rival.right > round.right || (rival.right == round.right && rival.seconds < round.secondsTaken)) ++ahead;
    return ahead + 1;
}

void SendInfo(Session& session) {
    const Round& round = RoundOf(session);
    json info = {{"nState", kRunning}, {"nBeginTime", kOpening}, {"nEndTime", kClosing}, {"nRank", RankOf(round)}};
    if (round.begun) {
        info["tbPlayerRoundData"] = RoundData(round);
        const int32_t wrong = round.answered - round.right;
        info["nExpCanRecover"] = wrong * kExpPerRight;
        info["nExpRecoverCurrencyType"] = kRecoverCurrency;
        info["nExpRecoverCurrency"] = wrong * kRecoverPrice;
    }
    Call(session, "S2CGameGuessInfo", info);
}

void Begin(Session& session) {
    Round& round = RoundOf(session);
    if (round.begun) return Call(session, "S2CBeginGuess", Taken, json::object());
    round = {.begun = true, .beganAt = Now()};
    Call(session, "S2CBeginGuess", Ok, RoundData(round));
}

/// A right answer brings its experience and coins at once, and the quiz's own values count what it has brought.
void Answer(World& world, Session& session, int32_t question, int32_t option) {
    Round& round = RoundOf(session);
    // Only the next question counts; the client's number for it is checked, not trusted.
    if (!round.begun || question != round.answered + 1 || question > static_cast<int32_t>(kQuestions.size())) return;
    const int32_t right = kQuestions[question - 1].second;
    round.answered = question;
    round.secondsTaken = Now() - round.beganAt;
    if (option == right) {
        ++round.right;
        SetTaskValue(session, kGroup, kExpTask, TaskValueOf(session, kGroup, kExpTask) + kExpPerRight);
        SetTaskValue(session, kGroup, kMoneyTask, TaskValueOf(session, kGroup, kMoneyTask) + kCoinsPerRight);
        GrantExperience(world, session, kExpPerRight);
        GiveMoney(session, eCurrencyType::EC_TYPE_TONGQIAN, kCoinsPerRight);
    }
    const bool last = question == static_cast<int32_t>(kQuestions.size());
    Call(session, "S2CAnswer", question, option, right, last ? 0 : 1, RankOf(round), RoundData(round));
}

void OpenBox(Session& session, int32_t box) {
    if (box < 1 || box > static_cast<int32_t>(kBoxNeeds.size())) return;
    const int32_t flag = kFirstBoxTask + box - 1;
    if (TaskValueOf(session, kGroup, flag) > 0) return Call(session, "S2CGetBoxAward", box, BoxOpened);
    if (RoundOf(session).right < kBoxNeeds[box - 1]) return Call(session, "S2CGetBoxAward", box, NotReached);
    SetTaskValue(session, kGroup, flag, 1);
    Call(session, "S2CGetBoxAward", box, Ok);
}

void SendRanks(Session& session) {
    const Round& round = RoundOf(session);
    std::vector<Rival> rows(std::begin(kRivals), std::end(kRivals));
    if (round.answered > 0) rows.push_back({session.role->name, round.right, round.secondsTaken});
    std::ranges::stable_sort(rows, [](const Rival& a, const Rival& b) {
        return a.right != b.right ? a.right > b.right : a.seconds < b.seconds;
    });
    json ranks = json::array();
    for (const Rival& row : rows) ranks.push_back({row.name, row.right, row.seconds});
    Call(session, "S2CGetRankList", ranks);
}

void RecoverWrong(World& world, Session& session) {
    Round& round = RoundOf(session);
    if (round.recoveredWrong > 0) return Call(session, "S2CGetBackErrorAward", Taken);
    const auto coins = static_cast<eCurrencyType>(kRecoverCurrency);
    if (MoneyOf(session, coins) < kRecoverPrice) return Call(session, "S2CGetBackErrorAward", NoMoney);
    round.recoveredWrong = Now();
    GiveMoney(session, coins, -kRecoverPrice);
    const int32_t recovered = (round.answered - round.right) * kExpPerRight;
    SetTaskValue(session, kGroup, kRecoveredTask, recovered);
    GrantExperience(world, session, recovered);
    Call(session, "S2CGetBackErrorAward", Ok);
    SendInfo(session);
}

void OnCommand(World& world, Session& session, const json& arguments) {
    const std::string request = arguments.at(0);
    if (request == "ShowGameInfo") return SendInfo(session);
    if (request == "BeginGuess") return Begin(session);
    if (request == "Guess") return Answer(world, session, arguments.at(1), arguments.at(2));
    if (request == "OpenBox") return OpenBox(session, arguments.at(1));
    if (request == "ShowRankList") return SendRanks(session);
    if (request == "RecoverWrong") return RecoverWrong(world, session);
    if (request == "RecoverMiss") return Call(session, "S2CGetBackMissErrorAward", Taken);
}

const Feature kQuiz("Quiz", [](Sandbox& sandbox) {
    GameServer& game = sandbox.game;
    game.OnScript("GuessGameCmd",
                  [&game](Session& session, const json& arguments) { OnCommand(game.TheWorld(), session, arguments); });
});

}  // namespace
}  // namespace sandbox
