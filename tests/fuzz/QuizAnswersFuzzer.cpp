#include "activities/quiz/GuessGameManager.h"
#include "base/Errors.h"
#include "fuzz/Fuzzer.h"
#include "fuzz/ScriptTable.h"

namespace {

/// The input is a script value as the server's calls carry it, handed to each quiz reply that reads a table: the
/// whole state, an accepted begin, an answer, the options of an answer and the ranking. Then the window's questions
/// are asked of what was kept.
void Feed(ByteView input) {
    const FuzzedScriptTable fuzzed(input);
    const Ref<LuaTable>& table = fuzzed.table;
    if (!table) return;
    // Each input starts from a quiz that has heard nothing.
    GuessGameManager::Instance().Release();
    GuessGameManager& quiz = GuessGameManager::Instance();
    // Bad input ends one reading with an `Error`; anything else is a finding.
    Attempt([&] { quiz.S2CGameGuessInfo(table); });
    Attempt([&] { quiz.S2CBeginGuess(0, table); });
    Attempt([&] { quiz.S2CAnswer(1, 1, 2, 1, 3, table); });
    Attempt([&] { quiz.OnAnswer(table); });
    Attempt([&] { quiz.S2CGetRankList(table); });
    (void)quiz.CurQuestionId();
    (void)quiz.GetQuestionTitle(-1);
    (void)quiz.GetChoiceItemString(-1);
    (void)quiz.GuessGameState();
    (void)quiz.IsEndAnswer();
    for (const GuessGameManager::RankData& row : quiz.RankList()) (void)row.PlayerName.size();
}

const Fuzzer kFuzzer("QuizAnswers", Feed);

}  // namespace
