#include "tasks/TaskTarget.h"

#include "app/GameClient.h"
#include "base/reflect/ByName.h"

Ref<TaskTarget> TaskTarget::Create(std::string_view className) { return CreateByName<TaskTarget>(className); }

void TaskTarget::StopTargetRoutine() {
    if (const Ref<RunningRoutine> running = std::exchange(mRoutine, nullptr)) running->Stop();
}

void TaskTarget::StartTargetRoutine(Routine routine) {
    StopTargetRoutine();
    mRoutine = GameClient::Instance()->StartRoutine(std::move(routine));
}
