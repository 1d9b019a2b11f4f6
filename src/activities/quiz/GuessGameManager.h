#pragma once

#include <optional>
#include <string>

#include "base/List.h"
#include "core/managers/ManagerBasic.h"
#include "core/values/CostData.h"

class LuaTable;

/// Where the player stands in the quiz.
enum class REFLECTED eGuessGameState : int32_t {
    None,
    /// Not running.
    UnOpen,
    /// Running, and the player has not begun.
    CanOpen,
    /// The player is answering.
    Opened,
    /// Finished, or over.
    Closed,
};

/// The quiz as the server tells it: the player's questions and answers, the ranking, the boxes and the buy-backs. The
/// quiz window sends the player's actions through it, and the scripts hand the server's replies to its receivers.
/// It is reached only through `Instance`, and lives for the whole process.
class REFLECTED GuessGameManager final : public Manager<GuessGameManager> {
public:
    /// One row of the ranking.
    struct REFLECTED RankData {
        int32_t Rank = 0;
        std::string PlayerName;
        int32_t RightAnswerCount = 0;
        int32_t CostTime = 0;
    };

    GuessGameManager();

    // Requests
    void C2SGetGameGuessInfo();
    void C2SBeginGuessGame();
    /// `index` counts the options from 0.
    void C2SChoiceItem(int32_t index);
    void C2SGetBoxAward(int32_t index);
    void C2SGetRankList();
    void C2SGetErrorAwardBack();
    void C2SGetMissAwardBack();

    // Receivers
    void S2CGameGuessInfo(const Ref<LuaTable>& dataList);
    void S2CBeginGuess(int32_t result, const Ref<LuaTable>& dataList);
    void S2CAnswer(int32_t questionIndex, int32_t selIndex, int32_t rightIndex, int32_t state, int32_t nRank,
                   const Ref<LuaTable>& guessdata);
    void OnAnswer(const Ref<LuaTable>& dataList);
    void S2CGetRankList(const Ref<LuaTable>& dataList);
    void S2CGetBackErrorAward(int32_t result);
    void S2CGetBackMissErrorAward(int32_t result);
    void S2CGetBoxAward(int32_t box, int32_t result);

    // The constants of the script table "GuessGame"
    int32_t TaskGroupId() const { return ScriptNumber("TASK_GROUP_ID"); }
    int32_t MoneyTaskId() const { return ScriptNumber("TaskId_CurrencyAward"); }
    int32_t ExpTaskId() const { return ScriptNumber("TaskId_ExpAward"); }
    int32_t ErrorAnswerGetBackCountTaskId() const { return ScriptNumber("TaskId_ExpRecover"); }
    int32_t MaxAnswerCount() const { return ScriptNumber("GUESS_ALLCOUNT_MAX"); }
    int32_t TaskBoxAwardStartId() const { return ScriptNumber("TaskId_Box1OpenFlag"); }

    // Queries
    int32_t CurQuestionId() const;
    int32_t AnswerTotalCount() const { return mAnswerCount; }
    int32_t AnswerRightCount() const { return mRightAnswerCount; }
    int32_t ActBeginTime() const { return mActBeginTime; }
    int32_t ActEndTime() const { return mActEndTime; }
    int32_t AnswerStartTime() const { return mAnswerStartTime; }
    int32_t AnswerCostTime() const { return mTotalCostTime; }
    int32_t MyRank() const { return mMyRank; }
    const List<RankData>& RankList() const { return mRankDatas; }
    int32_t ExpGot() const;
    int32_t MoneyGot() const;
    eGuessGameState GuessGameState() const;
    bool IsEndAnswer() const;
    bool CanGetErrorAwardBack() const { return mRightAnswerCount < mAnswerCount; }
    bool CanGetMissAwardBack() const { return mAnswerCount < MaxAnswerCount(); }
    bool HasGotErrorAwardBack() const { return mGetbackErrorAwardTime > 0; }
    bool HasGotMissAwardBack() const { return mGetbackMissAwardTime > 0; }
    int32_t GetBackErrorAwardCount() const;
    static int32_t GetBackMissAwardCount() { return 0; }
    static eCurrencyType GetBackMissNeedCurrency() { return eCurrencyType::EC_TYPE_YUANBAO; }
    static int32_t GetBackMissNeedMoney() { return 0; }
    /// -1 for the current question; empty for an id without a question.
    std::string GetQuestionTitle(int32_t questionId) const;
    /// The four options; none for an id without a question. -1 for the current question.
    std::optional<List<std::string>> GetChoiceItemString(int32_t questionId) const;
    int32_t GetBoxRewardCount() const;
    /// -1 without the box.
    int32_t GetBoxRewardNeedRightCount(int32_t index) const;
    /// -1 opened, 1 can be opened, 0 not yet.
    int32_t GetBoxRewardState(int32_t index) const;

    eCurrencyType GetBackErrorNeedCurrency{};
    int32_t GetBackErrorNeedMoney = 0;

private:
    int32_t ScriptNumber(std::string_view key) const;
    Ref<LuaTable> AwardBox(int32_t index) const;
    int32_t ResolveQuestionId(int32_t questionId) const { return questionId == -1 ? CurQuestionId() : questionId; }
    void SetQuestionData(const LuaTable& guessData);

    Ref<LuaTable> mDataTable;
    int32_t mActBeginTime = 0;
    int32_t mActEndTime = 0;
    eGuessGameState mActState = eGuessGameState::None;
    List<int32_t> mQuestionIdList;
    int32_t mRightAnswerCount = 0;
    int32_t mAnswerStartTime = 0;
    int32_t mTotalCostTime = 0;
    int32_t mAnswerCount = 0;
    int32_t mMyRank = 0;
    List<RankData> mRankDatas;
    int32_t mGetbackErrorAwardTime = 0;
    int32_t mGetbackMissAwardTime = 0;
    int32_t mGetbackErrorAwardCount = 0;
};
