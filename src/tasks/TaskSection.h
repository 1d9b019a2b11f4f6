#pragma once

#include <optional>

#include "base/Marks.h"
#include "tasks/TaskSectionSetting.h"

class LuaTable;

/// What the section window and the task tracker ask of the sections, from the task values of group 4416, and the
/// claim of a section task's award.
class REFLECTED TaskSection final {
public:
    static constexpr int32_t TASK_GROUP = 4416;
    /// Number T + 1 holds whether the award of task T was received, and T + 51 its progress in percent.
    static constexpr int32_t TASK_AWARD_MARK_MIN = 1;
    static constexpr int32_t TASK_PROCESS_MARK_MIN = 51;

    using TaskDesc = TaskSectionSetting::TaskDesc;
    using ItemReward = TaskSectionSetting::ItemReward;

    /// The section when it exists and holds the index.
    static Ref<TaskSectionSetting::Section> GetSafeConfig(int32_t id, int32_t index);

    static bool IsComplete(int32_t taskId);
    static bool IsRcvdAward(int32_t id, int32_t index);
    static bool CanRcvAward(int32_t id, int32_t index);
    static bool IsPass(int32_t id, int32_t index);
    /// The awards of the player's faction.
    static std::optional<List<ItemReward>> GetAward(int32_t id, int32_t index);
    static void RcvAward(int32_t id, int32_t index);
    static bool ContainsAnyAward();
    /// The section that the window opens on: the first with an award to claim or a task still open, else 1.
    static int32_t GetFocusSectionId();
    /// The first task, in order, whose award can be claimed.
    static bool GetAwardTaskConfig(int32_t& sectionId, int32_t& index);
    /// For the tracker: "desc", "progress" and "itemAward".
    static Ref<LuaTable> GetCurSectionDesc();
    /// 0 for an `index` and `id` that name no task of a section; `desc` is not read.
    static int32_t GetCurSectionProgress(const Ref<TaskDesc>& desc, int32_t index, int32_t id);

private:
    static Ref<TaskDesc> EntryOf(int32_t id, int32_t index);
    static int32_t ValueOf(int32_t number);
};
