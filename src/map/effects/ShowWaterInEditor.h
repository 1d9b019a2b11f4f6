#pragma once

#include "engine/scene/Component.h"

/// Marks water for whoever lays out a scene; it does nothing in the game.
class ShowWaterInEditor final : public Component {};
