#pragma once

#include <string>

#include "base/List.h"
#include "base/Marks.h"
#include "core/managers/ManagerBasic.h"

class LuaTable;

class FamilyBountyTaskData;

/// The order of a task list: incomplete tasks by id, then the complete ones.
struct FamilyBountyTaskDataComparer {
    /// Negative when `x` goes first.
    int32_t Compare(const FamilyBountyTaskData& x, const FamilyBountyTaskData& y) const;
};

/// One bounty task of the member, as the server counts it.
class REFLECTED FamilyBountyTaskData final : public Object {
public:
    static inline const FamilyBountyTaskDataComparer comparer{};

    /// The task's row of the pool.
    int32_t id = 0;
    int32_t curValue = 0;
    int32_t maxValue = 0;
    /// 1 once the member has asked the family for help with it.
    int32_t seekHelp = 0;

    bool IsComplete() const { return curValue >= maxValue; }
};

/// The member's family bounty: the tasks drawn for the member, help asked and given, and the report. Every request is
/// a call of the server's "ActivityManagerCmd" for the bounty's activity; the scripts hand the answers back.
class REFLECTED FamilyBountyManager final : public Manager<FamilyBountyManager> {
public:
    static constexpr int32_t ACTID_FamilyBounty = 20;

    List<Ref<FamilyBountyTaskData>> taskList_;
    /// The tasks that the member whose help list is open asks help with.
    List<int32_t> seekList_;
    int32_t seekCount_ = 0;
    int32_t payCount_ = 0;
    bool isPosted = false;
    std::string memberName;

    bool InitMgr() override { return true; }
    void OnLogout() override { taskList_.Clear(); }

    static void GetTaskInfoList();
    static void PayItem(int32_t taskId);
    static void SeekHelp(int32_t taskId);
    static void GetOfferReward();
    static void GetSeekHelpList(int32_t memberId);
    static void ForHelp(int32_t memberId, int32_t taskId);

    void OnOfferInfoList(const Ref<LuaTable>& msg);
    void OnHandInItemResult(int32_t taskId);
    void OnSeekHelpResult(int32_t taskId, int32_t result);
    void OnOfferRewardResult(int32_t result);
    void OnForHelpResult(int32_t memberId, int32_t taskId, int32_t result);
    /// `table` holds the helps left, the member's name and the list of task ids.
    void OnHelpDataList(int32_t result, const Ref<LuaTable>& table);

    /// Sorted in place.
    const List<Ref<FamilyBountyTaskData>>& GetTaskList();
    /// None for an id that the list lacks.
    Ref<FamilyBountyTaskData> GetTask(int32_t taskId) const;
    bool IsPosted() const { return isPosted; }
    int32_t GetSeekCount() const { return seekCount_; }
    int32_t GetPayCount() const { return payCount_; }
    const List<int32_t>& GetSeekListData() const { return seekList_; }
    const std::string& GetMemeberName() const { return memberName; }
};
