#pragma once

#include <functional>

/// The way back from a worker to the thread that runs the game.
namespace MainThread {

/// Queues `work` for the start of the next frame. Safe on any thread, provided that `work` shares no `Ref` with it.
void Post(std::function<void()> work);

/// Runs what was queued before the call; an error ends only its own piece of work.
void RunPosted();

}  // namespace MainThread
