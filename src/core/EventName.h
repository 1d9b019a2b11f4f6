#pragma once

#include "base/Marks.h"
#include "base/Symbol.h"

// The names of the events on the bus live in `MessengerKeyDefine`, which each feature reopens in a header of its own
// folder; core keeps the application's flow. Scripts reach them all as `Host.MessengerKeyDefine`.

/// Declares an event whose text is its own name.
#define EVENT(name) inline constexpr Symbol name = #name
