#pragma once

#include "base/Delegate.h"

/// The places in a frame where the engine's own systems run.
enum class FramePhase {
    Input,          ///< first, after the work posted by other threads
    Movement,       ///< after the fixed steps, `OnFrame`, timed calls and routines
    Animation,      ///< before `OnLateFrame`
    BeforeDrawing,  ///< after `OnLateFrame`, also in a frame that is not drawn
    Drawing,
    EndOfFrame,  ///< after the routines that waited for it, before deferred destruction
};

/// Runs the scene graph through one frame after another.
class FrameLoop {
public:
    /// Reads the clock, and runs one whole frame.
    static void RunFrame();

    /// A system runs in every frame from now on, after those added before it. Its errors are logged.
    static void AddSystem(FramePhase phase, const Callback<>& system);
    static void RemoveSystem(FramePhase phase, const Callback<>& system);

    /// These reach every component on an active object.
    static void NotifyPause(bool paused);
    static void NotifyLowMemory();
    /// Tells the components, and then destroys every scene object.
    static void Quit();

private:
    static void StartComponents();
};
