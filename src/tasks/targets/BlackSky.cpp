/*
 * Acknowledges both requests through the same environment callback, telling them apart by the
 * value alone: 1 for dark, 0 for bright.
 */
#include "tasks/targets/BlackSky.h"

#include "base/Numbers.h"
#include "proto/PlayerEnums.h"
#include "tasks/TaskManager.h"

namespace {

constexpr int32_t kEnvironmentCallBack = Underlying(TASK_SUBPROTOCOL::emKPROTOCOL_SETEVNCALLBACK);

}  // namespace

void BlackSky::CompleteDardCallBack() { TaskManager::SendEnvCallBack(kEnvironmentCallBack, 1); }
void BlackSky::InBright() { TaskManager::SendEnvCallBack(kEnvironmentCallBack, 0); }
