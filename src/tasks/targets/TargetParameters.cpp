/*
 * Gives the targets their shared texts and the hooks that read the player's task values and mark
 * NPCs. LoadDone and StartUndone work on the caller's own done flag and call the target's virtual
 * Register or UnRegister, so each kind's overrides decide what is put on or taken off.
 */
#include "tasks/targets/TargetParameters.h"

#include "base/Format.h"
#include "data/StringsMgr.h"
#include "tasks/Task.h"
#include "tasks/TaskTarget.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

namespace TargetTexts {

std::string Of(std::string_view key) { return StringsMgr::GetString(key).value_or(""); }

std::string PositionLink(std::string_view mapArea, int32_t x, int32_t y) {
    return Format("[pos= ,0,{0},{1},{2}]", mapArea, x, y);
}

std::string NpcName(uint32_t templateId) {
    const Ref<NpcTemplate> npc = NpcManager::Instance().GetNpcTemplate(templateId, SERIES_TYPE::series_none, 0);
    return npc ? npc->szName : std::string();
}

}  // namespace TargetTexts

namespace TargetHooks {

int32_t TaskValue(int32_t group, int32_t number) { return Player::me()->GetTaskValue(group, number); }
int32_t CampMap(std::string_view mapArea) { return Player::me()->GetCampMap(mapArea); }

void AddNpcMenu(const Ref<Task>& task, int32_t npcTemplateId, std::string_view mapArea) {
    if (task) task->AddNpcMenu(npcTemplateId, CampMap(mapArea));
}

void RemoveNpcMenu(const Ref<Task>& task, int32_t npcTemplateId) {
    if (task) task->RemoveNpcMenu(npcTemplateId);
}

int32_t LoadDone(TaskTarget& target, bool& done, int32_t group, int32_t number) {
    // The flag is set before the hook runs, so the hook sees the new state. A value of 1 is done
    // and unregisters; 0 or -1 registers.
    done = TaskValue(group, number) > 0;
    done ? target.UnRegister() : target.Register();
    return 1;
}

void StartUndone(TaskTarget& target, bool& done) {
    done = false;
    target.Register();
}

}  // namespace TargetHooks
