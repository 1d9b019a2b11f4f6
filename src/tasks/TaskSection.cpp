/*
 * Answers questions about section tasks by joining the section table with the player's task
 * values. An id and index pass through EntryOf to a task, and the task's id leads through ValueOf
 * to its progress and award marks. CanRcvAward is the central test, on which the search for a
 * claimable award, the window's focus and the tracker's table all build. Nothing here writes a
 * task value; RcvAward only sends the claim to the server.
 */
#include "tasks/TaskSection.h"

#include "items/cells/windows/UIPropItemMgr.h"
#include "lua/LuaScriptMgr.h"
#include "net/RemoteProcedureCall.h"
#include "tasks/TaskManager.h"
#include "world/player/Player.h"

namespace {

// Progress counts as complete from 100 on; 99 is still open.
constexpr int32_t kCompleteAbove = 99;
constexpr int32_t kFullProgress = 100;
constexpr int32_t kFirstSection = 1;

}  // namespace

int32_t TaskSection::ValueOf(int32_t number) { return Player::me()->GetTaskValue(TASK_GROUP, number); }

// An unknown section and an index outside its list both give null, so EntryOf can index minfo
// without a further check.
Ref<TaskSectionSetting::Section> TaskSection::GetSafeConfig(int32_t id, int32_t index) {
    const Ref<TaskSectionSetting::Section> section = TaskSectionSetting::Get(id);
    return section && section->minfo.HasIndex(index) ? section : nullptr;
}

Ref<TaskSection::TaskDesc> TaskSection::EntryOf(int32_t id, int32_t index) {
    const Ref<TaskSectionSetting::Section> section = GetSafeConfig(id, index);
    return section ? section->minfo[index] : nullptr;
}

// The progress of task 200 is read from number 251, and its award mark from number 201.
bool TaskSection::IsComplete(int32_t taskId) { return ValueOf(taskId + TASK_PROCESS_MARK_MIN) > kCompleteAbove; }

bool TaskSection::IsRcvdAward(int32_t id, int32_t index) {
    const Ref<TaskDesc> entry = EntryOf(id, index);
    return entry && ValueOf(entry->taskId + TASK_AWARD_MARK_MIN) > 0;
}

// Needs an award for the player's faction, complete progress and an award mark of exactly 0. A
// task without an award for that faction is therefore never claimable, however far it has
// progressed.
bool TaskSection::CanRcvAward(int32_t id, int32_t index) {
    const Ref<TaskDesc> entry = EntryOf(id, index);
    return entry && entry->faction2items.ContainsKey(Player::me()->GetFactionId()) && IsComplete(entry->taskId) &&
           ValueOf(entry->taskId + TASK_AWARD_MARK_MIN) == 0;
}

bool TaskSection::IsPass(int32_t id, int32_t index) {
    const Ref<TaskDesc> entry = EntryOf(id, index);
    return entry && IsComplete(entry->taskId);
}

std::optional<List<TaskSection::ItemReward>> TaskSection::GetAward(int32_t id, int32_t index) {
    const Ref<TaskDesc> entry = EntryOf(id, index);
    if (!entry) return std::nullopt;
    // Empty also when the task exists but has no award for the player's faction.
    return entry->faction2items.TryGet(Player::me()->GetFactionId());
}

void TaskSection::RcvAward(int32_t id, int32_t index) {
    // The award mark is not touched here, so CanRcvAward goes on answering true until the player's
    // task value changes.
    if (const Ref<TaskDesc> entry = EntryOf(id, index))
        RemoteProcedureCall::CallServerScript("SectionProgressCmd", "C2SReciveAward", entry->taskId);
}

bool TaskSection::ContainsAnyAward() {
    int32_t sectionId = 0;
    int32_t index = 0;
    return GetAwardTaskConfig(sectionId, index);
}

int32_t TaskSection::GetFocusSectionId() {
    for (const Ref<TaskSectionSetting::Section>& section : TaskSectionSetting::dics.Values()) {
        for (int32_t index = 0; index < section->minfo.Count(); ++index) {
            if (CanRcvAward(section->id, index)) return section->id;
            // A section is passed over only when each of its tasks has an award mark above 0, or
            // when it has no tasks.
            if (!IsRcvdAward(section->id, index)) return section->id;
        }
    }
    return kFirstSection;
}

bool TaskSection::GetAwardTaskConfig(int32_t& sectionId, int32_t& index) {
    for (const Ref<TaskSectionSetting::Section>& section : TaskSectionSetting::dics.Values()) {
        for (int32_t at = 0; at < section->minfo.Count(); ++at) {
            if (!CanRcvAward(section->id, at)) continue;
            sectionId = section->id;
            index = at;
            return true;
        }
    }
    // Both outputs are set on failure too, so callers never keep old values.
    sectionId = index = 0;
    return false;
}

Ref<LuaTable> TaskSection::GetCurSectionDesc() {
    Ref<TaskDesc> desc;
    int32_t progress = 0;
    std::optional<List<ItemReward>> itemAward;
    int32_t sectionId = 0;
    int32_t index = 0;
    // A claimable award goes before the current main task, and is shown with full progress
    // whatever the stored value is.
    if (GetAwardTaskConfig(sectionId, index)) {
        desc = EntryOf(sectionId, index);
        progress = kFullProgress;
        itemAward = GetAward(sectionId, index);
    } else {
        const int32_t mainTaskId = TaskManager::Instance().GetCurMainTaskId();
        for (const Ref<TaskSectionSetting::Section>& section : TaskSectionSetting::dics.Values()) {
            for (int32_t at = 0; at < section->minfo.Count(); ++at) {
                // The search does not stop at a match, so the last entry that names the main task
                // decides. Without a UIPropItemMgr no entry is taken, and the table is filled from
                // a null desc, progress 0 and no award.
                if (section->minfo[at]->taskId != mainTaskId || !UIPropItemMgr::Exists()) continue;
                desc = section->minfo[at];
                progress = ValueOf(mainTaskId + TASK_PROCESS_MARK_MIN);
                itemAward = GetAward(section->id, at);
            }
        }
    }
    const Ref<LuaTable> table = LuaScriptMgr::GloablLuaEnv()->NewTable();
    table->Set("desc", desc);
    table->Set("progress", progress);
    table->Set("itemAward", itemAward);
    return table;
}

int32_t TaskSection::GetCurSectionProgress(const Ref<TaskDesc>&, int32_t index, int32_t id) {
    const Ref<TaskDesc> entry = EntryOf(id, index);
    // The window asks of its own entries; a script that asks of none gets no progress.
    if (!entry) return 0;
    // Caps the result: a stored 130 gives 100, and a received award gives 100 even if the stored
    // progress is lower. Only values up to 99 reach the last line.
    if (CanRcvAward(id, index) || IsRcvdAward(id, index) || IsPass(id, index)) return kFullProgress;
    return ValueOf(entry->taskId + TASK_PROCESS_MARK_MIN);
}
