-- The quiz: its constants, which the compiled side reads, and the server's "GuessGameCmd" answers handed to it.
GuessGame = {
    TASK_GROUP_ID = 2085,
    TaskId_CurrencyAward = 1,
    TaskId_ExpAward = 2,
    TaskId_ExpRecover = 3,
    GUESS_ALLCOUNT_MAX = 5,
    TaskId_Box1OpenFlag = 10,
    AWARD_BOX = {{nRight = 2}, {nRight = 4}},
}

local kReplies = {
    "S2CGameGuessInfo", "S2CBeginGuess", "S2CAnswer", "OnAnswer", "S2CGetRankList", "S2CGetBackErrorAward",
    "S2CGetBackMissErrorAward", "S2CGetBoxAward",
}
for _, reply in ipairs(kReplies) do
    ClientEvent.commands["GuessGame." .. reply] = function(...)
        local quiz = Host.GuessGameManager.Instance()
        quiz[reply](quiz, ...)
    end
end
