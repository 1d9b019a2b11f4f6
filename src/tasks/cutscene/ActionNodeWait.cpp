/*
 * Adds up the scaled time of each update and ends the node once the sum reaches the target; a
 * target of 0 ends on the first update.
 */
#include "tasks/cutscene/ActionNodeWait.h"

#include "base/Format.h"
#include "engine/scene/Time.h"
#include "tasks/cutscene/ActionLoader.h"

void ActionNodeWait::OnUpdate() {
    elapsedSeconds += Time::Delta();
    if (elapsedSeconds >= targetSeconds) EndAction();
}

void ActionNodeWait::Load(ActionLoader& loader) { targetSeconds = loader.LoadFloat(); }

void ActionNodeWait::Save(ActionLoader& loader) const { loader.SaveFloat(targetSeconds); }

std::string ActionWait::GetDescString() const { return node ? Format("等待 {0} 秒", node->targetSeconds) : Name(); }
