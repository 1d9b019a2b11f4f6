#pragma once

#include "core/EventName.h"

/// Actors, make-up and mounts. A remark gives the arguments with which compiled code uses the event; one without is
/// used with none, or only by scripts.
namespace REFLECTED MessengerKeyDefine {

EVENT(Key_MutiPlayerMountStateChange);

EVENT(Key_ActorFly);                  // bool
EVENT(Key_MutiPlayerMountInviteAdd);  // std::string, int32_t

}  // namespace REFLECTED MessengerKeyDefine
