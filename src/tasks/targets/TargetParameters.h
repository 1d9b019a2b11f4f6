#pragma once

#include <string>

#include "base/List.h"
#include "base/Numbers.h"
#include "tasks/TaskNumbers.h"

class Task;
class TaskTarget;

/// Reads the parameters of a target by position. A position that the list lacks throws, and so does a strict
/// number that is none; a lenient one reads as 0.
class TargetParameters {
public:
    explicit TargetParameters(const List<std::string>& values) : mValues(values) {}

    const std::string& Text(int32_t at) const { return mValues[at]; }
    /// For a position that the list may leave out.
    std::string TextIfAny(int32_t at) const { return mValues.HasIndex(at) ? mValues[at] : std::string(); }
    int32_t Strict(int32_t at) const { return TaskNumbers::Read(mValues[at]); }
    uint32_t StrictUnsigned(int32_t at) const { return TaskNumbers::Read<uint32_t>(mValues[at]); }
    int32_t Lenient(int32_t at) const { return TaskNumbers::TryRead(mValues[at]).value_or(0); }
    int32_t Count() const { return mValues.Count(); }

private:
    const List<std::string>& mValues;
};

namespace TargetTexts {

/// The string table's text, or the empty one.
std::string Of(std::string_view key);
/// "[pos= ,0,area,x,y]": a link to walk to a place, whose shown text is a blank.
std::string PositionLink(std::string_view mapArea, int32_t x, int32_t y);
/// The name of an NPC template, or the empty text.
std::string NpcName(uint32_t templateId);

}  // namespace TargetTexts

namespace TargetHooks {

int32_t TaskValue(int32_t group, int32_t number);
/// The map of the own camp that an area names, or 0.
int32_t CampMap(std::string_view mapArea);
/// Marks NPCs of the template, on that camp's map or on any map, as having something to do for the task. A target
/// that no task holds marks nothing.
void AddNpcMenu(const Ref<Task>& task, int32_t npcTemplateId, std::string_view mapArea);
void RemoveNpcMenu(const Ref<Task>& task, int32_t npcTemplateId);
/// For a target that its slot marks done: done when the value is above 0, and then without its hooks, else with them.
/// Answers the one slot it used.
int32_t LoadDone(TaskTarget& target, bool& done, int32_t group, int32_t number);
/// The same target begins not done, with its hooks.
void StartUndone(TaskTarget& target, bool& done);

}  // namespace TargetHooks
