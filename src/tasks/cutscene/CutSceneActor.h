#pragma once

#include "engine/scene/Component.h"

class GameActor;

/// One actor of a cut scene: a model that its action lists move, animate and hide.
class CutSceneActor final : public Component {
public:
    /// The world actor, absent until its model has loaded.
    Ref<GameActor> GetActor() const;
};
