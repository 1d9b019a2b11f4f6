/*
 * Carries the member's family bounty between the server and the windows. The requests go out
 * through one helper and return nothing; the answers arrive later in the handlers, which update
 * the held tasks, counters and flag before they broadcast, so that a listener already reads the
 * new state. Refusals with a known code show a tip and leave that state alone.
 */
#include "social/family/FamilyBountyManager.h"

#include "base/Numbers.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "lua/LuaValues.h"
#include "net/RemoteProcedureCall.h"
#include "social/SocialEvents.h"
#include "ui/UIManager.h"

namespace {

using namespace MessengerKeyDefine;

/// Success of a help request or of a help given; the refusals are negative.
constexpr int32_t kSucceeded = 0;
constexpr int32_t kHelpListSlot = 3;

// The request's name follows the activity id, and the values come after it in the order given:
// Ask("forhelp", 5, 12) sends 20, "forhelp", 5, 12.
template <class... Values>
void Ask(std::string_view request, const Values&... values) {
    RemoteProcedureCall::CallServerScript("ActivityManagerCmd", FamilyBountyManager::ACTID_FamilyBounty,
                                          std::string(request), values...);
}

void Tip(std::string_view key) { UIManager::PushScreenTip(StringsMgr::Get(key)); }

/// A table's key that names a task, written as text or as a number.
int32_t TaskIdOf(const Any& key) {
    // The text "12" and the number 12 both give task 12.
    if (const std::string* text = key.Find<std::string>()) return Parse<int32_t>(*text);
    return key.As<int32_t>();
}

}  // namespace

int32_t FamilyBountyTaskDataComparer::Compare(const FamilyBountyTaskData& x, const FamilyBountyTaskData& y) const {
    if (x.IsComplete() != y.IsComplete()) return x.IsComplete() ? 1 : -1;
    // Complete tasks count as equal, so their ids do not order them. Incomplete 5 and 2 with
    // complete 1 sort as 2, 5, 1.
    if (x.IsComplete()) return 0;
    return x.id < y.id ? -1 : x.id > y.id ? 1 : 0;
}

void FamilyBountyManager::GetTaskInfoList() { Ask("offerlist"); }
void FamilyBountyManager::PayItem(int32_t taskId) { Ask("handin", taskId); }
void FamilyBountyManager::SeekHelp(int32_t taskId) { Ask("seekhelp", taskId); }
void FamilyBountyManager::GetOfferReward() { Ask("getreward"); }
void FamilyBountyManager::GetSeekHelpList(int32_t memberId) { Ask("helplist", memberId); }
void FamilyBountyManager::ForHelp(int32_t memberId, int32_t taskId) { Ask("forhelp", memberId, taskId); }

void FamilyBountyManager::OnOfferInfoList(const Ref<LuaTable>& msg) {
    taskList_.Clear();
    seekCount_ = msg->Get<int32_t>("nSeekLeft");
    isPosted = msg->Get<int32_t>("nState") > 0;
    if (const Ref<LuaTable> tasks = msg->Get<LuaTable>("tbResultData")) {
        // The keys are task ids and need not run from 1, so the loop goes over the keys and not up
        // to a length. Each entry is fetched with the key as it came, since Lua holds "12" and 12
        // as different keys.
        for (const Any& key : tasks->Keys()) {
            const Ref<LuaTable> entry = tasks->Get<LuaTable>(key);
            const Ref<FamilyBountyTaskData> task = New<FamilyBountyTaskData>();
            task->id = TaskIdOf(key);
            task->curValue = entry->Get<int32_t>("nCurValue");
            task->maxValue = entry->Get<int32_t>("nMaxValue");
            task->seekHelp = entry->Get<int32_t>("nSH");
            taskList_.Add(task);
        }
    }
    // Sent even when the message has no tasks, so that the windows can show the emptied list.
    Messenger<>::Broadcast(Key_FamilyBountyTaskList);
}

