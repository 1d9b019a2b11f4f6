/*
 * Runs the player's side of a quiz that the server scores. Requests go out as server script calls
 * under one command, and the replies update the state kept here and announce most changes through
 * messenger keys. The queries combine that state with the player's task values and with the
 * numbers of the "GuessGame" script table. The count of answered questions doubles as the index of
 * the current one. Indexes start at 0 on this side and are sent starting at 1.
 */
#include "activities/quiz/GuessGameManager.h"

#include "activities/ActivityEvents.h"
#include "activities/quiz/GuessGameSetting.h"
#include "base/Log.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "lua/LuaScriptMgr.h"
#include "lua/LuaValues.h"
#include "net/RemoteProcedureCall.h"
#include "ui/UIManager.h"
#include "world/player/Player.h"

namespace {

using namespace MessengerKeyDefine;

constexpr std::string_view kCommand = "GuessGameCmd";
constexpr int32_t kSucceeded = 0;
constexpr int32_t kNotStarted = -1;
constexpr int32_t kAlreadyTaken = -2;
constexpr int32_t kNoMoney = -5;
// The box reply has codes of its own: -1 means an opened box here, but a quiz that has not started
// in the reply to a begin request.
constexpr int32_t kBoxOpened = -1;
constexpr int32_t kBoxNoRoom = -4;
/// "nState" while the quiz runs.
constexpr int32_t kRunning = 2;
/// The answer's state once the player has finished.
constexpr int32_t kFinished = 0;

void Tip(std::string_view key) { UIManager::PushScreenTip(StringsMgr::GetString(key).value_or("")); }

/// A number that the reply must carry.
int32_t Required(const LuaTable& table, std::string_view key) {
    // Testing before reading makes an incomplete reply fail with the name of the missing key.
    if (!table.ContainsKey(key)) throw LuaError(Format("The quiz reply lacks {0}", key));
    return table.Get<int32_t>(key);
}

// An absent key leaves the field as it was, so whatever the caller set before stays in force.
void SetIfPresent(const LuaTable& table, std::string_view key, int32_t& field) {
    if (table.ContainsKey(key)) field = table.Get<int32_t>(key);
}

bool IsTable(const LuaTable& table, std::string_view key) {
    // The value is fetched untyped, so that a missing entry or one of another type answers false.
    const Any value = table.Get<Any>(key);
    const Ref<LuaReference>* reference = value.Find<Ref<LuaReference>>();
    return reference && reference->As<LuaTable>();
}

}  // namespace

GuessGameManager::GuessGameManager() : mDataTable(LuaScriptMgr::GetLuaMember<LuaTable>("GuessGame")) {}

// ---- Requests

void GuessGameManager::C2SGetGameGuessInfo() { RemoteProcedureCall::CallServerScript(kCommand, "ShowGameInfo"); }

void GuessGameManager::C2SBeginGuessGame() {
    // The state becomes CanOpen only when a reply says that the quiz runs and brings no round
    // data, which means the player has not begun.
    if (mActState != eGuessGameState::CanOpen) return;
    RemoteProcedureCall::CallServerScript(kCommand, "BeginGuess");
}

void GuessGameManager::C2SChoiceItem(int32_t index) {
    // The question being answered is the one after those already answered. With three answered and
    // the second option chosen, index 1, the call sends 4 and 2.
    RemoteProcedureCall::CallServerScript(kCommand, "Guess", mAnswerCount + 1, index + 1);
}

void GuessGameManager::C2SGetBoxAward(int32_t index) {
    RemoteProcedureCall::CallServerScript(kCommand, "OpenBox", index + 1);
}

void GuessGameManager::C2SGetRankList() { RemoteProcedureCall::CallServerScript(kCommand, "ShowRankList"); }
void GuessGameManager::C2SGetErrorAwardBack() { RemoteProcedureCall::CallServerScript(kCommand, "RecoverWrong"); }
void GuessGameManager::C2SGetMissAwardBack() { RemoteProcedureCall::CallServerScript(kCommand, "RecoverMiss"); }

// ---- Receivers

void GuessGameManager::SetQuestionData(const LuaTable& guessData) {
    // Each reply that carries the questions carries all of them, so they replace the ones before.
    if (IsTable(guessData, "tbQuestions")) {
        const Ref<LuaTable> questions = guessData.Get<LuaTable>("tbQuestions");
        mQuestionIdList.Clear();
        for (const Any& key : questions->Keys()) mQuestionIdList.Add(questions->Get<int32_t>(key));
    }
    mRightAnswerCount = Required(guessData, "nCorrectCount");
    mAnswerStartTime = Required(guessData, "nBeginTime");
    mTotalCostTime = Required(guessData, "nTimeTaken");
    // These three are optional. S2CAnswer sets the answer count before it comes here, and an
    // "nIndex" in the table then takes precedence.
    SetIfPresent(guessData, "nIndex", mAnswerCount);
    SetIfPresent(guessData, "nRecoverWrong", mGetbackErrorAwardTime);
    SetIfPresent(guessData, "nRecoverMiss", mGetbackMissAwardTime);
}

