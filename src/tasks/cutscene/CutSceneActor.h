#pragma once

#include "engine/scene/Component.h"

/// One actor of a cut scene: a model that its action lists move, animate and hide.
class CutSceneActor final : public Component {};