void FamilyBountyManager::OnHandInItemResult(int32_t taskId) {
    // Raising the value to its maximum is what makes IsComplete() true. The broadcast goes out
    // even for a task that the list lacks.
    if (const Ref<FamilyBountyTaskData> task = GetTask(taskId)) task->curValue = task->maxValue;
    Messenger<int32_t>::Broadcast(Key_FamilyBountyUpdateTask, taskId);
}

void FamilyBountyManager::OnSeekHelpResult(int32_t taskId, int32_t result) {
    constexpr int32_t kNoHelpsLeft = -1;
    if (result == kSucceeded) {
        // Counted down locally and not below 0; the next task list brings the server's number.
        seekCount_ = std::max(seekCount_ - 1, 0);
        if (const Ref<FamilyBountyTaskData> task = GetTask(taskId)) task->seekHelp = 1;
        Tip("FamilyHelpe_Success");
        Messenger<int32_t>::Broadcast(Key_FamilyBountyUpdateTask, taskId);
        Messenger<int32_t>::Broadcast(Key_FamilyBountySeekSucceed, taskId);
    } else if (result == kNoHelpsLeft) {
        Tip("FamilyHelpe_HelpeCountNotEnough");
    }
}

void FamilyBountyManager::OnOfferRewardResult(int32_t result) {
    // Success is a positive result here, unlike the 0 of the help results; 0 itself does nothing.
    if (result > 0) {
        isPosted = true;
        Messenger<>::Broadcast(Key_FamilyBountyGetReward);
    } else if (result == -1) {
        Tip("MyBagNotEnough");
    } else if (result == -2) {
        Tip("FamilyHelpe_TaskNotComplete");
    }
}

void FamilyBountyManager::OnForHelpResult(int32_t /*memberId*/, int32_t taskId, int32_t result) {
    static constexpr std::string_view kRefusals[] = {"FamilyHelpe_CountMax", "Error_NoEnoughItem", "MyBagNotEnough"};
    if (result == kSucceeded) {
        payCount_ = std::max(payCount_ - 1, 0);
        seekList_.Remove(taskId);
        Messenger<>::Broadcast(Key_FamilyBountyForHelp);
    } else if (result < 0 && -result <= std::ssize(kRefusals)) {
        // Refusals count down from -1 while the array starts at 0: -2 reads index 1,
        // "Error_NoEnoughItem". The bound above keeps -4 and lower out of the array.
        Tip(kRefusals[-result - 1]);
    }
}

void FamilyBountyManager::OnHelpDataList(int32_t /*result*/, const Ref<LuaTable>& table) {
    seekList_.Clear();
    payCount_ = table->Get<int32_t>(1);
    memberName = table->Get<std::string>(2);
    // Each entry is a task id, the last one included. Without the list nothing is left to help
    // with.
    if (const Ref<LuaTable> ids = table->Get<LuaTable>(kHelpListSlot))
        for (int32_t index = 1; index <= ids->Length(); ++index) seekList_.Add(ids->Get<int32_t>(index));
    Messenger<>::Broadcast(Key_FamilyBountySeekList);
}

const List<Ref<FamilyBountyTaskData>>& FamilyBountyManager::GetTaskList() {
    // Sorted on each call, because a hand-in completes a task without moving it. The caller gets
    // the live list, which the next task list clears and refills.
    taskList_.Sort([](const Ref<FamilyBountyTaskData>& x, const Ref<FamilyBountyTaskData>& y) {
        return FamilyBountyTaskData::comparer.Compare(*x, *y) < 0;
    });
    return taskList_;
}

Ref<FamilyBountyTaskData> FamilyBountyManager::GetTask(int32_t taskId) const {
    const Ref<FamilyBountyTaskData>* found =
        taskList_.Find([&](const Ref<FamilyBountyTaskData>& task) { return task->id == taskId; });
    return found ? *found : nullptr;
}
