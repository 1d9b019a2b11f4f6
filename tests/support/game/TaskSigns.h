#pragma once

#include <string>

#include "base/Math.h"
#include "world/npc/Npc.h"

/// A task sign as the screen draws it over an NPC.
struct TaskSign {
    /// The effect that draws it; empty when nothing is drawn there.
    std::string kind;
    /// In screen pixels.
    Bounds place;
};

/// What the plate of that NPC draws above its name: the effect that the UI camera sees there with something in it, and
/// where it stands on the screen. Nothing for no NPC or one without a plate.
TaskSign SignOver(const Ref<Npc>& npc);