void GuessGameManager::S2CGameGuessInfo(const Ref<LuaTable>& dataList) {
    const LuaTable& data = *dataList;
    const int32_t state = Required(data, "nState");
    mActBeginTime = Required(data, "nBeginTime");
    mActEndTime = Required(data, "nEndTime");
    mMyRank = Required(data, "nRank");
    // Cleared before the test for round data, so that a reply without any leaves no questions of
    // an earlier round behind.
    mQuestionIdList.Clear();
    if (IsTable(data, "tbPlayerRoundData")) {
        // This has to come before the tests below, which read the answer counts and the recovery
        // mark that it fills in.
        SetQuestionData(*data.Get<LuaTable>("tbPlayerRoundData"));
        mActState = state == kRunning ? eGuessGameState::Opened : eGuessGameState::Closed;
        const bool stillAnswering = state == kRunning && mAnswerCount < MaxAnswerCount();
        // The offer to recover lost experience is read only when the answering is over, at least
        // one answer was wrong and no recovery has been made. Ten answered with seven right and no
        // recovery reads it; ten right leaves the three fields as they were.
        if (!stillAnswering && mRightAnswerCount < mAnswerCount && mGetbackErrorAwardTime <= 0) {
            mGetbackErrorAwardCount = data.Get<int32_t>("nExpCanRecover");
            GetBackErrorNeedCurrency = static_cast<eCurrencyType>(data.Get<int32_t>("nExpRecoverCurrencyType"));
            GetBackErrorNeedMoney = data.Get<int32_t>("nExpRecoverCurrency");
        }
    } else {
        // Without round data the player has not begun, so the counts of an earlier round are
        // reset. The quiz can then be opened only while it runs.
        mRightAnswerCount = 0;
        mAnswerCount = 0;
        mActState = state == kRunning ? eGuessGameState::CanOpen : eGuessGameState::UnOpen;
    }
    Messenger<>::Broadcast(Key_GameGuessInfo);
}

void GuessGameManager::S2CBeginGuess(int32_t result, const Ref<LuaTable>& dataList) {
    if (result == kSucceeded) {
        SetQuestionData(*dataList);
        mActState = eGuessGameState::Opened;
        Messenger<>::Broadcast(Key_GameGuessInfo);
    } else if (result == kNotStarted) {
        Tip("Activity_not_start");
        // The state held here allowed the request although the server says the quiz has not
        // started, so it is fetched anew.
        C2SGetGameGuessInfo();
    } else {
        Tip("Activity_started");
    }
}

void GuessGameManager::S2CAnswer(int32_t questionIndex, int32_t selIndex, int32_t rightIndex, int32_t state,
                                 int32_t nRank, const Ref<LuaTable>& guessdata) {
    // Set before SetQuestionData, which may replace it with the index that the reply carries.
    mAnswerCount = questionIndex;
    mMyRank = nRank;
    mActState = state == kFinished ? eGuessGameState::Closed : eGuessGameState::Opened;
    SetQuestionData(*guessdata);
    // Announced last, so that listeners already find the new counts, rank and state.
    Messenger<int32_t, int32_t>::Broadcast(Key_GameGuessAnswer, selIndex, rightIndex);
}

void GuessGameManager::OnAnswer(const Ref<LuaTable>& dataList) {
    // Only passes the two options on; the counts and the state stay untouched.
    Messenger<int32_t, int32_t>::Broadcast(Key_GameGuessAnswer, dataList->Get<int32_t>("nOptionMe"),
                                           dataList->Get<int32_t>("nOptionRight"));
}

void GuessGameManager::S2CGetRankList(const Ref<LuaTable>& dataList) {
    mRankDatas.Clear();
    for (const Any& key : dataList->Keys()) {
        const Ref<LuaTable> entry = dataList->Get<LuaTable>(key);
        // An entry carries no rank, so its place in the walk gives it: the list is still empty for
        // the first one, which makes 0 + 1 = 1. Name, right answers and time are read by position.
        mRankDatas.Add({.Rank = mRankDatas.Count() + 1,
                        .PlayerName = entry->Get<std::string>(1),
                        .RightAnswerCount = entry->Get<int32_t>(2),
                        .CostTime = entry->Get<int32_t>(3)});
    }
    Messenger<>::Broadcast(Key_GameGuessRankInfo);
}

void GuessGameManager::S2CGetBackErrorAward(int32_t result) {
    // Success ends here with a tip. After any other result the quiz data is requested again, so
    // that the state held here matches the server's.
    if (result == kSucceeded) return Tip("Retrieve_reward_success");
    if (result == kNoMoney)
        Tip("C_STR_NoMoney");
    else if (result == kAlreadyTaken)
        Tip("Retrieve_reward_got");
    else
        Log::Error("guess game data error");
    C2SGetGameGuessInfo();
}

void GuessGameManager::S2CGetBackMissErrorAward(int32_t result) {
    if (result == kSucceeded) return Tip("Retrieve_reward_success");
    if (result == kAlreadyTaken)
        Tip("Retrieve_reward_got");
    else
        Log::Error("guess game data error+{0}", result);
    C2SGetGameGuessInfo();
}

void GuessGameManager::S2CGetBoxAward(int32_t box, int32_t result) {
    if (result == kSucceeded)
        Messenger<>::Broadcast(Key_GameGuessBoxAward);
    else if (result == kBoxNoRoom)
        Tip("IBShop_Error_Msg4");
    else if (result == kBoxOpened)
        Tip("Treasure_box_Opened");
    else
        Log::Error("guess game open box({0}) error : {1}", box, result);
}

// ---- Queries

int32_t GuessGameManager::ScriptNumber(std::string_view key) const {
    return mDataTable ? mDataTable->Get<int32_t>(key) : 0;
}

int32_t GuessGameManager::CurQuestionId() const {
    // After three answers the index is 3, the fourth question. Past the last question, or before
    // any have arrived, the result is 0.
    return mQuestionIdList.HasIndex(mAnswerCount) ? mQuestionIdList[mAnswerCount] : 0;
}

int32_t GuessGameManager::ExpGot() const { return Player::me()->GetTaskValue(TaskGroupId(), ExpTaskId()); }
int32_t GuessGameManager::MoneyGot() const { return Player::me()->GetTaskValue(TaskGroupId(), MoneyTaskId()); }

eGuessGameState GuessGameManager::GuessGameState() const {
    // Once the last question is answered the quiz counts as closed here, even while the stored
    // state is still Opened.
    if (mActState == eGuessGameState::Opened && mAnswerCount >= MaxAnswerCount()) return eGuessGameState::Closed;
    return mActState;
}

// The states before the player begins, UnOpen and CanOpen, both answer false.
bool GuessGameManager::IsEndAnswer() const {
    if (mActState == eGuessGameState::Opened) return mAnswerCount >= MaxAnswerCount();
    return mActState == eGuessGameState::Closed;
}

int32_t GuessGameManager::GetBackErrorAwardCount() const {
    // Until a recovery is made, this is the amount that the server offered; afterwards it is the
    // amount recorded in the player's task values.
    if (mGetbackErrorAwardTime < 1) return mGetbackErrorAwardCount;
    return Player::me()->GetTaskValue(TaskGroupId(), ErrorAnswerGetBackCountTaskId());
}

std::string GuessGameManager::GetQuestionTitle(int32_t questionId) const {
    const Ref<GuessGameSetting::Question> question = GuessGameSetting::Get(ResolveQuestionId(questionId));
    return question ? question->question : "";
}

std::optional<List<std::string>> GuessGameManager::GetChoiceItemString(int32_t questionId) const {
    const Ref<GuessGameSetting::Question> question = GuessGameSetting::Get(ResolveQuestionId(questionId));
    // An unknown question gives no value at all, which sets it apart from a question whose option
    // list is empty.
    if (!question) return std::nullopt;
    return question->options;
}

Ref<LuaTable> GuessGameManager::AwardBox(int32_t index) const {
    const Ref<LuaTable> boxes = mDataTable ? mDataTable->Get<LuaTable>("AWARD_BOX") : nullptr;
    // Indexes start at 0 here but at 1 in the script table. With three boxes, 0 to 2 are accepted
    // and read the entries 1 to 3.
    if (!boxes || index < 0 || index >= boxes->Length()) return nullptr;
    return boxes->Get<LuaTable>(index + 1);
}

int32_t GuessGameManager::GetBoxRewardCount() const {
    const Ref<LuaTable> boxes = mDataTable ? mDataTable->Get<LuaTable>("AWARD_BOX") : nullptr;
    return boxes ? boxes->Length() : 0;
}

int32_t GuessGameManager::GetBoxRewardNeedRightCount(int32_t index) const {
    const Ref<LuaTable> box = AwardBox(index);
    // -1 stands for a box that does not exist or a script table that was not found.
    return box ? box->Get<int32_t>("nRight") : -1;
}

int32_t GuessGameManager::GetBoxRewardState(int32_t index) const {
    // An opened box is tested first, so it stays at -1 however many answers were right. Otherwise
    // 1 means that it can be opened and 0 that right answers are lacking: a box that needs five
    // gives 0 at four and 1 at five.
    if (Player::me()->GetTaskValue(TaskGroupId(), TaskBoxAwardStartId() + index) > 0) return -1;
    return mRightAnswerCount >= GetBoxRewardNeedRightCount(index) ? 1 : 0;
}
